#pragma once

struct sqlite3;

// Registers the collation LATINO (Latin letters in any case, trailing blanks ignored) and the
// functions upper, lower and like that fold the same letters. Returns an SQLite result code.
int registraPlegadoLatino(sqlite3* db);
