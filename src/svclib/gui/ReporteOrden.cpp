/*
 * Writes the HTML of a production order report. html reads the rows of Tabla that match the
 * selection. For each row it repeats the company and report header and adds orden's sections: a
 * cancellation banner, the order line, milling, mixing, wheat origin by silo, flour destinations
 * by client, remarks and signature lines. Orders are separated by page breaks, and one printed-on
 * footer comes last. Quantities and percentages go through Numerico so their decimals come from
 * the stored value. Record and formula texts pass through esc before entering the markup.
 */
#include "ReporteOrden.h"

#include "DialogoFecha.h"
#include "svclib/Numerico.h"
#include "svclib/SvcData.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Keeps a < or & in a name or remark from breaking the markup.
QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

QChar separador() {
    return QLocale().decimalPoint().at(0);
}

Numerico numero(const QVariant& v) {
    return Numerico::desdeVariante(v);
}

// A quantity as read on paper: its own decimals, thousands grouped ("37.500").
QString cantidad(Numerico n) {
    // Decimals come from the exact text. For "37500.25" the point is at 5, giving 8 - 5 - 1 = 2
    // decimals. A value without a point gets none.
    const QString exacto = n.aTexto();
    const int punto = exacto.indexOf(u'.');
    return QLocale().toString(n.aDoble(), 'f', punto < 0 ? 0 : int(exacto.size() - punto - 1));
}

QString cantidad(const QVariant& v) {
    // A null field gives an empty cell, not 0.
    return v.isNull() ? QString() : cantidad(numero(v));
}

// The silo's share of the wheat, exact at four decimals and shown with two.
QString porcentaje(const QVariant& silo, const QVariant& trigo) {
    const Numerico total = numero(trigo);
    // A zero wheat total shows "-" instead of dividing by zero.
    if (total.esCero()) return QStringLiteral("-");
    // Silo 2500 of wheat 10000 gives 2500 * 100 / 10000 = 25, rounded and written as "25" plus the
    // separator and "00 %".
    return (numero(silo) * Numerico::desdeEntero(100) / total).redondeado(2).aTextoFijo(2, separador()) +
           QStringLiteral(" %");
}

QString texto(const Recordset& rs, const QString& campo) {
    return rs.campo(campo).toString().trimmed();
}

QString identificacion(const QString& id) {
    // Only a 13-character id is split, as 4, 8 and 1 characters joined by hyphens. Any other
    // length is shown as stored.
    if (id.size() != 13) return id;
    return id.left(4) + QLatin1Char('-') + id.mid(4, 8) + QLatin1Char('-') + id.right(1);
}

// Cells from column `numericas` on hold numbers and are right-aligned.
QString fila(const QStringList& celdas, bool titulo, int numericas) {
    const QString etiqueta = titulo ? QStringLiteral("th") : QStringLiteral("td");
    QString h = QStringLiteral("<tr>");
    for (int i = 0; i < celdas.size(); ++i) {
        // Title cells are never aligned. A data cell at index numericas or beyond is
        // right-aligned.
        const QString alinea = (!titulo && i >= numericas) ? QStringLiteral(" align=\"right\"") : QString();
        h += QStringLiteral("<%1%2>%3</%1>").arg(etiqueta, alinea, esc(celdas[i]));
    }
    return h + QStringLiteral("</tr>");
}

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

QString encabezado(const QHash<QString, QString>& formulas) {
    // A missing formula key gives an empty line. The parameters line appears only when that
    // formula has text.
    QString h = QStringLiteral("<p style=\"font-size:14pt; font-weight:bold\">%1</p>")
                    .arg(esc(formulas.value(QStringLiteral("empresa"))));
    h += QStringLiteral("<h1 align=\"center\">%1</h1>").arg(esc(formulas.value(QStringLiteral("nombrerep"))));
    const QString parametros = formulas.value(QStringLiteral("parametros"));
    if (!parametros.isEmpty()) h += QStringLiteral("<p align=\"center\">%1</p>").arg(esc(parametros));
    return h;
}

QString silos(const Recordset& rs) {
    QList<QStringList> filas;
    Numerico total;
    // All four silos are listed, even empty ones, and every one adds to the total.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const QVariant silo = rs.campo(QStringLiteral("CantidadSilo") + n);
        total += numero(silo);
        filas << QStringList{texto(rs, QStringLiteral("Silo") + n), cantidad(silo),
                             porcentaje(silo, rs.campo(QStringLiteral("CantidadTrigo")))};
    }
    filas << QStringList{QStringLiteral("Total"), cantidad(total),
                         porcentaje(QString(total.aTexto()), rs.campo(QStringLiteral("CantidadTrigo")))};
    return tabla(QStringLiteral("Origen del trigo"),
                 {QStringLiteral("Silo"), QStringLiteral("Cantidad (kg)"), QStringLiteral("Porcentaje")},
                 filas, 1);
}

QString destinos(const Recordset& rs) {
    QList<QStringList> filas;
    Numerico total;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const QString cliente = texto(rs, QStringLiteral("CliDestino") + n);
        // The quantity is added before the empty-client check, so a quantity without a client
        // still counts in the total.
        total += numero(rs.campo(QStringLiteral("CantidadDestino") + n));
        if (cliente.isEmpty()) continue;
        // The client's name is looked up in VT_CLIENTES by Codigo.
        const QVariant nombre = SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), cliente,
                                                    QStringLiteral("Codigo"), QStringLiteral("Razon_Social"));
        filas << QStringList{cliente, nombre.toString().trimmed(),
                             cantidad(rs.campo(QStringLiteral("CantidadDestino") + n))};
    }
    filas << QStringList{QStringLiteral("Total"), QString(), cantidad(total)};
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

QString orden(const Recordset& rs) {
    QString h;
    const QVariant anulado = rs.campo(QStringLiteral("anulado"));
    // A null field, or a zero one, prints no banner.
    if (!anulado.isNull() && !numero(anulado).esCero())
        h += QStringLiteral(
            "<table width=\"100%\" border=\"3\" cellpadding=\"6\" style=\"border-color:#c00000\"><tr>"
            "<td align=\"center\" style=\"color:#c00000; font-size:28pt; font-weight:bold\">ANULADA</td>"
            "</tr></table>");
    h += QStringLiteral(
             "<p><b>Orden:</b> %1 &nbsp;&nbsp;&nbsp; <b>Fecha de emisión:</b> %2 &nbsp;&nbsp;&nbsp; "
             "<b>Lote:</b> %3</p>")
             .arg(esc(identificacion(texto(rs, QStringLiteral("IdOrden")))),
                  esc(texto(rs, QStringLiteral("FechaEmision"))), esc(texto(rs, QStringLiteral("NroLote"))));
    h += tabla(QStringLiteral("Molienda"),
               {QStringLiteral("Día"), QStringLiteral("Tipo de Harina"), QStringLiteral("Cantidad (kg)")},
               {{texto(rs, QStringLiteral("DiaMolienda")), texto(rs, QStringLiteral("TipoDeHarina")),
                 cantidad(rs.campo(QStringLiteral("Cantidad")))}});
    h += tabla(
        QStringLiteral("Mezcla"),
        {QStringLiteral("Día"), QStringLiteral("Tipo de Trigo"), QStringLiteral("Cantidad de Trigo (kg)")},
        {{texto(rs, QStringLiteral("DiaMezcla")), texto(rs, QStringLiteral("TipoTrigo")),
          cantidad(rs.campo(QStringLiteral("CantidadTrigo")))}});
    h += silos(rs);
    h += destinos(rs);
    h += QStringLiteral("<h3>Observaciones</h3><p>%1</p>")
             .arg(esc(texto(rs, QStringLiteral("Observaciones"))));
    h += firmas();
    return h;
}

} // namespace

QString ReporteOrden::html(const SvcReporte::Seleccion& seleccion, const QHash<QString, QString>& formulas) {
    // Tabla and seleccion.columna go into the SQL as given. Only the value is turned into a
    // literal.
    Recordset rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 ORDER BY IdOrden")
                                   .arg(Tabla, seleccion.columna, SvcData::LiteralTexto(seleccion.valor)));
    const QString cabeza = encabezado(formulas);
    QString cuerpo;
    // With no matching row, the body is a single header with a not-found line, followed by the
    // footer.
    if (rs.Eof())
        cuerpo =
            cabeza + QStringLiteral("<p style=\"font-size:14pt\">No existe la orden de producción %1</p>")
                         .arg(esc(seleccion.valor));
    // Every order after the first starts on a new page, each with its own copy of the header.
    for (bool primera = true; !rs.Eof(); rs.MoveNext(), primera = false)
        cuerpo += (primera ? QString() : QStringLiteral("<div style=\"page-break-before:always\"></div>")) +
                  cabeza + orden(rs);
    // Written once, after all orders, with the current time in the program's date format followed
    // by hours and minutes.
    const QString pie = QStringLiteral("<p style=\"font-size:8pt; color:#606060\">Impreso el %1</p>")
                            .arg(esc(QLocale().toString(QDateTime::currentDateTime(),
                                                        SvcGui::formatoFecha() + QStringLiteral(" HH:mm"))));
    return QStringLiteral("<html><body>") + cuerpo + pie + QStringLiteral("</body></html>");
}
