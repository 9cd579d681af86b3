/*
 * Turns SQLite failures into an operator's diagnosis and a Spanish message, and manages the
 * per-process marks and leftovers kept beside the database file. An error is read first by its
 * native result code, masked to the primary byte, and only then by its text. causaEnDisco then
 * refines readings that are neither damage nor locking by probing the folder's file system, flags
 * and permissions, and mensaje turns the resulting Estado into text. Marks named file.en-uso-PID
 * and leftovers named file.nueva-PID or *.parcial-PID go through one sweep, deProcesosTerminados.
 * It keeps only files whose process no longer runs, or runs but started after the file was last
 * written.
 */
#include "ArchivoEmbebido.h"

#include "Respaldo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// SQLite's primary result codes that tell the operator something different.
enum : int {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadonly = 8,
    kIoerr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantopen = 14,
    // kProtocol is grouped with busy and locked in estadoDeCodigo, so it reads as Bloqueada.
    kProtocol = 15,
    kAuth = 23,
    kNotadb = 26,
};

// Reads the inode flags with FS_IOC_GETFLAGS. A path that cannot be opened, or a file system that
// rejects the ioctl, counts as not immutable, so causaEnDisco falls through to its permission
// checks.
bool inmutable(const QString& ruta) {
    // O_RDONLY also opens a directory, so the same test serves both the folder and the file.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int marcas = 0;
    const bool si = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0 && (marcas & FS_IMMUTABLE_FL) != 0;
    ::close(fd);
    return si;
}

// Less than this free on the disk and SQLite cannot grow the file or make its journal.
constexpr qint64 kEspacioMinimo = 256 * 1024;

// Absolute folder of the file, resolved against the working directory for a relative path; the
// file need not exist.
QString carpetaDe(const QString& ruta) {
    return QFileInfo(ruta).absolutePath();
}

// Indents each non-blank detail line by two spaces and drops blank ones. An all-blank detail
// yields an empty text, so the messages append nothing.
QString lineas(const QStringList& detalle) {
    QStringList r;
    for (const QString& d : detalle)
        if (!d.trimmed().isEmpty()) r << QStringLiteral("  ") + d.trimmed();
    return r.join(u'\n');
}

// Only the file name, without the folder, because deProcesosTerminados matches names inside the
// folder. For example, /datos/caja.db gives caja.db.en-uso-, and the PID follows.
QString nombreMarca(const QString& ruta) {
    return QFileInfo(ruta).fileName() + QStringLiteral(".en-uso-");
}

// When the process `pid` started (Linux's /proc), or an invalid time when that cannot be read.
QDateTime inicioDeProceso(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile sistema(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !sistema.open(QIODevice::ReadOnly)) return {};
    const QByteArray linea = stat.readAll();
    // The command's name, in parentheses, may hold blanks: fields are counted after it. The start,
    // in clock ticks since the machine started, is the 20th of them.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    // After the split, index 19 is the 20th field. A line with fewer fields leaves ok false, so
    // the result is an invalid time.
    const qint64 ticks = campos.size() > 19 ? campos[19].toLongLong(&ok) : 0;
    qint64 arranque = 0;
    for (const QByteArray& l : sistema.readAll().split('\n'))
        if (l.startsWith("btime ")) arranque = l.mid(6).trimmed().toLongLong();
    const long porSegundo = ::sysconf(_SC_CLK_TCK);
    if (!ok || arranque <= 0 || porSegundo <= 0) return {};
    // Boot at 1000 s plus 500 ticks at 100 per second gives 1000*1000 + 500*1000/100 = 1,005,000
    // ms since the epoch.
    return QDateTime::fromMSecsSinceEpoch(arranque * 1000 + ticks * 1000 / porSegundo);
}

// Whether the process that wrote `archivo` (named by its id) still runs. After a power cut the id
// may belong to a process started later, which did not write it.
bool escritorVivo(qint64 pid, const QString& archivo) {
    // A dead or non-positive id ends the test at once.
    if (!ArchivoEmbebido::procesoVivo(pid)) return false;
    const QDateTime inicio = inicioDeProceso(pid);
    // If either time is unknown, the writer is taken as alive, so the file is kept rather than
    // removed.
    const QDateTime escrito = QFileInfo(archivo).lastModified();
    // The machine's start time is known to the second.
    return !inicio.isValid() || !escrito.isValid() || inicio <= escrito.addSecs(2);
}

// The files of `carpeta` whose whole name matches `patron` (its first capture a process id) and
// whose process is gone.
QStringList deProcesosTerminados(const QString& carpeta, const QString& patron) {
    // anchoredPattern forces the pattern to match the whole name, so caja.db.en-uso-12.bak is not
    // taken.
    const QRegularExpression r(QRegularExpression::anchoredPattern(patron));
    QStringList hallados;
    // Hidden and System are included so that names starting with a dot and special entries are
    // also examined.
    const QStringList nombres = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : nombres) {
        const auto m = r.match(n);
        const QString archivo = QDir(carpeta).filePath(n);
        // The first capture is the PID. A matching name is collected only when its writer is not
        // alive.
        if (m.hasMatch() && !escritorVivo(m.captured(1).toLongLong(), archivo)) hallados << archivo;
    }
    return hallados;
}

} // namespace

// The tests run in this order, so a text naming both corruption and a lock reads as Danada.
// "database is locked" gives Bloqueada, "disk is full" gives SinEspacio, and anything unmatched
// gives Inaccesible.
ArchivoEmbebido::Estado ArchivoEmbebido::estadoDeTexto(const QString& texto) {
    using E = Estado;
    const QString t = texto.toLower();
    if (t.contains(QLatin1String("malformed")) || t.contains(QLatin1String("not a database")))
        return E::Danada;
    if (t.contains(QLatin1String("locked")) || t.contains(QLatin1String("busy"))) return E::Bloqueada;
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only")))
        return E::SoloLectura;
    if (t.contains(QLatin1String("full")) || t.contains(QLatin1String("no space"))) return E::SinEspacio;
    return E::Inaccesible;
}

ArchivoEmbebido::Estado ArchivoEmbebido::estadoDeCodigo(int codigo) {
    // Extended codes keep the primary code in their low byte. For example, 266 = 10 + 256 reads as
    // kIoerr.
    switch (codigo & 0xFF) {
    case 0:
        return Estado::Intacta;
    case kCorrupt:
    case kNotadb:
        return Estado::Danada;
    case kBusy:
    case kLocked:
    case kProtocol:
        return Estado::Bloqueada;
    case kReadonly:
        return Estado::SoloLectura;
    case kFull:
        return Estado::SinEspacio;
    // Permission, authorization, I/O and cannot-open codes share the default reading, which
    // causaEnDisco can then refine from the file system.
    case kPerm:
    case kAuth:
    case kIoerr:
    case kCantopen:
    default:
        return Estado::Inaccesible;
    }
}

// A native code of 0, or one that is not a number, falls back to the texts. The driver text is
// appended so that either part can carry the keyword.
ArchivoEmbebido::Estado ArchivoEmbebido::estadoDeError(const QSqlError& e) {
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    if (ok && codigo != 0) return estadoDeCodigo(codigo);
    return estadoDeTexto(e.databaseText() + u' ' + e.driverText());
}

// Damage and locking are the engine's own findings and are returned untouched. Other readings are
// checked against the disk in order: missing folder, read-only mount, under 256 KiB free,
// immutable flag, folder not writable or searchable, file not writable. If none applies, the
// engine's reading stands.
ArchivoEmbebido::Estado ArchivoEmbebido::causaEnDisco(const QString& ruta, Estado segunMotor) {
    if (segunMotor == Estado::Danada || segunMotor == Estado::Bloqueada) return segunMotor;
    const QString carpeta = carpetaDe(ruta);
    if (!QFileInfo(carpeta).isDir()) return Estado::Inaccesible;
    struct statvfs disco {};
    // A failing statvfs skips only the mount and free-space checks; the later checks still run.
    if (::statvfs(QFile::encodeName(carpeta).constData(), &disco) == 0) {
        if (disco.f_flag & ST_RDONLY) return Estado::DiscoSoloLectura;
        // f_bavail counts blocks available to unprivileged users, in units of f_frsize. For
        // example, 50 blocks of 4096 bytes is 204800, which is below 262144 and gives SinEspacio.
        if (static_cast<qint64>(disco.f_bavail) * static_cast<qint64>(disco.f_frsize) < kEspacioMinimo)
            return Estado::SinEspacio;
    }
    if (inmutable(carpeta) || inmutable(ruta)) return Estado::CarpetaInmutable;
    // Creating the -wal and -shm files needs write permission on the folder, plus search
    // permission to reach inside it.
    if (::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) != 0)
        return Estado::CarpetaSinEscritura;
    // A file that does not exist yet is not tested for write permission.
    if (QFileInfo::exists(ruta) && ::access(QFile::encodeName(ruta).constData(), W_OK) != 0)
        return Estado::SoloLectura;
    return segunMotor;
}

ArchivoEmbebido::Revision ArchivoEmbebido::revisa(QSqlDatabase db, bool completa) {
    // The first few are enough to tell the operator; a badly damaged file can list thousands.
    constexpr int kProblemas = 10;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString pragma = completa ? QStringLiteral("integrity_check") : QStringLiteral("quick_check");
    // If the check cannot even run, the result is classified by its error. The detail holds the
    // engine's text or, when that is blank, Qt's combined text.
    if (!q.exec(QStringLiteral("PRAGMA %1(%2)").arg(pragma).arg(kProblemas))) {
        const QSqlError e = q.lastError();
        return {estadoDeError(e),
                {e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed()}};
    }
    QStringList hallado;
    // Each row is one problem, or the single row "ok".
    while (q.next())
        hallado << q.value(0).toString();
    // An error while stepping keeps the rows read so far and appends the engine's text.
    if (q.lastError().isValid())
        return {estadoDeError(q.lastError()), hallado << q.lastError().databaseText().trimmed()};
    // Exactly one row reading "ok" means intact; the default Revision is Intacta with no detail.
    if (hallado == QStringList{QStringLiteral("ok")}) return {};
    // No rows and no error is still reported as damage, with a line saying the check gave no
    // result.
    if (hallado.isEmpty()) hallado << QStringLiteral("la verificación no dio resultado");
    return {Estado::Danada, hallado};
}

// Builds the sibling name by inserting -recuperada before the last suffix, so /d/caja.db gives
// /d/caja-recuperada.db. Both paths are quoted so that blanks in them survive the shell.
QString ArchivoEmbebido::ordenDeRecuperacion(const QString& ruta) {
    const QFileInfo info(ruta);
    const QString nueva =
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-recuperada.") + info.suffix());
    return QStringLiteral("opharina --recuperar \"%1\" \"%2\"").arg(info.absoluteFilePath(), nueva);
}

// Every case names the file, and the folder where that helps. conMotor adds the engine's detail
// after a newline only when there is any.
QString ArchivoEmbebido::mensaje(Estado estado, const QString& ruta, const QStringList& detalle) {
    const QString carpeta = carpetaDe(ruta);
    const QString motor = lineas(detalle);
    const QString conMotor = motor.isEmpty() ? QString() : QStringLiteral("\n") + motor;
    switch (estado) {
    case Estado::Intacta:
        return QStringLiteral("La base de datos \"%1\" está íntegra.").arg(ruta);
    // Only the damaged case offers the recovery command and the latest daily backup, or says in
    // which folder no backup was found.
    case Estado::Danada: {
        const QString respaldo = Respaldo::ultimaDiaria(ruta);
        return QStringLiteral("La base de datos \"%1\" está dañada: la base de datos informó\n%2\n"
                              "No se grabó nada en ella. Para seguir:\n"
                              "- rescate lo que todavía se puede leer en un archivo nuevo con\n  %3\n"
                              "  revise lo rescatado y póngalo en lugar del archivo dañado (guarde aparte el "
                              "dañado), o\n"
                              "- restaure el respaldo diario más reciente: %4.")
            .arg(ruta, motor.isEmpty() ? QStringLiteral("  que el archivo está dañado") : motor,
                 ordenDeRecuperacion(ruta),
                 respaldo.isEmpty()
                     ? QStringLiteral("no hay respaldos diarios en \"%1\"").arg(Respaldo::carpetaDiaria(ruta))
                     : QStringLiteral("\"%1\"").arg(respaldo));
    }
    case Estado::Bloqueada:
        return QStringLiteral(
                   "La base de datos \"%1\" está bloqueada por otro programa que la tiene abierta en modo "
                   "exclusivo (una herramienta como sqlite3, un respaldo o una copia en curso): no se pudo "
                   "leer después de esperar; no está dañada y no se modificó. Cierre ese programa y vuelva a "
                   "intentar.%2")
            .arg(ruta, conMotor);
    case Estado::CarpetaSinEscritura:
        return QStringLiteral(
                   "No se puede usar la base de datos \"%1\": la carpeta \"%2\" no permite crear archivos, y "
                   "el programa necesita crear junto a la base sus archivos de trabajo (\"%1-wal\" y "
                   "\"%1-shm\"). La base no está dañada y no se modificó. Dé permiso de escritura sobre la "
                   "carpeta al usuario que ejecuta el programa, o lleve la base a una carpeta donde pueda "
                   "escribir.%3")
            .arg(ruta, carpeta, conMotor);
    case Estado::CarpetaInmutable:
        return QStringLiteral(
                   "No se puede usar la base de datos \"%1\": la carpeta \"%2\" o el archivo están marcados "
                   "como inmutables (atributo \"i\" de chattr), así que nada puede crearse ni cambiarse en "
                   "ellos. La base no está dañada y no se modificó. Quite la marca (como administrador: "
                   "chattr -i \"%2\") o lleve la base a otra carpeta.%3")
            .arg(ruta, carpeta, conMotor);
    case Estado::DiscoSoloLectura:
        return QStringLiteral(
                   "No se puede usar la base de datos \"%1\": el disco de la carpeta \"%2\" está montado "
                   "solo para lectura. La base no está dañada y no se modificó. Móntelo con escritura o "
                   "lleve la base a otro disco.%3")
            .arg(ruta, carpeta, conMotor);
    case Estado::SoloLectura:
        return QStringLiteral(
                   "La base de datos \"%1\" es de solo lectura; no se pueden grabar órdenes. No está "
                   "dañada y no se modificó. Dé permiso de escritura sobre el archivo al usuario que "
                   "ejecuta el programa.%2")
            .arg(ruta, conMotor);
    case Estado::SinEspacio:
        return QStringLiteral(
                   "No queda espacio en el disco de la base de datos \"%1\" (carpeta \"%2\"): no se "
                   "grabó nada. Libere espacio en ese disco y vuelva a intentar.%3")
            .arg(ruta, carpeta, conMotor);
    // Inaccesible leaves the switch and gets the generic text below.
    case Estado::Inaccesible:
        break;
    }
    return QStringLiteral("No se puede abrir ni leer la base de datos \"%1\"; no se modificó. Revise que el "
                          "archivo exista, que sea un archivo común y que el usuario pueda leerlo.%2")
        .arg(ruta, conMotor);
}

// Signal 0 tests for existence without sending anything. EPERM means the process exists but cannot
// be signalled, so it counts as alive.
bool ArchivoEmbebido::procesoVivo(qint64 pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool ArchivoEmbebido::marcaUso(const QString& ruta) {
    // Creates or empties name.en-uso-PID for this process. The file stays empty, since its name
    // alone carries the PID. Returns false when the folder refuses the file.
    QFile f(QStringLiteral("%1.en-uso-%2").arg(ruta).arg(QCoreApplication::applicationPid()));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ArchivoEmbebido::quitaMarcaUso(const QString& ruta) {
    // Removes only this process's own mark.
    QFile::remove(QStringLiteral("%1.en-uso-%2").arg(ruta).arg(QCoreApplication::applicationPid()));
}

QStringList ArchivoEmbebido::marcasHuerfanas(const QString& ruta) {
    // The escaped file name plus a digit group, so only this file's marks match and not those of
    // other files in the same folder.
    return deProcesosTerminados(carpetaDe(ruta),
                                QRegularExpression::escape(nombreMarca(ruta)) + QStringLiteral(R"((\d+))"));
}

void ArchivoEmbebido::quitaMarcasHuerfanas(const QString& ruta) {
    // Each removal's result is ignored.
    for (const QString& m : marcasHuerfanas(ruta))
        QFile::remove(m);
}

// Leftovers are removed only when their PID is not a live writer, so a first start or copy that is
// still running is left alone.
QStringList ArchivoEmbebido::quitaRestos(const QString& ruta) {
    // Each leftover may also have SQLite's journal, WAL or shared-memory companion, matched with
    // the same PID.
    const QString auxiliares = QStringLiteral("(?:-journal|-wal|-shm)?");
    QStringList restos = deProcesosTerminados(
        carpetaDe(ruta), QRegularExpression::escape(QFileInfo(ruta).fileName() + QStringLiteral(".nueva-")) +
                             QStringLiteral(R"((\d+))") + auxiliares);
    // In the daily backup folder, any name ending in .parcial-PID is taken, whatever file it
    // copies.
    restos << deProcesosTerminados(Respaldo::carpetaDiaria(ruta),
                                   QStringLiteral(R"(.+\.parcial-(\d+))") + auxiliares);
    QStringList quitados;
    for (const QString& r : restos)
        if (QFile::remove(r)) quitados << r;
    return quitados;
}
