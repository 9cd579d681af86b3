#pragma once

#include "Orden.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Conexion;
class Recordset;

// The production-order table: numbering, reading and storing orders. No widgets: the window
// hands over the order it shows (Orden) and gets orders back the same way.
namespace OrdenOP {

inline const QString NombreTabla = QStringLiteral("V_MV_OPHarina");
constexpr int FilasDestino = Orden::CantidadDestinos;

using Identificacion = Orden::Identificacion;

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
// The pick list of the stored orders with their issue dates.
QString ConsultaDeOrdenes();
// Whether some order produces the flour type `tipo`.
bool ExisteTipoDeHarina(const QString& tipo);

// A client as the clients' table holds it (`existe` false when no client has the code).
struct Cliente {
    bool existe = false;
    QString codigo;
    QString nombre;
};
Cliente BuscaCliente(const QString& codigo);

// Reads orders from the rows of a statement on the orders table (any of its columns, the
// clients' names as NombreDestino1 to 4): the columns are found once, then every row is read by
// place. Columns a statement does not select are left empty.
class LectorDeOrdenes {
public:
    explicit LectorDeOrdenes(Recordset& filas);
    // The current row as an order.
    Orden orden() const;

private:
    Recordset& m_filas;
    QList<int> m_columnas;
};

// A column of the orders table as the mill says it ("DiaMolienda" -> "Día de molienda"); the
// name itself for a column it does not know. The sheet and the reports head columns with it.
QString TituloDeColumna(const QString& columna);
// A value of the orders table in words where it has them (the annulment: "Anulada" /
// "Vigente"); any other as it is.
QVariant ValorEnPalabras(const QString& columna, const QVariant& valor);

// A stored order's state from its column `anulado`: NULL or 0 is not annulled, anything else is.
Orden::Estado EstadoSegunAnulado(const QVariant& anulado);

// The stored order `id` ("select * from ..." as the window reads it); nullopt when there is none.
std::optional<Orden> Lee(const QString& id);

// The orders of a range of milling days, optionally of one client (any of the four
// destinations) or one flour type, annulled ones only when asked for; in milling-day order, with
// the clients' names. Every user value travels bound.
struct Filtro {
    QDate desde;
    QDate hasta;
    QString cliente; // empty: every client
    QString harina;  // empty: every flour type
    bool anuladas = false;
};
struct Sentencia {
    QString sql;
    QVariantList valores; // one for each "?", in order
};
Sentencia SentenciaDeFiltro(const Filtro& f);
// Reads the orders of a filter one at a time on the browsing connection, so that a report of
// any length holds one order. Throws ErrorEjecucion when the database refuses the statement.
class Lector {
public:
    explicit Lector(const Filtro& f);
    ~Lector();
    // The next order, its texts trimmed; false when there are no more.
    bool siguiente(Orden& o);

private:
    std::unique_ptr<Recordset> m_filas;
    std::unique_ptr<LectorDeOrdenes> m_lector;
};

// INSERT of a new order (fills the program-wide ListaPares on the way).
QString SentenciaInsercion(const Orden& o);
// UPDATE of the header of a stored order (IdOrden and NroLote are never changed).
QString SentenciaCabecera(const Orden& o);
// UPDATE of the destination columns, one pair per destination.
QString SentenciaDestinos(const Orden& o);
QString SentenciaDestinos(const QString& id, const QList<Orden::Destino>& destinos);
QString SentenciaAnulacion(const QString& id);

// Statements that belong to a save and run inside its transaction, after the order's own (a
// stock posting, a history row): registered once, run on every save of a new order, of changes
// and of an annulment, with the order as stored and the state it had before. A failure undoes
// the whole save. Returns the registration, for QuitaAlGrabar.
using AlGrabar = std::function<void(Conexion& conexion, const Orden& orden, Orden::Estado antes)>;
int RegistraAlGrabar(AlGrabar extension);
void QuitaAlGrabar(int registro);

// Stores a new order (insertion and destinations) or the changes to a stored one in one
// transaction: every statement or none. Returns the rows the header statement touched (0 when
// the order to update is not in the table: nothing is then written).
int GrabaNueva(const Orden& o);
// GrabaCambios answers OrdenAnulada, writing nothing, for an order that is annulled.
constexpr int OrdenAnulada = -1;
int GrabaCambios(const Orden& o);
// Marks the order annulled; the rows it touched.
int Anula(const QString& id);

} // namespace OrdenOP
