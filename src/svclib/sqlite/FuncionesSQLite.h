#pragma once

struct sqlite3;

// Registers the collation LATINO (Latin letters in any case, trailing blanks ignored), LIKE
// folding the same letters, and mayusculas and minusculas (their upper and lower case). Returns
// an SQLite result code.
int registraPlegadoLatino(sqlite3* db);
