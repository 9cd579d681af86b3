#pragma once

#include <QString>
#include <QStringList>

// What can still be read of a damaged embedded file, into a new one (opharina --recuperar). The
// damaged file is only read. While SQLite can read its schema, each table is read in stretches of
// rows by rowid; a stretch that meets a damaged page is stepped over (the first readable row after
// it is searched for), so one bad page costs the rows on it and no more. A table whose first page
// is damaged, or a file whose schema cannot be read at all, is read page by page instead: every
// page of the file (and of its -wal) that holds rows is decoded on its own, and its rows go to the
// table they belong to (by the tree they hang from, or by their number of columns when that
// tree's top is lost).
namespace Rescate {

struct Tabla {
    QString nombre;
    qint64 guardadas = 0;   // rows written to the new file
    qint64 descartadas = 0; // read, but refused by the new file (repeated key, value out of form)
    QStringList sinLeer;    // what could not be read, in the operator's words
};

struct Informe {
    QString danada;
    QString nueva;
    QList<Tabla> tablas;
    bool porPaginas = false; // the schema could not be read: the file was read page by page
    QStringList avisos;
};

// Writes `nueva` (which must not exist) with the current schema, no demo data, and every row that
// can be read from `danada`. Raises ErrorEjecucion: ArchivoNoEncontrado when `danada` is missing or
// nothing of it can be read, AccesoArchivo when `nueva` exists or cannot be written.
Informe recupera(const QString& danada, const QString& nueva);

// The report, one line a table, in Spanish.
QStringList lineas(const Informe& informe);

} // namespace Rescate
