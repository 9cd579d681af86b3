#pragma once

#include "svclib/Numerico.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// A production order as the mill keeps it: one row of the orders table, typed. Whatever shows an
// order (the window, its report, the mill's reports, the sheet) reads it through this type, and
// the rules that belong to an order live here once: its states, totals, the silos' shares of the
// wheat, the extraction rate and its band, the wheat proposed for a flour quantity, the
// identification as printed, and the checks an order passes before it is saved.
class Orden {
public:
    static constexpr int CantidadSilos = 4;
    static constexpr int CantidadDestinos = 4;

    // IdOrden: branch (4 digits), number (8) and letter, compared and ordered as text.
    struct Identificacion {
        QString sucursal; // "0000"
        QString numero;   // "00000000"
        QString letra;    // one character, upper case
        QString id() const { return sucursal + numero + letra; }
        // Taken apart by position (1-4, 5-12, 13).
        static Identificacion de(const QString& id);
    };
    // An IdOrden made by this program: 4 + 8 digits and a letter.
    static bool bienFormada(const QString& id);
    // As printed: "000300000039X" is "0003-00000039-X"; keys of another shape as they are.
    static QString identificacionImpresa(const QString& id);

    // A day of the order. The table keeps days as text in the region's short form (es_AR
    // dd/MM/yyyy); the text is kept as it was read or typed, so an order is written back as it
    // was stored, and read as a date when a rule needs one.
    class Dia {
    public:
        Dia() = default;
        explicit Dia(QString texto)
            : m_texto(std::move(texto)) {}
        const QString& texto() const { return m_texto; }
        bool vacio() const { return m_texto.trimmed().isEmpty(); }
        // The day the text names (lee); invalid when it names none.
        QDate fecha() const { return lee(m_texto); }
        // A day typed in the region's order of day, month and year, with one or two digits for
        // day and month and two or four for the year (two: this century); invalid when it is none.
        static QDate lee(const QString& texto);
        // The one form a day is written and stored in: the region's short form with two-digit day
        // and month and a four-digit year.
        static QString formato();
        static QString escribe(const QDate& fecha);
        friend bool operator==(const Dia&, const Dia&) = default;

    private:
        QString m_texto;
    };

    struct Silo {
        QString codigo; // as stored ("1   " ...); the program always writes the silo's number
        std::optional<Numerico> cantidad;
        friend bool operator==(const Silo&, const Silo&) = default;
    };
    struct Destino {
        QString cliente;
        std::optional<Numerico> cantidad;
        QString nombre; // the client's name, when the order was read with it
        bool vacio() const { return cliente.trimmed().isEmpty() && !cantidad; }
        friend bool operator==(const Destino&, const Destino&) = default;
    };

    // Where an order stands: not stored yet, stored, or stored and annulled. A save takes a new
    // order to Guardada and writes a stored one again; only a stored order is annulled, and an
    // annulled one is never written again.
    enum class Estado { Nueva, Guardada, Anulada };
    static bool puedePasar(Estado desde, Estado hacia);

    QString id; // IdOrden
    Estado estado = Estado::Nueva;
    Dia fechaEmision;
    Dia diaMolienda;
    QString tipoDeHarina;
    std::optional<Numerico> cantidad; // flour to produce; none when the box was left empty
    Dia diaMezcla;
    QString tipoTrigo;
    std::optional<Numerico> cantidadTrigo;
    std::array<Silo, CantidadSilos> silos;
    QString nroLote;
    QString observaciones;
    std::array<Destino, CantidadDestinos> destinos;

    // The same order with every text trimmed, as reports print it.
    Orden recortada() const;

    // A quantity as it is stored and sent: a number read from the text ("," or "." as the decimal
    // point); none for a text without digits (an empty box), which is stored as NULL.
    static std::optional<Numerico> leeCantidad(const QString& texto);

    // Totals: what the silos give and what the destinations take (empty ones count 0).
    Numerico totalSilos() const;
    Numerico totalDestinos() const;
    // The silos add up exactly (four decimals) to the wheat to mix.
    bool silosCuadran() const;

    // The share of `parte` in `total`, in %, exact and rounded to two decimals; none when the
    // total is zero. A silo's share of the wheat, the extraction rate and the trace's totals
    // are all this one rule.
    static std::optional<Numerico> participacion(Numerico parte, Numerico total);
    // The quantity that is `porcentaje` % of `total` (four decimals).
    static Numerico parteDe(Numerico porcentaje, Numerico total);
    std::optional<Numerico> participacionSilo(int silo) const;

    // Flour extraction: 75 units of flour per 100 of wheat, so the wheat proposed for a flour
    // quantity is flour x 100 / 75, at four decimals.
    static Numerico trigoPara(Numerico harina);

    // The band of the extraction rate (flour / wheat, in %): the settings RendimientoMinimo and
    // RendimientoMaximo, 70 and 80 when blank or not a number.
    struct Banda {
        double minimo = 70;
        double maximo = 80;
        bool contiene(Numerico rendimiento) const;
        static Banda configurada();
    };
    struct Rendimiento {
        std::optional<Numerico> valor; // in %, two decimals; none without wheat
        bool fuera = false;            // outside the band, or no wheat to measure it by
    };
    static Rendimiento rendimiento(Numerico harina, Numerico trigo, const Banda& banda);
    Rendimiento rendimiento(const Banda& banda) const;

    // The checks an order passes before it is saved, each with the one message the operator is
    // shown when it fails (none when it passes). The window runs them box by box, in the boxes'
    // order, as it always has; `problemaAlGrabar` runs them all in that same order.
    // "Se debe informar el Campo: " and the box's name.
    static QString faltaCampo(const QString& campo);
    // A day: empty (when it is required), not a date, or a year too far from today.
    static std::optional<QString> problemaDeDia(const QString& texto, bool requerido);
    // An order is for some flour: its type and a quantity above zero.
    std::optional<QString> problemaDeTipoDeHarina() const;
    std::optional<QString> problemaDeCantidad() const;
    std::optional<QString> problemaDeSilos() const;
    // A destination row (1 to 4): a client that `esCliente` does not know, or a quantity
    // without a client.
    using EsCliente = std::function<bool(const QString& codigo)>;
    std::optional<QString> problemaDeDestino(int fila, const EsCliente& esCliente) const;
    static QString clienteDesconocido(int fila, const QString& codigo);
    std::optional<QString> problemaAlGrabar(const EsCliente& esCliente) const;
};
