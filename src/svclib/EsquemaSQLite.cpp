#include "EsquemaSQLite.h"

#include "ConexionPasajera.h"
#include "Dialecto.h"
#include "ErrorEjecucion.h"
#include "MensajesMotor.h"
#include "Respaldo.h"
#include "SvcData.h"
#include "SvcLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kCarpetaIncluida = QStringLiteral(":/schema/sqlite");

QString& carpetaEnUso() {
    static QString c = kCarpetaIncluida;
    return c;
}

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
// The tables and views by upper-case name, and the digest of the schema's text (`maestro`): a
// file whose text is the reference's has every column, and is not read table by table.
struct Estructura {
    QMap<QString, Tabla> tablas;
    QString maestro;
};

// Type, name and statement of every object the scripts make, in one digest.
QString digestoMaestro(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' "
                               "ESCAPE '\\' ORDER BY type, name")))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    while (q.next())
        for (int c = 0; c < 3; ++c) {
            h.addData(q.value(c).toString().toUtf8());
            h.addData(QByteArrayView("\0", 1));
        }
    if (q.lastError().isValid()) return {};
    return QString::fromLatin1(h.result().toHex());
}

// Every column of every table and view in one statement; nullopt when some view cannot be
// compiled, which fails the whole statement.
std::optional<QMap<QString, Tabla>> estructuraDeUnaVez(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                           "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
        return std::nullopt;
    QMap<QString, Tabla> r;
    while (q.next()) {
        const QString tabla = q.value(0).toString();
        Tabla& t = r[tabla.toUpper()];
        t.nombre = tabla;
        t.columnas.insert(q.value(1).toString().toUpper(), q.value(1).toString());
    }
    if (q.lastError().isValid()) return std::nullopt;
    return r;
}

QMap<QString, Tabla> tablasDe(QSqlDatabase& db) {
    if (auto r = estructuraDeUnaVez(db)) return *r;
    QMap<QString, Tabla> r;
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

Estructura estructura(QSqlDatabase& db) {
    return Estructura{tablasDe(db), digestoMaestro(db)};
}

// The structures made so far in this process, by folder and version.
QHash<QString, Estructura>& hechas() {
    static QHash<QString, Estructura> h;
    return h;
}

QString claveDeReferencia(int version) {
    return carpetaEnUso() + u'#' + QString::number(version);
}

// The scripts of every version up to `version`, names and bytes, as one digest: the key of the
// structure they build in the cache of earlier runs.
QString huellaDeGuiones(int version) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int v : versiones()) {
        if (v > version) continue;
        const QDir dir(QDir(carpetaEnUso()).filePath(nombreVersion(v)));
        for (const QString& nombre : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly)) return {};
            h.addData(nombreVersion(v).toUtf8() + '/' + nombre.toUtf8() + '\n');
            h.addData(f.readAll());
        }
    }
    return QString::fromLatin1(h.result().toHex());
}

// Building the reference runs every script in memory (the rebuilt tables of a migration make
// SQLite parse the whole schema again at each rename): most of a start's time. What it built is
// kept in the user's cache folder under the digest of the scripts: the digest of the schema's
// text, then one line a table or view, its name and its columns, tab-separated. Anything
// unreadable there is built again.
QString archivoDeReferencia(const QString& huella) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (carpeta.isEmpty() || huella.isEmpty()) return {};
    return carpeta + QStringLiteral("/opharina/esquema-") + huella + QStringLiteral(".txt");
}

std::optional<Estructura> leeReferencia(const QString& archivo) {
    QFile f(archivo);
    if (archivo.isEmpty() || f.size() > (1 << 20) || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lineas.value(0) != QStringLiteral("opharina-esquema 2") || !lineas.value(1).startsWith(u"maestro\t"))
        return std::nullopt;
    Estructura r;
    r.maestro = lineas[1].mid(8);
    for (qsizetype i = 2; i < lineas.size(); ++i) {
        const QStringList campos = lineas[i].split(u'\t');
        if (campos.value(0).isEmpty()) return std::nullopt;
        Tabla t{campos[0], {}};
        for (qsizetype c = 1; c < campos.size(); ++c)
            t.columnas.insert(campos[c].toUpper(), campos[c]);
        r.tablas.insert(t.nombre.toUpper(), t);
    }
    if (r.tablas.isEmpty()) return std::nullopt;
    return r;
}

void guardaReferencia(const QString& archivo, const Estructura& e) {
    if (archivo.isEmpty() || !QDir().mkpath(QFileInfo(archivo).absolutePath())) return;
    QString texto = QStringLiteral("opharina-esquema 2\nmaestro\t") + e.maestro + u'\n';
    for (const Tabla& t : e.tablas)
        texto += t.nombre + u'\t' + QStringList(t.columnas.values()).join(u'\t') + u'\n';
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(texto.toUtf8());
    f.commit();
}

// The structure each version's scripts build: once per process, and then from the cache of
// earlier runs while the scripts stay the same.
Estructura referencia(int version) {
    const QString clave = claveDeReferencia(version);
    const auto it = hechas().constFind(clave);
    if (it != hechas().constEnd()) return *it;
    // The program that carries the new file carries its structure too, built with it.
    if (carpetaEnUso() == kCarpetaIncluida && version == EsquemaSQLite::versionUltima())
        if (auto incluida = leeReferencia(QString::fromLatin1(EsquemaSQLite::RecursoReferencia)))
            return *hechas().insert(clave, *incluida);
    const QString archivo = archivoDeReferencia(huellaDeGuiones(version));
    if (auto guardada = leeReferencia(archivo)) return *hechas().insert(clave, *guardada);
    ConexionPasajera memoria(QStringLiteral(":memory:"), {});
    if (!memoria.db().isOpen()) falla(memoria.db().lastError(), QStringLiteral(":memory:"));
    for (int v : versiones())
        if (v <= version) corre(memoria.db(), sentenciasDe(nombreVersion(v)));
    const Estructura e = estructura(memoria.db());
    guardaReferencia(archivo, e);
    return *hechas().insert(clave, e);
}

// Version 3 makes a stock movement's identity unique. A version-2 file may hold one movement
// twice under one sequence (two stations posting a document at once): every row is kept, the later
// twins under the next free sequences of their document, so balances stay what they were and the
// index can be made. Returns one line per movement renumbered, for the log.
QStringList renumeraGemelos(QSqlDatabase& db) {
    const QString mismoDocumento = QStringLiteral(
        "o.TC = m.TC AND o.IdComprobante = m.IdComprobante AND (o.IdComplemento IS NULL) = "
        "(m.IdComplemento IS NULL) AND ifnull(o.IdComplemento, 0) = ifnull(m.IdComplemento, 0)");
    struct Gemelo {
        qint64 id;
        qint64 primero;
        QString tc;
        QString comprobante;
        QVariant complemento;
        qint64 secuencia;
    };
    QList<Gemelo> gemelos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString sql =
            QStringLiteral(
                "SELECT m.IdMovimiento, (SELECT min(o.IdMovimiento) FROM V_MV_STOCK o WHERE %1 AND "
                "o.Secuencia = m.Secuencia), m.TC, m.IdComprobante, m.IdComplemento, m.Secuencia "
                "FROM V_MV_STOCK m WHERE EXISTS (SELECT 1 FROM V_MV_STOCK o WHERE %1 AND o.Secuencia "
                "= m.Secuencia AND o.IdMovimiento < m.IdMovimiento) ORDER BY m.IdMovimiento")
                .arg(mismoDocumento);
        if (!q.exec(sql)) falla(q.lastError(), sql);
        while (q.next())
            gemelos << Gemelo{q.value(0).toLongLong(),
                              q.value(1).toLongLong(),
                              q.value(2).toString(),
                              q.value(3).toString(),
                              q.value(4),
                              q.value(5).toLongLong()};
    }
    QStringList registro;
    for (const Gemelo& g : gemelos) {
        // Told apart from a movement that only shares the number: every other column the same.
        const QString iguales =
            QStringLiteral(
                "SELECT count(*) FROM (SELECT DISTINCT TC, IdComprobante, IdComplemento, Fecha, IdDeposito, "
                "IdArticulo, Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdPosicion, IdUnidad, "
                "Cantidad, CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Tc_Origen, "
                "IdComprobante_Origen, "
                "Id_Origen, IVARI, IdTecnico FROM V_MV_STOCK WHERE IdMovimiento IN (%1, %2))")
                .arg(g.id)
                .arg(g.primero);
        bool identicos = false;
        {
            QSqlQuery q(db);
            if (!q.exec(iguales) || !q.next()) falla(q.lastError(), iguales);
            identicos = q.value(0).toInt() == 1;
        }
        const QString proxima =
            QStringLiteral(
                "(SELECT max(o.Secuencia) + 1 FROM V_MV_STOCK o, V_MV_STOCK m WHERE m.IdMovimiento "
                "= %1 AND %2)")
                .arg(g.id)
                .arg(mismoDocumento);
        ejecuta(db, QStringLiteral("UPDATE V_MV_STOCK SET Secuencia = %1 WHERE IdMovimiento = %2")
                        .arg(proxima)
                        .arg(g.id));
        QSqlQuery nueva(db);
        const QString leida =
            QStringLiteral("SELECT Secuencia FROM V_MV_STOCK WHERE IdMovimiento = %1").arg(g.id);
        if (!nueva.exec(leida) || !nueva.next()) falla(nueva.lastError(), leida);
        registro << QStringLiteral(
                        "Comprobante %1 %2%3: el movimiento de stock %4 repetía la secuencia %5 del "
                        "movimiento %6%7; se conservan los dos y el %4 pasa a la secuencia %8.")
                        .arg(g.tc.trimmed(), g.comprobante.trimmed(),
                             g.complemento.isNull()
                                 ? QString()
                                 : QStringLiteral(" (complemento %1)").arg(g.complemento.toString()))
                        .arg(g.id)
                        .arg(g.secuencia)
                        .arg(g.primero)
                        .arg(identicos ? QStringLiteral(" con los mismos datos") : QString())
                        .arg(nueva.value(0).toLongLong());
    }
    return registro;
}

// Work a version needs before its scripts run on a file being upgraded; lines for the log.
QStringList antesDeVersion(QSqlDatabase& db, int version) {
    if (version == 3) return renumeraGemelos(db);
    return {};
}

// The operator's reading of a failed upgrade: Spanish, naming the file and the versions; the
// engine's text and the statement go to the log.
ErrorEjecucion fallaDeActualizacion(const ErrorEjecucion& e, const QString& archivo, int desde, int hasta,
                                    const QString& copia) {
    SvcLog::escribe(QStringLiteral("Esquema"),
                    QStringLiteral("Actualización de \"%1\" de la versión %2 a la %3: %4")
                        .arg(archivo)
                        .arg(desde)
                        .arg(hasta)
                        .arg(e.descripcion()));
    const QString motor = e.descripcion().section(u'\n', 0, 0);
    return ErrorEjecucion(
        e.numero(),
        QStringLiteral(
            "no se pudo pasar de la versión %1 del esquema a la %2: %3\nLa base quedó como estaba "
            "(versión %1)%4. Puede seguir usándola con la versión anterior del programa; anote este "
            "mensaje y consulte a soporte (el detalle está en opharina.log).")
            .arg(desde)
            .arg(hasta)
            .arg(MensajesMotor::enCastellano(motor, QStringLiteral("la base de datos \"%1\"").arg(archivo)),
                 copia.isEmpty() ? QString() : QStringLiteral("; su copia previa está en \"%1\"").arg(copia)),
        QStringLiteral("Esquema"));
}

// What stopped a write to a file, in the operator's words.
QString textoDeError(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("no queda espacio en el disco");
    case EROFS:
        return QStringLiteral("el disco es de solo lectura");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para escribir en la carpeta");
    default:
        return QStringLiteral("no se pudo escribir (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Running every version's scripts rebuilds tables several times over: most of a first start. The
// program carries the file they make, built with it; a new file is that file, written and
// flushed. Only for the built-in scripts, and only when it is of their latest version.
bool copiaPlantilla(const QString& archivo) {
    if (carpetaEnUso() != kCarpetaIncluida) return false;
    QFile plantilla(QString::fromLatin1(EsquemaSQLite::RecursoPlantilla));
    if (!plantilla.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = plantilla.readAll();
    // user_version: big-endian at offset 60 of the header.
    if (datos.size() < 100 || !datos.startsWith(QByteArrayLiteral("SQLite format 3")) ||
        qFromBigEndian<quint32>(datos.constData() + 60) !=
            static_cast<quint32>(EsquemaSQLite::versionUltima()))
        return false;
    // Written with the system's calls, so that what stopped it (a full disk, say) is known.
    const int fd =
        ::open(QFile::encodeName(archivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    qsizetype escrito = 0;
    while (fd >= 0 && escrito < datos.size()) {
        const ssize_t n =
            ::write(fd, datos.constData() + escrito, static_cast<size_t>(datos.size() - escrito));
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) escrito += n;
    }
    const bool bien = fd >= 0 && escrito == datos.size() && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!bien) throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos, textoDeError(error), archivo);
    return true;
}

QStringList diferencia(const Estructura& esperada, const Estructura& hallada) {
    QStringList faltan;
    for (const Tabla& t : esperada.tablas) {
        const auto h = hallada.tablas.constFind(t.nombre.toUpper());
        if (h == hallada.tablas.constEnd()) {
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
    if (hallada.tablas.isEmpty()) return {Clase::Ajena, 0, QStringLiteral("es una base de datos sin tablas")};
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

void EsquemaSQLite::creaArchivo(const QString& archivo, bool conDemostracion) {
    const bool copiada = conDemostracion && copiaPlantilla(archivo);
    ConexionPasajera nueva(archivo, {});
    QSqlDatabase& db = nueva.db();
    if (!db.isOpen()) falla(db.lastError(), archivo);
    if (!copiada)
        enTransaccion(db, [&] {
            for (int v : versiones())
                corre(db, sentenciasDe(nombreVersion(v)));
            if (conDemostracion) corre(db, sentenciasDe(QStringLiteral("demo")));
            estampa(db, versionUltima());
        });
    // The new file is what the scripts build: it serves as this process's reference, and the
    // cache's when the scripts are new to this user. A copy has its reference beside it.
    if (!copiada && !hechas().contains(claveDeReferencia(versionUltima()))) {
        const Estructura e = estructura(db);
        const QString cache = archivoDeReferencia(huellaDeGuiones(versionUltima()));
        if (!leeReferencia(cache)) guardaReferencia(cache, e);
        hechas().insert(claveDeReferencia(versionUltima()), e);
    }
}

QString EsquemaSQLite::copiaPrevia(const QString& archivo, int version) {
    return QDir(Respaldo::carpetaDiaria(archivo))
        .filePath(QStringLiteral("%1-esquema-%2.db").arg(QFileInfo(archivo).completeBaseName()).arg(version));
}

QStringList EsquemaSQLite::actualiza(QSqlDatabase db) {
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
    const int antes = versionDe();
    if (marcada && antes == ultima) return {}; // the usual start: nothing to write
    // The upgrade cannot be undone: the file as it is goes to a copy first (once; a later attempt
    // keeps the first copy). VACUUM INTO reads the old tables with the collation this connection
    // registers.
    const QString archivo = db.databaseName();
    QString copia;
    if (QFileInfo(archivo).isFile()) {
        copia = copiaPrevia(archivo, antes);
        if (!QFileInfo::exists(copia)) {
            try {
                Respaldo::copia(db, copia);
            } catch (const ErrorEjecucion& e) {
                if (!QFileInfo::exists(copia)) // another station may have made it meanwhile
                    throw ErrorEjecucion(
                        e.numero(),
                        QStringLiteral(
                            "no se pasó de la versión %1 del esquema a la %2 porque antes no se pudo "
                            "guardar una copia de la base como está: %3")
                            .arg(antes)
                            .arg(ultima)
                            .arg(e.descripcion()),
                        QStringLiteral("Esquema"));
            }
        }
    }
    QStringList registro;
    bool actualizada = false;
    int desde = antes;
    try {
        enTransaccion(db, [&] {
            // Read again under the write lock: another station may have upgraded it meanwhile.
            const bool sigueSinMarca =
                static_cast<quint32>(leePragma(db, QStringLiteral("application_id"))) != IdAplicacion;
            desde = versionDe();
            if (!sigueSinMarca && desde == ultima) return;
            for (int v : versiones())
                if (v > desde) {
                    registro << antesDeVersion(db, v);
                    corre(db, sentenciasDe(nombreVersion(v)));
                }
            estampa(db, ultima);
            actualizada = true;
        });
    } catch (const ErrorEjecucion& e) {
        throw fallaDeActualizacion(e, archivo, desde, ultima, copia);
    }
    if (!actualizada) return {};
    for (const QString& linea : registro)
        SvcLog::escribe(QStringLiteral("Esquema"), linea);
    SvcLog::escribe(
        QStringLiteral("Esquema"),
        QStringLiteral("\"%1\" pasó de la versión %2 del esquema a la %3; la copia previa está en \"%4\".")
            .arg(archivo)
            .arg(desde)
            .arg(ultima)
            .arg(copia));
    // Tables built again leave their old pages free: the file is compacted once, now. A failure
    // (another station reading, no room for the temporary copy) only leaves it larger.
    QSqlQuery compacta(db);
    if (!compacta.exec(QStringLiteral("VACUUM")))
        SvcLog::escribe(QStringLiteral("Esquema"),
                        QStringLiteral("No se compactó \"%1\" después de actualizarla: %2")
                            .arg(archivo, compacta.lastError().databaseText()));
    if (registro.isEmpty()) return {};
    return {
        QStringLiteral("Al actualizar la base de datos \"%1\" se hallaron %2 movimientos de stock repetidos "
                       "bajo una misma secuencia de su comprobante; se conservaron todos, cada repetido con "
                       "una secuencia nueva (el detalle está en opharina.log).")
            .arg(archivo)
            .arg(registro.size())};
}

QStringList EsquemaSQLite::faltantes(QSqlDatabase db, int version) {
    if (esComoLaReferencia(db, version)) return {};
    return diferencia(referencia(version), estructura(db));
}

bool EsquemaSQLite::escribeReferencia(const QString& archivo, const QString& destino) {
    ConexionPasajera lectura(archivo, QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!lectura.db().isOpen()) return false;
    const Estructura e = estructura(lectura.db());
    if (e.tablas.isEmpty() || e.maestro.isEmpty()) return false;
    QFile::remove(destino);
    guardaReferencia(destino, e);
    return leeReferencia(destino).has_value();
}

bool EsquemaSQLite::esComoLaReferencia(QSqlDatabase db, int version) {
    const QString maestro = referencia(version).maestro;
    return !maestro.isEmpty() && digestoMaestro(db) == maestro;
}
