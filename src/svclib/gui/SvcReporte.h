#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPdfWriter;

// The report engine: a report by name, the rows picked by a selection formula, and display
// formulas ("name = 'value'"). Reports are laid out by the program (each document registers its
// own, by name) and drawn the same way on a PDF file and on a printer.
namespace SvcReporte {

QString& RutaAplicacion();

// Renders the report to a temporary PDF and shows it to the operator (operador().muestraReporte),
// who prints it or saves the PDF from the preview. A refused selection formula or an unknown
// report is told to the operator and nothing is rendered. `cadenaReportes` (the reports'
// connection text) is never shown nor logged: the session's own connection is used.
// `nombreArchivo`: the name the preview proposes for a saved PDF (the report's title when empty).
void Imprime(const QString& reporte, const QStringList& formulasExtra, const QString& formulaSeleccion,
             const QString& cadenaReportes, const QStringList& formulas, const QString& nombreArchivo = {});
// Renders the report to `archivoPdf` (A4). Returns the file's path, or an empty text when
// nothing was rendered (refused formula, unknown report, file not writable; each told to the
// operator).
QString GeneraPdf(const QString& reporte, const QStringList& formulasExtra, const QString& formulaSeleccion,
                  const QString& cadenaReportes, const QStringList& formulas, const QString& archivoPdf);

using Dibujo = std::function<void(QPagedPaintDevice*)>;
// A4 with 15 mm margins at 300 dpi, titled: how the reports drawn page by page set a PDF up.
void PreparaPdf(QPdfWriter& pdf, const QString& titulo);
// A report the caller draws itself (page by page on any paged device): rendered to a temporary
// A4 PDF and shown in the preview like Imprime's. A failure while drawing is told to the
// operator and nothing is shown.
void Muestra(const QString& titulo, const QString& nombreArchivo, const Dibujo& dibujo);

// How the preview draws a rendered PDF again on a printer: registered by Imprime while the
// preview is up. Empty when the file was not rendered here.
Dibujo dibujoDe(const QString& archivoPdf);
// The name proposed for a copy of that PDF, without extension; empty when none was given.
QString nombreArchivoDe(const QString& archivoPdf);

// The selection formula's only accepted form: {table.column} = 'literal' (quotes in the literal
// doubled). Returns false for anything else.
struct Seleccion {
    QString tabla;
    QString columna;
    QString valor;
};
bool leeSeleccion(const QString& formula, Seleccion& seleccion);
// The display formulas "name = 'value'" by lower-case name; others are left out.
QHash<QString, QString> leeFormulas(const QStringList& formulas);

// A report laid out as HTML from the rows of `tabla` its selection picks (the selection's table
// must be that one and its column one of the table's), with the display formulas by lower-case
// name. Registered once under the report's name (compared without case); a name registered
// again is laid out by the last one.
using Html = std::function<QString(const Seleccion& seleccion, const QHash<QString, QString>& formulas)>;
void Registra(const QString& nombre, const QString& tabla, Html html);

} // namespace SvcReporte
