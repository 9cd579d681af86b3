// Loading a 1,000-line document into the grids against the engine's floor for its statements shown
// in plain tables, and the summary over 1,000 article rows in 100 groups against 10 rows.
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
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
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
                "VALUES ('BENCH-%1', 'Artículo %1', 'UN', 0, %2)")
                .arg(a)
                .arg(a % 2));
    for (int i = 0; i < Lineas; ++i)
        c.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, "
                                 "IdArticulo, Descripcion, IdUnidad, "
                                 "Cantidad, Importe, PorcDto, Importe_S_IVA, Impuestos, Total, AlicIVA, "
                                 "Exento, Nro_Lote) VALUES "
                                 "(%1, %2, 0, 'BENCH-%3', 'Artículo %3', 'UN', %4, 1210.5, 0, 1000.4132, "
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

// The floor of a load: every statement the load sends, as its trace writes them, prepared and
// stepped straight through SQLite's C API on the same connection, every column of every row read
// as text, and the detail lines shown as a minimal program would: each row of the tasks', the
// articles' and the observations' statements in a plain QTableWidget of its own, as many cells a
// row as the load writes for a line of that grid on average, each cell a column's text as read.
class GrillasMinimas {
public:
    // `celdas`: the cells a line of each grid gets from the load.
    explicit GrillasMinimas(const std::array<int, 3>& celdas)
        : m_celdas(celdas) {
        for (auto& t : m_tablas)
            t = new QTableWidget(0, 35, &m_w);
    }
    void vacia() {
        for (auto* t : m_tablas)
            t->setRowCount(0);
    }
    int filas(int grilla) const { return m_tablas[grilla]->rowCount(); }

    Q_NEVER_INLINE void carga(sqlite3* db, const QStringList& sentencias) {
        for (const QString& texto : sentencias) {
            MotorSQLite::Sentencia s(db, texto);
            const int g = grillaDe(texto);
            if (g < 0) {
                s.lee();
                continue;
            }
            QList<QStringList> filas;
            const int n = std::min(m_celdas[g], sqlite3_column_count(s.st()));
            s.lee([&](sqlite3_stmt* st) {
                QStringList fila;
                fila.reserve(n);
                for (int c = 0; c < n; ++c)
                    fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                filas << fila;
            });
            // The cheapest way Qt offers: one change notice for the whole block, none per cell.
            QTableWidget* t = m_tablas[g];
            t->setRowCount(int(filas.size()));
            QAbstractItemModel* m = t->model();
            m->blockSignals(true);
            for (int f = 0; f < filas.size(); ++f)
                for (int c = 0; c < n; ++c)
                    t->setItem(f, c, new QTableWidgetItem(filas[f][c]));
            m->blockSignals(false);
            if (!filas.isEmpty()) emit m->dataChanged(m->index(0, 0), m->index(int(filas.size()) - 1, n - 1));
        }
    }

    // Which grid a statement's rows fill: tasks, articles, observations, or none (-1).
    static int grillaDe(const QString& sentencia) {
        static const QRegularExpression detalle(
            QStringLiteral("^SELECT \\* FROM [CV]_MV_CPTE(TAREAS|INSUMOS|_OBSERV)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = detalle.match(sentencia);
        if (!m.hasMatch()) return -1;
        const QString vista = m.captured(1).toUpper();
        return vista == QLatin1String("TAREAS") ? 0 : vista == QLatin1String("INSUMOS") ? 1 : 2;
    }

private:
    QWidget m_w;
    std::array<QTableWidget*, 3> m_tablas{};
    std::array<int, 3> m_celdas;
};

// The cells of a grid's lines the load wrote, on average per line (rounded up).
int celdasPorLinea(const GrillaFlex& g) {
    int lineas = 0, celdas = 0;
    for (int f = g.FixedRows(); f < g.Rows(); ++f) {
        int enLinea = 0;
        for (int c = 0; c < g.Cols(); ++c)
            enLinea += g.TextMatrix(f, c).isEmpty() ? 0 : 1;
        if (enLinea == 0) continue;
        ++lineas;
        celdas += enLinea;
    }
    return lineas == 0 ? 0 : (celdas + lineas - 1) / lineas;
}

// The load and its floor take turns (which goes first alternates too), so each pair meets the same
// load of the shared machine; the grids are laid out again and the plain tables emptied before
// every turn, outside its timing. The statements alone on the C API are timed after each pair, for
// the record.
struct Comparacion {
    double carga, piso, razon;          // medians; the ratio is the median of the turns' ratios
    double sentencias, razonSentencias; // the statements alone
    int cuantas;
    int celdas; // a line of articles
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
    const int celdasArticulo = celdasPorLinea(g2);
    GrillasMinimas minimas({celdasPorLinea(g1), celdasArticulo, celdasPorLinea(g3)});
    sqlite3* db = MotorSQLite::de(SvcData::conexion().db());
    minimas.carga(db, sentencias);
    if (minimas.filas(1) != Lineas) qFatal("the floor showed %d lines", minimas.filas(1));
    QList<double> tiempos, piso, razon, solas, razonSolas;
    for (int i = 0; i < Turnos; ++i) {
        c.InicializaGrids(&g1, &g2, &g3, nullptr, nullptr, nullptr, &ventana, tc, &g4);
        minimas.vacia();
        QElapsedTimer t;
        const auto ladoCarga = [&] {
            t.start();
            carga();
            tiempos << t.nsecsElapsed() / 1e6;
            if (g2.Rows() != Lineas + 1) qFatal("lines not loaded");
        };
        const auto ladoPiso = [&] {
            t.start();
            minimas.carga(db, sentencias);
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
        t.start();
        MotorSQLite::leeTodas(db, sentencias);
        solas << t.nsecsElapsed() / 1e6;
        razonSolas << tiempos.last() / solas.last();
    }
    return {medianaDe(tiempos),    medianaDe(piso),        medianaDe(razon), medianaDe(solas),
            medianaDe(razonSolas), int(sentencias.size()), celdasArticulo};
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
        out << QStringLiteral(
                   "%1 %2 lines, %3 articles: grids %4 ms, its %5 statements on the C API shown in "
                   "plain tables %6 ms, median ratio %7 (limit %8); the statements alone %9 ms, "
                   "ratio %10")
                   .arg(tc)
                   .arg(Lineas)
                   .arg(caso.articulos)
                   .arg(m.carga, 0, 'f', 2)
                   .arg(m.cuantas)
                   .arg(m.piso, 0, 'f', 2)
                   .arg(m.razon, 0, 'f', 2)
                   .arg(LimiteCarga)
                   .arg(m.sentencias, 0, 'f', 2)
                   .arg(m.razonSentencias, 0, 'f', 2)
            << QStringLiteral("; %1 cells a line of articles\n").arg(m.celdas);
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
