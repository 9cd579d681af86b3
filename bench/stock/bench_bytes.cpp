// Bytes a stock movement takes in the embedded file: the movement table and each of its indexes,
// against the floor of the same rows with every text trimmed of its trailing blanks, in the same
// table and indexes (a copy made from the file's own definitions). The movements are posted through
// ActualizaStock executed, as the program posts them: purchase deliveries (no complement) and stock
// adjustments (complement 0), lines with serials, with lots, with both and with neither.
// Prints the figures; exit status 1 when the ratio to the floor is over its bound.
// Run: bench_bytes [movements, default 100000]
#include "../Medida.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/LectorGrilla.h"
#include "numbering/ConsultasStock.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>

namespace {

QTextStream out(stdout);

// Bound of the ratio to the floor: the figure the schema gives on these rows plus a margin. The
// rows are the same on every run, so the figure only moves when the schema or the rows do.
constexpr double kCota = 1.25;

constexpr int kMovimientosPorDocumento = 1000;

QString pipe(const QStringList& items) {
    return u'|' + items.join(u'|') + u'|';
}

// One document of 1,000 movements: 80 lines of 10 serial units, 60 lines of one lot, 50 lines of
// 2 units with lot and serial, 40 plain lines.
GrillaDatos documento(int n) {
    GrillaDatos g;
    const auto linea = [&](const QString& codigo, const QString& descripcion, const QString& ud, int cantidad,
                           const QStringList& series, const QStringList& lotes) {
        const int f = g.agregaFila();
        g.ponTexto(f, ColArticulo::Codigo, codigo);
        g.ponTexto(f, ColArticulo::Descripcion, descripcion);
        g.ponTexto(f, ColArticulo::UD, ud);
        g.ponTexto(f, ColArticulo::Cant, QString::number(cantidad));
        if (!series.isEmpty()) g.ponTexto(f, ColArticulo::AuxNroSerie, pipe(series));
        if (!lotes.isEmpty()) g.ponTexto(f, ColArticulo::AuxNroLote, pipe(lotes));
    };
    for (int l = 0; l < 80; ++l) {
        QStringList series;
        for (int u = 0; u < 10; ++u)
            series << QStringLiteral("S%1-%2-%3").arg(n).arg(l).arg(u);
        linea(QStringLiteral("CERN-120"), QStringLiteral("Tela de cernidor 120 micrones"),
              QStringLiteral("UN"), 10, series, {});
    }
    for (int l = 0; l < 60; ++l)
        linea(QStringLiteral("TRIGO-PAN"), QStringLiteral("Trigo pan"), QStringLiteral("KG"), 30000, {},
              {QStringLiteral("L-2026-%1").arg(n * 60 + l, 4, 10, QLatin1Char('0'))});
    for (int l = 0; l < 50; ++l) {
        const QString lote = QStringLiteral("M-%1").arg(n * 50 + l);
        linea(QStringLiteral("MOTOR-15HP"), QStringLiteral("Motor 15 HP para molino"), QStringLiteral("UN"),
              2, {QStringLiteral("MS%1-%2-1").arg(n).arg(l), QStringLiteral("MS%1-%2-2").arg(n).arg(l)},
              {lote, lote});
    }
    for (int l = 0; l < 40; ++l)
        linea(QStringLiteral("BOLSA-50"), QStringLiteral("Bolsa de papel 50 kg"), QStringLiteral("UN"), 2000,
              {}, {});
    return g;
}

bool postea(int n) {
    ClsCmnCptes c;
    // Purchase deliveries carry no complement; adjustments carry complement 0.
    const QString tc = n % 2 == 0 ? QStringLiteral("RMC") : QStringLiteral("AJ");
    QString deposito = QStringLiteral("0001"), destino, motivo, tcOrigen, cpteOrigen, sql;
    bool error = false;
    c.ActualizaStock(documento(n), tc, QStringLiteral("0009%1B").arg(n + 1, 8, 10, QLatin1Char('0')),
                     QStringLiteral("0"), QStringLiteral("2026-12-01"), deposito, destino, motivo, tcOrigen,
                     cpteOrigen, false, QStringLiteral("'P0003'"), false, sql, error);
    return !error;
}

QSqlQuery ejecuta(const QString& sql) {
    QSqlQuery q(SvcData::conexion().db());
    if (!q.exec(sql)) {
        out << "failed: " << sql.left(120) << ": " << q.lastError().text() << '\n';
        out.flush();
        std::exit(2);
    }
    return q;
}

// Bytes of the pages of each b-tree of the movement table in `esquema`, by name.
std::map<QString, qint64> paginas(const QString& esquema) {
    std::map<QString, qint64> r;
    QSqlQuery q =
        ejecuta(QStringLiteral("SELECT s.name, sum(s.pgsize) FROM dbstat('%1') s JOIN %1.sqlite_master m "
                               "ON m.name = s.name WHERE m.tbl_name = 'V_MV_STOCK' GROUP BY s.name")
                    .arg(esquema));
    while (q.next())
        r[q.value(0).toString()] = q.value(1).toLongLong();
    return r;
}

qint64 total(const std::map<QString, qint64>& p) {
    qint64 t = 0;
    for (const auto& [nombre, bytes] : p)
        t += bytes;
    return t;
}

// The floor: a file with the movement table and its indexes as the file defines them, holding the
// same rows with every text trimmed of its trailing blanks.
void armaPiso(const QString& archivo) {
    ejecuta(QStringLiteral("ATTACH DATABASE '%1' AS piso").arg(archivo));
    QStringList definiciones;
    QSqlQuery q =
        ejecuta(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = 'V_MV_STOCK' AND "
                               "type IN ('table', 'index') AND sql IS NOT NULL ORDER BY type DESC"));
    while (q.next())
        definiciones << q.value(0).toString();
    q.finish();
    const QRegularExpression nombre(QStringLiteral("^(CREATE (?:UNIQUE )?(?:TABLE|INDEX) )"));
    for (QString d : std::as_const(definiciones))
        ejecuta(d.replace(nombre, QStringLiteral("\\1piso.")));
    QStringList columnas, valores;
    QSqlQuery c = ejecuta(QStringLiteral("SELECT name FROM pragma_table_info('V_MV_STOCK')"));
    while (c.next()) {
        const QString n = c.value(0).toString();
        columnas << n;
        valores << QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN rtrim(%1) ELSE %1 END").arg(n);
    }
    c.finish();
    ejecuta(QStringLiteral(
                "INSERT INTO piso.V_MV_STOCK (%1) SELECT %2 FROM main.V_MV_STOCK ORDER BY IdMovimiento")
                .arg(columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int movimientos =
        argc > 1 ? std::max(kMovimientosPorDocumento, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    QTemporaryDir dir;
    SvcData::parametros().BaseDatos = dir.filePath(QStringLiteral("molino.db"));
    if (!SvcData::Conectar(true)) return 1;
    const auto cuenta = [] {
        QSqlQuery q = ejecuta(QStringLiteral("SELECT count(*) FROM V_MV_STOCK"));
        q.next();
        return q.value(0).toLongLong();
    };
    const qint64 antes = cuenta();
    for (int n = 0; n < movimientos / kMovimientosPorDocumento; ++n)
        if (!postea(n)) {
            out << "posting failed\n";
            return 2;
        }
    const qint64 filas = cuenta();
    out << QStringLiteral("%1 movements posted (%2 of the demo data before them)\n")
               .arg(filas - antes)
               .arg(antes);
    armaPiso(dir.filePath(QStringLiteral("piso.db")));
    const auto archivo = paginas(QStringLiteral("main")), piso = paginas(QStringLiteral("piso"));
    const double n = double(filas);
    for (const auto& [nombre, bytes] : archivo)
        out << QStringLiteral("  %1: %2 bytes per movement (trimmed floor %3)\n")
                   .arg(nombre, -22)
                   .arg(bytes / n, 0, 'f', 1)
                   .arg(piso.count(nombre) ? piso.at(nombre) / n : 0.0, 0, 'f', 1);
    const double razon = double(total(archivo)) / double(total(piso));
    out << QStringLiteral(
               "Bytes per stock movement: %1; the same rows trimmed in the same table and indexes: %2; "
               "ratio %3 (bound %4)\n")
               .arg(total(archivo) / n, 0, 'f', 1)
               .arg(total(piso) / n, 0, 'f', 1)
               .arg(razon, 0, 'f', 2)
               .arg(kCota, 0, 'f', 2);
    // For scale: the trimmed rows' records alone, without any b-tree or index around them.
    QSqlQuery datos =
        ejecuta(QStringLiteral("SELECT sum(payload) FROM dbstat('piso') WHERE name = 'V_MV_STOCK'"));
    datos.next();
    const double registros = datos.value(0).toDouble();
    datos.finish();
    out << QStringLiteral("The trimmed records alone: %1 bytes per movement (the file holds %2x that)\n")
               .arg(registros / n, 0, 'f', 1)
               .arg(total(archivo) / registros, 0, 'f', 2);
    // What the index is for: one article's balances among all the movements (no bound here).
    ejecuta(QStringLiteral("DETACH DATABASE piso"));
    ClsCmnCptes c;
    double saldo = 0;
    const double lote = Medida::msPorVez([&] {
        saldo += c.ObtieneStock(QStringLiteral("TRIGO-PAN"), QStringLiteral("0001"),
                                QStringLiteral("L-2026-0007"), ClsCmnCptes::Ignorar);
    });
    const double articulo = Medida::msPorVez([&] {
        ControlStock(QStringLiteral("0001"), QStringLiteral("BOLSA-50"), QStringLiteral("UN"), saldo);
    });
    out << QStringLiteral("Balance of one lot: %1 ms; of one article in a deposit: %2 ms\n")
               .arg(lote, 0, 'f', 3)
               .arg(articulo, 0, 'f', 3);
    out.flush();
    SvcData::Desconectar();
    return razon <= kCota ? 0 : 1;
}
