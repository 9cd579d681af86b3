#include "SvcIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString SvcIni::rutaIni(const QString& archivo) {
    if (QFileInfo(archivo).isAbsolute()) return archivo;
    QString dir = qEnvironmentVariable("OPHARINA_INI_DIR");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(archivo);
}

QString SvcIni::LeeIni(const QString& archivo, const QString& seccion, const QString& clave,
                       const QString& porDefecto) {
    QFile f(rutaIni(archivo));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return porDefecto;
    QTextStream in(&f);
    bool enSeccion = false;
    while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.isEmpty() || linea.startsWith(u';')) continue;
        if (linea.startsWith(u'[') && linea.endsWith(u']')) {
            enSeccion =
                linea.mid(1, linea.size() - 2).trimmed().compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion) continue;
        const auto igual = linea.indexOf(u'=');
        if (igual < 0) continue;
        if (linea.left(igual).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) == 0) {
            QString valor = linea.mid(igual + 1).trimmed();
            if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"'))
                valor = valor.mid(1, valor.size() - 2);
            return valor;
        }
    }
    return porDefecto;
}
