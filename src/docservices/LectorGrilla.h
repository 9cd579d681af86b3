#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Read access to a document detail grid, so the posting logic needs no widget: the window's
// grid is read through an adapter (docservices/gui), tests and tools use GrillaDatos.
class LectorGrilla {
public:
    virtual ~LectorGrilla() = default;
    // Row 0 holds the headings; data rows are 1 .. Rows() - 1.
    virtual int Rows() const = 0;
    virtual QString TextMatrix(int fila, int columna) const = 0;
};

// A grid held as plain rows of texts; a cell outside the rows held reads as the empty text.
class GrillaDatos final : public LectorGrilla {
public:
    explicit GrillaDatos(QStringList titulos = {}) { m_filas.append(std::move(titulos)); }
    int Rows() const override { return static_cast<int>(m_filas.size()); }
    QString TextMatrix(int fila, int columna) const override {
        if (fila < 0 || fila >= m_filas.size()) return {};
        return m_filas[fila].value(columna);
    }
    // Appends a data row and returns its index.
    int agregaFila() {
        m_filas.append(QStringList());
        return Rows() - 1;
    }
    void ponTexto(int fila, int columna, const QString& texto) {
        auto& f = m_filas[fila];
        while (f.size() <= columna)
            f.append(QString());
        f[columna] = texto;
    }

private:
    QList<QStringList> m_filas;
};

// The columns of the articles grid (35 columns) that stock posting reads.
namespace ColArticulo {
constexpr int Codigo = 0;
constexpr int Descripcion = 1;
constexpr int UD = 3;
constexpr int Dep = 4;
constexpr int Cant = 5;
constexpr int Importe = 7;
constexpr int AuxEsExento = 9;
constexpr int AuxNroLote = 14;
constexpr int AuxNroSerie = 15;
constexpr int AuxCantidadInsumo = 21;
constexpr int AuxTasaIVA = 27;
constexpr int AuxCpteOrigen = 28;
constexpr int AuxIdCpteOrigen = 29;
constexpr int Lote_Origen = 30;
constexpr int Lote_Aduana = 31;
constexpr int Total = 35; // columns of the grid
} // namespace ColArticulo
