// The document lookup opened over many documents of a type against few, and the outgoing lot
// dialog opened over many lots of an article against few, each from creation to rows shown.
// Then the lookup over 100,000 documents: its first screen after a sort by an unindexed column
// against the same statement run straight on the same connection (median of per-pair ratios),
// and its peak memory after a sort, End and Home against just opened.
// Exits 1 when the lot dialog is over its bound (150x the time for 100x the lots), a sort's
// first screen over 1.5x the engine's, or the memory over +50 MB.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_dialogos
#include "../MotorSQLite.h"
#include "dialogs/lookup/FrmConsComprobantes.h"
#include "dialogs/lookup/ModeloComprobantes.h"
#include "dialogs/lotserial/FrmCargaLotesySeries.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <algorithm>

namespace {

// `cantidad` documents of type `tc`, in one transaction; their dates and amounts are in no
// order of their numbers (a sort by them has to sort every row).
void cargaDocumentos(const QString& tc, int cantidad) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    const QString tipo = SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4));
    for (int i = 1; i <= cantidad; ++i)
        c.Execute(
            QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Fecha, Cuenta, "
                           "Nombre, Importe, Anulada, Aprobado, Finalizada) VALUES (%1, %2, '0001%3X', 0, "
                           "'%4', 'C0001', 'Cliente %1', %5, %6, %7, 0)")
                .arg(10000 + i)
                .arg(
                    tipo, SvcUtil::FormatoCeros(i, 8),
                    QDate(2020 + i % 7, 1 + (i / 28) % 12, 1 + i % 28).toString(QStringLiteral("dd/MM/yyyy")))
                .arg((i * 7919) % 100003)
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

// Peak resident memory of the process so far, in MB (VmHWM).
double picoMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Makes the peak start again from the memory in use now.
void reiniciaPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double mediana(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

// The statement straight on the session's connection through SQLite's C API, prepared beforehand,
// every value of every row read as text: milliseconds.
double motorDirecto(const QString& sql) {
    MotorSQLite::Sentencia st(MotorSQLite::de(SvcData::conexion().db()), sql);
    QElapsedTimer reloj;
    reloj.start();
    st.lee();
    return reloj.nsecsElapsed() / 1e6;
}

void tecla(QWidget* w, int t) {
    QKeyEvent pulsada(QEvent::KeyPress, t, Qt::NoModifier);
    QApplication::sendEvent(w, &pulsada);
}

// Until the view has drawn what it now shows.
void dibuja(QTreeView* v) {
    QApplication::processEvents();
    v->viewport()->repaint();
}

struct MedidaOrden {
    QString columna;
    double programa = -1; // ms, median
    double motor = -1;    // ms, median
    double relacion = -1; // median of the per-pair ratios
    qint64 filasLeidas = 0;
};

// Each click on the heading sorts the other way: every pair sorts the way the click goes, the
// engine's side runs the statement the list has just sent for that way. Which side goes first
// alternates.
MedidaOrden mideOrden(FrmConsComprobantes& dlg, int columna, int pares) {
    auto* vista = dlg.findChild<QTreeView*>(QStringLiteral("ListView1"));
    const ModeloComprobantes* m = dlg.modelo();
    MedidaOrden r;
    r.columna = m->headerData(columna, Qt::Horizontal).toString();
    QStringList sentencias; // [0] after an odd click, [1] after an even one
    for (int i = 0; i < 2; ++i) {
        emit vista->header()->sectionClicked(columna);
        dibuja(vista);
        sentencias << m->sentenciaPrimeraPagina();
        motorDirecto(sentencias.last());
    }
    QList<double> programa, motor, relaciones;
    for (int par = 0; par < pares; ++par) {
        const QString& sql = sentencias.at(par % 2);
        double p = 0;
        double e = 0;
        auto ladoPrograma = [&] {
            QElapsedTimer reloj;
            reloj.start();
            emit vista->header()->sectionClicked(columna);
            dibuja(vista);
            p = reloj.nsecsElapsed() / 1e6;
            r.filasLeidas = std::max(r.filasLeidas, m->filasLeidas());
        };
        if (par % 2 == 0) {
            ladoPrograma();
            e = motorDirecto(sql);
        } else {
            e = motorDirecto(sql);
            ladoPrograma();
        }
        if (m->sentenciaPrimeraPagina() != sql) return r; // not the same work: no figure
        programa << p;
        motor << e;
        relaciones << p / e;
    }
    r.programa = mediana(programa);
    r.motor = mediana(motor);
    r.relacion = mediana(relaciones);
    return r;
}

struct MedidaMemoria {
    double abierta = -1; // MB, peak with the list just opened and drawn
    double despues = -1; // MB, peak after a sort, End and Home, each drawn
    double msFin = -1;   // End: the count and the last page
    int filas = 0;       // rows the list has after End
    qint64 filasLeidas = 0;
};

MedidaMemoria mideMemoria(int columna) {
    MedidaMemoria r;
    reiniciaPico();
    FrmConsComprobantes dlg;
    dlg.TC = QStringLiteral("FC");
    dlg.Form_Load();
    dlg.show();
    auto* vista = dlg.findChild<QTreeView*>(QStringLiteral("ListView1"));
    dibuja(vista);
    r.abierta = picoMB();
    emit vista->header()->sectionClicked(columna);
    dibuja(vista);
    QElapsedTimer reloj;
    reloj.start();
    tecla(vista, Qt::Key_End);
    dibuja(vista);
    r.msFin = reloj.nsecsElapsed() / 1e6;
    r.filas = dlg.modelo()->rowCount();
    r.filasLeidas = dlg.modelo()->filasLeidas();
    tecla(vista, Qt::Key_Home);
    dibuja(vista);
    r.despues = picoMB();
    return r;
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
    constexpr int kMuchos = 100000;
    constexpr int kPares = 11;
    QList<MedidaOrden> ordenes;
    MedidaMemoria memoria;
    {
        QTemporaryDir dir;
        SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
        if (!SvcData::Conectar(true)) return 1;
        SvcData::conexion().Execute(QStringLiteral("DELETE FROM V_MV_CPTE"));
        cargaDocumentos(QStringLiteral("FC"), kMuchos);
        memoria = mideMemoria(4);
        FrmConsComprobantes dlg;
        dlg.TC = QStringLiteral("FC");
        dlg.Form_Load();
        dlg.show();
        QApplication::processEvents();
        ordenes << mideOrden(dlg, 4, kPares) << mideOrden(dlg, 0, kPares);
        SvcData::Desconectar();
    }
    bool ordenBien = true;
    for (const MedidaOrden& o : ordenes) {
        out << "Consulta FC, " << kMuchos << " documentos, orden por " << o.columna
            << " (sin indice): primera pantalla " << o.programa << " ms, la misma sentencia con LIMIT "
            << ModeloComprobantes::FilasPorPagina << " directa en SQLite " << o.motor << " ms; mediana de "
            << kPares << " relaciones por par " << o.relacion << " (cota 1.5); filas leidas " << o.filasLeidas
            << "\n";
        ordenBien = ordenBien && o.relacion > 0 && o.relacion <= 1.5;
    }
    const double crecimiento = memoria.despues - memoria.abierta;
    out << "Consulta FC, " << kMuchos << " documentos, memoria maxima (VmHWM): recien abierta "
        << memoria.abierta << " MB, tras ordenar, Fin e Inicio " << memoria.despues << " MB, +" << crecimiento
        << " MB (cota +50 MB); Fin " << memoria.msFin << " ms, " << memoria.filas << " filas, "
        << memoria.filasLeidas << " leidas\n";
    const bool memoriaBien = memoria.abierta > 0 && memoria.filas == kMuchos && crecimiento <= 50;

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
                      mil.filasReapertura == 1000 && relReparto <= 150 && relReapertura <= 150 && ordenBien &&
                      memoriaBien;
    if (!bien) out << "FUERA DE COTA\n";
    return bien ? 0 : 1;
}
