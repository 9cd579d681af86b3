#include "SvcData.h"

#include "ArchivoEmbebido.h"
#include "BasePostgres.h"
#include "Diagnostico.h"
#include "Dialecto.h"
#include "ErrorEjecucion.h"
#include "EsquemaSQLite.h"
#include "MensajesMotor.h"
#include "Operador.h"
#include "Respaldo.h"
#include "SvcLog.h"
#include "SvcUtil.h"
#include "sqlite/FuncionesSQLite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include <clocale>
#include <langinfo.h>
#include <sys/vfs.h>

namespace {

const QString kNombreConexion = QStringLiteral("opharina");
const QString kNombreConsultas = QStringLiteral("opharina-consultas");

struct Sesion {
    SvcData::Parametros parametros;
    std::unique_ptr<Conexion> conexion;
    std::unique_ptr<Conexion> consultas; // the browsing connection, opened on first use
    QString cadena;
    QString traza;
    std::unique_ptr<QFile> archivoTraza;
    bool baseCreada = false; // the embedded file was made by this session's start
    QString marca;           // the embedded file whose session mark this process holds
    QStringList avisos;      // what the start has to tell besides failures
};

// Embedded files met damaged while in use (absolute paths) and what the engine said.
QHash<QString, QStringList>& danadas() {
    static QHash<QString, QStringList> d;
    return d;
}

Sesion& sesion() {
    // Qt's registry of connections is made before the session, so that it is destroyed after it:
    // a process may end through exit() with the session's connections still open.
    static const bool registro = (QSqlDatabase::connectionNames(), true);
    static Sesion s;
    (void)registro;
    return s;
}

// SQLite reads statements as UTF-16: a lone surrogate swallows the character after it (the
// closing quote of a literal), and a NUL ends the statement early. Such text never reaches a
// statement.
bool esTextoValido(const QString& texto) {
    return texto.isValidUtf16() && !texto.contains(QChar(u'\0'));
}

// The text with each invalid character shown as "[?]", for the message.
QString senalaInvalidos(const QString& texto) {
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            r += c;
            r += texto[++i];
        } else {
            r += c.isSurrogate() || c.isNull() ? QStringLiteral("[?]") : QString(c);
        }
    }
    return r;
}

void exigeTextoValido(const QString& texto) {
    if (esTextoValido(texto)) return;
    throw ErrorEjecucion(
        ErrorEjecucion::TiposNoCoinciden,
        QStringLiteral("Un texto para la base de datos tiene un carácter que no es válido (un carácter nulo "
                       "o la mitad de un carácter compuesto, marcado [?]); no se envió nada.\n%1")
            .arg(senalaInvalidos(texto.left(200))),
        QStringLiteral("SvcData"));
}

// The database as the operator's messages name it: the file of the embedded one.
QString lugarDe(const QSqlDatabase& db) {
    if (db.driverName() == QStringLiteral("QSQLITE"))
        return QStringLiteral("la base de datos \"%1\"").arg(db.databaseName());
    return QStringLiteral("el servidor de base de datos");
}

// The embedded file behind a connection, or empty.
QString archivoDe(const QSqlDatabase& db) {
    return db.driverName() == QStringLiteral("QSQLITE") ? QFileInfo(db.databaseName()).absoluteFilePath()
                                                        : QString();
}

// `archivo` is the embedded file behind the statement's connection, empty for a server.
[[noreturn]] void fallaSentencia(const QSqlQuery& q, const QString& sql, const QString& lugar,
                                 const QString& archivo) {
    const QSqlError e = q.lastError();
    const int numero = Diagnostico::esClaveDuplicada(Diagnostico::registros(q))
                           ? ErrorEjecucion::ClaveDuplicada
                           : ErrorEjecucion::ErrorBaseDatos;
    QString texto = e.databaseText().trimmed();
    if (texto.isEmpty()) texto = e.text().trimmed();
    SvcLog::escribe(QStringLiteral("SQL"), QStringLiteral("%1 | %2").arg(texto, sql));
    // A damaged page met in use: the message a start gives, and nothing more is written to it.
    if (!archivo.isEmpty() && ArchivoEmbebido::estadoDeError(e) == ArchivoEmbebido::Estado::Danada) {
        SvcData::marcaDanada(archivo, {texto});
        throw ErrorEjecucion(ArchivoEmbebido::ErrorArchivoDanado,
                             ArchivoEmbebido::mensaje(ArchivoEmbebido::Estado::Danada, archivo, {texto}),
                             QStringLiteral("SvcData"));
    }
    throw ErrorEjecucion(numero, MensajesMotor::paraOperador(texto, lugar), QStringLiteral("SvcData"));
}

// Statements that write (or open a write transaction); a damaged file gets none of them.
bool escribe(const QString& sql) {
    static const QRegularExpression escritura(
        QStringLiteral(
            R"(^\s*(INSERT|UPDATE|DELETE|REPLACE|BEGIN|CREATE|DROP|ALTER|VACUUM|REINDEX|SAVEPOINT)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return escritura.match(sql).hasMatch();
}

void rehusaSiDanada(const QString& archivo, const QString& sql) {
    if (archivo.isEmpty() || danadas().isEmpty() || !danadas().contains(archivo) || !escribe(sql)) return;
    throw ErrorEjecucion(
        ArchivoEmbebido::ErrorArchivoDanado,
        ArchivoEmbebido::mensaje(ArchivoEmbebido::Estado::Danada, archivo, danadas().value(archivo)),
        QStringLiteral("SvcData"));
}

// The schema's collation and functions exist on every connection before its first statement.
void registraFuncionesSQLite(QSqlDatabase& db) {
    const QVariant manija = db.driver()->handle();
    if (!manija.isValid() || qstrcmp(manija.typeName(), "sqlite3*") != 0) return;
    sqlite3* const s = *static_cast<sqlite3* const*>(manija.data());
    if (s && registraPlegadoLatino(s) != 0)
        SvcLog::escribe(QStringLiteral("abreSQLite"),
                        QStringLiteral("No se registraron la intercalación y las funciones LATINO"));
}

bool enRecursoDeRed(const QString& ruta) {
    struct statfs info {};
    if (statfs(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), &info) != 0) return false;
    const auto tipo = static_cast<unsigned long>(info.f_type);
    return tipo == 0x6969UL /*NFS*/ || tipo == 0x517BUL /*SMB*/ || tipo == 0xFF534D42UL /*CIFS*/ ||
           tipo == 0xFE534D42UL /*SMB2*/;
}

QString rutaBaseEmbebida(const QString& nombre) {
    if (!nombre.trimmed().isEmpty()) return QFileInfo(nombre.trimmed()).absoluteFilePath();
    const QString dir = SvcUtil::CarpetaDatosUsuario();
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("molino.db"));
}

// Why the embedded database cannot live at `ruta` (named `nombre` on the command), or empty.
// Nothing is created for such a name: not a folder named after undecodable bytes, not the
// target of a link that points nowhere, not a folder under "/" for a user without a home.
QString problemaDeRuta(const QString& nombre, const QString& ruta) {
    if (ruta.isEmpty())
        return QStringLiteral(
            "No hay carpeta de datos del usuario (la variable HOME no está definida), así "
            "que no hay dónde buscar la base de datos. Indíquela con @DbName=/ruta/molino.db;");
    if (nombre.contains(QChar(QChar::ReplacementCharacter)))
        return QStringLiteral(
                   "El nombre de la base de datos \"%1\" tiene bytes que no son texto UTF-8; no se "
                   "usa. Escriba el nombre del archivo con caracteres válidos.")
            .arg(nombre);
    const QFileInfo info(ruta);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("La base de datos \"%1\" es un enlace simbólico a \"%2\", que no existe; no se "
                              "crea nada en su destino. Corrija el enlace o indique otro archivo.")
            .arg(ruta, info.symLinkTarget());
    return {};
}

void informaFallaConexion(const QString& texto) {
    SvcLog::escribe(QStringLiteral("Conectar"), texto);
    operador().mensaje(texto, QStringLiteral("Aviso al operador"), Operador::Icono::Error);
}

void rechazaArchivo(const QString& ruta, const QString& motivo) {
    informaFallaConexion(
        QStringLiteral(
            "El archivo \"%1\" no es una base de datos de opharina: %2.\nNo se abrió ni se modificó.")
            .arg(ruta, motivo));
}

// An existing file is judged before anything is written to it.
bool admiteArchivo(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.isFile()) {
        rechazaArchivo(ruta, QStringLiteral("no es un archivo común"));
        return false;
    }
    if (info.size() == 0) {
        // Never a file we made (new files appear whole): a truncated database, or a file made by
        // hand. Filling it with demo data would hide the loss, so it is left as it is.
        informaFallaConexion(
            QStringLiteral(
                "El archivo \"%1\" está vacío (0 bytes): no se usa ni se llena con datos de "
                "demostración.\nSi era la base de datos, quedó dañada: recupérela de su último "
                "respaldo. Para empezar una base nueva, borre el archivo vacío o nombre uno que no "
                "exista.")
                .arg(ruta));
        return false;
    }
    const auto r = EsquemaSQLite::reconoce(ruta);
    if (r.clase == EsquemaSQLite::Clase::Ajena) {
        rechazaArchivo(ruta, r.motivo);
        return false;
    }
    if (r.clase == EsquemaSQLite::Clase::MasNueva) {
        informaFallaConexion(QStringLiteral("La base de datos \"%1\" %2.\nNo se abrió ni se modificó.")
                                 .arg(ruta, EsquemaSQLite::motivoMasNueva(r.version)));
        return false;
    }
    // The file, its folder (SQLite makes its -wal and -shm files there) and its disk must allow
    // writing: each obstacle has its own message, none of them "damaged".
    const auto estado = ArchivoEmbebido::causaEnDisco(ruta, ArchivoEmbebido::Estado::Intacta);
    if (estado != ArchivoEmbebido::Estado::Intacta && estado != ArchivoEmbebido::Estado::SinEspacio) {
        informaFallaConexion(ArchivoEmbebido::mensaje(estado, ruta));
        return false;
    }
    return true;
}

// A failure of the embedded file at start, read by SQLite's code and then by the disk.
void informaFallaArchivo(const QString& ruta, ArchivoEmbebido::Estado segunMotor,
                         const QStringList& detalle) {
    informaFallaConexion(
        ArchivoEmbebido::mensaje(ArchivoEmbebido::causaEnDisco(ruta, segunMotor), ruta, detalle));
}

void informaFallaArchivo(const QString& ruta, const QSqlError& e) {
    informaFallaArchivo(
        ruta, ArchivoEmbebido::estadoDeError(e),
        {e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed()});
}

// A new file is built beside its name and moved there whole: a start cut short leaves no
// empty or half-made database under the name, and two stations creating it at once end up
// with one file.
bool creaNueva(const QString& ruta, bool& creada) {
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) {
        informaFallaConexion(
            QStringLiteral("No se puede crear la carpeta de la base de datos \"%1\".").arg(ruta));
        return false;
    }
    const QString aparte = QStringLiteral("%1.nueva-%2").arg(ruta).arg(QCoreApplication::applicationPid());
    const auto borraAparte = [&] {
        for (const char* resto : {"", "-journal", "-wal", "-shm"})
            QFile::remove(aparte + QLatin1String(resto));
    };
    borraAparte();
    try {
        EsquemaSQLite::creaArchivo(aparte);
    } catch (const ErrorEjecucion& e) {
        borraAparte();
        // A full or read-only disk, or a folder that takes no files, is said as such.
        const auto estado = ArchivoEmbebido::causaEnDisco(ruta, ArchivoEmbebido::Estado::Inaccesible);
        if (estado != ArchivoEmbebido::Estado::Inaccesible)
            informaFallaConexion(ArchivoEmbebido::mensaje(estado, ruta, {e.descripcion()}) +
                                 QStringLiteral("\nNo se creó la base de datos."));
        else
            informaFallaConexion(
                QStringLiteral("No se puede crear la base de datos \"%1\": %2").arg(ruta, e.descripcion()));
        return false;
    }
    if (!QFile::rename(aparte, ruta)) {
        borraAparte();
        if (!QFileInfo::exists(ruta)) {
            informaFallaConexion(QStringLiteral("No se puede crear la base de datos \"%1\".").arg(ruta));
            return false;
        }
        creada = false;
        return admiteArchivo(ruta); // another station made it first
    }
    return true;
}

// A clean end takes this session's mark away; a file met damaged keeps it, so that the next start
// checks it whole.
void sueltaMarca() {
    auto& s = sesion();
    if (s.marca.isEmpty()) return;
    if (!SvcData::estaDanada(s.marca)) ArchivoEmbebido::quitaMarcaUso(s.marca);
    s.marca.clear();
}

// The first read of the file tells a lock, a folder where the -shm file cannot be made, or a file
// that is not whole, before anything else is tried.
bool primeraLectura(Conexion& conexion, const QString& ruta) {
    QSqlQuery q(conexion.db());
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next()) return true;
    informaFallaArchivo(ruta, q.lastError());
    return false;
}

// A session that did not end cleanly (killed, or cut by the power) may have left damage: the file is
// checked whole before anything is written to it. A clean end leaves nothing to check, so a start
// does not read the whole file; damage met later stops the write that meets it (fallaSentencia),
// and a full check runs each day after the daily copy and on demand (opharina --verificar).
bool revisaSiTerminoMal(Conexion& conexion, const QString& ruta) {
    const QStringList huerfanas = ArchivoEmbebido::marcasHuerfanas(ruta);
    if (huerfanas.isEmpty() && !SvcData::estaDanada(ruta)) return true;
    SvcLog::escribe(
        QStringLiteral("Conectar"),
        QStringLiteral("Una sesión anterior de \"%1\" no terminó bien o halló daño (%2): se verifica "
                       "la base.")
            .arg(ruta, huerfanas.join(QStringLiteral(", "))));
    const auto r = ArchivoEmbebido::revisa(conexion.db(), false);
    if (r.estado == ArchivoEmbebido::Estado::Intacta) {
        danadas().remove(QFileInfo(ruta).absoluteFilePath());
        return true;
    }
    if (r.estado == ArchivoEmbebido::Estado::Danada) SvcData::marcaDanada(ruta, r.detalle);
    informaFallaArchivo(ruta, r.estado, r.detalle);
    return false;
}

// Opens the embedded database file, creating it when missing; nullptr with a message on failure.
std::unique_ptr<Conexion> abreEmbebida(const QString& ruta, bool& creada, bool soloExistente) {
    for (const QString& resto : ArchivoEmbebido::quitaRestos(ruta))
        SvcLog::escribe(QStringLiteral("Conectar"),
                        QStringLiteral("Se borró \"%1\", que dejó un proceso interrumpido.").arg(resto));
    creada = !QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink();
    if (creada && soloExistente) {
        informaFallaConexion(
            QStringLiteral(
                "No se abrió nada: no existe la base de datos \"%1\", y aquí no se crea una nueva. "
                "Revise el nombre del archivo.")
                .arg(ruta));
        return nullptr;
    }
    if (creada ? !creaNueva(ruta, creada) : !admiteArchivo(ruta)) return nullptr;
    auto conexion = std::make_unique<Conexion>(
        SvcData::abreSQLite(kNombreConexion, ruta, QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000")));
    if (!conexion->db().isOpen()) {
        informaFallaArchivo(ruta, conexion->db().lastError());
        return nullptr;
    }
    if (!primeraLectura(*conexion, ruta) || !revisaSiTerminoMal(*conexion, ruta)) return nullptr;
    // This session's mark, before anything is written: killed from here on, the next start checks.
    if (!ArchivoEmbebido::marcaUso(ruta)) {
        informaFallaArchivo(ruta, ArchivoEmbebido::Estado::Inaccesible,
                            {QStringLiteral("no se pudo crear \"%1.en-uso-%2\"")
                                 .arg(ruta)
                                 .arg(QCoreApplication::applicationPid())});
        return nullptr;
    }
    ArchivoEmbebido::quitaMarcasHuerfanas(ruta);
    sesion().marca = ruta;
    try {
        conexion->Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        conexion->Execute(QStringLiteral("PRAGMA synchronous=FULL"));
        sesion().avisos << EsquemaSQLite::actualiza(conexion->db());
        const QStringList faltan = EsquemaSQLite::faltantes(conexion->db(), EsquemaSQLite::versionUltima());
        if (!faltan.isEmpty()) {
            informaFallaConexion(
                QStringLiteral("A la base de datos \"%1\" le faltan tablas o columnas que el programa "
                               "necesita: %2.")
                    .arg(ruta, faltan.join(QStringLiteral(", "))));
            return nullptr;
        }
    } catch (const ErrorEjecucion& e) {
        // A lock, a full disk or damage met while starting is said as such; anything else as found.
        const auto estado =
            ArchivoEmbebido::causaEnDisco(ruta, ArchivoEmbebido::estadoDeTexto(e.descripcion()));
        if (estado == ArchivoEmbebido::Estado::Inaccesible)
            informaFallaConexion(
                QStringLiteral("La base de datos \"%1\" no se puede usar: %2").arg(ruta, e.descripcion()));
        else
            informaFallaConexion(
                ArchivoEmbebido::mensaje(estado, ruta, {e.descripcion().section(u'\n', 0, 0)}));
        return nullptr;
    }
    if (enRecursoDeRed(ruta))
        operador().mensaje(
            QStringLiteral("La base de datos \"%1\" está en una carpeta de red. Varias estaciones deben "
                           "compartir un servidor SQL Server, no un archivo en la red.")
                .arg(ruta),
            QStringLiteral("Aviso al operador"), Operador::Icono::Advertencia);
    return conexion;
}

// The extension with the Latin collation and functions: beside the program, where the install
// rules put it (<prefix>/lib/opharina/extensiones), or where the build left it.
QString extensionSQLite() {
    const QString propia = qEnvironmentVariable("OPHARINA_EXTENSION_SQLITE");
    if (!propia.isEmpty()) return propia;
    const QDir programa(QCoreApplication::applicationDirPath());
    for (const QString& ruta : {QStringLiteral("opharina_sqlite.so"),
                                QStringLiteral("../lib/opharina/extensiones/opharina_sqlite.so")})
        if (QFileInfo::exists(programa.filePath(ruta))) return QDir::cleanPath(programa.filePath(ruta));
    return QString::fromUtf8(OPHARINA_EXTENSION_SQLITE_COMPILADA);
}

bool nombraDriverSQLite(const QString& cadena) {
    static const QRegularExpression sqlite(QStringLiteral(R"((^|;)\s*DRIVER\s*=\s*\{?\s*SQLite)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return sqlite.match(cadena).hasMatch();
}

// The file an SQLite ODBC connection text names, or empty.
QString archivoDeCadenaSQLite(const QString& cadena) {
    static const QRegularExpression base(QStringLiteral(R"((?:^|;)\s*DATABASE\s*=\s*([^;]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!nombraDriverSQLite(cadena)) return {};
    return base.match(cadena).captured(1).trimmed();
}

// The SQLite ODBC driver opens the file itself, so it loads the functions that the program's
// statements use (Latin LIKE, mayusculas, minusculas) as an extension.
QString conExtensionSQLite(const QString& cadena) {
    static const QRegularExpression cargada(QStringLiteral(R"((^|;)\s*LoadExt\s*=)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!nombraDriverSQLite(cadena) || cargada.match(cadena).hasMatch()) return cadena;
    QString r = cadena;
    if (!r.trimmed().endsWith(u';')) r += u';';
    return r + QStringLiteral("LoadExt=") + extensionSQLite();
}

// unixODBC converts the program's text for drivers without wide functions (the SQLite one) to
// the C library's character set: under a locale that is not UTF-8 every accent would be lost or
// stored as Latin-1. Qt's own 8-bit text is UTF-8, so the C library is made to agree.
void textoOdbcEnUtf8() {
    const QByteArray juego = nl_langinfo(CODESET);
    if (juego.compare("UTF-8", Qt::CaseInsensitive) == 0 || juego.compare("utf8", Qt::CaseInsensitive) == 0)
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

QString cadenaOdbc(const SvcData::Parametros& p) {
    // A full ODBC connection text in BaseDatos is used as it is (without credentials).
    if (p.BaseDatos.contains(u'=')) return conExtensionSQLite(p.BaseDatos);
    const QString driver = qEnvironmentVariable("OPHARINA_ODBC_DRIVER", QStringLiteral("FreeTDS"));
    // Debian's freetds.conf names no port: without one FreeTDS never connects.
    const auto [servidor, puerto] = Diagnostico::servidorYPuerto(p.Servidor);
    return conExtensionSQLite(QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;TDS_Version=7.4")
                                  .arg(driver, servidor)
                                  .arg(puerto)
                                  .arg(p.BaseDatos));
}

constexpr int kEsperaConexion = 15; // seconds
constexpr int kEsperaSentencia = 360;

// Whether the server was not reached, refused the login, has no such database or does not let
// the login in: the operator acts differently on each.
QString textoFallaServidor(const SvcData::Parametros& p, const QSqlError& e) {
    const QString detalle = SvcLog::sinClaves(e.text());
    switch (Diagnostico::claseDeFalla(e)) {
    case Diagnostico::FallaConexion::LoginRechazado:
        return QStringLiteral("El servidor \"%1\" rechazó el usuario o la contraseña.\n%2")
            .arg(p.Servidor, detalle);
    case Diagnostico::FallaConexion::BaseInexistente:
        return QStringLiteral("El servidor \"%1\" responde, pero no tiene la base de datos \"%2\": revise el "
                              "nombre en @DbName.\n%3")
            .arg(p.Servidor, p.BaseDatos, detalle);
    case Diagnostico::FallaConexion::SinPermiso:
        return QStringLiteral(
                   "El usuario \"%1\" no tiene permiso para usar la base de datos \"%2\" del servidor "
                   "\"%3\": debe ser miembro del rol de operadores %4.\n%5")
            .arg(p.Usuario, p.BaseDatos, p.Servidor, BasePostgres::RolOperadores, detalle);
    case Diagnostico::FallaConexion::Inalcanzable:
        break;
    }
    return QStringLiteral("No se puede conectar con el servidor \"%1\": no responde o no se encuentra.\n%2")
        .arg(p.Servidor, detalle);
}

QString textoMotorDesconocido(const QString& motor) {
    return QStringLiteral(
               "El motor de base de datos \"%1\" (@Motor) no se conoce: use @Motor=PostgreSQL; "
               "para un servidor PostgreSQL, o @Motor=SQLServer; (o ninguno) para SQL Server. No se "
               "abrió ninguna base de datos.")
        .arg(motor.trimmed());
}

QString textoCrearBase() {
    return QStringLiteral(
        "opharina --crear-base \"@Motor=PostgreSQL;@Server=...;@DbName=...;@Usuario=...;@Password=...;\"");
}

QString nombreBase(const SvcData::Parametros& p) {
    return QStringLiteral("\"%1\" del servidor \"%2\"").arg(p.BaseDatos, p.Servidor);
}

// The server database must hold our schema; an empty or foreign one is never written to here.
bool admiteBaseServidor(QSqlDatabase& db, const SvcData::Parametros& p) {
    QStringList faltan;
    const auto estado = BasePostgres::estado(db, &faltan);
    if (estado == BasePostgres::Estado::Nuestra) return true;
    if (estado == BasePostgres::Estado::Vacia)
        informaFallaConexion(
            QStringLiteral("La base de datos %1 está vacía: no tiene el esquema de opharina.\n"
                           "Créelo con los datos de demostración ejecutando %2")
                .arg(nombreBase(p), textoCrearBase()));
    else if (estado == BasePostgres::Estado::Anterior)
        informaFallaConexion(
            QStringLiteral("La base de datos %1 tiene el esquema de una versión anterior de opharina, cuyos "
                           "códigos distinguen los blancos finales; no se usa ni se modificó.\nCree una base "
                           "nueva con %2 y pase los datos con pg_dump --data-only.")
                .arg(nombreBase(p), textoCrearBase()));
    else
        informaFallaConexion(
            QStringLiteral(
                "La base de datos %1 no es de opharina (le faltan las tablas %2); no se modificó.\n"
                "Para empezar, cree una base vacía y ejecute %3")
                .arg(nombreBase(p), faltan.join(QStringLiteral(", ")), textoCrearBase()));
    return false;
}

std::unique_ptr<Conexion> abrePostgres(const SvcData::Parametros& p) {
    QSqlDatabase db = BasePostgres::abre(kNombreConexion, p.Servidor, p.BaseDatos, p.Usuario, p.Clave);
    if (!db.isOpen()) {
        informaFallaConexion(textoFallaServidor(p, db.lastError()));
        return nullptr;
    }
    try {
        if (!admiteBaseServidor(db, p)) return nullptr;
        auto conexion = std::make_unique<Conexion>(db);
        conexion->preparaSesion();
        return conexion;
    } catch (const ErrorEjecucion& e) {
        informaFallaConexion(
            QStringLiteral("La base de datos %1 no se puede usar: %2").arg(nombreBase(p), e.descripcion()));
        return nullptr;
    }
}

// A file reached through the SQLite ODBC driver is used as it is: it must be ours and of this
// version (the upgrade runs on the program's own connection, opening it by its name).
bool admiteSQLitePorOdbc(Conexion& c, const QString& archivo) {
    const auto pragma = [&](const char* nombre) {
        QSqlQuery q(c.db());
        return q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(nombre))) && q.next()
                   ? q.value(0).toLongLong()
                   : -1;
    };
    const qint64 id = pragma("application_id");
    const qint64 version = pragma("user_version");
    if (static_cast<quint32>(id) == EsquemaSQLite::IdAplicacion && version == EsquemaSQLite::versionUltima())
        return true;
    const QString nombre = archivo.isEmpty() ? QStringLiteral("que nombra la conexión ODBC")
                                             : QStringLiteral("\"%1\"").arg(archivo);
    if (static_cast<quint32>(id) == EsquemaSQLite::IdAplicacion && version > 0 &&
        version < EsquemaSQLite::versionUltima())
        informaFallaConexion(
            QStringLiteral(
                "La base de datos %1 es de una versión anterior del programa (esquema %2). Ábrala una vez "
                "por su nombre, sin ODBC (opharina \"@DbName=%3;\"), para actualizarla.")
                .arg(nombre)
                .arg(version)
                .arg(archivo));
    else
        informaFallaConexion(
            QStringLiteral(
                "La base de datos %1 no es de esta versión de opharina (application_id %2, esquema %3); no "
                "se usa.")
                .arg(nombre)
                .arg(id)
                .arg(version));
    return false;
}

std::unique_ptr<Conexion> abreServidor(const SvcData::Parametros& p) {
    if (SvcData::esPostgreSQL(p)) return abrePostgres(p);
    textoOdbcEnUtf8();
    // The SQLite ODBC driver makes an empty file for a name that does not exist: it is never
    // asked to.
    const QString archivo = archivoDeCadenaSQLite(cadenaOdbc(p));
    if (!archivo.isEmpty() && !QFileInfo::exists(archivo)) {
        informaFallaConexion(
            QStringLiteral("No existe la base de datos \"%1\" que nombra la conexión ODBC; no se "
                           "crea una nueva. Revise el nombre del archivo.")
                .arg(archivo));
        return nullptr;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kNombreConexion);
    db.setDatabaseName(cadenaOdbc(p));
    db.setUserName(p.Usuario);
    db.setPassword(p.Clave); // handed to the driver only; never part of a text we keep
    // A listener that accepts and never answers must not hang the start: login and query
    // time-outs (FreeTDS applies the connection time-out to every request).
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
                             .arg(kEsperaConexion)
                             .arg(kEsperaSentencia));
    if (!db.open()) {
        informaFallaConexion(textoFallaServidor(p, db.lastError()));
        return nullptr;
    }
    auto conexion = std::make_unique<Conexion>(db);
    if (conexion->motor() == Motor::SQLite && !admiteSQLitePorOdbc(*conexion, archivo)) return nullptr;
    return conexion;
}

} // namespace

// ---------------------------------------------------------------- Conexion

namespace {

constexpr int kGraciaVigiaMs = 2000;         // past the server's own statement time-out
constexpr int kEsperaConfirmacionMs = 10000; // to learn the outcome of a COMMIT lost with the link
const QString kTitulo = QStringLiteral("Aviso al operador");

QString textoPerdida(bool enTransaccion) {
    return enTransaccion
               ? QStringLiteral(
                     "Se perdió la conexión con el servidor de base de datos (se reinició, terminó la "
                     "sesión o dejó de estar al alcance) en medio de una grabación: no se grabó "
                     "nada de ella.\nLos datos en pantalla se conservan; la próxima operación "
                     "vuelve a conectar.")
               : QStringLiteral(
                     "Se perdió la conexión con el servidor de base de datos (se reinició, terminó la "
                     "sesión o dejó de estar al alcance).\nLos datos en pantalla se conservan; la "
                     "próxima operación vuelve a conectar.");
}

QString textoAgotado(int segundos, bool reconecta) {
    return reconecta ? QStringLiteral("El servidor de base de datos no respondió en %1 segundos: se dejó de "
                                      "esperar y no se grabó nada.\nLos datos en pantalla se conservan; la "
                                      "próxima operación vuelve a conectar.")
                           .arg(segundos)
                     : QStringLiteral("El servidor de base de datos no terminó la operación en %1 segundos y "
                                      "la canceló: no se grabó nada.\nLos datos en pantalla se conservan; "
                                      "vuelva a intentar.")
                           .arg(segundos);
}

QString textoTransaccionPerdida() {
    return QStringLiteral(
        "La grabación en curso se perdió con la conexión al servidor de base de datos: no se "
        "grabó nada de ella y no se envía nada más de ella.");
}

} // namespace

Conexion::Conexion(QSqlDatabase db)
    : m_db(std::move(db)) {
    detectaMotor();
}

Conexion::~Conexion() {
    const QString nombre = m_db.connectionName();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
}

void Conexion::detectaMotor() {
    // Decided by the database, not the driver: SQLite reached through ODBC is still SQLite.
    if (m_db.driverName() == QStringLiteral("QSQLITE")) {
        m_motor = Motor::SQLite;
        return;
    }
    if (m_db.driverName() == QStringLiteral("QPSQL")) {
        m_motor = Motor::PostgreSQL;
        return;
    }
    QSqlQuery q(m_db);
    m_motor = q.exec(QStringLiteral("SELECT sqlite_version()")) ? Motor::SQLite : Motor::SqlServer;
}

void Conexion::preparaSesion() {
    if (m_motor == Motor::PostgreSQL) BasePostgres::avisosAlRegistro(m_db);
    if (m_motor == Motor::PostgreSQL && !BasePostgres::cadenasEstandar(m_db))
        throw ErrorEjecucion(
            ErrorEjecucion::ErrorBaseDatos,
            QStringLiteral("El servidor no dejó la sesión con standard_conforming_strings en "
                           "\"on\": no se usa, porque un texto podría cambiar lo que hace una "
                           "sentencia."),
            QStringLiteral("SvcData"));
    if (m_motor != Motor::SQLite) aplicaTiempos();
}

QString Conexion::traduce(const QString& sql) const {
    return traduceSQL(sql, m_motor);
}

namespace {
Conexion::ReaccionPendiente& reaccionPendiente() {
    static Conexion::ReaccionPendiente r = [](const QString& sentencia) {
        const QString texto =
            QStringLiteral("Sentencia enviada con otro resultado sin leer en la conexión: %1").arg(sentencia);
        SvcLog::escribe(QStringLiteral("SvcData"), texto);
        if (qEnvironmentVariableIntValue("OPHARINA_RESULTADOS_ESTRICTO") == 1)
            qFatal("%s", qPrintable(texto));
    };
    return r;
}
} // namespace

Conexion::ReaccionPendiente Conexion::alEnviarConPendiente(ReaccionPendiente reaccion) {
    return std::exchange(reaccionPendiente(), std::move(reaccion));
}

int Conexion::cedeAntesDeEnviar(std::function<void()> suelta) {
    m_cedibles.append({++m_ultimoCedible, std::move(suelta)});
    return m_ultimoCedible;
}

void Conexion::dejaDeCeder(int registro) {
    for (qsizetype i = 0; i < m_cedibles.size(); ++i)
        if (m_cedibles[i].first == registro) {
            m_cedibles.removeAt(i);
            return;
        }
}

void Conexion::revisaPendientes(const QString& sql) {
    if (*m_pendientes > 0 && !m_cedibles.isEmpty()) {
        const auto cedibles = m_cedibles; // a reaction may register or drop another
        for (const auto& [registro, suelta] : cedibles)
            suelta();
    }
    if (*m_pendientes > 0)
        reaccionPendiente()(QStringLiteral("%1 (último resultado abierto: %2)").arg(sql, m_ultimoConFilas));
}

int Conexion::abrePaso() {
    m_pasos.append({m_enTransaccion && m_motor == Motor::PostgreSQL, 0});
    return int(m_pasos.size()) - 1;
}

namespace {
QString nombrePunto(int punto) {
    return QStringLiteral("opharina_paso_%1").arg(punto);
}
} // namespace

void Conexion::cierraPaso(int paso, bool bien) {
    if (paso < 0 || paso >= m_pasos.size()) return;
    const int punto = m_pasos[paso].punto;
    m_pasos.resize(paso); // steps inside it that a failure left open end with it
    if (punto == 0 || m_perdida || !m_enTransaccion) return;
    // The savepoints taken after it, inside the step, go with it either way.
    m_porLiberar.removeIf([punto](int p) { return p > punto; });
    if (bien) {
        m_porLiberar.append(punto);
        return;
    }
    try {
        envia(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombrePunto(punto));
        envia(QStringLiteral("RELEASE SAVEPOINT ") + nombrePunto(punto));
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("SvcData"), e.descripcion());
    }
}

bool Conexion::preparaEnvio(EfectoTransaccion efecto) {
    if (m_transaccionPerdida) {
        // The transaction died with the connection: nothing of it may run on a new one, where it
        // would be committed statement by statement.
        if (efecto == EfectoTransaccion::Deshace) {
            m_transaccionPerdida = m_enTransaccion = false;
            return false;
        }
        if (efecto == EfectoTransaccion::Confirma) m_transaccionPerdida = m_enTransaccion = false;
        throw ErrorEjecucion(ErrorEjecucion::ConexionPerdida, textoTransaccionPerdida(),
                             QStringLiteral("SvcData"));
    }
    if (m_perdida) reconecta();
    return true;
}

void Conexion::antesDeEnviar(const QString& sql, EfectoTransaccion efecto) {
    revisaPendientes(sql);
    if (!danadas().isEmpty()) rehusaSiDanada(archivoDe(m_db), sql);
    if (m_motor != Motor::PostgreSQL) return;
    // A statement of the session's text could have changed how the server reads literals.
    if (!BasePostgres::cadenasEstandar(m_db)) {
        SvcLog::escribe(QStringLiteral("SvcData"),
                        QStringLiteral("standard_conforming_strings vuelve a \"on\""));
        envia(QStringLiteral("SET standard_conforming_strings = on"));
        if (!BasePostgres::cadenasEstandar(m_db))
            throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos,
                                 QStringLiteral("La sesión no lee los textos de forma estándar "
                                                "(standard_conforming_strings): no se envió la sentencia."),
                                 QStringLiteral("SvcData"));
    }
    if (!m_enTransaccion) return;
    // The end of the transaction releases them all.
    if (efecto == EfectoTransaccion::Confirma || efecto == EfectoTransaccion::Deshace) {
        m_porLiberar.clear();
        return;
    }
    while (!m_porLiberar.isEmpty())
        envia(QStringLiteral("RELEASE SAVEPOINT ") + nombrePunto(m_porLiberar.takeLast()));
    for (Paso& p : m_pasos) {
        if (!p.protege || p.punto != 0) continue;
        p.punto = ++m_ultimoPunto;
        envia(QStringLiteral("SAVEPOINT ") + nombrePunto(p.punto));
    }
}

void Conexion::registraEfecto(EfectoTransaccion efecto) {
    if (efecto == EfectoTransaccion::Empieza) m_enTransaccion = true;
    if (efecto == EfectoTransaccion::Confirma || efecto == EfectoTransaccion::Deshace) {
        m_enTransaccion = false;
        m_porLiberar.clear();
    }
}

int Conexion::limiteSentenciaMs() const {
    const int espera = std::clamp(m_commandTimeout, 1, 60) * 1000;
    return std::max(m_commandTimeout * 1000, espera + 1000);
}

bool Conexion::enviaVigilada(const std::function<bool()>& ejecutar, bool& agotado) {
    const std::uint64_t guardia =
        m_motor == Motor::PostgreSQL ? BasePostgres::Vigia::instancia().vigila(
                                           BasePostgres::socketDe(m_db), limiteSentenciaMs() + kGraciaVigiaMs)
                                     : 0;
    const bool ok = ejecutar();
    agotado = guardia != 0 && BasePostgres::Vigia::instancia().termina(guardia);
    // A socket shut just as the answer came: the answer stands, the connection is gone.
    if (agotado && ok) m_perdida = true;
    return ok;
}

std::unique_ptr<QSqlQuery> Conexion::envia(const QString& texto) {
    SvcData::traza(texto);
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    bool agotado = false;
    if (!enviaVigilada([&] { return q->exec(texto); }, agotado)) fallaEnvio(*q, texto, agotado);
    return q;
}

// The statement in this database's dialect, refused when a driver could misread it: a character
// that is no text, or more than one statement where the driver would run them all.
QString Conexion::textoParaEnviar(const QString& sql) const {
    const QString texto = traduce(sql);
    exigeTextoValido(texto);
    if (!esUnaSentencia(texto, m_motor))
        throw ErrorEjecucion(
            ErrorEjecucion::ErrorBaseDatos,
            QStringLiteral("El texto para la base de datos tiene más de una sentencia: no se "
                           "ejecutó nada.\n%1")
                .arg(texto.left(200)),
            QStringLiteral("SvcData"));
    return texto;
}

std::unique_ptr<QSqlQuery> Conexion::ejecuta(const QString& sql) {
    const QString texto = textoParaEnviar(sql);
    const EfectoTransaccion efecto = efectoEnTransaccion(texto, m_motor);
    if (!preparaEnvio(efecto)) return nullptr;
    antesDeEnviar(texto, efecto);
    auto q = envia(texto);
    registraEfecto(efecto);
    return q;
}

void Conexion::fallaEnvio(const QSqlQuery& consulta, const QString& sql, bool agotado) {
    const bool caida =
        agotado || (m_motor == Motor::PostgreSQL && BasePostgres::perdida(m_db)) ||
        (m_motor != Motor::SQLite && Diagnostico::esConexionPerdida(Diagnostico::registros(consulta)));
    if (!caida) {
        // PostgreSQL cancelled the statement itself at the command time-out (57014).
        const QSqlError e = consulta.lastError();
        if (m_motor == Motor::PostgreSQL && e.nativeErrorCode() == QStringLiteral("57014") &&
            e.databaseText().contains(QStringLiteral("statement timeout"))) {
            SvcLog::escribe(QStringLiteral("SQL"),
                            QStringLiteral("%1 | %2").arg(e.databaseText().trimmed(), sql));
            throw ErrorEjecucion(ErrorEjecucion::TiempoAgotado, textoAgotado(m_commandTimeout, false),
                                 QStringLiteral("SvcData"));
        }
        fallaSentencia(consulta, sql, lugarDe(m_db), archivoDe(m_db));
    }
    const QSqlError e = consulta.lastError();
    SvcLog::escribe(QStringLiteral("SQL"),
                    QStringLiteral("%1 | %2").arg(agotado ? QStringLiteral("sin respuesta del servidor")
                                                          : SvcLog::sinClaves(e.text().trimmed()),
                                                  sql));
    const bool enTransaccion = m_enTransaccion;
    m_perdida = true;
    m_transaccionPerdida = m_enTransaccion;
    for (Paso& p : m_pasos)
        p.punto = 0; // the savepoints went with the transaction
    m_porLiberar.clear();
    throw ErrorEjecucion(agotado ? ErrorEjecucion::TiempoAgotado : ErrorEjecucion::ConexionPerdida,
                         agotado ? textoAgotado((limiteSentenciaMs() + kGraciaVigiaMs) / 1000, true)
                                 : textoPerdida(enTransaccion),
                         QStringLiteral("SvcData"));
}

void Conexion::falla(const QSqlQuery& consulta, const QString& sql) {
    fallaEnvio(consulta, sql, false);
}

void Conexion::reconecta() {
    m_db.close();
    if (!m_db.open()) {
        const QString detalle = SvcLog::sinClaves(m_db.lastError().text().trimmed());
        SvcLog::escribe(QStringLiteral("SvcData"),
                        QStringLiteral("No se volvió a conectar: %1").arg(detalle));
        throw ErrorEjecucion(
            ErrorEjecucion::ConexionPerdida,
            QStringLiteral("No se puede volver a conectar con el servidor de base de datos: "
                           "%1\nLos datos en pantalla se conservan; vuelva a intentar cuando el "
                           "servidor responda.")
                .arg(MensajesMotor::enCastellano(detalle, lugarDe(m_db))),
            QStringLiteral("SvcData"));
    }
    m_perdida = false;
    m_enTransaccion = false;
    // Results of the old connection still held somewhere are no longer this one's.
    m_pendientes = std::make_shared<int>(0);
    for (Paso& p : m_pasos)
        p = Paso{};
    m_porLiberar.clear();
    SvcLog::escribe(QStringLiteral("SvcData"), QStringLiteral("Conexión con el servidor recuperada"));
    preparaSesion();
    // A COMMIT lost with an earlier connection: told as soon as the server knows.
    if (m_porConfirmar != 0) resuelvePendiente(false);
}

void Conexion::resuelvePendiente(bool antesDeGrabar) {
    const QString estado = estadoDeTransaccion(m_porConfirmar);
    if (estado == QStringLiteral("in progress")) {
        if (!antesDeGrabar) return; // reads go on; nothing is written until it is known
        throw ErrorEjecucion(
            ErrorEjecucion::ConexionPerdida,
            QStringLiteral("El servidor de base de datos todavía no terminó la grabación que se "
                           "estaba confirmando cuando se perdió la conexión (su proceso no "
                           "responde), así que todavía no se sabe si quedó grabada: no se graba "
                           "nada más hasta saberlo.\nLos datos en pantalla se conservan; vuelva a "
                           "intentar en un momento."),
            QStringLiteral("SvcData"));
    }
    m_porConfirmar = 0;
    if (estado == QStringLiteral("committed"))
        throw ErrorEjecucion(
            ErrorEjecucion::ConexionPerdida,
            QStringLiteral("La grabación que se estaba confirmando cuando se perdió la conexión "
                           "con el servidor de base de datos SÍ quedó grabada, completa.\nNo se "
                           "hizo lo que se acaba de pedir: revise los datos antes de volver a "
                           "grabar."),
            QStringLiteral("SvcData"));
    operador().mensaje(
        QStringLiteral("La grabación que se estaba confirmando cuando se perdió la conexión con el "
                       "servidor de base de datos NO quedó grabada."),
        kTitulo, Operador::Icono::Advertencia);
}

QString Conexion::estadoDeTransaccion(qint64 transaccion) {
    auto q = envia(QStringLiteral("SELECT txid_status(%1)").arg(transaccion));
    const QString estado = q->next() ? q->value(0).toString() : QString();
    q->finish();
    SvcLog::escribe(
        QStringLiteral("SvcData"),
        QStringLiteral("Transacción %1 tras perder la conexión: %2").arg(transaccion).arg(estado));
    return estado;
}

void Conexion::confirmaTrasPerdida(qint64 transaccion) {
    m_transaccionPerdida = m_enTransaccion = false;
    QElapsedTimer reloj;
    reloj.start();
    // Connected again, the server says what became of the transaction; while its old process is
    // still ending it (or stopped) the answer is "in progress", asked again for a while.
    QString estado;
    for (;;) {
        try {
            if (m_perdida) reconecta();
            estado = estadoDeTransaccion(transaccion);
            if (estado != QStringLiteral("in progress")) break;
        } catch (const ErrorEjecucion&) {
            // not back yet
        }
        if (reloj.elapsed() >= kEsperaConfirmacionMs) {
            m_porConfirmar = transaccion;
            throw ErrorEjecucion(
                ErrorEjecucion::ConexionPerdida,
                QStringLiteral(
                    "Se perdió la conexión con el servidor de base de datos mientras se confirmaba la "
                    "grabación, y el servidor todavía no puede decir si quedó grabada.\nLos datos en "
                    "pantalla se conservan. Antes de grabar otra cosa, el programa lo averigua y lo "
                    "informa."),
                QStringLiteral("SvcData"));
        }
        QThread::msleep(250);
    }
    if (estado == QStringLiteral("committed")) return;
    throw ErrorEjecucion(
        ErrorEjecucion::ConexionPerdida,
        QStringLiteral("Se perdió la conexión con el servidor de base de datos mientras se "
                       "confirmaba la grabación, y el servidor indica que no quedó grabada: no "
                       "se grabó nada.\nLos datos en pantalla se conservan; vuelva a grabar."),
        QStringLiteral("SvcData"));
}

int Conexion::Execute(const QString& sql) {
    auto q = ejecuta(sql);
    if (!q) return 0;
    const int filas = q->numRowsAffected();
    q->finish();
    return filas;
}

void Conexion::ExecuteVarias(const QString& sentencias) {
    for (const QString& s : divideSentencias(sentencias, DivideEnRetornos::Si))
        Execute(s);
}

Recordset Conexion::abre(const QString& sql) {
    // The sizes a caller may ask while the rows are unread are read before the rows are.
    const QString tabla = Recordset::tablaDeSentencia(sql);
    if (!tabla.isEmpty()) tamanoColumna(tabla, QString());
    Recordset rs;
    auto q = ejecuta(sql);
    if (q) rs.abre(std::move(q), sql, this);
    return rs;
}

Recordset Conexion::abre(const QString& sql, const QVariantList& valores) {
    const QString texto = textoParaEnviar(sql);
    for (const QVariant& v : valores)
        if (v.typeId() == QMetaType::QString) exigeTextoValido(v.toString());
    preparaEnvio(EfectoTransaccion::Ninguno);
    antesDeEnviar(texto);
    SvcData::traza(texto);
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    bool agotado = false;
    if (!enviaVigilada([&] { return q->prepare(texto); }, agotado)) fallaEnvio(*q, texto, agotado);
    for (const QVariant& v : valores)
        q->addBindValue(v);
    if (!enviaVigilada([&] { return q->exec(); }, agotado)) fallaEnvio(*q, texto, agotado);
    Recordset rs;
    rs.abre(std::move(q), sql, this);
    return rs;
}

void Conexion::ejecutaPreparada(QSqlQuery& consulta, const std::function<QString()>& sql) {
    preparaEnvio(EfectoTransaccion::Ninguno);
    antesDeEnviar(consulta.lastQuery());
    bool agotado = false;
    if (!enviaVigilada([&] { return consulta.exec(); }, agotado)) fallaEnvio(consulta, sql(), agotado);
}

void Conexion::setCommandTimeout(int segundos) {
    m_commandTimeout = segundos;
    if (m_perdida && !m_transaccionPerdida)
        reconecta(); // which sets them on the new connection
    else
        aplicaTiempos();
}

void Conexion::aplicaTiempos() {
    // A writer that holds the file (or the server's rows) makes us wait, up to a minute, rather
    // than fail at once or wait for ever.
    const int ms = std::clamp(m_commandTimeout, 1, 60) * 1000;
    if (m_motor == Motor::SQLite) {
        envia(QStringLiteral("PRAGMA busy_timeout=%1").arg(ms));
    } else if (m_motor == Motor::PostgreSQL) {
        envia(QStringLiteral("SET lock_timeout = %1").arg(ms));
        envia(QStringLiteral("SET statement_timeout = %1").arg(limiteSentenciaMs()));
    }
}

void Conexion::BeginTrans() {
    if (m_porConfirmar != 0 && !m_perdida) resuelvePendiente(true);
    if (m_motor == Motor::SQLite)
        Execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        Execute(QStringLiteral("BEGIN TRANSACTION"));
    m_enTransaccion = true;
}

void Conexion::bloqueaClave(const QString& clave) {
    if (m_motor == Motor::PostgreSQL)
        Execute(
            QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(%1))").arg(SvcData::LiteralTexto(clave)));
}

QString Conexion::tablaBloqueada(const QString& tabla) const {
    return m_motor == Motor::SqlServer ? tabla + QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : tabla;
}

QString Conexion::filaBloqueada(const QString& tabla, const QString& columnas,
                                const QString& condicion) const {
    switch (m_motor) {
    case Motor::PostgreSQL:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE").arg(columnas, tabla, condicion);
    case Motor::SqlServer:
        return QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, ROWLOCK, HOLDLOCK) WHERE %3")
            .arg(columnas, tabla, condicion);
    case Motor::SQLite:
        break;
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columnas, tabla, condicion);
}

void Conexion::CommitTrans() {
    // PostgreSQL: the transaction's number first, so that if the connection goes with the COMMIT
    // the server can say afterwards whether it was committed.
    qint64 transaccion = 0;
    if (m_motor == Motor::PostgreSQL && !m_perdida && !m_transaccionPerdida) {
        auto q = ejecuta(QStringLiteral("SELECT txid_current_if_assigned()"));
        if (q && q->next() && !q->value(0).isNull()) transaccion = q->value(0).toLongLong();
        if (q) q->finish();
    }
    try {
        Execute(QStringLiteral("COMMIT"));
    } catch (const ErrorEjecucion& e) {
        const bool perdida =
            e.numero() == ErrorEjecucion::ConexionPerdida || e.numero() == ErrorEjecucion::TiempoAgotado;
        if (transaccion == 0 || !perdida || !m_perdida) throw;
        confirmaTrasPerdida(transaccion); // returns only when it was committed
    }
    m_enTransaccion = false;
}

void Conexion::RollbackTrans() {
    const bool abierta = m_enTransaccion;
    m_enTransaccion = false;
    if (m_transaccionPerdida || m_perdida) {
        m_transaccionPerdida = false; // it went with the connection
        return;
    }
    // None open: it ended with a connection, or with the COMMIT whose outcome was asked after it.
    if (abierta) Execute(QStringLiteral("ROLLBACK"));
}

int Conexion::tamanoColumna(const QString& tabla, const QString& columna) {
    const QString clave = tabla.toUpper();
    if (!m_tamanos.contains(clave)) {
        revisaPendientes(QStringLiteral("(tamaños de columna de %1)").arg(tabla));
        if (m_perdida && !m_transaccionPerdida) reconecta();
        QHash<QString, int> tamanos;
        static const QRegularExpression tipo(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
        if (m_motor == Motor::SQLite) {
            QSqlQuery q(m_db);
            if (q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tabla).remove(u'"')))) {
                while (q.next()) {
                    const auto m = tipo.match(q.value(2).toString());
                    tamanos.insert(q.value(1).toString().toUpper(),
                                   m.hasMatch() ? m.captured(1).toInt() : -1);
                }
            }
        } else if (m_motor == Motor::PostgreSQL) {
            tamanos = BasePostgres::tamanos(m_db, tabla);
        } else {
            const QSqlRecord r = m_db.driver()->record(tabla);
            for (int i = 0; i < r.count(); ++i)
                tamanos.insert(r.fieldName(i).toUpper(), r.field(i).length());
        }
        m_tamanos.insert(clave, tamanos);
    }
    return m_tamanos.value(clave).value(columna.toUpper(), -1);
}

Transaccion::Transaccion(Conexion& c)
    : m_conexion(c) {
    m_conexion.BeginTrans();
}

Transaccion::~Transaccion() {
    if (!m_activa) return;
    try {
        m_conexion.RollbackTrans();
    } catch (const ErrorEjecucion&) {
        // the failure that brought us here is the one reported
    }
}

void Transaccion::commit() {
    m_conexion.CommitTrans();
    m_activa = false;
}

PuntoDeGuardado::PuntoDeGuardado(Conexion& c)
    : m_conexion(c) {
    static int contador = 0;
    m_nombre = QStringLiteral("opharina_%1").arg(++contador);
    m_conexion.Execute(m_conexion.motor() == Motor::SqlServer ? QStringLiteral("SAVE TRANSACTION ") + m_nombre
                                                              : QStringLiteral("SAVEPOINT ") + m_nombre);
}

PuntoDeGuardado::~PuntoDeGuardado() {
    if (!m_activo) return;
    try {
        if (m_conexion.motor() == Motor::SqlServer) {
            m_conexion.Execute(QStringLiteral("ROLLBACK TRANSACTION ") + m_nombre);
        } else {
            m_conexion.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_nombre);
            m_conexion.Execute(QStringLiteral("RELEASE SAVEPOINT ") + m_nombre);
        }
    } catch (const ErrorEjecucion&) {
        // the failure that brought us here is the one reported
    }
}

void PuntoDeGuardado::liberar() {
    // SQL Server has no release: the savepoint simply stays inside the transaction.
    if (m_conexion.motor() != Motor::SqlServer)
        m_conexion.Execute(QStringLiteral("RELEASE SAVEPOINT ") + m_nombre);
    m_activo = false;
}

// ---------------------------------------------------------------- SvcData

SvcData::Parametros& SvcData::parametros() {
    return sesion().parametros;
}

bool SvcData::Conectar(bool sinServidor, int, const QString&) {
    Desconectar();
    sesion().baseCreada = false;
    // The connection must close while Qt's SQL registry still exists.
    static const bool cierreRegistrado = [] {
        qAddPostRoutine(&SvcData::Desconectar);
        return true;
    }();
    (void)cierreRegistrado;
    auto& s = sesion();
    if (!motorConocido(s.parametros)) {
        informaFallaConexion(textoMotorDesconocido(s.parametros.Motor));
    } else if (sinServidor && !esPostgreSQL(s.parametros)) {
        const QString ruta = rutaBaseEmbebida(s.parametros.BaseDatos);
        const QString problema = problemaDeRuta(s.parametros.BaseDatos, ruta);
        if (!problema.isEmpty()) {
            informaFallaConexion(problema);
            return false;
        }
        s.conexion = abreEmbebida(ruta, s.baseCreada, s.parametros.soloExistente);
        if (s.conexion) {
            s.parametros.BaseDatos = ruta;
            s.cadena = QStringLiteral("Driver=SQLite;Database=%1").arg(ruta);
        }
    } else {
        // With @Motor=PostgreSQL and no @Server, the client library's own default (the local socket).
        s.conexion = abreServidor(s.parametros);
        if (s.conexion && esPostgreSQL(s.parametros))
            s.cadena = QStringLiteral("Driver=PostgreSQL;Server=%1;Database=%2;UID=%3")
                           .arg(s.parametros.Servidor, s.parametros.BaseDatos, s.parametros.Usuario);
        else if (s.conexion)
            s.cadena = SvcLog::sinClaves(
                QStringLiteral("%1;UID=%2").arg(cadenaOdbc(s.parametros), s.parametros.Usuario));
    }
    if (!s.conexion) {
        QSqlDatabase::removeDatabase(kNombreConexion);
        sueltaMarca();
    }
    return Conectado();
}

QStringList SvcData::avisosAlConectar() {
    return sesion().avisos;
}

void SvcData::marcaDanada(const QString& archivo, const QStringList& detalle) {
    const QString ruta = QFileInfo(archivo).absoluteFilePath();
    SvcLog::escribe(QStringLiteral("SvcData"), QStringLiteral("La base de datos \"%1\" está dañada: %2")
                                                   .arg(ruta, detalle.join(QStringLiteral("; "))));
    danadas().insert(ruta, detalle);
}

bool SvcData::estaDanada(const QString& archivo) {
    return danadas().contains(QFileInfo(archivo).absoluteFilePath());
}

bool SvcData::baseCreadaAlConectar() {
    return Conectado() && sesion().baseCreada;
}

bool SvcData::esPostgreSQL(const Parametros& p) {
    return p.Motor.trimmed().compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

bool SvcData::motorConocido(const Parametros& p) {
    const QString m = p.Motor.trimmed();
    return m.isEmpty() || esPostgreSQL(p) || m.compare(QStringLiteral("SQLServer"), Qt::CaseInsensitive) == 0;
}

int SvcData::CreaBaseServidor(const Parametros& p) {
    if (!motorConocido(p)) {
        informaFallaConexion(textoMotorDesconocido(p.Motor));
        return 2;
    }
    if (!esPostgreSQL(p)) {
        informaFallaConexion(
            QStringLiteral("--crear-base crea bases PostgreSQL: indique @Motor=PostgreSQL;"));
        return 2;
    }
    const QString nombre = QStringLiteral("opharina-crear-base");
    int resultado = 0;
    {
        QSqlDatabase db = BasePostgres::abre(nombre, p.Servidor, p.BaseDatos, p.Usuario, p.Clave);
        if (!db.isOpen()) {
            informaFallaConexion(textoFallaServidor(p, db.lastError()));
            resultado = 2;
        } else {
            try {
                const auto estado = BasePostgres::estado(db);
                if (estado == BasePostgres::Estado::Vacia) {
                    BasePostgres::creaEsquema(db);
                    operador().mensaje(QStringLiteral("Se creó el esquema de opharina con los datos de "
                                                      "demostración en la base de datos %1, y el rol %2 "
                                                      "con los permisos de las estaciones: cree un usuario "
                                                      "por estación, miembro de ese rol.")
                                           .arg(nombreBase(p), BasePostgres::RolOperadores),
                                       QStringLiteral("Aviso al operador"), Operador::Icono::Informacion);
                } else {
                    informaFallaConexion(
                        estado == BasePostgres::Estado::Nuestra || estado == BasePostgres::Estado::Anterior
                            ? QStringLiteral(
                                  "La base de datos %1 ya tiene el esquema de opharina; no se modificó.")
                                  .arg(nombreBase(p))
                            : QStringLiteral("La base de datos %1 no está vacía; no se modificó.\n"
                                             "El esquema se crea solamente en una base vacía.")
                                  .arg(nombreBase(p)));
                    resultado = 1;
                }
            } catch (const ErrorEjecucion& e) {
                informaFallaConexion(QStringLiteral("No se pudo crear el esquema en la base de datos %1: %2")
                                         .arg(nombreBase(p), e.descripcion()));
                resultado = 2;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return resultado;
}

QSqlDatabase SvcData::abreSQLite(const QString& nombreConexion, const QString& archivo,
                                 const QString& opciones) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion);
    db.setDatabaseName(archivo);
    db.setConnectOptions(opciones);
    if (db.open()) registraFuncionesSQLite(db);
    return db;
}

bool SvcData::Conectado() {
    return sesion().conexion != nullptr;
}

void SvcData::Desconectar() {
    sesion().consultas.reset();
    sesion().conexion.reset();
    sesion().cadena.clear();
    sesion().avisos.clear();
    sueltaMarca();
}

Conexion& SvcData::conexion() {
    if (!sesion().conexion)
        throw ErrorEjecucion(3709, QStringLiteral("No hay una sesión abierta con la base de datos"),
                             QStringLiteral("SvcData"));
    return *sesion().conexion;
}

Conexion& SvcData::conexionConsultas() {
    auto& s = sesion();
    if (s.consultas) return *s.consultas;
    Conexion& principal = conexion();
    QString falla;
    {
        QSqlDatabase db;
        if (principal.db().driverName() == QStringLiteral("QSQLITE")) {
            db = abreSQLite(kNombreConsultas, principal.db().databaseName(),
                            QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        } else {
            db = QSqlDatabase::cloneDatabase(principal.db(), kNombreConsultas);
            db.open();
        }
        if (db.isOpen()) {
            try {
                auto consultas = std::make_unique<Conexion>(db);
                if (consultas->motor() != Motor::SQLite) {
                    consultas->preparaSesion();
                    consultas->setCommandTimeout(principal.CommandTimeout());
                }
                s.consultas = std::move(consultas);
                return *s.consultas;
            } catch (const ErrorEjecucion& e) {
                falla = e.descripcion();
            }
        } else {
            falla = SvcLog::sinClaves(db.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(kNombreConsultas);
    throw ErrorEjecucion(ErrorEjecucion::ErrorBaseDatos, falla, QStringLiteral("SvcData"));
}

QString SvcData::CadenaConexion() {
    return sesion().cadena;
}

void SvcData::estableceTrazaSQL(const QString& archivo) {
    auto& s = sesion();
    s.traza = archivo;
    s.archivoTraza.reset();
    if (archivo.isEmpty()) return;
    s.archivoTraza = std::make_unique<QFile>(archivo);
    if (!s.archivoTraza->open(QIODevice::Append | QIODevice::Text)) s.archivoTraza.reset();
}

QString SvcData::trazaSQL() {
    return sesion().traza;
}

void SvcData::traza(const QString& sql) {
    auto& f = sesion().archivoTraza;
    if (!f) return;
    f->write(SvcLog::sinClaves(QString(sql).replace(u'\n', u' ').replace(u'\r', u' ')).toUtf8());
    f->write("\n");
    f->flush();
}

Recordset SvcData::AbreRecordset(const QString& sql, int, int, int) {
    return conexion().abre(sql);
}

void SvcData::CierraRecordset(Recordset& rs) {
    rs.cierra();
}

namespace {
QString consultaValor(const QString& tabla, const QString& valor, const QString& columnaClave,
                      const QString& columnas, const QString& extra) {
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                      .arg(columnas, tabla, columnaClave, SvcData::LiteralTexto(valor));
    if (!extra.trimmed().isEmpty()) sql += QStringLiteral(" AND (%1)").arg(extra);
    return sql;
}
} // namespace

bool SvcData::ExisteValor(const QString& tabla, const QString& valor, const QString& columna,
                          const QString& extra) {
    auto rs = AbreRecordset(consultaValor(tabla, valor, columna, QStringLiteral("1 AS Existe"), extra));
    return !rs.Eof();
}

QVariant SvcData::BuscaValor(const QString& tabla, const QString& valor, const QString& columnaClave,
                             const QString& columnaResultado, const QString& extra) {
    auto rs = AbreRecordset(consultaValor(tabla, valor, columnaClave, columnaResultado, extra));
    if (rs.Eof()) return {};
    return rs.campo(0);
}

QString SvcData::LiteralTexto(const QString& texto) {
    exigeTextoValido(texto);
    return QStringLiteral("'") + QString(texto).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
}

QString SvcData::LiteralNumero(Numerico valor) {
    return valor.aTexto(u'.');
}

QString SvcData::LiteralNumero(double valor) {
    return LiteralNumero(Numerico::desdeDoble(valor));
}

namespace {
bool esLiteralCitado(const QString& t) {
    if (t.size() < 2 || !t.startsWith(u'\'') || !t.endsWith(u'\'')) return false;
    QString dentro = t.mid(1, t.size() - 2);
    return !dentro.replace(QStringLiteral("''"), QString()).contains(u'\'');
}
} // namespace

QString SvcData::LiteralSQL(const QString& valor, const QString& formato) {
    if (formato == QStringLiteral("@")) {
        bool ok = false;
        const Numerico n = Numerico::leer(valor, &ok);
        return ok ? LiteralNumero(n) : QStringLiteral("NULL");
    }
    if (formato == QStringLiteral("'")) return LiteralTexto(valor);
    const QString t = valor.trimmed();
    static const QRegularExpression numero(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    if (t.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0 || numero.match(t).hasMatch()) return t;
    if (esLiteralCitado(t)) {
        exigeTextoValido(t);
        return t;
    }
    return LiteralTexto(valor);
}

QString SvcData::ArmaInsert(const QString& cabeza, const ParesSQL& pares, bool) {
    QStringList columnas;
    QStringList valores;
    columnas.reserve(pares.size());
    valores.reserve(pares.size());
    for (const auto& [columna, literal] : pares) {
        columnas << columna;
        valores << literal;
    }
    return QStringLiteral("%1 (%2) VALUES (%3)")
        .arg(cabeza.trimmed(), columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

ParesSQL& ListaPares() {
    static ParesSQL lista;
    return lista;
}
