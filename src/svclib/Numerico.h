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
    Numerico& operator+=(Numerico o) { return *this = *this + o; }
    Numerico& operator-=(Numerico o) { return *this = *this - o; }

private:
    std::int64_t m_crudo = 0;
};
