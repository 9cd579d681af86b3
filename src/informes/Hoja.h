#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QString>
#include <vector>

class QPagedPaintDevice;

// Draws a report page by page on a PDF file or a printer: each line is laid out and drawn at
// once and a full page is handed to the device, so nothing of the report is kept. Positions
// and sizes are in points (1/72 inch) whatever the device's resolution.
namespace Informes {

struct Celda {
    QString texto;
    double desde = 0; // left edge, as a fraction of the printable width
    double hasta = 1; // right edge
    Qt::Alignment alineacion = Qt::AlignLeft;
};

class Hoja {
public:
    enum class Estilo { Normal, Negrita, Titulo, Marca, Pequeno };

    // `encabezado`: the lines at the top of every page (the company, the report's title, its
    // parameters); the first is drawn large.
    Hoja(QPagedPaintDevice* dispositivo, const QStringList& encabezado);
    ~Hoja();

    void linea(const QList<Celda>& celdas, Estilo estilo = Estilo::Normal);
    void texto(const QString& texto, Estilo estilo = Estilo::Normal);
    void regla();
    void espacio(double puntos);
    // Starts a new page unless `puntos` still fit on this one (keeps a block together).
    void reserva(double puntos);
    double altoLinea(Estilo estilo = Estilo::Normal) const;
    int paginas() const { return m_pagina; }

private:
    // A style's font, its metrics on the device, and the widths of the texts it has drawn: a
    // report repeats most of its texts (names, silos, days), and measuring one is a layout.
    struct Fuente {
        QFont fuente;
        QFontMetricsF medida;
        QColor color;
        QHash<QString, double> anchos;
        double ancho(const QString& texto);
    };

    void empiezaPagina();
    Fuente& fuente(Estilo estilo);

    QPagedPaintDevice* m_dispositivo;
    QPainter m_pintor;
    std::vector<Fuente> m_fuentes; // by Estilo
    int m_estilo = -1;             // the painter's, -1 after a rule
    QPen m_pluma{Qt::black, 0.5};
    QStringList m_encabezado;
    double m_ancho = 0;
    double m_alto = 0;
    double m_y = 0;
    int m_pagina = 0;
};

} // namespace Informes
