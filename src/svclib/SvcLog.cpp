/*
 * Keeps the log path in a function-local static and fills it lazily with the user's data folder,
 * or the temporary folder. Each call appends one timestamped line, with password values masked.
 */
#include "SvcLog.h"

#include "SvcUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
QString& rutaLog() {
    static QString ruta;
    return ruta;
}
} // namespace

QString SvcLog::archivo() {
    // The path is chosen once. If estableceArchivo sets it to empty, the next call chooses the
    // default again.
    if (rutaLog().isEmpty()) {
        // Without a home folder the log goes to the temporary folder, never to "/.local".
        QString dir = SvcUtil::CarpetaDatosUsuario();
        if (dir.isEmpty()) dir = QDir::tempPath();
        rutaLog() = QDir(dir).filePath(QStringLiteral("opharina.log"));
    }
    return rutaLog();
}

void SvcLog::estableceArchivo(const QString& ruta) {
    rutaLog() = ruta;
}

QString SvcLog::sinClaves(const QString& texto) {
    // Keeps the key and "=" and masks the value up to the next ";". For example,
    // "Server=x;PWD=abc;DB=y" becomes "Server=x;PWD=***;DB=y".
    static const QRegularExpression clave(QStringLiteral(R"(((?:PWD|Password)\s*=\s*)[^;]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString limpio = texto;
    limpio.replace(clave, QStringLiteral("\\1***"));
    return limpio;
}

void SvcLog::escribe(const QString& procedimiento, const QString& texto) {
    const QString ruta = archivo();
    // The folder is created on every call, so logging resumes after the folder has been removed.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return; // logging must never break the program
    const QString linea = QStringLiteral("%1 [%2] %3\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), procedimiento,
                                   sinClaves(texto).simplified());
    f.write(linea.toUtf8());
}
