#pragma once

#include "svclib/Numerico.h"

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class Recordset;

// Form services for boxes bound to table columns. A box carries its column in the dynamic
// property "DataField" (its objectName as well, for header boxes) and its look-up in "Tag".
namespace SvcForm {

// What a box accepts from the keyboard and from pasted text.
enum class Filtro {
    Ninguno,    // anything
    Numero,     // digits, one decimal separator, a leading minus
    Entero,     // digits only
    Mayusculas, // anything, upper-cased
};

QString DataField(const QWidget* caja);
QString Tag(const QWidget* caja);

// The index of the box whose DataField is `nombre`, without regard to case; -1 when none.
int IndiceCampo(const QString& nombre, const QList<QLineEdit*>& cajas);

// Limits each box to the defined size of its column (when the column has one).
void PreparaCampos(const QList<QLineEdit*>& cajas, const Recordset& rs);
void LimpiaCampos(const QList<QLineEdit*>& cajas);
// Fills every box whose DataField is a column of the current row; Null shows as empty and
// numbers in number boxes take the regional decimal separator.
void CargaCampos(const QList<QLineEdit*>& cajas, const Recordset& rs);

// True for the keys that confirm a box (Enter, on either keypad).
bool TeclaSalida(int tecla);
// Gives the focus to the next usable control after `desde` in tab order.
void PasaSiguiente(QWidget* desde);

QChar SeparadorDecimal();
// Dates as the regional settings write them, with two-digit day and month and a four-digit
// year (es_AR: dd/MM/yyyy), so that a date fits a 10-character column and keeps its century.
QString FormatoFecha();
QString Hoy();
// True when the text is a date under the regional settings (31/02/2024 is not).
bool EsFecha(const QString& texto);
// Installs the filter on the box: typed and pasted text both go through Filtra.
void FiltraTecla(QLineEdit* caja, Filtro filtro);
Filtro FiltroDe(const QLineEdit* caja);
// The most characters a box holds. A filtered box applies it after filtering, so pasting
// "b3c4" into a 4-digit box keeps "34", not a cut "b3".
void LargoMaximo(QLineEdit* caja, int maximo);
int LargoMaximo(const QLineEdit* caja);
// What a box with the filter keeps of a typed text. Number boxes keep the characters a number is
// typed with (the region's decimal and grouping separators; a point or comma that is neither
// becomes the decimal one); a pasted number is read whole (LeeNumero) or refused.
QString Filtra(Filtro filtro, const QString& texto);
// A number as typed in the region ("30.000" and "1.234,56" in es_AR); see Numerico::leeTecleado.
Numerico LeeNumero(const QString& texto, Numerico::Lectura* lectura = nullptr);
// The operator's message for a number that was not taken; "%1" stands for the box's field.
QString MotivoNumero(Numerico::Lectura lectura, const QString& texto);

} // namespace SvcForm
