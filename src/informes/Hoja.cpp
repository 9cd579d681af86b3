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
    m_pintor.begin(dispositivo);
    empiezaPagina();
}

Hoja::~Hoja() {
    if (m_pintor.isActive()) m_pintor.end();
}

void Hoja::fuente(Estilo estilo) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // No ligatures: "fi" stays two letters, so the PDF's text is searched as it reads.
    f.setStyleStrategy(QFont::PreferNoShaping);
    switch (estilo) {
    case Estilo::Titulo:
        f.setPixelSize(14);
        f.setBold(true);
        break;
    case Estilo::Negrita:
        f.setPixelSize(9);
        f.setBold(true);
        break;
    case Estilo::Marca: // red, as wide as normal text so that a marked row fits its columns
        f.setPixelSize(9);
        break;
    case Estilo::Pequeno:
        f.setPixelSize(7);
        break;
    case Estilo::Normal:
        f.setPixelSize(9);
        break;
    }
    m_pintor.setFont(f);
    m_pintor.setPen(estilo == Estilo::Marca ? QColor(0xc0, 0, 0) : QColor(Qt::black));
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
    fuente(estilo);
    const QFontMetricsF medida(m_pintor.font(), m_dispositivo);
    for (const Celda& c : celdas) {
        const QRectF caja(c.desde * m_ancho, m_y, (c.hasta - c.desde) * m_ancho - 3, alto);
        // A name longer than its column ends in "…" instead of running into the next one.
        const QString t = medida.elidedText(c.texto, Qt::ElideRight, caja.width());
        m_pintor.drawText(caja, int(c.alineacion | Qt::AlignVCenter), t);
    }
    m_y += alto;
}

void Hoja::texto(const QString& t, Estilo estilo) {
    linea({{t, 0, 1, estilo == Estilo::Titulo ? Qt::AlignHCenter : Qt::AlignLeft}}, estilo);
}

void Hoja::regla() {
    reserva(3);
    m_pintor.setPen(QPen(Qt::black, 0.5));
    m_pintor.drawLine(QPointF(0, m_y + 1.5), QPointF(m_ancho, m_y + 1.5));
    m_y += 3;
}

void Hoja::espacio(double puntos) {
    m_y += puntos;
    if (m_y > m_alto - kPie) empiezaPagina();
}

} // namespace Informes
