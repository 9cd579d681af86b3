#pragma once

#include <QList>
#include <QSqlError>
#include <QString>

class QSqlQuery;

// One diagnostic record of a failed statement: SQLSTATE, the engine's own number, its text.
struct RegistroDiagnostico {
    QString estado;
    QString nativo;
    QString texto;
};

namespace Diagnostico {

// Every record the driver holds for a failed statement. Qt's ODBC driver keeps only the last
// record's number, so on ODBC the records are read again from the statement handle; other
// drivers give one record (PostgreSQL's number is its SQLSTATE).
QList<RegistroDiagnostico> registros(const QSqlQuery& consulta);

// A unique or primary key violation on any engine, in any record and any message language.
bool esClaveDuplicada(const QList<RegistroDiagnostico>& registros);

// The connection itself failed under the statement (SQLSTATE class 08: link failure, connection
// not open or gone; 57P01-57P03: the server ended the session), so nothing more can be sent on it.
bool esConexionPerdida(const QList<RegistroDiagnostico>& registros);

// Why a server connection failed, as far as the driver tells.
enum class FallaConexion { Inalcanzable, LoginRechazado, BaseInexistente, SinPermiso };
FallaConexion claseDeFalla(const QSqlError& e);

// FreeTDS's SERVER and PORT from "host", "host,port" or "host:port" (1433 when not given).
QPair<QString, int> servidorYPuerto(const QString& servidor);

} // namespace Diagnostico
