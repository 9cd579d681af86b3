#include "EsquemaSQLite.h"

#include "Dialecto.h"
#include "ErrorEjecucion.h"
#include "SvcData.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QtEndian>

namespace {

const QString kCarpetaIncluida = QStringLiteral(":/schema/sqlite");

QString& carpetaEnUso() {
    static QString c = kCarpetaIncluida;
    return c;
}

// A connection of our own for one job, removed when it goes out of scope.
class ConexionPasajera {
public:
    ConexionPasajera(const QString& archivo, const QString& opciones) {
        static QAtomicInt contador;
        m_nombre = QStringLiteral("opharina-esquema-%1").arg(contador.fetchAndAddRelaxed(1));
        m_db = SvcData::abreSQLite(m_nombre, archivo, opciones);
    }
    ~ConexionPasajera() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nombre);
    }
    ConexionPasajera(const ConexionPasajera&) = delete;
    ConexionPasajera& operator=(const ConexionPasajera&) = delete;
    QSqlDatabase& db() { return m_db; }

private:
    QString m_nombre;
    QSqlDatabase m_db;
};

[[noreturn]] void falla(const QSqlError& e, const QString& sql) {
    QString texto = e.databaseText().trimmed();
    if (texto.isEmpty()) texto = e.text().trimmed();
    throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos, QStringLiteral("%1\n%2").arg(texto, sql),
                         QStringLiteral("Esquema"));
}

void ejecuta(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) falla(q.lastError(), sql);
}

qint64 leePragma(QSqlDatabase& db, const QString& pragma) {
    QSqlQuery q(db);
    const QString sql = QStringLiteral("PRAGMA ") + pragma;
    if (!q.exec(sql)) falla(q.lastError(), sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<int> versiones() {
    static const QRegularExpression numero(QStringLiteral(R"(^\d{4}$)"));
    QList<int> r;
    const auto nombres = QDir(carpetaEnUso()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : nombres)
        if (numero.match(n).hasMatch() && n.toInt() > 0) r << n.toInt();
    return r;
}

QStringList sentenciasDe(const QString& subcarpeta) {
    QStringList todas;
    const QDir dir(QDir(carpetaEnUso()).filePath(subcarpeta));
    for (const QString& nombre : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorEjecucion(ErrorEjecucion::ArchivoNoEncontrado,
                                 QStringLiteral("No se puede leer el guion del esquema %1").arg(f.fileName()),
                                 QStringLiteral("Esquema"));
        todas << divideSentencias(QString::fromUtf8(f.readAll()));
    }
    return todas;
}

QString nombreVersion(int v) {
    return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
}

void corre(QSqlDatabase& db, const QStringList& sentencias) {
    for (const QString& s : sentencias)
        ejecuta(db, s);
}

void estampa(QSqlDatabase& db, int version) {
    ejecuta(db, QStringLiteral("PRAGMA application_id = %1").arg(EsquemaSQLite::IdAplicacion));
    ejecuta(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Runs `trabajo` in one write transaction: all of it stays, or none.
template <typename F> void enTransaccion(QSqlDatabase& db, F trabajo) {
    ejecuta(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        trabajo();
        ejecuta(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

// Tables and views with their columns; keys upper-case, values as written.
struct Tabla {
    QString nombre;
    QMap<QString, QString> columnas;
};
using Estructura = QMap<QString, Tabla>;

Estructura estructura(QSqlDatabase& db) {
    Estructura r;
    QSqlQuery q(db);
    const QString sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!q.exec(sql)) falla(q.lastError(), sql);
    while (q.next())
        r.insert(q.value(0).toString().toUpper(), Tabla{q.value(0).toString(), {}});
    for (Tabla& t : r) {
        // A view that cannot be compiled has no columns to offer: it counts as lacking them.
        QSqlQuery c(db);
        if (!c.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(t.nombre).replace(u'"', "\"\""))))
            continue;
        while (c.next())
            t.columnas.insert(c.value(1).toString().toUpper(), c.value(1).toString());
    }
    return r;
}

// The structure each version's scripts build, made once per process in memory.
Estructura referencia(int version) {
    static QHash<QString, Estructura> hechas;
    const QString clave = carpetaEnUso() + u'#' + QString::number(version);
    const auto it = hechas.constFind(clave);
    if (it != hechas.constEnd()) return *it;
    ConexionPasajera memoria(QStringLiteral(":memory:"), {});
    if (!memoria.db().isOpen()) falla(memoria.db().lastError(), QStringLiteral(":memory:"));
    for (int v : versiones())
        if (v <= version) corre(memoria.db(), sentenciasDe(nombreVersion(v)));
    return *hechas.insert(clave, estructura(memoria.db()));
}

QStringList diferencia(const Estructura& esperada, const Estructura& hallada) {
    QStringList faltan;
    for (const Tabla& t : esperada) {
        const auto h = hallada.constFind(t.nombre.toUpper());
        if (h == hallada.constEnd()) {
            faltan << t.nombre;
            continue;
        }
        for (auto c = t.columnas.constBegin(); c != t.columnas.constEnd(); ++c)
            if (!h->columnas.contains(c.key())) faltan << t.nombre + u'.' + c.value();
    }
    return faltan;
}

QString listaCorta(const QStringList& nombres) {
    constexpr int kMostrados = 6;
    QString r = nombres.mid(0, kMostrados).join(QStringLiteral(", "));
    if (nombres.size() > kMostrados) r += QStringLiteral(" y %1 más").arg(nombres.size() - kMostrados);
    return r;
}

struct Cabecera {
    bool esSQLite = false;
    quint32 idAplicacion = 0;
    quint32 version = 0;
};

bool leeCabecera(const QString& ruta, Cabecera& c, QString& error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    const QByteArray b = f.read(100);
    c.esSQLite = b.size() == 100 && b.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    if (c.esSQLite) {
        c.version = qFromBigEndian<quint32>(b.constData() + 60);
        c.idAplicacion = qFromBigEndian<quint32>(b.constData() + 68);
    }
    return true;
}

// A file without a version is ours when it has every table and column of version 1. It is read
// through an immutable connection: no lock, no journal, no -wal or -shm beside it.
EsquemaSQLite::Reconocimiento inspeccionaSinVersion(const QString& ruta) {
    using EsquemaSQLite::Clase;
    const QString uri =
        QUrl::fromLocalFile(ruta).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
    ConexionPasajera lectura(uri, QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    if (!lectura.db().isOpen())
        return {Clase::Ajena, 0, QStringLiteral("no se puede leer como base de datos")};
    Estructura hallada;
    try {
        hallada = estructura(lectura.db());
    } catch (const ErrorEjecucion&) {
        return {Clase::Ajena, 0, QStringLiteral("no se puede leer como base de datos")};
    }
    if (hallada.isEmpty()) return {Clase::Ajena, 0, QStringLiteral("es una base de datos sin tablas")};
    const QStringList faltan = diferencia(referencia(1), hallada);
    if (!faltan.isEmpty())
        return {Clase::Ajena, 0,
                QStringLiteral("le faltan tablas o columnas que el programa necesita (%1)")
                    .arg(listaCorta(faltan))};
    return {Clase::SinVersion, 1, {}};
}

} // namespace

QString EsquemaSQLite::carpeta() {
    return carpetaEnUso();
}

void EsquemaSQLite::estableceCarpeta(const QString& c) {
    carpetaEnUso() = c.isEmpty() ? kCarpetaIncluida : c;
}

int EsquemaSQLite::versionUltima() {
    const auto v = versiones();
    return v.isEmpty() ? 0 : v.last();
}

QString EsquemaSQLite::motivoMasNueva(quint32 version) {
    return QStringLiteral("es de una versión más nueva del programa (esquema %1; este programa conoce "
                          "hasta el %2). Ábrala con esa versión de opharina o una posterior")
        .arg(version)
        .arg(versionUltima());
}

EsquemaSQLite::Reconocimiento EsquemaSQLite::reconoce(const QString& ruta) {
    Cabecera c;
    QString error;
    if (!leeCabecera(ruta, c, error))
        return {Clase::Ajena, 0, QStringLiteral("no se puede leer (%1)").arg(error)};
    if (!c.esSQLite) return {Clase::Ajena, 0, QStringLiteral("no es un archivo de base de datos SQLite")};
    if (c.idAplicacion == IdAplicacion) {
        if (c.version == 0) return {Clase::Ajena, 0, QStringLiteral("no lleva número de versión")};
        if (c.version > static_cast<quint32>(versionUltima())) return {Clase::MasNueva, c.version, {}};
        return {Clase::Propia, c.version, {}};
    }
    if (c.idAplicacion == 0 && c.version == 0) return inspeccionaSinVersion(ruta);
    return {Clase::Ajena, 0,
            QStringLiteral("es una base de datos de otro programa (application_id 0x%1, user_version %2)")
                .arg(c.idAplicacion, 8, 16, QLatin1Char('0'))
                .arg(c.version)};
}

void EsquemaSQLite::creaArchivo(const QString& archivo) {
    ConexionPasajera nueva(archivo, {});
    QSqlDatabase& db = nueva.db();
    if (!db.isOpen()) falla(db.lastError(), archivo);
    enTransaccion(db, [&] {
        for (int v : versiones())
            corre(db, sentenciasDe(nombreVersion(v)));
        corre(db, sentenciasDe(QStringLiteral("demo")));
        estampa(db, versionUltima());
    });
}

void EsquemaSQLite::actualiza(QSqlDatabase db) {
    const int ultima = versionUltima();
    const auto versionDe = [&]() -> int {
        const auto id = static_cast<quint32>(leePragma(db, QStringLiteral("application_id")));
        const auto v = leePragma(db, QStringLiteral("user_version"));
        if (id == 0 && v == 0) return 1; // recognised as version 1 by its tables before opening
        if (id != IdAplicacion || v <= 0)
            throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos,
                                 QStringLiteral("no es una base de datos de opharina"),
                                 QStringLiteral("Esquema"));
        if (v > ultima)
            throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos, motivoMasNueva(static_cast<quint32>(v)),
                                 QStringLiteral("Esquema"));
        return static_cast<int>(v);
    };
    const bool marcada =
        static_cast<quint32>(leePragma(db, QStringLiteral("application_id"))) == IdAplicacion;
    if (marcada && versionDe() == ultima) return; // the usual start: nothing to write
    enTransaccion(db, [&] {
        // Read again under the write lock: another station may have upgraded it meanwhile.
        const bool sigueSinMarca =
            static_cast<quint32>(leePragma(db, QStringLiteral("application_id"))) != IdAplicacion;
        const int desde = versionDe();
        if (!sigueSinMarca && desde == ultima) return;
        for (int v : versiones())
            if (v > desde) corre(db, sentenciasDe(nombreVersion(v)));
        estampa(db, ultima);
    });
}

QStringList EsquemaSQLite::faltantes(QSqlDatabase db, int version) {
    return diferencia(referencia(version), estructura(db));
}

QStringList EsquemaSQLite::problemasDeIntegridad(QSqlDatabase db) {
    // The first few are enough to tell the operator; a badly damaged file can list thousands.
    constexpr int kProblemas = 10;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(kProblemas))) {
        const QSqlError e = q.lastError();
        return {e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed()};
    }
    QStringList problemas;
    while (q.next())
        problemas << q.value(0).toString();
    if (q.lastError().isValid()) problemas << q.lastError().databaseText().trimmed();
    if (problemas == QStringList{QStringLiteral("ok")}) return {};
    return problemas.isEmpty() ? QStringList{QStringLiteral("la verificación no dio resultado")} : problemas;
}
