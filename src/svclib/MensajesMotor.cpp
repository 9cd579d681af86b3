/*
 * Turns a database engine's error text into a message for the operator. A table of
 * case-insensitive patterns, each paired with a Spanish template, is tried in order, and the first
 * pattern that matches fills its template with the database name and the pattern's first capture.
 * paraOperador first trims the engine text and folds PostgreSQL's quoted statement and caret away,
 * then puts the Spanish line above that reduced text. The table is built once on first use and
 * read by every call.
 */
#include "MensajesMotor.h"

#include <QList>
#include <QRegularExpression>

namespace {

// An engine text (SQLite, SQL Server, PostgreSQL, Qt's drivers) and its Spanish reading. %1 is
// the database, %2 the thing the engine named (first capture of the pattern).
struct Traduccion {
    // Compiled case-insensitive, so "UNIQUE constraint failed" and "unique constraint failed"
    // match the same entry.
    QRegularExpression patron;
    QString texto;
};

// Both pattern and template are read as UTF-8, so the accented Spanish texts keep their
// characters.
Traduccion t(const char* patron, const char* texto) {
    return {QRegularExpression(QString::fromUtf8(patron), QRegularExpression::CaseInsensitiveOption),
            QString::fromUtf8(texto)};
}

const QList<Traduccion>& traducciones() {
    // Order decides, because the first matching entry wins: specific texts sit above the general
    // ones that would also match them, as "canceling statement due to statement timeout" above the
    // bare "canceling statement". The last entry catches an empty text or a bare "not an error".
    // An entry whose pattern has no capture group fills %2 with nothing.
    static const QList<Traduccion> lista{
        t(R"~(database (?:table )?is locked|database is busy)~",
          "%1 está bloqueada por otra estación que está grabando: espere un momento y vuelva a "
          "intentar."),
        // A server's lock may be held by a station that saves or by a task of the server.
        t(R"~(lock request time ?out|lock timeout|could not obtain lock)~",
          "Los datos que se necesitan están bloqueados en %1 por otra conexión (una estación que "
          "está grabando o una tarea del servidor): espere un momento y vuelva a intentar."),
        t(R"~(database or disk is full|disk full|no space left on device|could not extend file)~",
          "No queda espacio en el disco de %1: lo que se estaba grabando no se guardó. Libere "
          "espacio y vuelva a intentar."),
        t(R"~(database disk image is malformed|file is not a database|file is encrypted)~",
          "El archivo de %1 está dañado: no se grabó nada. Rescate lo que se puede leer con "
          "\"opharina --recuperar DAÑADA NUEVA\" o restaure el respaldo diario más reciente."),
        t(R"~(attempt to write a readonly database|readonly database)~",
          "%1 es de solo lectura: no se pueden grabar datos."),
        t(R"~(unable to open database file|cannot open)~", "No se puede abrir el archivo de %1."),
        t(R"~(disk I/O error)~", "Falló la lectura o escritura del disco de %1."),
        t(R"~(no such table: *([^\s]+))~", "No existe la tabla o vista \"%2\" en %1."),
        t(R"~(invalid object name '([^']+)')~", "No existe la tabla o vista \"%2\" en %1."),
        t(R"~(relation "([^"]+)" does not exist)~", "No existe la tabla o vista \"%2\" en %1."),
        t(R"~(no such column: *([^\s]+))~", "No existe la columna \"%2\"."),
        t(R"~(invalid column name '([^']+)')~", "No existe la columna \"%2\"."),
        t(R"~(column "([^"]+)" does not exist)~", "No existe la columna \"%2\"."),
        t(R"~(no such function: *([^\s]+))~", "La base de datos no conoce la función \"%2\"."),
        t(R"~(no such collation sequence: *([^\s]+))~", "%1 pide la intercalación \"%2\", de una versión "
                                                        "anterior del programa: ábrala una vez con opharina "
                                                        "por su nombre para actualizarla."),
        t(R"~((?:UNIQUE|PRIMARY KEY) constraint failed: *([^\s]+))~",
          "Ya existe un registro con el mismo valor de \"%2\"."),
        t(R"~(duplicate key|violation of (?:primary|unique) key)~",
          "Ya existe un registro con la misma clave."),
        t(R"~(NOT NULL constraint failed: *([^\s]+))~", "Falta el valor obligatorio de \"%2\"."),
        t(R"~(unterminated quoted string at or near "(.*)")~",
          "La sentencia tiene un texto que la base de datos no reconoce: %2"),
        t(R"~(unrecognized token: *"?(.*?)"?\s*$)~",
          "La sentencia tiene un texto que la base de datos no reconoce: %2"),
        t(R"~(near "([^"]*)": syntax error)~", "La sentencia tiene un error de escritura cerca de \"%2\"."),
        t(R"~(incomplete input)~", "La sentencia está incompleta."),
        t(R"~(multiple statements)~", "El texto enviado tiene más de una sentencia: no se ejecutó."),
        t(R"~(permission denied for (?:table|relation|view|schema|sequence|database) ([^\s]+))~",
          "El usuario de la sesión no tiene permiso sobre \"%2\" en %1: no se hizo nada."),
        t(R"~(must be owner of (?:table|relation|view|schema|sequence|database) ([^\s]+))~",
          "El usuario de la sesión no tiene permiso para cambiar \"%2\" en %1: no se hizo nada."),
        t(R"~(permission denied to ([^\r\n]+))~",
          "El usuario de la sesión no tiene permiso en %1 para eso (%2): no se hizo nada."),
        t(R"~(current transaction is aborted)~",
          "Una sentencia anterior de la misma grabación falló y %1 no acepta más sentencias de ella: no "
          "se grabó nada."),
        t(R"~(canceling statement due to statement timeout)~",
          "%1 no terminó la operación a tiempo y la canceló: no se grabó nada."),
        t(R"~(timeout expired|query timeout|interrupted|canceling statement)~",
          "%1 no respondió a tiempo: la operación se canceló."),
        t(R"~(communication link failure|server closed the connection|connection refused|could not connect|)~"
          R"~(terminating connection|no connection to the server|could not (?:receive|send) data|)~"
          R"~(the database system is (?:shutting down|starting up|in recovery mode))~",
          "Se perdió la conexión con %1."),
        t(R"~(database "([^"]*)" does not exist)~", "%1 no tiene la base de datos \"%2\"."),
        t(R"~(login failed|password authentication failed)~", "%1 no aceptó el usuario o la clave."),
        t(R"~(^\s*not an error\s*$|^\s*$)~", "%1 rechazó la sentencia sin dar un motivo: no se grabó nada."),
    };
    // Function-local static: built on the first call and kept for the rest of the program.
    return lista;
}

// One pass, so that a name holding "%1" or "%2" is left as it is.
QString completa(const QString& plantilla, const QString& base, const QString& cosa) {
    // Walks the template once, copying each character and replacing only "%1" and "%2". Inserted
    // text is never scanned again, so a lugar such as "la base \"x%2\"" keeps its "%2" literally.
    // A "%" followed by any other character, or standing last, is copied as it is.
    QString r;
    for (qsizetype i = 0; i < plantilla.size(); ++i) {
        if (plantilla[i] == u'%' && i + 1 < plantilla.size() &&
            (plantilla[i + 1] == u'1' || plantilla[i + 1] == u'2')) {
            // The pre-increment consumes the digit, so the loop resumes after the placeholder.
            r += plantilla[++i] == u'1' ? base : cosa;
            continue;
        }
        r += plantilla[i];
    }
    return r;
}

QString capitaliza(QString texto) {
    // Only the first character is raised, so the default "la base de datos" at the head of a
    // template reads "La base de datos"; a lugar given by the caller is capitalised the same way.
    if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
    return texto;
}

} // namespace

QString MensajesMotor::enCastellano(const QString& textoMotor, const QString& lugar) {
    const QString base = lugar.isEmpty() ? QStringLiteral("la base de datos") : lugar;
    for (const Traduccion& tr : traducciones()) {
        const auto m = tr.patron.match(textoMotor);
        if (!m.hasMatch()) continue;
        // An entry without a capture group gives an empty cosa.
        const QString cosa = m.lastCapturedIndex() >= 1 ? m.captured(1) : QString();
        return capitaliza(completa(tr.texto, base, cosa));
    }
    // Reached only when no entry matches; since the last entry catches blank and "not an error"
    // texts, this generic line is left for every other unknown text.
    return capitaliza(QStringLiteral("%1 informó un error.").arg(base));
}

namespace {

// PostgreSQL quotes the statement under its message ("LINE 1: ..." and a caret under the fault)
// and puts the SQLSTATE on a line of its own: the operator gets the message and the state on
// one line; the log keeps the whole text.
QString sinPosicion(const QString& texto) {
    // Fast path: a text without a "\nLINE " line is returned unchanged, its inner lines untrimmed.
    if (!texto.contains(QStringLiteral("\nLINE "))) return texto;
    QStringList quedan;
    bool tras = false;
    // Every line starting with "LINE " is dropped, and after the first one so is a line holding
    // only a caret; every other line is trimmed and kept, and all are joined with single spaces.
    // Example: "syntax error at or near \"x\"\nLINE 1: SELECT x\n         ^" becomes "syntax error
    // at or near \"x\"".
    for (const QString& linea : texto.split(u'\n')) {
        if (linea.startsWith(QStringLiteral("LINE "))) {
            tras = true;
            continue;
        }
        if (tras && linea.trimmed() == QStringLiteral("^")) continue;
        quedan << linea.trimmed();
    }
    return quedan.join(u' ');
}

} // namespace

QString MensajesMotor::paraOperador(const QString& textoMotor, const QString& lugar) {
    // The trimmed, reduced text is what the patterns see, so surrounding blank lines still match
    // the blank-text entry and no pattern has to allow for the quoted statement.
    const QString motor = sinPosicion(textoMotor.trimmed());
    const QString castellano = enCastellano(motor, lugar);
    // An empty engine text yields only the Spanish line, with no trailing newline.
    return motor.isEmpty() ? castellano : castellano + u'\n' + motor;
}
