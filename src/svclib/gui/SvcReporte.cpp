/*
 * Keeps HTML reports registered by lower-case name with the table they read, checks a report's
 * selection formula against that table, and lays the HTML out with QTextDocument onto A4 PDF
 * pages. Imprime and Muestra write a temporary PDF, then record under its path how to draw it
 * again and the file name to propose, only for as long as operador().muestraReporte runs. dibujoDe
 * and nombreArchivoDe read those records, so outside that call they return empty values.
 */
#include "SvcReporte.h"

#include "svclib/Operador.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextDocument>
#include <optional>

namespace {

const QString TituloAviso = QStringLiteral("Aviso al operador");

// Undoes the quote doubling of a formula literal on a copy: O''Brien becomes O'Brien.
QString sinComillasDobles(const QString& literal) {
    return QString(literal).replace(QStringLiteral("''"), QStringLiteral("'"));
}

// Proposed save names, keyed by temporary PDF path; filled only while a preview is shown.
QHash<QString, QString>& nombresArchivo() {
    static QHash<QString, QString> n;
    return n;
}

// The table whose name armaHtml requires the selection formula to give, and the HTML builder.
struct Registrado {
    QString tabla;
    SvcReporte::Html html;
};

// The reports by lower-case name.
QHash<QString, Registrado>& registrados() {
    static QHash<QString, Registrado> r;
    return r;
}

QHash<QString, SvcReporte::Dibujo>& dibujos() {
    static QHash<QString, SvcReporte::Dibujo> d;
    return d;
}

// Lays the HTML out on the device's pages (A4 on a PDF file, the chosen paper on a printer).
void dibuja(const QString& html, const QString& titulo, QPagedPaintDevice* dispositivo) {
    // A fresh document on each call: print splits the same HTML into pages of whatever device it
    // gets.
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
    doc.setMetaInformation(QTextDocument::DocumentTitle, titulo);
    doc.setHtml(html);
    doc.print(dispositivo);
}

// The report as HTML, or an empty text after telling the operator why there is none.
QString armaHtml(const QString& reporte, const QStringList& formulasExtra, const QString& formulaSeleccion,
                 const QStringList& formulas, QString& titulo) {
    // Looked up lower-cased, as Registra stores it, so report names match without regard to case.
    const auto registrado = registrados().constFind(reporte.toLower());
    if (registrado == registrados().cend()) {
        operador().mensaje(QStringLiteral("No existe el reporte %1").arg(reporte), TituloAviso,
                           Operador::Icono::Error);
        return {};
    }
    SvcReporte::Seleccion s;
    // Refused unless the formula parses, names the report's own table (without case), and names a
    // column that table has; that column is checked on a query that returns no rows.
    if (!SvcReporte::leeSeleccion(formulaSeleccion, s) ||
        s.tabla.compare(registrado->tabla, Qt::CaseInsensitive) != 0 ||
        !SvcData::AbreRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(registrado->tabla))
             .tieneCampo(s.columna)) {
        operador().mensaje(
            QStringLiteral("La fórmula de selección del reporte no es válida: %1").arg(formulaSeleccion),
            TituloAviso, Operador::Icono::Error);
        return {};
    }
    // Both lists go through leeFormulas in one pass, formulasExtra first; a name in both keeps its
    // value from `formulas`, since a later insert replaces an earlier one.
    const QHash<QString, QString> valores = SvcReporte::leeFormulas(formulasExtra + formulas);
    // The formula nombrerep, when given, titles the report; otherwise the report's name does.
    titulo = valores.value(QStringLiteral("nombrerep"), reporte);
    return registrado->html(s, valores);
}

} // namespace

void SvcReporte::Registra(const QString& nombre, const QString& tabla, Html html) {
    registrados().insert(nombre.toLower(), {tabla, std::move(html)});
}

QString& SvcReporte::RutaAplicacion() {
    // Computed once, on the first call; callers may change it through the returned reference.
    static QString ruta = QCoreApplication::applicationDirPath();
    return ruta;
}

bool SvcReporte::leeSeleccion(const QString& formula, Seleccion& seleccion) {
    // Both identifiers start with an ASCII letter or underscore, spaces may surround every part,
    // and the literal may hold doubled quotes: "{T.C} = 'O''Brien'" gives tabla T, columna C,
    // valor O'Brien.
    static const QRegularExpression forma(QStringLiteral(
        "^\\s*\\{([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\}\\s*=\\s*'((?:[^']|'')*)'\\s*$"));
    const QRegularExpressionMatch m = forma.match(formula);
    if (!m.hasMatch()) return false;
    seleccion = {m.captured(1), m.captured(2), sinComillasDobles(m.captured(3))};
    return true;
}

QHash<QString, QString> SvcReporte::leeFormulas(const QStringList& formulas) {
    // Each formula is matched alone, and one that does not fit is dropped without notice:
    // "NombreRep = 'Orden ''A'''" gives nombrerep with the value Orden 'A'.
    static const QRegularExpression forma(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'((?:[^']|'')*)'\\s*$"));
    QHash<QString, QString> valores;
    for (const QString& f : formulas) {
        const QRegularExpressionMatch m = forma.match(f);
        if (m.hasMatch()) valores.insert(m.captured(1).toLower(), sinComillasDobles(m.captured(2)));
    }
    return valores;
}

namespace {

struct Rendido {
    QString html;
    QString titulo;
};

// Writes the report to `archivoPdf`; nothing (after telling the operator) when it cannot.
std::optional<Rendido> rinde(const QString& reporte, const QStringList& formulasExtra,
                             const QString& formulaSeleccion, const QStringList& formulas,
                             const QString& archivoPdf) {
    Rendido r;
    r.html = armaHtml(reporte, formulasExtra, formulaSeleccion, formulas, r.titulo);
    if (r.html.isEmpty()) return std::nullopt;
    // The QFile is opened only to test the path and closes at the end of this statement, so an
    // unwritable path is told with the system's reason before anything is laid out; the writer
    // then reopens the file by name.
    if (QFile f(archivoPdf); !f.open(QIODevice::WriteOnly)) {
        operador().mensaje(QStringLiteral("No se pudo escribir %1: %2").arg(archivoPdf, f.errorString()),
                           TituloAviso, Operador::Icono::Error);
        return std::nullopt;
    }
    QPdfWriter pdf(archivoPdf);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setTitle(r.titulo);
    pdf.setCreator(QCoreApplication::applicationName());
    dibuja(r.html, r.titulo, &pdf);
    return r;
}

} // namespace

QString SvcReporte::GeneraPdf(const QString& reporte, const QStringList& formulasExtra,
                              const QString& formulaSeleccion, const QString&, const QStringList& formulas,
                              const QString& archivoPdf) {
    return rinde(reporte, formulasExtra, formulaSeleccion, formulas, archivoPdf) ? archivoPdf : QString();
}

void SvcReporte::Imprime(const QString& reporte, const QStringList& formulasExtra,
                         const QString& formulaSeleccion, const QString&, const QStringList& formulas,
                         const QString& nombreArchivo) {
    // The XXXXXX becomes a unique suffix, so two prints of one report get different files in the
    // temporary folder.
    QTemporaryFile archivo(QDir::temp().filePath(reporte + QStringLiteral("-XXXXXX.pdf")));
    // Removed when this returns, preview closed: it holds the order's data, and the preview's
    // "Guardar PDF..." made any copy the operator wanted.
    if (!archivo.open()) {
        operador().mensaje(QStringLiteral("No se pudo crear el archivo del reporte"), TituloAviso,
                           Operador::Icono::Error);
        return;
    }
    // The name exists only after open; the file is closed so rinde's writer can reopen it by path,
    // while `archivo` still owns it and deletes it on return.
    const QString ruta = archivo.fileName();
    archivo.close();
    const std::optional<Rendido> r = rinde(reporte, formulasExtra, formulaSeleccion, formulas, ruta);
    if (!r) {
        QFile::remove(ruta);
        return;
    }
    // The closure holds its own copy of the rendered HTML and title, so the printer gets exactly
    // the text the PDF was made from.
    dibujos().insert(ruta, [r](QPagedPaintDevice* d) { dibuja(r->html, r->titulo, d); });
    nombresArchivo().insert(ruta, nombreArchivo);
    operador().muestraReporte(ruta, r->titulo);
    dibujos().remove(ruta);
    nombresArchivo().remove(ruta);
}

void SvcReporte::PreparaPdf(QPdfWriter& pdf, const QString& titulo) {
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    pdf.setResolution(300);
    pdf.setTitle(titulo);
    pdf.setCreator(QCoreApplication::applicationName());
}

void SvcReporte::Muestra(const QString& titulo, const QString& nombreArchivo, const Dibujo& dibujo) {
    QTemporaryFile archivo(QDir::temp().filePath(QStringLiteral("informe-XXXXXX.pdf")));
    if (!archivo.open()) {
        operador().mensaje(QStringLiteral("No se pudo crear el archivo del reporte"), TituloAviso,
                           Operador::Icono::Error);
        return;
    }
    {
        // Inside its own block the writer is destroyed before the file is closed, named and shown.
        QPdfWriter pdf(&archivo);
        PreparaPdf(pdf, titulo);
        // A month of orders takes seconds to draw: the operator sees the wait.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Each caught exception restores the cursor before leaving; the temporary file is then
        // deleted along with `archivo`.
        try {
            dibujo(&pdf);
        } catch (const ErrorEjecucion& e) {
            QGuiApplication::restoreOverrideCursor();
            operador().reportaError(e, QStringLiteral("Reporte"));
            return;
        } catch (const TareaCancelada&) {
            QGuiApplication::restoreOverrideCursor();
            return; // the operator stopped it: no preview, and the file goes with `archivo`
        }
        QGuiApplication::restoreOverrideCursor();
    }
    archivo.close();
    const QString ruta = archivo.fileName();
    // The caller's drawing is kept so that a print from the preview draws the pages again on the
    // printer.
    dibujos().insert(ruta, dibujo);
    nombresArchivo().insert(ruta, nombreArchivo);
    operador().muestraReporte(ruta, titulo);
    dibujos().remove(ruta);
    nombresArchivo().remove(ruta);
}

SvcReporte::Dibujo SvcReporte::dibujoDe(const QString& archivoPdf) {
    // An empty function for an unregistered path, which tells the preview that the PDF was
    // rendered elsewhere.
    return dibujos().value(archivoPdf);
}

QString SvcReporte::nombreArchivoDe(const QString& archivoPdf) {
    return nombresArchivo().value(archivoPdf);
}
