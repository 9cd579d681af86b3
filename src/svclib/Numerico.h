#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>

// Exact fixed-point number with four decimals: the type quantities and amounts are typed,
// summed and compared in. 33.33 + 33.33 + 33.34 is exactly 100 here.
class Numerico {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Numerico() = default;
    static constexpr Numerico desdeCrudo(std::int64_t crudo) {
        Numerico n;
        n.m_crudo = crudo;
        return n;
    }
    static Numerico desdeEntero(std::int64_t valor);
    // Rounds half to even at the fourth decimal.
    static Numerico desdeDoble(double valor);

    // Reads the leading number of a text ("12,5kg" is 12.5; "azul" is 0). Either "." or ","
    // is taken as the decimal separator; when both appear the last one is. Sets *ok to false
    // when no digit was read. Throws ErrorEjecucion 6 when the value does not fit.
    static Numerico leer(QStringView texto, bool* ok = nullptr);
    // How a text typed or pasted by a person reads (leeTecleado).
    enum class Lectura {
        Numero,     // read whole
        Vacio,      // blank: zero
        NoEsNumero, // something else, or a number written against the region's separators
        Decimales,  // more than four decimals that are not zeros
        Desborde,   // more than 14 whole digits
    };
    // A number as a person writes it in the region whose separators are `decimal` and `grupo`
    // ("30.000" is thirty thousand where "." groups thousands, "1.234,56" and "$ 30.000,00" too).
    // The whole text must be the number: "1e5" or "12kg" are NoEsNumero, never a part of them.
    // A single other separator that cannot be grouping is taken as the decimal one ("12.5" where
    // "," is decimal), as the numeric keypad types it. Anything but Numero reads as zero.
    static Numerico leeTecleado(QStringView texto, QChar decimal, QChar grupo, Lectura* lectura = nullptr);

    // A value read from the database: doubles and integers as the driver gives them, text
    // read as a number (blank or not a number: zero), NULL as zero.
    static Numerico desdeVariante(const QVariant& v);

    constexpr std::int64_t crudo() const { return m_crudo; }
    double aDoble() const { return static_cast<double>(m_crudo) / Escala; }
    // Whole part after rounding half to even.
    std::int64_t aEntero() const;
    // Rounded half to even to the given number of decimals (0..4).
    Numerico redondeado(int decimales) const;
    bool esCero() const { return m_crudo == 0; }

    // Plain decimal text with the decimals it needs ("12.5", "100", "-0.0001").
    QString aTexto(QChar separador = QLatin1Char('.')) const;
    // Text with exactly the given number of decimals (0..4), no grouping.
    QString aTextoFijo(int decimales, QChar separador = QLatin1Char('.')) const;

    friend constexpr auto operator<=>(Numerico a, Numerico b) = default;
    friend constexpr bool operator==(Numerico a, Numerico b) = default;
    Numerico operator-() const { return desdeCrudo(-m_crudo); }
    friend Numerico operator+(Numerico a, Numerico b);
    friend Numerico operator-(Numerico a, Numerico b);
    // Products and quotients are rounded half to even at the fourth decimal.
    friend Numerico operator*(Numerico a, Numerico b);
    friend Numerico operator/(Numerico a, Numerico b);
    // a x b / c with one rounding (half to even at the fourth decimal), so that a proportion of
    // large quantities ("parte x 100 / total") overflows only when its result does not fit.
    static Numerico proporcion(Numerico a, Numerico b, Numerico c);
    Numerico& operator+=(Numerico o) { return *this = *this + o; }
    Numerico& operator-=(Numerico o) { return *this = *this - o; }

private:
    std::int64_t m_crudo = 0;
};
