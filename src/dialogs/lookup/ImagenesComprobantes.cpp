/*
 * Draws the 16-pixel icons of the lookup list in code, one per tag of etiquetasImagen and in the
 * same order, so list position i holds the icon of the tag whose 1-based index is i + 1. Document
 * types are pages with a folded corner, each in its own colour with a short code. Cancelled and
 * approved are round badges, and the guaranteed order adds a gold seal to the order's page. The
 * list is built on first use and kept after that.
 */
#include "ImagenesComprobantes.h"

#include "ConsultaDeComprobantes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kLado = 16;

// A page with a folded corner in the type's colour, with a short code on it.
QPixmap hoja(const QColor& color, const QString& codigo) {
    // Filling with transparency first keeps the area outside the drawn shapes see-through.
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath contorno;
    // Half-pixel coordinates put the 1-pixel outline on pixel centres, so it is drawn sharp.
    contorno.moveTo(1.5, 0.5);
    contorno.lineTo(10.5, 0.5);
    contorno.lineTo(14.5, 4.5);
    contorno.lineTo(14.5, 15.5);
    contorno.lineTo(1.5, 15.5);
    contorno.closeSubpath();
    g.setPen(QPen(color.darker(160), 1));
    g.setBrush(color);
    g.drawPath(contorno);
    g.setBrush(color.lighter(140));
    // The lighter triangle fills the corner cut between (10.5, 0.5) and (14.5, 4.5), giving the
    // fold.
    g.drawPolygon(QPolygonF{{10.5, 0.5}, {10.5, 4.5}, {14.5, 4.5}});
    if (!codigo.isEmpty()) {
        QFont f(QStringLiteral("Sans"));
        // Codes longer than two letters get a smaller font so they fit in the 14-pixel-wide text
        // box.
        f.setPixelSize(codigo.size() > 2 ? 5 : 7);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(1, 5, 14, 10), Qt::AlignCenter, codigo);
    }
    return p;
}

// A round badge with a white mark on it.
template <typename Marca> QPixmap insignia(const QColor& relleno, Marca marca) {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(relleno.darker(170), 1));
    g.setBrush(relleno);
    g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    g.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    marca(g);
    return p;
}

QPixmap anulado() {
    return insignia(QColor(215, 30, 30), [](QPainter& g) {
        g.drawLine(QPointF(5, 5), QPointF(11, 11));
        g.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
}

QPixmap aprobado() {
    return insignia(QColor(40, 160, 60), [](QPainter& g) {
        g.drawPolyline(QPolygonF{{4, 8.5}, {7, 11.5}, {12, 4.5}});
    });
}

// A purchase order under guarantee: the order's page with a gold seal in its corner.
QPixmap ordenConGarantia() {
    QPixmap p = hoja(QColor(120, 70, 150), QStringLiteral("OC"));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 110, 0), 1));
    g.setBrush(QColor(240, 190, 30));
    g.drawEllipse(QRectF(9.5, 9.5, 6, 6));
    return p;
}

QPixmap dibuja(const QString& etiqueta) {
    if (etiqueta == QLatin1String("Anulado")) return anulado();
    if (etiqueta == QLatin1String("Aprobado")) return aprobado();
    if (etiqueta == QLatin1String("OCG")) return ordenConGarantia();
    if (etiqueta == QLatin1String("PR")) return hoja(QColor(200, 120, 0), etiqueta);
    if (etiqueta == QLatin1String("FC")) return hoja(QColor(30, 90, 180), etiqueta);
    if (etiqueta == QLatin1String("NC")) return hoja(QColor(0, 130, 110), etiqueta);
    if (etiqueta == QLatin1String("ND")) return hoja(QColor(170, 40, 90), etiqueta);
    if (etiqueta == QLatin1String("OT")) return hoja(QColor(90, 90, 30), etiqueta);
    if (etiqueta == QLatin1String("T3")) return hoja(QColor(60, 60, 60), etiqueta);
    if (etiqueta == QLatin1String("OC")) return hoja(QColor(120, 70, 150), etiqueta);
    // Any tag not matched above, Generico included, gets a grey page with no code.
    return hoja(QColor(150, 150, 150), QString()); // Generico
}

} // namespace

const QList<QIcon>& ImagenesComprobantes() {
    // The lambda runs once, on the first call; the language makes this static initialisation
    // thread-safe.
    static const QList<QIcon> imagenes = [] {
        QList<QIcon> l;
        for (const QString& etiqueta : ConsultaDeComprobantes::etiquetasImagen())
            l << QIcon(dibuja(etiqueta));
        return l;
    }();
    return imagenes;
}
