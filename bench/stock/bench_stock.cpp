// Stock posting against the engine's floor for the same rows, and how each pipe-list operation's
// time grows with the list. Prints the figures; exit status 1 when one is over its bound (posting
// 2.5x; pipe lists: time growing faster than n^1.4 over sizes from 1,000 to 100,000, while a
// quadratic reference must come out over n^1.8). Run: bench_stock [pairs]
#include "../Medida.h"
#include "../MotorPostgres.h"
#include "../MotorSQLite.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/LectorGrilla.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QTextStream out(stdout);

// 1,000 lines of 10 units, each unit with its own serial: 10,000 incoming movements.
GrillaDatos documento(int lineas, int unidades) {
    GrillaDatos g;
    for (int l = 0; l < lineas; ++l) {
        const int f = g.agregaFila();
        QString series = QStringLiteral("|");
        for (int u = 0; u < unidades; ++u)
            series += QStringLiteral("S%1-%2|").arg(l).arg(u);
        g.ponTexto(f, ColArticulo::Codigo, QStringLiteral("CERN-120"));
        g.ponTexto(f, ColArticulo::Descripcion, QStringLiteral("Tela de cernidor 120 micrones"));
        g.ponTexto(f, ColArticulo::UD, QStringLiteral("UN"));
        g.ponTexto(f, ColArticulo::Cant, QString::number(unidades));
        g.ponTexto(f, ColArticulo::AuxNroSerie, series);
    }
    return g;
}

QString postea(const GrillaDatos& g, const QString& clave, bool genera, bool& error) {
    ClsCmnCptes c;
    QString deposito = QStringLiteral("0001"), destino, motivo, tcOrigen, cpteOrigen, sql;
    c.ActualizaStock(g, QStringLiteral("RMC"), clave, QStringLiteral("0"), QStringLiteral("2026-12-01"),
                     deposito, destino, motivo, tcOrigen, cpteOrigen, false, QStringLiteral("'P0003'"),
                     genera, sql, error);
    return sql;
}

double medir(const std::function<void()>& f) {
    QElapsedTimer reloj;
    reloj.start();
    f();
    return double(reloj.nsecsElapsed()) / 1e6;
}

// The engine's floor for the same rows: one INSERT prepared once, its values bound row by row, in
// one write transaction on the session's connection: through SQLite's C API, or libpq itself on
// PostgreSQL.
struct Filas {
    QStringList columnas;
    QList<QVariantList> valores;
    int columnaClave = -1;
};

// The columns the posting writes (from its own statement text) and the values it stored.
Filas filasDe(const QString& sentencia, const QString& clave) {
    Filas f;
    const int a = sentencia.indexOf(u'('), b = sentencia.indexOf(u')');
    for (const QString& c : sentencia.mid(a + 1, b - a - 1).split(u','))
        f.columnas << c.trimmed();
    f.columnaClave = f.columnas.indexOf(QStringLiteral("IdComprobante"));
    QSqlQuery q(SvcData::conexion().db());
    q.exec(QStringLiteral("SELECT %1 FROM V_MV_STOCK WHERE IdComprobante = '%2' ORDER BY Secuencia")
               .arg(f.columnas.join(QStringLiteral(", ")), clave));
    while (q.next()) {
        QVariantList fila;
        for (int i = 0; i < f.columnas.size(); ++i)
            fila << q.value(i);
        f.valores << fila;
    }
    return f;
}

void pisoDelMotor(const Filas& f, const QString& clave) {
    const QString insercion =
        QStringLiteral("INSERT INTO V_MV_STOCK (%1) VALUES (%2)")
            .arg(f.columnas.join(QStringLiteral(", ")),
                 QStringList(f.columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (SvcData::conexion().motor() == Motor::SQLite) {
        // The engine's own C API on the session's connection.
        sqlite3* db = MotorSQLite::de(SvcData::conexion().db());
        MotorSQLite::ejecuta(db, "BEGIN IMMEDIATE");
        {
            MotorSQLite::Sentencia st(db, insercion);
            QVariantList fila;
            for (const QVariantList& valores : f.valores) {
                fila = valores;
                fila[f.columnaClave] = clave;
                st.liga(fila);
                st.ejecuta();
            }
        }
        MotorSQLite::ejecuta(db, "COMMIT");
        return;
    }
    // PostgreSQL: libpq itself on the session's connection, the INSERT prepared once ($1, $2, ...).
    PGconn* pg = MotorPostgres::de(SvcData::conexion().db());
    QStringList marcas;
    for (int i = 1; i <= f.columnas.size(); ++i)
        marcas << QStringLiteral("$%1").arg(i);
    static int vez = 0;
    MotorPostgres::ejecuta(pg, QStringLiteral("BEGIN"));
    MotorPostgres::Preparada st(
        pg, "piso_stock_" + QByteArray::number(++vez),
        QStringLiteral("INSERT INTO V_MV_STOCK (%1) VALUES (%2)")
            .arg(f.columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
        int(f.columnas.size()));
    QVariantList fila;
    for (const QVariantList& valores : f.valores) {
        fila = valores;
        fila[f.columnaClave] = clave;
        st.ejecuta(fila);
    }
    MotorPostgres::ejecuta(pg, QStringLiteral("COMMIT"));
}

bool benchPosteo(int pares) {
    const GrillaDatos g = documento(1000, 10);
    bool error = false;
    const QString texto = postea(g, QStringLiteral("000100000000T"), true, error);
    postea(g, QStringLiteral("000100000000T"), false, error);
    const Filas filas =
        filasDe(texto.split(u'\r', Qt::SkipEmptyParts).value(0), QStringLiteral("000100000000T"));
    if (error || filas.valores.size() != 10000) {
        out << "posting failed\n";
        return false;
    }
    QList<double> posteo, piso, razones;
    for (int par = 0; par < pares; ++par) {
        const QString claveA = QStringLiteral("0001%1A").arg(par + 1, 8, 10, QLatin1Char('0'));
        const QString claveB = QStringLiteral("0001%1B").arg(par + 1, 8, 10, QLatin1Char('0'));
        // Which side goes first alternates too, so neither always meets a warmer cache.
        const auto ladoPosteo = [&] { posteo << medir([&] { postea(g, claveA, false, error); }); };
        const auto ladoPiso = [&] { piso << medir([&] { pisoDelMotor(filas, claveB); }); };
        if (par % 2 == 0) {
            ladoPosteo();
            ladoPiso();
        } else {
            ladoPiso();
            ladoPosteo();
        }
        razones << posteo.last() / piso.last();
        if (error) {
            out << "posting failed\n";
            return false;
        }
    }
    const double razon = Medida::mediana(razones);
    out << QStringLiteral(
               "ActualizaStock, 10,000 movements executed: %1 ms; the same rows through one prepared, "
               "bound INSERT in one transaction: %2 ms (medians of %3); median ratio %4 (bound 2.5)\n")
               .arg(Medida::mediana(posteo), 0, 'f', 1)
               .arg(Medida::mediana(piso), 0, 'f', 1)
               .arg(pares)
               .arg(razon, 0, 'f', 2);
    return razon <= 2.5;
}

QString lista(int n, const QString& prefijo) {
    QString s;
    s.reserve(n * 9);
    s += u'|';
    for (int i = 0; i < n; ++i)
        s += prefijo + QString::number(i) + u'|';
    return s;
}

// Nanoseconds per item of one call on `n` items: the best of 9 trials, each repeating the call
// for at least 2 ms so that small lists are not lost in the clock's grain.
double porItem(int n, const std::function<void()>& f) {
    f(); // warm-up
    int repeticiones = 1;
    while (medir([&] {
               for (int i = 0; i < repeticiones; ++i)
                   f();
           }) < 2.0)
        repeticiones *= 2;
    double mejor = 1e18;
    for (int prueba = 0; prueba < 7; ++prueba)
        mejor = std::min(mejor, medir([&] {
                                    for (int i = 0; i < repeticiones; ++i)
                                        f();
                                }) * 1e6 /
                                    repeticiones / n);
    return mejor;
}

// How the time grows with the size: the slope of log(time) over log(items), taken as the median
// of the slopes between every two sizes (Theil-Sen), so that one size thrown off by the shared
// machine does not move it. 1 is linear, 2 quadratic.
double exponente(const QList<int>& tamanos, const QList<double>& nsPorItem) {
    QList<double> pendientes;
    for (qsizetype i = 0; i < tamanos.size(); ++i)
        for (qsizetype j = i + 1; j < tamanos.size(); ++j)
            pendientes << std::log(nsPorItem[j] * tamanos[j] / (nsPorItem[i] * tamanos[i])) /
                              std::log(double(tamanos[j]) / tamanos[i]);
    return Medida::mediana(pendientes);
}

// The bound sits well under quadratic; the quadratic reference below must come out over
// kExponenteReferencia, far enough above it that noise cannot bring the two together.
constexpr double kExponenteMaximo = 1.4;
constexpr double kExponenteReferencia = 1.8;

struct Caso {
    const char* nombre;
    std::function<void(const QString&, const QString&, int)> f;
};

// Per-item times over the sizes, the growth exponent; true when within `tope`.
bool mideCaso(const Caso& caso, const QList<int>& tamanos, double tope = kExponenteMaximo) {
    QList<double> ns;
    QString detalle;
    for (const int n : tamanos) {
        const QString s = lista(n, QStringLiteral("S")), l = lista(n, QStringLiteral("L"));
        ns << porItem(n, [&] { caso.f(s, l, n); });
        detalle += QStringLiteral(" %1: %2 ns/item;").arg(n).arg(ns.last(), 0, 'f', 1);
    }
    const double e = exponente(tamanos, ns);
    out << QStringLiteral("%1:%2 growth exponent %3 (bound %4); per item %5 x from %6 to %7 items\n")
               .arg(QLatin1String(caso.nombre), detalle)
               .arg(e, 0, 'f', 2)
               .arg(tope)
               .arg(ns.last() / ns.first(), 0, 'f', 2)
               .arg(tamanos.first())
               .arg(tamanos.last());
    return e <= tope;
}

bool benchListas() {
    ClsCmnCptes c;
    bool bien = true;
    QStringList arreglo;
    volatile qint64 sumidero = 0;
    const Caso casos[] = {
        {"StrSerieLote",
         [&](const QString& s, const QString&, int) { sumidero = sumidero + c.StrSerieLote(s).size(); }},
        {"DescomponeSerieLote",
         [&](const QString& s, const QString&, int) { c.DescomponeSerieLote(s, arreglo); }},
        {"Cuenta_Series_Lotes",
         [&](const QString& s, const QString& l, int) { sumidero = sumidero + c.Cuenta_Series_Lotes(s, l); }},
        {"Busca_Lotes_Series (absent item)",
         [&](const QString& s, const QString&, int) {
             sumidero = sumidero + c.Busca_Lotes_Series(s, QStringLiteral("X"));
         }},
    };
    const QList<int> tamanos{1000, 2000, 5000, 10000, 20000, 50000, 100000};
    for (const Caso& caso : casos)
        bien = mideCaso(caso, tamanos) && bien;
    // Positions are 16-bit: the last reachable one is 32,767.
    const Caso extrae{"ExtraeSerieLote (last position)", [&](const QString& s, const QString&, int n) {
                          sumidero = sumidero + c.ExtraeSerieLote(s, static_cast<qint16>(n)).size();
                      }};
    bien = mideCaso(extrae, {1000, 2000, 5000, 10000, 20000, 32767}) && bien;
    // The yardstick itself: a distinct-item check that compares each item with all before it is
    // quadratic and must come out over the bound.
    const Caso cuadratico{"quadratic reference (each item against all before it)",
                          [&](const QString& s, const QString&, int) {
                              const QStringList items = s.split(u'|', Qt::SkipEmptyParts);
                              for (int i = 0; i < items.size(); ++i)
                                  for (int j = 0; j < i; ++j)
                                      if (items[i] == items[j]) sumidero = sumidero + 1;
                          }};
    if (mideCaso(cuadratico, {1000, 1500, 2000, 3000, 4000, 6000, 8000}, kExponenteReferencia)) {
        out << "the growth measure does not tell a quadratic function from a linear one\n";
        bien = false;
    }
    return bien;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // With a PostgreSQL socket folder and database (made from the template of
    // scripts/pg-prueba.sh), only the posting runs, on that server.
    const bool servidor = argc > 3;
    if (servidor) {
        auto& p = SvcData::parametros();
        p.Motor = QStringLiteral("PostgreSQL");
        p.Servidor = QString::fromLocal8Bit(argv[2]);
        p.BaseDatos = QString::fromLocal8Bit(argv[3]);
        p.Usuario = QStringLiteral("opharina");
    } else {
        SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
    }
    if (!SvcData::Conectar(!servidor)) return 1;
    const bool posteo = benchPosteo(Medida::pares(argc, argv, 7));
    const bool listas = servidor || benchListas();
    out.flush();
    SvcData::Desconectar();
    return posteo && listas ? 0 : 1;
}
