#pragma once

#include <QString>
#include <QStringList>

// Formatting and conversion helpers of the document services.

bool EsVerdadero(const QString& texto);
// The date-time format text the documents use.
QString FormatoFechaHora();
// The locale's number of fractional digits (the currency's, as Qt knows it).
int DecimalesRegionales();
// An amount with D decimals: -1 the setting "CantidadDecimales", 0 (or empty) the locale's,
// -2 none, any other value itself. Halves round to even; no grouping.
QString FmtMoneda(const QString& valor, const QString& decimales);
QString FmtMoneda(double valor, int decimales);
// FmtMoneda with its decimals and the region's separator worked out once, for a loop that formats
// thousands of amounts alike (a document's lines). A `decimales` FmtMoneda refuses is refused
// (and reported) at each amount, as FmtMoneda does.
class FormatoMoneda {
public:
    explicit FormatoMoneda(const QString& decimales);
    QString operator()(const QString& valor) const;

private:
    QString m_decimales;
    int m_digitos = -1; // -1: not a valid count
    QChar m_separador = u'.';
};
int MinutosDe(const QString& hora, const QString& horas, const QString& minutos, bool esDuracion);
// Minutes as hours text ("02:05"); hours and minutes are handed back unless the separator is ".".
QString FormatoHoras(qint64 minutos, qint64& horas, qint64& mins);
// The same with the separator setting already read (for a loop over open rows).
QString FormatoHoras(qint64 minutos, qint64& horas, qint64& mins, QString separador);

struct ImpresoraComprobante {
    QString Impresora;
    int NumeroA = 0;
    int Lineas = 0;
    QString Texto;
};
// Finds the printer record of a document type and letter in PRINTERS.PRN (796-byte records):
// first for the workstation, then for any workstation. `equipo` empty becomes this one's key.
void ObtieneImpresoraComprobante(const QString& tc, const QString& letra, ImpresoraComprobante& salida,
                                 QString& equipo);
constexpr int LargoRegistroImpresoras = 796;

// The working list the totals fill, and the search in it.
QStringList& ListaTrabajo();
int BuscaEnLista(const QString& texto);
// Removes NUL, character 255 and line feeds, then trims.
QString LimpiaTexto(const QString& texto);
