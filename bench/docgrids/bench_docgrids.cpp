// Loading a 1,000-line document into the grids against the engine's floor for its statements,
// and the summary over 1,000 article rows in 100 groups against 10 rows.
// Run: QT_QPA_PLATFORM=offscreen LC_ALL=es_AR.UTF-8 build/bench/docgrids/bench_docgrids
#include "../MotorSQLite.h"
#include "docservices/ClsCmnCptes.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

constexpr int Lineas = 1000;
constexpr int Repeticiones = 7;
constexpr int Turnos = 15; // load and floor, alternately
constexpr double LimiteCarga = 3;
constexpr double LimiteResumen = 150;

double medianaDe(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

template <typename F> double mediana(F f, const std::function<void()>& antes = {}) {
    QList<double> ms;
    for (int i = 0; i < Repeticiones; ++i) {
        if (antes) antes();
        QElapsedTimer t;
        t.start();
        f();
        ms << t.nsecsElapsed() / 1e6;
    }
    return medianaDe(ms);
}

// A document of `Lineas` article lines over `articulos` distinct articles.
void creaDocumento(const QString& tc, const QString& clave, int articulos) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    c.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (ID, TC, IdComprobante, IdComplemento, Cuenta, Nombre, "
                             "CondicionIVA, Importe) "
                             "VALUES (%1, %2, %3, 0, 'C0001', 'Banco de pruebas', '5', 0)")
                  .arg(900 + articulos)
                  .arg(SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4)), SvcData::LiteralTexto(clave)));
    for (int a = 0; a < articulos; ++a)
        c.Execute(
            QStringLiteral(
                "INSERT OR IGNORE INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE) "
                "VALUES (printf('%-25s', 'BENCH-%1'), 'Artículo %1', 'UN', 0, %2)")
                .arg(a)
                .arg(a % 2));
    for (int i = 0; i < Lineas; ++i)
        c.Execute(
            QStringLiteral(
                "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, "
                "IdArticulo, Descripcion, IdUnidad, "
                "Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, "
                "Exento, Nro_Lote) VALUES "
                "(%1, %2, 0, printf('%-25s', 'BENCH-%3'), 'Artículo %3', 'UN', %4, 1210.5, 0, 1000.4132, "
                "210.0868, %5, 21, 0, 'L-%3|')")
                .arg(SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc, 4)), SvcData::LiteralTexto(clave))
                .arg(i % articulos)
                .arg(1 + i % 7)
                .arg(1210.5 * (1 + i % 7)));
    t.commit();
}

// Where the time goes: reading and formatting without grids, and writing as many cells into a
// grid with no reading at all.
void fases(const QString& tc, const QString& clave) {
    GrillaFlex g;
    ClsCmnCptes c;
    const double lectura = mediana([&] {
        c.AsignarDatosComprobante(tc, clave, QStringLiteral("0"), nullptr, nullptr, nullptr, true, nullptr,
                                  false, QString());
    });
    const double celdas = mediana([&] {
        g.setRows(1);
        g.setCols(35);
        g.setRows(Lineas + 1);
        QAbstractItemModel* m = g.model();
        m->blockSignals(true);
        for (int f = 1; f <= Lineas; ++f)
            for (int col = 0; col < 19; ++col)
                g.setTextMatrix(f, col, QStringLiteral("x"));
        m->blockSignals(false);
    });
    QTextStream(stdout) << QStringLiteral("  read and format only %1 ms; 19,000 cells written alone %2 ms\n")
                               .arg(lectura, 0, 'f', 2)
                               .arg(celdas, 0, 'f', 2);
}

// The load and the engine's floor take turns (which goes first alternates too), so each pair
// meets the same load of the shared machine; the grids are laid out again before every load,
// outside its timing. The floor: every statement the load sends, as its trace writes them,
// prepared and stepped straight through SQLite's C API on the same connection, every column of
// every row read as text.
struct Comparacion {
    double carga, piso, razon; // medians; the ratio is the median of the turns' ratios
    int sentencias;
};

Comparacion cargaYPiso(const QString& tc, const QString& clave) {
    QWidget ventana;
    GrillaFlex g1, g2, g3, g4;
    ClsCmnCptes c;
    const auto carga = [&] {
        c.AsignarDatosComprobante(tc, clave, QStringLiteral("0"), &g1, &g2, &g3, true, nullptr, false,
                                  QString());
    };
    c.InicializaGrids(&g1, &g2, &g3, nullptr, nullptr, nullptr, &ventana, tc, &g4);
    const QStringList sentencias = MotorSQLite::sentenciasDe(carga);
    sqlite3* db = MotorSQLite::de(SvcData::conexion().db());
    if (MotorSQLite::leeTodas(db, sentencias) < Lineas) qFatal("the floor read too few rows");
    QList<double> tiempos, piso, razon;
    for (int i = 0; i < Turnos; ++i) {
        c.InicializaGrids(&g1, &g2, &g3, nullptr, nullptr, nullptr, &ventana, tc, &g4);
        QElapsedTimer t;
        const auto ladoCarga = [&] {
            t.start();
            carga();
            tiempos << t.nsecsElapsed() / 1e6;
            if (g2.Rows() != Lineas + 1) qFatal("lines not loaded");
        };
        const auto ladoPiso = [&] {
            t.start();
            MotorSQLite::leeTodas(db, sentencias);
            piso << t.nsecsElapsed() / 1e6;
        };
        if (i % 2 == 0) {
            ladoCarga();
            ladoPiso();
        } else {
            ladoPiso();
            ladoCarga();
        }
        razon << tiempos.last() / piso.last();
    }
    return {medianaDe(tiempos), medianaDe(piso), medianaDe(razon), int(sentencias.size())};
}

// Summary over `filas` article rows spread over `grupos` article types.
double totalizador(int filas, int grupos) {
    QTabWidget tabs;
    auto* g1 = new GrillaFlex;
    auto* g2 = new GrillaFlex;
    auto* g3 = new GrillaFlex;
    tabs.addTab(g1, QStringLiteral("Tareas"));
    tabs.addTab(g2, QStringLiteral("Artículos"));
    tabs.addTab(g3, QStringLiteral("Otros conceptos"));
    GrillaFlex g4;
    g4.setCols(3);
    g2->setCols(35);
    g2->setRows(filas + 1);
    for (int f = 1; f <= filas; ++f) {
        g2->setTextMatrix(f, 0, QStringLiteral("ART-%1").arg(f));
        g2->setTextMatrix(f, 5, QString::number(1 + f % 5));
        g2->setTextMatrix(f, 17, QStringLiteral("T%1").arg(f % grupos));
    }
    ClsCmnCptes c;
    return mediana([&] { c.TotalizadorControl(g1, g2, g3, &g4, &tabs, false, true); });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("OPHARINA_DIR_PROGRAMA", dir.path().toLocal8Bit());
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("bench.db"));
    if (!SvcData::Conectar(true)) return 1;
    {
        Transaccion t(SvcData::conexion());
        for (int i = 0; i < 100; ++i)
            SvcData::conexion().Execute(
                QStringLiteral("INSERT INTO V_ta_TipoArticulo (Tipo, Descripcion) VALUES ('T%1', 'Tipo %1')")
                    .arg(i));
        t.commit();
    }
    QTextStream out(stdout);
    bool dentro = true;
    struct Caso {
        const char* tc;
        const char* clave;
        int articulos;
    };
    for (const Caso& caso : {Caso{"FC", "000900000001A", 50}, Caso{"FC", "000900000002A", 1000},
                             Caso{"RM", "000900000003X", 50}, Caso{"RM", "000900000004X", 1000}}) {
        const QString tc = QLatin1String(caso.tc), clave = QLatin1String(caso.clave);
        creaDocumento(tc, clave, caso.articulos);
        const Comparacion m = cargaYPiso(tc, clave);
        dentro = dentro && m.razon <= LimiteCarga;
        out << QStringLiteral("%1 %2 lines, %3 articles: grids %4 ms, its %5 statements on the C API %6 ms, "
                              "median ratio %7 (limit %8)\n")
                   .arg(tc)
                   .arg(Lineas)
                   .arg(caso.articulos)
                   .arg(m.carga, 0, 'f', 2)
                   .arg(m.sentencias)
                   .arg(m.piso, 0, 'f', 2)
                   .arg(m.razon, 0, 'f', 2)
                   .arg(LimiteCarga);
        out.flush();
        fases(tc, clave);
    }
    const double chico = totalizador(10, 10);
    const double grande = totalizador(1000, 100);
    dentro = dentro && grande / chico <= LimiteResumen;
    out << QStringLiteral("summary: 10 rows %1 ms, 1000 rows in 100 groups %2 ms, ratio %3 (limit %4)\n")
               .arg(chico, 0, 'f', 3)
               .arg(grande, 0, 'f', 3)
               .arg(grande / chico, 0, 'f', 1)
               .arg(LimiteResumen);
    if (!dentro) out << "a ratio is over its limit\n";
    SvcData::Desconectar();
    return dentro ? 0 : 1;
}
