/*
 * Produces the production order report as one HTML document. html reads every row that matches the
 * selection into Orden values, then builds one page per order: the repeated header, an "ANULADA"
 * banner when the order is annulled, the identification line, the milling and mixing tables,
 * silos, destinations, observations and signature lines. All pages share one footer with the print
 * time. The helpers in the anonymous namespace only assemble markup, and each of them passes its
 * text through esc. registra hooks html and the column presentation into the report and GUI
 * layers.
 */
#include "ReporteOrden.h"

#include "datos/OrdenOP.h"
#include "svclib/Numerico.h"
#include "svclib/Recordset.h"
#include "svclib/SvcData.h"
#include "svclib/gui/DialogoFecha.h"
#include "svclib/gui/DialogoPlanilla.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Names, codes and observations may hold "<" or "&". Escaping them keeps such text from breaking
// the table markup.
QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

QChar separador() {
    return QLocale().decimalPoint().at(0);
}

// A quantity as read on paper: its own decimals, thousands grouped ("37.500").
QString cantidad(Numerico n) {
    const QString exacto = n.aTexto();
    const int punto = exacto.indexOf(u'.');
    return QLocale().toString(n.aDoble(), 'f', punto < 0 ? 0 : int(exacto.size() - punto - 1));
}

// A missing quantity prints as an empty cell, not as zero.
QString cantidad(const std::optional<Numerico>& n) {
    return n ? cantidad(*n) : QString();
}

// A share of the wheat, shown with two decimals.
QString porcentaje(const std::optional<Numerico>& p) {
    // A share that cannot be computed prints as "-".
    return p ? p->aTextoFijo(2, separador()) + QStringLiteral(" %") : QStringLiteral("-");
}

// Cells from column `numericas` on hold numbers and are right-aligned.
QString fila(const QStringList& celdas, bool titulo, int numericas) {
    const QString etiqueta = titulo ? QStringLiteral("th") : QStringLiteral("td");
    QString h = QStringLiteral("<tr>");
    for (int i = 0; i < celdas.size(); ++i) {
        const QString alinea = (!titulo && i >= numericas) ? QStringLiteral(" align=\"right\"") : QString();
        h += QStringLiteral("<%1%2>%3</%1>").arg(etiqueta, alinea, esc(celdas[i]));
    }
    return h + QStringLiteral("</tr>");
}

// The default of 2 fits the destination table, where the client's code and name are text and only
// the third column is a number.
QString tabla(const QString& titulo, const QStringList& encabezado, const QList<QStringList>& filas,
              int numericas = 2) {
    QString h =
        QStringLiteral("<h3>%1</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">")
            .arg(esc(titulo));
    h += fila(encabezado, true, numericas);
    for (const QStringList& f : filas)
        h += fila(f, false, numericas);
    return h + QStringLiteral("</table>");
}

// This header is repeated at the top of every order's page. The parameters line appears only when
// the formula supplies one.
QString encabezado(const QHash<QString, QString>& formulas) {
    QString h = QStringLiteral("<p style=\"font-size:14pt; font-weight:bold\">%1</p>")
                    .arg(esc(formulas.value(QStringLiteral("empresa"))));
    h += QStringLiteral("<h1 align=\"center\">%1</h1>").arg(esc(formulas.value(QStringLiteral("nombrerep"))));
    const QString parametros = formulas.value(QStringLiteral("parametros"));
    if (!parametros.isEmpty()) h += QStringLiteral("<p align=\"center\">%1</p>").arg(esc(parametros));
    return h;
}

// One row per silo, then a total row. The total's share is measured against the wheat quantity,
// and a zero Numerico stands in when that quantity is missing.
QString silos(const Orden& o) {
    QList<QStringList> filas;
    for (int i = 0; i < Orden::CantidadSilos; ++i)
        filas << QStringList{o.silos[i].codigo, cantidad(o.silos[i].cantidad),
                             porcentaje(o.participacionSilo(i))};
    const Numerico total = o.totalSilos();
    filas << QStringList{QStringLiteral("Total"), cantidad(total),
                         porcentaje(Orden::participacion(total, o.cantidadTrigo.value_or(Numerico())))};
    return tabla(QStringLiteral("Origen del trigo"),
                 {QStringLiteral("Silo"), QStringLiteral("Cantidad (kg)"), QStringLiteral("Porcentaje")},
                 filas, 1);
}

// Destinations without a client are skipped. Each printed row runs a client lookup, which is why
// html reads every order before building any page.
QString destinos(const Orden& o) {
    QList<QStringList> filas;
    for (const Orden::Destino& d : o.destinos) {
        if (d.cliente.isEmpty()) continue;
        filas << QStringList{d.cliente, OrdenOP::BuscaCliente(d.cliente).nombre.trimmed(),
                             cantidad(d.cantidad)};
    }
    filas << QStringList{QStringLiteral("Total"), QString(), cantidad(o.totalDestinos())};
    return tabla(QStringLiteral("Destino de Molienda"),
                 {QStringLiteral("Código del Cliente"), QStringLiteral("Nombre del Cliente"),
                  QStringLiteral("Cantidad de Harina (kg)")},
                 filas);
}

// Lines for the milling floor to sign the order as carried out.
QString firmas() {
    QString h = QStringLiteral("<br><br><br><table width=\"100%\" cellspacing=\"24\"><tr>");
    for (const char* quien : {"Jefe de Molienda", "Encargado de Mezcla", "Control de Calidad"})
        h += QStringLiteral("<td align=\"center\" style=\"border-top:1px solid #000\">Firma: %1</td>")
                 .arg(QString::fromUtf8(quien));
    return h + QStringLiteral("</tr></table>");
}

QString orden(const Orden& o) {
    QString h;
    // Only an annulled order gets this red banner above its identification.
    if (o.estado == Orden::Estado::Anulada)
        h += QStringLiteral(
            "<table width=\"100%\" border=\"3\" cellpadding=\"6\" style=\"border-color:#c00000\"><tr>"
            "<td align=\"center\" style=\"color:#c00000; font-size:28pt; font-weight:bold\">ANULADA</td>"
            "</tr></table>");
    h += QStringLiteral(
             "<p><b>Orden:</b> %1 &nbsp;&nbsp;&nbsp; <b>Fecha de emisión:</b> %2 &nbsp;&nbsp;&nbsp; "
             "<b>Lote:</b> %3</p>")
             .arg(esc(Orden::identificacionImpresa(o.id)), esc(o.fechaEmision.texto()), esc(o.nroLote));
    h += tabla(QStringLiteral("Molienda"),
               {QStringLiteral("Día"), QStringLiteral("Tipo de Harina"), QStringLiteral("Cantidad (kg)")},
               {{o.diaMolienda.texto(), o.tipoDeHarina, cantidad(o.cantidad)}});
    h += tabla(
        QStringLiteral("Mezcla"),
        {QStringLiteral("Día"), QStringLiteral("Tipo de Trigo"), QStringLiteral("Cantidad de Trigo (kg)")},
        {{o.diaMezcla.texto(), o.tipoTrigo, cantidad(o.cantidadTrigo)}});
    h += silos(o);
    h += destinos(o);
    h += QStringLiteral("<h3>Observaciones</h3><p>%1</p>").arg(esc(o.observaciones));
    h += firmas();
    return h;
}

} // namespace

QString ReporteOrden::html(const SvcReporte::Seleccion& seleccion, const QHash<QString, QString>& formulas) {
    // Read whole first: the clients' names are looked up with no result left unread.
    QList<Orden> ordenes;
    {
        // The value goes in as a text literal. Rows come ordered by IdOrden, and each one is
        // trimmed through recortada as it is read.
        Recordset rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 ORDER BY IdOrden")
                .arg(OrdenOP::NombreTabla, seleccion.columna, SvcData::LiteralTexto(seleccion.valor)));
        const OrdenOP::LectorDeOrdenes lector(rs);
        for (; !rs.Eof(); rs.MoveNext())
            ordenes << lector.orden().recortada();
    }
    const QString cabeza = encabezado(formulas);
    QString cuerpo;
    // With no matching rows the page still carries the header and names the value that was asked
    // for. The loop below then adds nothing.
    if (ordenes.isEmpty())
        cuerpo =
            cabeza + QStringLiteral("<p style=\"font-size:14pt\">No existe la orden de producción %1</p>")
                         .arg(esc(seleccion.valor));
    // Every order after the first starts on a new printed page, with its own copy of the header.
    for (qsizetype i = 0; i < ordenes.size(); ++i)
        cuerpo += (i == 0 ? QString() : QStringLiteral("<div style=\"page-break-before:always\"></div>")) +
                  cabeza + orden(ordenes[i]);
    // The print time uses the configured date format plus hours and minutes.
    const QString pie = QStringLiteral("<p style=\"font-size:8pt; color:#606060\">Impreso el %1</p>")
                            .arg(esc(QLocale().toString(QDateTime::currentDateTime(),
                                                        SvcGui::formatoFecha() + QStringLiteral(" HH:mm"))));
    return QStringLiteral("<html><body>") + cuerpo + pie + QStringLiteral("</body></html>");
}

void ReporteOrden::registra() {
    // The static's initializer runs only on the first call, so both registrations happen exactly
    // once.
    static const bool registrado = [] {
        SvcReporte::Registra(Nombre, OrdenOP::NombreTabla, &html);
        SvcGui::registraPresentacion(OrdenOP::NombreTabla,
                                     {&OrdenOP::TituloDeColumna, &OrdenOP::ValorEnPalabras});
        return true;
    }();
    (void)registrado;
}
