/*
 * Opens the session: it works out a connection command, connects through SvcData unless already
 * connected, records the start-up values in Global(), prepares the look-up catalogue and loads the
 * settings. The command comes from the caller, else from the line stored by
 * EstableceLineaComandosProceso, else, when allowed, from this workstation's INI. The stored line
 * must therefore be set before IniciaSesion. ValorDeComando reads each key's value, up to its ";",
 * out of that command.
 */
#include "Sesion.h"

#include "Configuracion.h"
#include "ModGlobal.h"
#include "svclib/Operador.h"
#include "svclib/SvcConsulta.h"
#include "svclib/SvcData.h"
#include "svclib/SvcEstacion.h"
#include "svclib/SvcIni.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Holds the process's command line until IniciaSesion reads it.
QString& lineaProceso() {
    static QString linea;
    return linea;
}

const QString kIni = QStringLiteral("VX000pr.INI");

// Defaults of the INI fallback's credentials live in a setting (opharina.ini beside the
// program), encoded like the suite's INI file.
QString credencialPorDefecto(const QString& clave) {
    return SvcIni::LeeIni(DirectorioPrograma() + QStringLiteral("opharina.ini"),
                          QStringLiteral("BaseDeDatos"), clave, QString());
}

// Builds a command in the "@key= value;" form that ValorDeComando reads, from the INI section
// named after WORKSTATION|USER followed by "BaseDeDatos". User and password pass through
// SvcUtil::Decodifica, and when the INI lacks them they fall back to opharina.ini's defaults.
QString comandoDesdeIni() {
    const QString seccion = SvcEstacion::NombreEquipo().toUpper() + u'|' +
                            SvcEstacion::NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
    const auto lee = [&](const QString& clave, const QString& def) {
        return SvcIni::LeeIni(kIni, seccion, clave, def);
    };
    const QString barra = QStringLiteral("|");
    const QString servidor = SvcUtil::QuitaCaracteres(lee(QStringLiteral("Servidor"), {}), barra);
    const QString base = SvcUtil::QuitaCaracteres(lee(QStringLiteral("DbName"), {}), barra);
    const QString usuario = SvcUtil::QuitaCaracteres(
        SvcUtil::Decodifica(
            lee(QStringLiteral("Usuario"), credencialPorDefecto(QStringLiteral("UsuarioPorDefecto")))),
        barra);
    const QString clave = SvcUtil::QuitaCaracteres(
        SvcUtil::Decodifica(
            lee(QStringLiteral("UserPassWord"), credencialPorDefecto(QStringLiteral("ClavePorDefecto")))),
        barra);
    // Keys are matched without case, so "@server" answers ValorDeComando's "@Server"; @Motor and
    // @Menu are not written and read as empty.
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base +
           QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + clave +
           QStringLiteral("; @ParametroAdicional=; @Caja=1;bhld@");
}

} // namespace

void EstableceLineaComandosProceso(const QString& texto) {
    lineaProceso() = texto;
}

QString ValorDeComando(const QString& comando, const QString& clave) {
    // Whole keys only: "@Usuario" does not match the start of "@UsuarioLogeado".
    const auto esDeClave = [](QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'_'; };
    qsizetype inicio = comando.indexOf(clave, 0, Qt::CaseInsensitive);
    while (inicio >= 0 && inicio + clave.size() < comando.size() && esDeClave(comando[inicio + clave.size()]))
        inicio = comando.indexOf(clave, inicio + 1, Qt::CaseInsensitive);
    if (inicio < 0 || clave.isEmpty()) return {};
    const qsizetype desde = inicio + clave.size();
    // The value runs from the key's end to the next ";", is trimmed and loses every "=", not only
    // the first: "@Caja=1;" gives "1", and "@ParametroAdicional=;" gives an empty value.
    const qsizetype puntoYComa = comando.indexOf(u';', inicio);
    if (puntoYComa < 0) return {}; // a key not followed by ";" leaves its value empty
    return SvcUtil::QuitaCaracteres(comando.mid(desde, puntoYComa - desde), QStringLiteral("=")).trimmed();
}

// Drops everything up to the first "/": "host/inst" gives "inst", and a name without "/" is kept
// whole.
QString QuitaPrefijoServidor(const QString& servidor) {
    const auto barra = servidor.indexOf(u'/');
    return barra < 0 ? servidor : servidor.mid(barra + 1);
}

bool IniciaSesion(bool usarIni, const QString& lineaComandos) {
    auto& g = Global();
    g.DirectorioAplicacion = DirectorioPrograma();
    // The colours are reset before the settings load, so a session that loads no settings has a
    // white background and black text.
    g.ColorFondo = 0xFFFFFF;
    g.ColorLetra = 0;

    QString comando = lineaComandos.isEmpty() ? lineaProceso() : lineaComandos;
    // The INI is consulted only when neither the caller nor the stored line gave a command and
    // usarIni is true.
    if (comando.trimmed().isEmpty() && usarIni) comando = comandoDesdeIni();

    g.ClaveEquipo = SvcEstacion::NombreEquipo().toUpper() + u'|' + SvcEstacion::NombreUsuario().toUpper();
    g.EstiloBarras = SvcUtil::ValorDoble(
        SvcIni::LeeIni(kIni, g.ClaveEquipo, QStringLiteral("FlatToolbars"), QStringLiteral("1")));

    // An open connection is kept as it is, and ParametroAdicional, Menu, UsuarioLogeado and Caja
    // are then not read again.
    if (!SvcData::Conectado()) {
        g.ParametroAdicional = ValorDeComando(comando, QStringLiteral("@ParametroAdicional"));
        g.Menu = ValorDeComando(comando, QStringLiteral("@Menu"));
        const QString servidor = ValorDeComando(comando, QStringLiteral("@Server"));
        const QString base = ValorDeComando(comando, QStringLiteral("@DbName"));
        const QString usuario = ValorDeComando(comando, QStringLiteral("@Usuario"));
        const QString clave = ValorDeComando(comando, QStringLiteral("@Password"));
        g.UsuarioLogeado = ValorDeComando(comando, QStringLiteral("@UsuarioLogeado"));
        g.Caja = ValorDeComando(comando, QStringLiteral("@Caja"));

        auto& p = SvcData::parametros();
        p.Usuario = usuario;
        p.BaseDatos = base;
        p.Clave = clave;
        p.Motor = ValorDeComando(comando, QStringLiteral("@Motor"));
        // A PostgreSQL server may be a socket folder: its "/" is no prefix.
        p.Servidor = SvcData::esPostgreSQL(p) ? servidor.trimmed() : QuitaPrefijoServidor(servidor);
        // A failed connection ends start-up with false before the report string, the catalogue or
        // the settings are touched.
        if (!SvcData::Conectar(servidor.trimmed().isEmpty(), 3, QString())) return false;
        try {
            // A refused time-out is only logged, and start-up goes on.
            SvcData::conexion().setCommandTimeout(360);
        } catch (const ErrorEjecucion& e) {
            SvcLog::escribe(QStringLiteral("IniciaSesion"), e.descripcion());
        }
    }

    const auto& p = SvcData::parametros();
    // Built from the parameters in use, so an earlier connection's values are taken even when this
    // command carried none.
    g.CadenaReportes = QStringLiteral("DSN=") + p.BaseDatos + QStringLiteral("; UID=") + p.Usuario +
                       QStringLiteral("; PWD=") + p.Clave;

    auto& consulta = SvcConsulta::estado();
    consulta.CadenaConexion = SvcData::CadenaConexion();
    consulta.Activa = true;
    consulta.ArchivoConsultas = RutaArchivoConsultas();
    // An empty path also counts as missing; CreaArchivoConsultas then throws, which ends in the
    // warning below.
    if (!QFileInfo::exists(consulta.ArchivoConsultas)) {
        try {
            CreaArchivoConsultas();
        } catch (const ErrorEjecucion& e) {
            // Look-ups work without the catalogue; the operator is told once and start-up goes on.
            SvcLog::escribe(QStringLiteral("IniciaSesion"), e.descripcion());
            operador().mensaje(
                QStringLiteral("No se pudo crear el archivo de consultas:\n%1").arg(e.descripcion()),
                QStringLiteral("Aviso al operador"), Operador::Icono::Advertencia);
        }
    }

    // Without a database name no settings are loaded and the session values keep their defaults.
    if (!p.BaseDatos.isEmpty()) {
        try {
            CargaConfiguracion(g.DirectorioAplicacion);
            // The mill may give every statement another limit than the command time-out's 360 s.
            const qint64 limite = SvcUtil::ValorEntero(Cfg(QStringLiteral("TiempoMaximoSentencia")));
            // Only a positive setting applies, capped at 86400 s; a missing or zero setting keeps
            // the current time-out.
            if (limite > 0) SvcData::conexion().setCommandTimeout(int(std::min<qint64>(limite, 86400)));
        } catch (const ErrorEjecucion& e) {
            // A LlamadaInvalida is passed over silently and any other failure is logged; start-up
            // continues either way.
            if (e.numero() != ErrorEjecucion::LlamadaInvalida)
                SvcLog::escribe(QStringLiteral("IniciaSesion"), e.descripcion());
        }
    }
    // The answer is the connection state after every step, not whether the settings loaded.
    return SvcData::Conectado();
}

void LiberaServicios() {
    // The library's objects are process-wide values here; releasing them means closing the
    // session's files. The look-up engine lives until the process ends.
    SvcData::estableceTrazaSQL(QString());
}
