/*
 * Finds a settings file and reads one key from it. rutaIni chooses the folder, and esLegible
 * checks the file before it is opened. LeeIni then scans the file line by line, following section
 * headers and matching the key. The default comes back whenever the file, the section or the key
 * is missing, or the file cannot be opened.
 */
#include "SvcIni.h"

#include "SvcLog.h"
#include "SvcUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString SvcIni::rutaIni(const QString& archivo) {
    // A relative name is joined to OPHARINA_INI_DIR, or to the program's folder when that variable
    // is empty.
    if (QFileInfo(archivo).isAbsolute()) return archivo;
    QString dir = qEnvironmentVariable("OPHARINA_INI_DIR");
    if (dir.isEmpty()) dir = SvcUtil::CarpetaPrograma();
    return QDir(dir).filePath(archivo);
}

namespace {

// A settings file of the suite is a few kilobytes; anything far larger is not one.
constexpr qint64 kTamanoMaximo = 1024 * 1024;

// Only a regular file of a sensible size is read: a FIFO or a device would block the start-up,
// and a huge file would fill the memory.
bool esLegible(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.exists()) return false;
    if (!info.isFile()) {
        SvcLog::escribe(QStringLiteral("LeeIni"),
                        QStringLiteral("%1 no es un archivo común: no se lee").arg(ruta));
        return false;
    }
    if (info.size() > kTamanoMaximo) {
        SvcLog::escribe(QStringLiteral("LeeIni"), QStringLiteral("%1 tiene %2 bytes (más de %3): no se lee")
                                                      .arg(ruta)
                                                      .arg(info.size())
                                                      .arg(kTamanoMaximo));
        return false;
    }
    return true;
}

} // namespace

QString SvcIni::LeeIni(const QString& archivo, const QString& seccion, const QString& clave,
                       const QString& porDefecto) {
    const QString ruta = rutaIni(archivo);
    // A missing file, a directory or an oversized file gives the default without being opened.
    if (!esLegible(ruta)) return porDefecto;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return porDefecto;
    QTextStream in(&f);
    bool enSeccion = false;
    while (!in.atEnd()) {
        // The read is capped at the file limit, so a file with no line breaks is still bounded.
        // Lines starting with ";" are comments.
        const QString linea = in.readLine(kTamanoMaximo).trimmed();
        if (linea.isEmpty() || linea.startsWith(u';')) continue;
        if (linea.startsWith(u'[') && linea.endsWith(u']')) {
            // Each header turns matching on or off, and keys before any header never match. For
            // example, "[ Datos ]" matches the section "datos".
            enSeccion =
                linea.mid(1, linea.size() - 2).trimmed().compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion) continue;
        const auto igual = linea.indexOf(u'=');
        if (igual < 0) continue;
        // Only the first "=" splits the line, so a value may contain "=". An empty value
        // ("Clave=") returns the empty text, not the default.
        if (linea.left(igual).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) == 0) {
            QString valor = linea.mid(igual + 1).trimmed();
            // A line such as Servidor = "srv1" yields srv1. A single quote character alone is kept
            // as it is.
            if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"'))
                valor = valor.mid(1, valor.size() - 2);
            return valor;
        }
    }
    return porDefecto;
}
