#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>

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
    void empiezaPagina();
    void fuente(Estilo estilo);

    QPagedPaintDevice* m_dispositivo;
    QPainter m_pintor;
    QStringList m_encabezado;
    double m_ancho = 0;
    double m_alto = 0;
    double m_y = 0;
    int m_pagina = 0;
};

} // namespace Informes
