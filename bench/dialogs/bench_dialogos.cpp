// The document lookup opened over many documents of a type against few, and the outgoing lot
// dialog opened over many lots of an article against few, each from creation to rows shown.
// Exits 1 when the lot dialog is over its bound (150x the time for 100x the lots).
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_dialogos
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "dialogs/lotserial/FrmCargaLotesySeries.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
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
        *filas = dlg.findChild<QTreeView*>(QStringLiteral("ListView1"))->model()->rowCount();
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(tiempos.size() / 2);
}

// `lotes` lots of one lot-managed article in deposit 0001, stored as posting stores them (lot
// padded to 25, no serial), 1 to 9 units each, in one transaction.
void cargaLotes(const QString& articulo, int lotes) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    const QString art = SvcData::LiteralTexto(SvcUtil::AnchoFijo(articulo, 25));
    c.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, "
                             "USALOTE) VALUES (%1, 'Harina 000 x 25 kg', 'UN', 0, 1)")
                  .arg(art));
    for (int i = 1; i <= lotes; ++i)
        c.Execute(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, Fecha, IdDeposito, "
                                 "IdArticulo, NroLote, NroSerie, IdUnidad, Cantidad) VALUES ('RMC ', "
                                 "'000100000001X', %1, '2026-12-01', '0001', %2, %3, NULL, 'UN  ', %4)")
                      .arg(i)
                      .arg(art, SvcData::LiteralTexto(SvcUtil::AnchoFijo(
                                    QStringLiteral("L-%1").arg(i, 6, 10, QLatin1Char('0')), 25)))
                      .arg(1 + i % 9));
    t.commit();
}

struct Salida {
    double cantidad = 0;
    QString claves;     // previous stock keys; empty: the quantity is spread
    QString cantidades; // previous quantities
};

// Median milliseconds from creating the outgoing dialog to its rows painted. `filas` receives
// the rows shown, or -1 when their quantities do not add up to the requested one; `aceptada`,
// when given, what accepting the first opening builds (the lists the row then keeps).
double abreLotes(const QString& articulo, const Salida& s, int* filas, Salida* aceptada = nullptr) {
    QList<double> tiempos;
    for (int vez = 0; vez < 7; ++vez) {
        QElapsedTimer reloj;
        reloj.start();
        FrmCargaLotesySeries dlg;
        dlg.Cantidad = s.cantidad;
        dlg.Articulo = articulo;
        dlg.EsConsultaDeSerieLote = true;
        dlg.EsLote = true;
        dlg.Deposito = QStringLiteral("0001");
        dlg.Lotes = s.claves;
        dlg.Series = s.cantidades;
        dlg.CargaDatos();
        dlg.show();
        QApplication::processEvents();
        tiempos << reloj.nsecsElapsed() / 1e6;
        *filas = dlg.SumaFilas(-1) == s.cantidad ? dlg.grilla()->Rows() - 1 : -1;
        if (vez == 0 && aceptada) {
            dlg.CmdAceptar_Click();
            *aceptada = {dlg.Cantidad, dlg.Lotes, dlg.Series};
        }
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

struct MedidaLotes {
    double reparto = -1;    // ms, quantity spread over the lots
    double reapertura = -1; // ms, the row's previous keys and quantities shown again
    int filasReparto = 0;
    int filasReapertura = 0;
};

// The whole stock requested, so the spread fills every row; then the dialog reopened on what
// the first acceptance built.
MedidaLotes mideLotes(int lotes) {
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
    MedidaLotes m;
    if (!SvcData::Conectar(true)) return m;
    const QString articulo = QStringLiteral("HARINA-000-25");
    cargaLotes(articulo, lotes);
    Salida s;
    for (int i = 1; i <= lotes; ++i)
        s.cantidad += 1 + i % 9;
    Salida aceptada;
    m.reparto = abreLotes(articulo, s, &m.filasReparto, &aceptada);
    m.reapertura = abreLotes(articulo, aceptada, &m.filasReapertura);
    SvcData::Desconectar();
    return m;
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

    const MedidaLotes diez = mideLotes(10);
    const MedidaLotes mil = mideLotes(1000);
    const double relReparto = mil.reparto / diez.reparto;
    const double relReapertura = mil.reapertura / diez.reapertura;
    out << "Lotes en salida, reparto: 10 lotes (" << diez.filasReparto << " filas) " << diez.reparto
        << " ms, 1000 lotes (" << mil.filasReparto << " filas) " << mil.reparto
        << " ms (medianas de 7), relacion " << relReparto << "x (cota 150x)\n";
    out << "Lotes en salida, cantidades anteriores: 10 lotes (" << diez.filasReapertura << " filas) "
        << diez.reapertura << " ms, 1000 lotes (" << mil.filasReapertura << " filas) " << mil.reapertura
        << " ms (medianas de 7), relacion " << relReapertura << "x (cota 150x)\n";
    const bool bien = diez.filasReparto == 10 && mil.filasReparto == 1000 && diez.filasReapertura == 10 &&
                      mil.filasReapertura == 1000 && relReparto <= 150 && relReapertura <= 150;
    if (!bien) out << "FUERA DE COTA\n";
    return bien ? 0 : 1;
}
