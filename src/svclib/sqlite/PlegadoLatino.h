#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text comparisons of the embedded database as the suite's SQL Server makes them: letters of
// the Latin alphabets (ASCII, Latin-1, Latin Extended-A) without regard to case, accents kept,
// trailing blanks ignored. Plain C++ on UTF-8, so the same code serves the program's own SQLite
// connections and the extension the SQLite ODBC driver loads.
namespace PlegadoLatino {

char32_t mayuscula(char32_t c);
char32_t minuscula(char32_t c);

// <0, 0 or >0; a total order whose equality is "same letters, any case, trailing blanks aside".
int compara(std::string_view a, std::string_view b);

// The text with every letter in upper (or lower) case.
std::string mayusculas(std::string_view texto);
std::string minusculas(std::string_view texto);

// SQL LIKE: "%" any run, "_" one character, `escape` (0 for none) takes the next one literally.
bool como(std::string_view patron, std::string_view texto, char32_t escape);

} // namespace PlegadoLatino
