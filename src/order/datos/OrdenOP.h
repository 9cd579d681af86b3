#pragma once

#include <QList>
#include <QString>
#include <optional>

// The production-order table: numbering and the statements that store an order. No widgets:
// the window hands over the texts of its boxes and grid as typed.
namespace OrdenOP {

inline const QString NombreTabla = QStringLiteral("V_MV_OPHarina");
constexpr int FilasDestino = 4;

struct Identificacion {
    QString sucursal; // "0000"
    QString numero;   // "00000000"
    QString letra;    // one character, upper case
    QString id() const { return sucursal + numero + letra; }
};

// An IdOrden made by this program: 4 + 8 digits and a letter.
bool EsIdentificacionBienFormada(const QString& id);
// The greatest well-formed IdOrden of the table, found through its key; nullopt when none.
// Keys written by other programs in another shape are passed over.
std::optional<QString> UltimaOrden();
// The number (characters 5-12) of the last order; 0 on an empty table.
qint64 UltimoNumero();
// The identification proposed for the next order: the last order's branch, its number + 1, "X".
Identificacion ProximaIdentificacion();
// A new order may take `numero` when it does not run ahead of the numbering (last + 1).
bool NumeroDisponible(const QString& numero);
bool Existe(const QString& id);
// The pick list of the values a column of the orders holds (each once, ascending), titled
// `titulo`. The column must have an index of its own: the values are read by seeking from one to
// the next, not by reading every order.
QString ConsultaDeValores(const QString& columna, const QString& titulo);

// The texts of the header boxes, as typed.
struct Cabecera {
    QString FechaEmision;
    QString DiaMolienda;
    QString TipoDeHarina;
    QString Cantidad;
    QString DiaMezcla;
    QString TipoTrigo;
    QString CantidadTrigo;
    QString CantidadSilo[4];
    QString Observaciones;
};
struct Destino {
    QString cliente;
    QString cantidad;
};

// INSERT of a new order (fills the program-wide ListaPares on the way).
QString SentenciaInsercion(const QString& id, const Cabecera& c);
// UPDATE of the header of a stored order (IdOrden and NroLote are never changed).
QString SentenciaCabecera(const QString& id, const Cabecera& c);
// UPDATE of the destination columns, one pair per grid row.
QString SentenciaDestinos(const QString& id, const QList<Destino>& destinos);
QString SentenciaAnulacion(const QString& id);

// Stores a new order (insertion and destinations) or the changes to a stored one in one
// transaction: both statements or neither. Returns the rows the header statement touched
// (0 when the order to update is not in the table: nothing is then written).
int GrabaNueva(const QString& id, const Cabecera& c, const QList<Destino>& destinos);
// GrabaCambios answers OrdenAnulada, writing nothing, for an order that is annulled.
constexpr int OrdenAnulada = -1;
int GrabaCambios(const QString& id, const Cabecera& c, const QList<Destino>& destinos);
// Marks the order annulled; the rows it touched.
int Anula(const QString& id);

} // namespace OrdenOP
