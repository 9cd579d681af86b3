#pragma once

#include "support/OtraConexion.h"

// Another workstation holding the write lock from a thread of its own: the file's on SQLite, the
// orders table's on a server. Built once the lock is held; it lets go at suelta(), at the end,
// or by itself after `soltarMs` when given.
class OtroEscritor : public OtraConexion {
public:
    explicit OtroEscritor(const BaseDePrueba& db, int soltarMs = -1)
        : OtraConexion(
              db,
              {BaseDePrueba::porPostgres()
                   ? QStringLiteral("LOCK TABLE V_MV_OPHarina IN EXCLUSIVE MODE")
                   : QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = VALOR WHERE CLAVE = 'NOMBRE'")},
              soltarMs) {}
};
