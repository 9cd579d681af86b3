// Build step: writes the file that the built-in scripts make for a new database (every version
// and the demo data), which the program carries and copies on a first start, and its structure,
// the reference of the schema check.
#include "svclib/ErrorEjecucion.h"
#include "svclib/EsquemaSQLite.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "uso: opharina_plantilla ARCHIVO ESQUEMA\n";
        return 1;
    }
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    QFile::remove(archivo);
    try {
        EsquemaSQLite::creaArchivo(archivo);
    } catch (const ErrorEjecucion& e) {
        QTextStream(stderr) << "opharina_plantilla: " << e.descripcion() << '\n';
        QFile::remove(archivo);
        return 1;
    }
    if (!EsquemaSQLite::escribeReferencia(archivo, QString::fromLocal8Bit(argv[2]))) {
        QTextStream(stderr) << "opharina_plantilla: no se pudo escribir la estructura\n";
        return 1;
    }
    return 0;
}
