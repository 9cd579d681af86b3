#include "Hoja.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>

namespace Informes {

namespace {
constexpr double kPie = 14; // the footer's band at the bottom of each page
}

Hoja::Hoja(QPagedPaintDevice* dispositivo, const QStringList& encabezado)
    : m_dispositivo(dispositivo)
    , m_encabezado(encabezado) {
    const QRectF util = dispositivo->pageLayout().paintRectPoints();
    m_ancho = util.width();
    m_alto = util.height();
    for (Estilo e : {Estilo::Normal, Estilo::Negrita, Estilo::Titulo, Estilo::Marca, Estilo::Pequeno}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        // No ligatures: "fi" stays two letters, so the PDF's text is searched as it reads.
        f.setStyleStrategy(QFont::PreferNoShaping);
        // Marked rows are red and as wide as normal text, so that they fit their columns.
        f.setPixelSize(e == Estilo::Titulo ? 14 : (e == Estilo::Pequeno ? 7 : 9));
        f.setBold(e == Estilo::Titulo || e == Estilo::Negrita);
        m_fuentes.push_back({f,
                             QFontMetricsF(f, dispositivo),
                             e == Estilo::Marca ? QColor(0xc0, 0, 0) : QColor(Qt::black),
                             {}});
    }
    m_pintor.begin(dispositivo);
    empiezaPagina();
}

Hoja::~Hoja() {
    if (m_pintor.isActive()) m_pintor.end();
}

double Hoja::Fuente::ancho(const QString& texto) {
    if (const auto i = anchos.constFind(texto); i != anchos.cend()) return *i;
    if (anchos.size() > 4096) anchos.clear(); // a report of unique texts keeps no more than this
    return *anchos.insert(texto, medida.horizontalAdvance(texto));
}

Hoja::Fuente& Hoja::fuente(Estilo estilo) {
    Fuente& f = m_fuentes[std::size_t(estilo)];
    if (m_estilo != int(estilo)) {
        m_pintor.setFont(f.fuente);
        m_pintor.setPen(f.color);
        m_estilo = int(estilo);
    }
    return f;
}

double Hoja::altoLinea(Estilo estilo) const {
    switch (estilo) {
    case Estilo::Titulo:
        return 20;
    case Estilo::Pequeno:
        return 10;
    default:
        return 12.5;
    }
}

void Hoja::empiezaPagina() {
    if (m_pagina > 0) {
        m_dispositivo->newPage();
    }
    ++m_pagina;
    m_estilo = -1; // a device may start a page with its own state
    m_pintor.resetTransform();
    m_pintor.scale(m_dispositivo->logicalDpiX() / 72.0, m_dispositivo->logicalDpiY() / 72.0);
    m_y = 0;
    for (int i = 0; i < m_encabezado.size(); ++i) {
        if (m_encabezado[i].isEmpty()) continue;
        const Estilo e = i == 0 ? Estilo::Negrita : (i == 1 ? Estilo::Titulo : Estilo::Normal);
        texto(m_encabezado[i], e);
    }
    fuente(Estilo::Pequeno);
    m_pintor.drawText(QRectF(0, m_alto - kPie, m_ancho, kPie), Qt::AlignRight | Qt::AlignBottom,
                      QStringLiteral("Página %1").arg(m_pagina));
    m_pintor.drawText(QRectF(0, m_alto - kPie, m_ancho, kPie), Qt::AlignLeft | Qt::AlignBottom,
                      QStringLiteral("Impreso el ") + QLocale().toString(QDateTime::currentDateTime(),
                                                                         QStringLiteral("dd/MM/yyyy HH:mm")));
    regla();
    espacio(4);
}

void Hoja::reserva(double puntos) {
    if (m_y + puntos > m_alto - kPie) empiezaPagina();
}

void Hoja::linea(const QList<Celda>& celdas, Estilo estilo) {
    const double alto = altoLinea(estilo);
    reserva(alto);
    Fuente& f = fuente(estilo);
    // Centred in the line's height, as drawText in a box with Qt::AlignVCenter places it.
    const double base = m_y + (alto - f.medida.ascent() - f.medida.descent()) / 2 + f.medida.ascent();
    for (const Celda& c : celdas) {
        if (c.texto.isEmpty()) continue;
        const double izquierda = c.desde * m_ancho, ancho = (c.hasta - c.desde) * m_ancho - 3;
        double w = f.ancho(c.texto);
        QString t = c.texto;
        if (w > ancho) {
            // A name longer than its column ends in "…" instead of running into the next one.
            t = f.medida.elidedText(c.texto, Qt::ElideRight, ancho);
            w = f.medida.horizontalAdvance(t);
        }
        double x = izquierda;
        if (c.alineacion & Qt::AlignRight)
            x += ancho - w;
        else if (c.alineacion & Qt::AlignHCenter)
            x += (ancho - w) / 2;
        m_pintor.drawText(QPointF(x, base), t);
    }
    m_y += alto;
}

void Hoja::texto(const QString& t, Estilo estilo) {
    linea({{t, 0, 1, estilo == Estilo::Titulo ? Qt::AlignHCenter : Qt::AlignLeft}}, estilo);
}

void Hoja::regla() {
    reserva(3);
    m_pintor.setPen(m_pluma);
    m_estilo = -1;
    m_pintor.drawLine(QPointF(0, m_y + 1.5), QPointF(m_ancho, m_y + 1.5));
    m_y += 3;
}

void Hoja::espacio(double puntos) {
    m_y += puntos;
    if (m_y > m_alto - kPie) empiezaPagina();
}

} // namespace Informes
