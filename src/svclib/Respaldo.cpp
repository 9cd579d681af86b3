/*
 * Writes copies of the embedded database with VACUUM INTO under a temporary name, forces them to
 * disk and renames them into place, turning each SQLite failure into an operator message. diaria
 * builds on copia: it names the day's file, does nothing when that file exists, and after writing
 * it prunes the oldest copies found by diariasDe. tareaDiaria opens a connection of its own, runs
 * diaria and, only when a copy was written now, the full check. ultimaDiaria and
 * diariasConservadas read the same folder and setting.
 */
#include "Respaldo.h"

#include "ConexionPasajera.h"
#include "ErrorEjecucion.h"
#include "SvcData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

namespace {

// [[noreturn]] lets each failing branch end on this call; every failure raised through it carries
// AccesoArchivo and the source "Respaldo".
[[noreturn]] void falla(const QString& texto) {
    throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo, texto, QStringLiteral("Respaldo"));
}

// VACUUM INTO leaves the writing of its output to the system's cache; a copy must reach the disk.
bool aseguraEnDisco(const QString& ruta) {
    // False when the file cannot be opened or fsync fails; copia treats either as a copy that did
    // not complete.
    QFile f(ruta);
    return f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0;
}

// For "/datos/molino.db" this gives molino-\d{4}-\d{2}-\d{2}\.db; escape keeps any dot or bracket
// in the base name literal.
QString patronDiario(const QString& baseDatos) {
    return QRegularExpression::escape(QFileInfo(baseDatos).completeBaseName()) +
           QStringLiteral(R"(-\d{4}-\d{2}-\d{2}\.db)");
}

QStringList diariasDe(const QString& baseDatos) {
    // Anchored, so the whole name must match: a half-written "molino-….db.parcial-4321" or a
    // "molino2-…" copy is never counted, kept or pruned as a daily.
    const QRegularExpression patron(QRegularExpression::anchoredPattern(patronDiario(baseDatos)));
    QStringList r;
    // Sorted by name; a folder that does not exist yet gives an empty list.
    const auto nombres = QDir(Respaldo::carpetaDiaria(baseDatos)).entryList(QDir::Files, QDir::Name);
    for (const QString& n : nombres)
        if (patron.match(n).hasMatch()) r << n;
    return r; // oldest first: the date sorts as text
}

} // namespace

void Respaldo::copia(QSqlDatabase db, const QString& destino) {
    const QString ruta = QFileInfo(destino).absoluteFilePath();
    // isSymLink also catches a dangling link, which exists() reports as absent, so nothing is ever
    // written through it.
    if (QFileInfo(ruta).exists() || QFileInfo(ruta).isSymLink())
        falla(QStringLiteral("El archivo de respaldo \"%1\" ya existe; no se sobrescribe.").arg(ruta));
    // Creates the "respaldos" folder on the first daily copy.
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()))
        falla(QStringLiteral("No se puede crear la carpeta del respaldo \"%1\".").arg(ruta));
    // The process id keeps two stations writing the same day's copy apart until the rename.
    const QString parcial = QStringLiteral("%1.parcial-%2").arg(ruta).arg(QCoreApplication::applicationPid());
    // Clears a leftover from an earlier attempt under the same pid, so VACUUM INTO starts on no
    // stale file.
    QFile::remove(parcial);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("VACUUM INTO %1").arg(SvcData::LiteralTexto(parcial)))) {
        const QSqlError e = q.lastError();
        const QString motivo = e.databaseText().trimmed();
        // VACUUM INTO may leave the partial output and its journal behind on failure.
        for (const char* resto : {"", "-journal"})
            QFile::remove(parcial + QLatin1String(resto));
        // The copy reads every table: a damaged page, a lock or a full disk is said as such.
        const auto origen = QFileInfo(db.databaseName()).absoluteFilePath();
        auto estado = ArchivoEmbebido::estadoDeError(e);
        // causaEnDisco refines these two against the destination path, since they may concern the
        // disk being written rather than the database.
        if (estado == ArchivoEmbebido::Estado::SinEspacio || estado == ArchivoEmbebido::Estado::Inaccesible)
            estado = ArchivoEmbebido::causaEnDisco(ruta, estado);
        // Damage and locks concern the source database, so the message names origen;
        // ErrorArchivoDanado is what tareaDiaria maps back to Danada.
        if (estado == ArchivoEmbebido::Estado::Danada || estado == ArchivoEmbebido::Estado::Bloqueada)
            throw ErrorEjecucion(estado == ArchivoEmbebido::Estado::Danada
                                     ? ArchivoEmbebido::ErrorArchivoDanado
                                     : ErrorEjecucion::AccesoArchivo,
                                 QStringLiteral("No se pudo escribir el respaldo \"%1\".\n").arg(ruta) +
                                     ArchivoEmbebido::mensaje(estado, origen, {motivo}),
                                 QStringLiteral("Respaldo"));
        if (estado == ArchivoEmbebido::Estado::SinEspacio)
            falla(QStringLiteral(
                      "No se pudo escribir el respaldo \"%1\": no queda espacio en el disco de la "
                      "carpeta \"%2\". Libere espacio en ese disco; la base de datos no se modificó.")
                      .arg(ruta, QFileInfo(ruta).absolutePath()));
        if (estado != ArchivoEmbebido::Estado::Inaccesible)
            falla(QStringLiteral("No se pudo escribir el respaldo \"%1\": %2")
                      .arg(ruta, ArchivoEmbebido::mensaje(estado, ruta, {motivo})));
        falla(QStringLiteral("No se pudo escribir el respaldo \"%1\".\n%2").arg(ruta, motivo));
    }
    // QFile::rename does not overwrite, so if another station's copy took the name meanwhile this
    // fails and diaria finds the file.
    if (!aseguraEnDisco(parcial) || !QFile::rename(parcial, ruta)) {
        QFile::remove(parcial);
        falla(QStringLiteral("No se pudo completar el respaldo \"%1\".").arg(ruta));
    }
}

QString Respaldo::carpetaDiaria(const QString& baseDatos) {
    return QFileInfo(baseDatos).absoluteDir().filePath(QStringLiteral("respaldos"));
}

QString Respaldo::diaria(QSqlDatabase db, const QString& baseDatos, const QDate& hoy, int conservar) {
    const QString nombre =
        QStringLiteral("%1-%2.db").arg(QFileInfo(baseDatos).completeBaseName(), hoy.toString(Qt::ISODate));
    const QString ruta = QDir(carpetaDiaria(baseDatos)).filePath(nombre);
    // Only the first start of a day writes; later starts return empty without touching the folder.
    if (QFileInfo::exists(ruta)) return {};
    try {
        copia(db, ruta);
    } catch (const ErrorEjecucion&) {
        // The other station's copy wins; this one's failure is not reported.
        if (QFileInfo::exists(ruta)) return {}; // another station made today's first
        throw;
    }
    const QStringList todas = diariasDe(baseDatos);
    // Removes from the oldest while more than conservar remain: with 9 files and conservar 7,
    // indexes 0 and 1 go. Pruning runs only after a copy was written.
    for (qsizetype i = 0; i + conservar < todas.size(); ++i)
        QFile::remove(QDir(carpetaDiaria(baseDatos)).filePath(todas[i]));
    return ruta;
}

Respaldo::ResultadoDiario Respaldo::tareaDiaria(const QString& baseDatos, const QDate& hoy, int conservar) {
    ResultadoDiario r;
    // It writes nothing, but is not opened read-only: on such a connection SQLite's check skips
    // the CHECK constraints that keep the codes in canonical form.
    ConexionPasajera lectura(baseDatos, QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    QSqlDatabase& db = lectura.db();
    if (!db.isOpen()) {
        r.estadoFalla = ArchivoEmbebido::estadoDeError(db.lastError());
        r.falla = db.lastError().text();
        return r;
    }
    try {
        r.copia = diaria(db, baseDatos, hoy, conservar);
    } catch (const ErrorEjecucion& e) {
        r.falla = e.descripcion();
        // Any other failure, including a full disk or a lock, is reported as Inaccesible.
        r.estadoFalla = e.numero() == ArchivoEmbebido::ErrorArchivoDanado
                            ? ArchivoEmbebido::Estado::Danada
                            : ArchivoEmbebido::Estado::Inaccesible;
    }
    // Once a day, with the copy: the whole file read and every index checked against its table.
    if (!r.copia.isEmpty()) {
        r.revision = ArchivoEmbebido::revisa(db, true);
        r.revisada = true;
    }
    return r;
}

QString Respaldo::ultimaDiaria(const QString& baseDatos) {
    const QStringList todas = diariasDe(baseDatos);
    // The last entry is the newest, as the date sorts as text.
    return todas.isEmpty() ? QString() : QDir(carpetaDiaria(baseDatos)).filePath(todas.last());
}

int Respaldo::diariasConservadas(const QString& valorConfigurado) {
    bool ok = false;
    const int n = valorConfigurado.trimmed().toInt(&ok);
    // " 5 " gives 5; "0", "-3", "" or "x" give 2.
    return ok && n >= 1 ? n : 2;
}
