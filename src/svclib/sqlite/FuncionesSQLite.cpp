// What the program's own statements use beyond SQLite on one handle: LIKE folding Latin letters,
// mayusculas and minusculas (Latin upper and lower case, which the SQLite dialect writes for
// UPPER and LOWER), and the collation LATINO that files of schema versions 2 to 5 declare (the
// upgrade reads them). The file of the current version uses none of them: upper() stays SQLite's
// own, which its indexes use. Built twice: into the program, which registers them on every
// connection it opens, and (with OPHARINA_EXTENSION_CARGABLE) as the extension the SQLite ODBC
// driver loads.
#ifdef OPHARINA_EXTENSION_CARGABLE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

#include "FuncionesSQLite.h"
#include "PlegadoLatino.h"

#include <string_view>

namespace {

std::string_view texto(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

int compara(void*, int largoA, const void* a, int largoB, const void* b) {
    return PlegadoLatino::compara(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(largoA)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(largoB)));
}

template <std::string (*F)(std::string_view)>
void convierte(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const std::string r = F(texto(argv[0]));
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

void como(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = texto(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(e[0]);
    }
    sqlite3_result_int(ctx, PlegadoLatino::como(texto(argv[0]), texto(argv[1]), escape) ? 1 : 0);
}

} // namespace

int registraPlegadoLatino(sqlite3* db) {
    constexpr int marcas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation(db, "LATINO", SQLITE_UTF8, nullptr, compara);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "mayusculas", 1, marcas, nullptr,
                                     convierte<PlegadoLatino::mayusculas>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "minusculas", 1, marcas, nullptr,
                                     convierte<PlegadoLatino::minusculas>, nullptr, nullptr);
    for (int argumentos : {2, 3})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(db, "like", argumentos, marcas, nullptr, como, nullptr, nullptr);
    return rc;
}

#ifdef OPHARINA_EXTENSION_CARGABLE
extern "C" int sqlite3_extension_init(sqlite3* db, char**, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    return registraPlegadoLatino(db);
}
#endif
