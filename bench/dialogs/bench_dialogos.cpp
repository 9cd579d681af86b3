// The document lookup opened over many documents of a type against few, from creation to rows
// shown. Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_dialogos
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <algorithm>

namespace {

// `cantidad` work orders of type `tc`, in one transaction.
void cargaDocumentos(const QString& tc, int cantidad) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    const QString tipo = SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4));
    for (int i = 1; i <= cantidad; ++i)
        c.Execute(
            QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, "
                           "Nombre, Importe, Anulada, Aprobado, Finalizada) VALUES (%1, %2, '0001%3X', 0, "
                           "'01/12/2026', 'C0001', 'Cliente %1', %4, %5, %6, 0)")
                .arg(10000 + i)
                .arg(tipo, SvcUtil::FormatoCeros(i, 8))
                .arg(i * 10)
                .arg(i % 7 == 0 ? 1 : 0)
                .arg(i % 3 == 0 ? 1 : 0));
    t.commit();
}

// Median milliseconds from creating the dialog to its rows painted.
double abreConsulta(const QString& tc, int* filas) {
    QList<double> tiempos;
    for (int vez = 0; vez < 7; ++vez) {
        QElapsedTimer reloj;
        reloj.start();
        FrmConsComprobantes dlg;
        dlg.TC = tc;
        dlg.Form_Load();
        dlg.show();
        QApplication::processEvents();
        tiempos << reloj.nsecsElapsed() / 1e6;
        *filas = dlg.findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount();
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(tiempos.size() / 2);
}

} // namespace

// One fresh database per size, so both lists are of the same type.
double midePara(int documentos, int* filas) {
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
    if (!SvcData::Conectar(true)) return -1;
    SvcData::conexion().Execute(QStringLiteral("DELETE FROM V_MV_CPTE"));
    cargaDocumentos(QStringLiteral("FC"), documentos);
    const double ms = abreConsulta(QStringLiteral("FC"), filas);
    SvcData::Desconectar();
    return ms;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    int filasPocos = 0;
    int filasMuchos = 0;
    const double pocos = midePara(100, &filasPocos);
    const double muchos = midePara(10000, &filasMuchos);
    out << "Consulta de comprobantes FC, 100 documentos (" << filasPocos << " filas al abrir): " << pocos
        << " ms (mediana de 7)\n";
    out << "Consulta de comprobantes FC, 10000 documentos (" << filasMuchos << " filas al abrir): " << muchos
        << " ms (mediana de 7)\n";
    out << "Relacion: " << muchos / pocos << "x\n";
    return 0;
}
