#pragma once

#include <QString>

// Document types and numbering: the catalogue of types (V_TA_CPTE, and TA_Comprobantes for
// the types accounting numbers), the next free document key, writing the last number back,
// the accounting equivalence of a type and the document letter.

// The number a text starts with (leading blanks ignored); 0 when it does not start with one.
double ValorDeTexto(const QString& texto);

// The trimmed "EQU_<type>" setting of the thirteen types accounting knows; empty otherwise.
QString ObtenerEquivalenciaContable(const QString& tipo);

// The default branch and last number stored for the type and letter. An unknown type leaves
// branch, number and letter empty.
void Obtener_Nro_Comprobante(const QString& tipo, QString& sucursal, QString& numero, QString& letra,
                             bool& ModificaNumeracion);
// The same read from TA_Comprobantes; a stored number 0 reads as 1.
void Obtener_Nro_Comprobante_Contable(const QString& tipo, QString& sucursal, QString& numero,
                                      QString& letra);

// A 13-character key not yet used in V_MV_STOCK for the type, branch and letter.
QString AsignarNumeroComprobante(const QString& tipo, QString& sucursal, QString& letra);

// Writes the last number of the type and letter back (only for the letter's default branch),
// or with GeneraSentenciaSQL hands the UPDATE back in SQLTemp for the caller to run.
void ActualizarNumeroComprobante(const QString& tipo, const QString& sistema, const QString& sucursal,
                                 const QString& numero, QString& letra, bool GeneraSentenciaSQL,
                                 QString& SQLTemp);

// "A", "B" or "C" from the company's and the counterpart's VAT conditions.
QString ObtenerLetraComprobante(const QString& condicionEmpresa, const QString& condicionContraparte);
