#include "Aplicacion.h"
#include "SalidaAlPintar.h"
#include "TrasPintar.h"
#include "docservices/gui/VisorComprobante.h"
#include "informes/Informes.h"
#include "order/FrmOPHarina.h"
#include "session/Configuracion.h"
#include "session/Sesion.h"
#include "svclib/ArchivoEmbebido.h"
#include "svclib/FasesDeInicio.h"
#include "svclib/Rescate.h"
#include "svclib/Respaldo.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/OperadorQt.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <future>

#include <unistd.h>

namespace {

// Set by Ctrl+C or a termination request while a report is written: the report stops at its next
// order and leaves its file as it was. A second signal ends the program at once.
volatile std::sig_atomic_t interrumpido = 0;

void alInterrumpir(int) {
    interrumpido = 1;
}

void atiendeInterrupciones() {
    struct sigaction a {};
    a.sa_handler = alInterrumpir;
    a.sa_flags = SA_RESETHAND;
    sigemptyset(&a.sa_mask);
    sigaction(SIGINT, &a, nullptr);
    sigaction(SIGTERM, &a, nullptr);
}

// A report's progress on the command line: after a second, one line on standard error, rewritten
// in place on a terminal (elsewhere a new line every few seconds); cancelled by an interruption.
class AvanceConsola final : public Avance {
public:
    AvanceConsola(const QString& texto, const QString& titulo)
        : m_texto(titulo + QStringLiteral(", ") + texto.left(1).toLower() + texto.mid(1))
        , m_terminal(::isatty(STDERR_FILENO) == 1) {
        m_reloj.start();
    }
    ~AvanceConsola() override {
        if (m_escrito && m_terminal) QTextStream(stderr) << "\n";
    }
    bool sigue(qint64 hecho, qint64 total) override {
        if (interrumpido) return false;
        const qint64 ahora = m_reloj.elapsed();
        if (ahora < 1000 || ahora - m_ultimo < (m_terminal ? 250 : 5000)) return true;
        m_ultimo = ahora;
        m_escrito = true;
        const QString cuanto = total > 0 ? QStringLiteral("%1 %").arg(100 * std::min(hecho, total) / total)
                                         : QString::number(hecho);
        QTextStream(stderr) << (m_terminal ? "\r" : "") << "opharina: " << m_texto << ": " << cuanto
                            << QStringLiteral(" (%1 s; Ctrl+C cancela)").arg(ahora / 1000)
                            << (m_terminal ? "" : "\n") << Qt::flush;
        return true;
    }

private:
    QString m_texto;
    bool m_terminal;
    QElapsedTimer m_reloj;
    qint64 m_ultimo = -3600000; // the first line after one second, whatever the interval
    bool m_escrito = false;
};

// Collects what the start-up has to say, so that it reaches standard error as well as the screen.
// `directo`: without a screen to show it on, each text goes to standard error at once, a question
// is answered No and a run-time error leaves the procedure: nothing waits for a click that cannot
// come.
class OperadorInicio final : public Operador {
public:
    explicit OperadorInicio(bool directo = false)
        : m_directo(directo) {}
    QStringList avisos;
    void mensaje(const QString& texto, const QString& titulo, Icono) override {
        anota(titulo + QStringLiteral(": ") + texto);
    }
    bool pregunta(const QString& texto, const QString& titulo, Icono, bool) override {
        anota(titulo + QStringLiteral(": ") + texto);
        return false;
    }
    RespuestaError reportaError(const ErrorEjecucion& e, const QString& proc) override {
        anota(QStringLiteral("%1: error %2: %3").arg(proc).arg(e.numero()).arg(e.descripcion()));
        return RespuestaError::Salir;
    }
    QString eligeDeConsulta(const QString&, const QString&, const QString&) override { return {}; }
    bool eligeFecha(QString&) override { return false; }
    void muestraReporte(const QString&, const QString&) override {}
    void muestraPlanilla(const QString&, const QString&) override {}
    std::unique_ptr<Avance> avance(const QString& texto, const QString& titulo) override {
        return std::make_unique<AvanceConsola>(texto, titulo);
    }

private:
    void anota(const QString& texto) {
        if (m_directo)
            QTextStream(stderr) << "opharina: " << texto << Qt::endl;
        else
            avisos << texto;
    }
    bool m_directo;
};

bool pantallaInteractiva() {
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QStringLiteral("offscreen") && plataforma != QStringLiteral("minimal");
}

void configuraOpciones(QCommandLineParser& opciones) {
    opciones.setApplicationDescription(QStringLiteral(
        "Carga de Orden de Producción de Harinas.\n\n"
        "Sin texto de comando abre la base embebida (molino.db en la carpeta de datos del usuario).\n"
        "Texto de comando: pares clave=valor terminados en \";\", por ejemplo\n"
        "  \"@Server=SRV01;@DbName=MOLINO;@Usuario=op1;@Password=...;@Caja=2;\"\n"
        "  \"@DbName=/ruta/a/otra.db;\" (base embebida en otro archivo)\n"
        "  \"@Motor=PostgreSQL;@Server=host[:puerto];@DbName=MOLINO;@Usuario=op1;\"\n"
        "      (servidor PostgreSQL; @Server puede ser la carpeta de su socket, como /run/postgresql, con\n"
        "      su puerto, como /run/postgresql:5433; la contraseña, mejor en ~/.pgpass o en PGPASSWORD que\n"
        "      con @Password, que cualquier usuario del equipo ve en la lista de procesos; sin @Motor, o "
        "con\n"
        "      @Motor=SQLServer, @Server nombra un SQL Server por ODBC)\n\n"
        "La base embebida es un archivo SQLite común: sqlite3, Python y otras herramientas la leen, "
        "verifican, copian y modifican sin cargar nada del programa (ver README). Sus respaldos diarios "
        "quedan en la carpeta \"respaldos\" junto a ella.\n\n"
        "Variables: OPHARINA_TRAZA_SQL=archivo (traza de sentencias), OPHARINA_ODBC_DRIVER (driver de SQL "
        "Server), OPHARINA_FASES_INICIO (tiempos del arranque en la salida de errores)."));
    opciones.addHelpOption();
    opciones.addVersionOption();
    opciones.addOption(QCommandLineOption(
        QStringLiteral("documento"),
        QStringLiteral("Muestra un comprobante guardado del tipo TC; el primer argumento sin \"=\" es su "
                       "número (sucursal, número y letra, como 000100000001X); sin "
                       "número se elige en la consulta de comprobantes."),
        QStringLiteral("TC")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("respaldo"),
        QStringLiteral("Escribe una copia consistente de la base embebida en ARCHIVO (que no "
                       "debe existir) y termina; las demás estaciones pueden seguir "
                       "trabajando."),
        QStringLiteral("ARCHIVO")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("verificar"),
        QStringLiteral("Lee la base embebida entera y compara cada índice con su tabla (PRAGMA "
                       "integrity_check); dice si está íntegra (0) o dañada (2) y termina. El programa lo "
                       "hace solo una vez por día, con el respaldo diario, y al arrancar después de un "
                       "cierre interrumpido.")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("recuperar"),
        QStringLiteral(
            "Rescata cada fila que todavía se puede leer de la base dañada DAÑADA en un archivo "
            "nuevo con el esquema actual (el primer argumento sin \"=\", que no debe existir), "
            "dice por tabla qué se guardó y qué no se pudo leer, y termina. No escribe en DAÑADA."),
        QStringLiteral("DAÑADA")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("crear-base"),
        QStringLiteral(
            "Crea el esquema con los datos de demostración en la base PostgreSQL vacía que nombra el "
            "texto de comando y termina (0: creada; distinto de 0: no se creó, por ejemplo porque "
            "la base ya tiene el esquema, que queda intacto).")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("traza"),
        QStringLiteral("Informe de trazabilidad de los días de molienda DESDE a HASTA (HASTA es el primer "
                       "argumento sin \"=\"; días dd/mm/aaaa o aaaa-mm-dd): cada orden con su trigo, sus "
                       "silos y sus clientes, y los totales por harina, silo y cliente. Se escribe con --pdf "
                       "o --csv y termina, sin pantalla."),
        QStringLiteral("DESDE")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("produccion"),
        QStringLiteral(
            "Producción de un día de molienda (el primer argumento sin \"=\"; hoy si no se "
            "indica): órdenes, harina, trigo y rendimiento, con las órdenes fuera de la banda "
            "RendimientoMinimo/RendimientoMaximo marcadas. Se escribe con --pdf o --csv y termina.")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("cliente"), QStringLiteral("Con --traza: solo las órdenes con destino al cliente C."),
        QStringLiteral("C")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("harina"), QStringLiteral("Con --traza: solo las órdenes del tipo de harina T."),
        QStringLiteral("T")));
    opciones.addOption(QCommandLineOption(
        QStringLiteral("anuladas"), QStringLiteral("Con --traza: lista también las órdenes anuladas (que "
                                                   "no suman en los totales).")));
    opciones.addOption(QCommandLineOption(QStringLiteral("pdf"),
                                          QStringLiteral("Escribe el informe en ARCHIVO como PDF A4."),
                                          QStringLiteral("ARCHIVO")));
    opciones.addOption(QCommandLineOption(QStringLiteral("csv"),
                                          QStringLiteral("Escribe el informe en ARCHIVO como CSV."),
                                          QStringLiteral("ARCHIVO")));
    opciones.addPositionalArgument(QStringLiteral("comando"),
                                   QStringLiteral("Texto de comando de la sesión."),
                                   QStringLiteral("[comando]"));
}

bool pideAyudaOVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "-?" || a == "-v" || a == "--version" || a == "--crear-base")
            return true;
    }
    return false;
}

// A backup, a check or a recovery runs without a display (from a scheduled task, say).
bool pideModoDeArchivo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--respaldo") || a == "--verificar" || a.startsWith("--recuperar")) return true;
    }
    return false;
}

// The reports run without a display, like the backup.
bool pideInforme(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--traza") || a == "--produccion") return true;
    }
    return false;
}

bool sesionEmbebida() {
    return SvcData::Conectado() && SvcData::conexion().db().driverName() == QStringLiteral("QSQLITE");
}

void escribeAvisos(const QStringList& avisos) {
    for (const QString& aviso : avisos)
        QTextStream(stderr) << "opharina: " << aviso << Qt::endl;
}

// The command-line modes read a database that must exist: a mistyped name is an error, never a
// new database with demo data.
bool abreSesionExistente(OperadorInicio& inicio) {
    estableceOperador(&inicio);
    SvcData::parametros().soloExistente = true;
    const bool abierta = IniciaSesion(false, QString());
    inicio.avisos << SvcData::avisosAlConectar();
    escribeAvisos(inicio.avisos);
    return abierta;
}

// `opharina --respaldo ARCHIVO [comando]`: 0 written, 1 not written, 2 no session.
int haceRespaldo(const QString& destino) {
    OperadorInicio inicio;
    const bool abierta = abreSesionExistente(inicio);
    if (!abierta) return 2;
    if (!sesionEmbebida()) {
        QTextStream(stderr) << "opharina: el respaldo es de la base embebida; la de un servidor se respalda "
                               "con las herramientas del servidor."
                            << Qt::endl;
        return 1;
    }
    try {
        Respaldo::copia(SvcData::conexion().db(), destino);
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("Respaldo"), e.descripcion());
        QTextStream(stderr) << "opharina: " << e.descripcion() << Qt::endl;
        return e.numero() == ArchivoEmbebido::ErrorArchivoDanado ? 2 : 1;
    }
    QTextStream(stdout) << "opharina: respaldo escrito en " << QFileInfo(destino).absoluteFilePath()
                        << Qt::endl;
    return 0;
}

// `opharina --verificar [comando]`: the whole file read and every index checked against its table.
// 0 intact, 1 not an embedded database, 2 damaged or not usable.
int verifica() {
    OperadorInicio inicio;
    if (!abreSesionExistente(inicio)) return 2;
    if (!sesionEmbebida()) {
        QTextStream(stderr)
            << "opharina: la verificación es de la base embebida; la de un servidor se verifica "
               "con las herramientas del servidor."
            << Qt::endl;
        return 1;
    }
    const QString base = SvcData::parametros().BaseDatos;
    const auto r = ArchivoEmbebido::revisa(SvcData::conexion().db(), true);
    if (r.estado == ArchivoEmbebido::Estado::Danada) SvcData::marcaDanada(base, r.detalle);
    const QString texto =
        ArchivoEmbebido::mensaje(ArchivoEmbebido::causaEnDisco(base, r.estado), base, r.detalle);
    SvcLog::escribe(QStringLiteral("Verificar"), texto);
    QTextStream(r.estado == ArchivoEmbebido::Estado::Intacta ? stdout : stderr)
        << "opharina: " << texto << Qt::endl;
    return r.estado == ArchivoEmbebido::Estado::Intacta ? 0 : 2;
}

// `opharina --recuperar DAÑADA NUEVA`: every row that can still be read, into a new file of the
// current schema. 0 written (what could not be read is listed), 1 not written, 2 nothing to read.
int recupera(const QString& danada, const QStringList& resto) {
    if (resto.size() != 1) {
        QTextStream(stderr) << "opharina: --recuperar necesita la base dañada y el archivo nuevo: "
                               "opharina --recuperar DAÑADA NUEVA"
                            << Qt::endl;
        return 1;
    }
    try {
        const Rescate::Informe informe = Rescate::recupera(danada, resto.front());
        for (const QString& linea : Rescate::lineas(informe))
            QTextStream(stdout) << "opharina: " << linea << Qt::endl;
        SvcLog::escribe(QStringLiteral("Recuperar"), Rescate::lineas(informe).join(u'\n'));
        return 0;
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("Recuperar"), e.descripcion());
        QTextStream(stderr) << "opharina: " << e.descripcion() << Qt::endl;
        return e.numero() == ErrorEjecucion::ArchivoNoEncontrado ? 2 : 1;
    }
}

int falla(const QString& texto, int estado) {
    QTextStream(stderr) << "opharina: " << texto << Qt::endl;
    return estado;
}

// `--traza DESDE HASTA [--cliente C] [--harina T] [--anuladas] | --produccion [DIA]`, then
// `--pdf ARCHIVO | --csv ARCHIVO` and the command text: 0 written, 1 bad request or not
// written, 2 no session.
int haceInforme(const QCommandLineParser& o) {
    QStringList dias;
    QStringList comando;
    for (const QString& a : o.positionalArguments())
        (a.contains(u'=') ? comando : dias) << a;
    const bool traza = o.isSet(QStringLiteral("traza"));
    if (traza && o.isSet(QStringLiteral("produccion")))
        return falla(QStringLiteral("--traza y --produccion no van juntos."), 1);
    if (o.isSet(QStringLiteral("pdf")) == o.isSet(QStringLiteral("csv")))
        return falla(
            QStringLiteral("indique dónde escribir el informe: --pdf ARCHIVO o --csv ARCHIVO (uno solo)."),
            1);
    if (!traza) {
        for (const char* solo : {"cliente", "harina", "anuladas"})
            if (o.isSet(QString::fromLatin1(solo)))
                return falla(QStringLiteral("--%1 va con --traza, no con --produccion.")
                                 .arg(QString::fromLatin1(solo)),
                             1);
    }
    Informes::Filtro f;
    QDate dia;
    if (traza) {
        if (dias.size() != 1)
            return falla(QStringLiteral("--traza necesita el día inicial y el final: --traza DESDE HASTA."),
                         1);
        f.desde = Informes::leeDia(o.value(QStringLiteral("traza")));
        f.hasta = Informes::leeDia(dias.front());
        const QString problema = Informes::problemaDeRango(f.desde, f.hasta);
        if (!problema.isEmpty()) return falla(problema, 1);
        f.cliente = o.value(QStringLiteral("cliente"));
        f.harina = o.value(QStringLiteral("harina"));
        f.anuladas = o.isSet(QStringLiteral("anuladas"));
    } else {
        if (dias.size() > 1) return falla(QStringLiteral("--produccion lleva a lo sumo un día."), 1);
        dia = dias.isEmpty() ? QDate::currentDate() : Informes::leeDia(dias.front());
        if (!dia.isValid())
            return falla(QStringLiteral("el día \"%1\" no es una fecha válida.").arg(dias.front()), 1);
    }
    EstableceLineaComandosProceso(comando.join(u' '));
    OperadorInicio inicio;
    if (!abreSesionExistente(inicio))
        return falla(QStringLiteral("no se pudo abrir la sesión con la base de datos."), 2);
    if (traza)
        if (const QString codigo = Informes::problemaDeFiltro(f); !codigo.isEmpty()) return falla(codigo, 1);
    const Informes::Informe informe = traza ? Informes::traza(f) : Informes::produccion(dia);
    const bool pdf = o.isSet(QStringLiteral("pdf"));
    const QString archivo = o.value(pdf ? QStringLiteral("pdf") : QStringLiteral("csv"));
    atiendeInterrupciones();
    try {
        if (pdf)
            Informes::escribePdf(informe, archivo);
        else
            informe.csv(archivo);
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("Informes"), e.descripcion());
        return falla(e.descripcion(), 1);
    } catch (const TareaCancelada&) {
        return falla(QStringLiteral("informe cancelado; %1 no se escribió.")
                         .arg(QFileInfo(archivo).absoluteFilePath()),
                     1);
    }
    QTextStream(stdout) << "opharina: informe escrito en " << QFileInfo(archivo).absoluteFilePath()
                        << Qt::endl;
    return 0;
}

// The first start of a day keeps a copy beside the database and checks the whole file; both run
// on another thread once the window has been painted, so the start does not grow with the file. A failure is
// told, not fatal; a damaged file is told and written to no more. A file made by this start holds
// nothing to keep yet: the day's copy waits for a later start.
class TareaDiaria {
public:
    // Once `ventana` has been painted for the first time: the operator never waits for it.
    void empiezaTrasPintar(QObject* ventana) {
        if (!sesionEmbebida() || SvcData::baseCreadaAlConectar()) return;
        m_base = SvcData::parametros().BaseDatos;
        const int conservar = Respaldo::diariasConservadas(Cfg(QStringLiteral("RespaldosDiarios")));
        new TrasPintar(ventana, [this, conservar] { empieza(conservar); });
    }
    // At the end: a copy under way is finished (a cut one would be left half-written).
    void termina() {
        if (m_resultado.valid()) informa(false);
    }

private:
    void empieza(int conservar) {
        m_resultado = std::async(std::launch::async, [base = m_base, conservar] {
            return Respaldo::tareaDiaria(base, QDate::currentDate(), conservar);
        });
        m_espera.callOnTimeout([this] {
            if (m_resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready) informa(true);
        });
        m_espera.start(200);
    }

    void informa(bool conPantalla) {
        m_espera.stop();
        const Respaldo::ResultadoDiario r = m_resultado.get();
        const bool danada = r.estadoFalla == ArchivoEmbebido::Estado::Danada ||
                            (r.revisada && r.revision.estado == ArchivoEmbebido::Estado::Danada);
        QString texto;
        if (danada) {
            const QStringList detalle = r.revisada && r.revision.estado == ArchivoEmbebido::Estado::Danada
                                            ? r.revision.detalle
                                            : QStringList{};
            SvcData::marcaDanada(m_base, detalle);
            texto = ArchivoEmbebido::mensaje(ArchivoEmbebido::Estado::Danada, m_base, detalle);
        } else if (!r.falla.isEmpty()) {
            texto = QStringLiteral("No se pudo hacer el respaldo diario de la base de datos:\n") + r.falla;
        }
        if (r.revisada)
            SvcLog::escribe(QStringLiteral("Respaldo"),
                            QStringLiteral("Verificación diaria de \"%1\": %2")
                                .arg(m_base, r.revision.estado == ArchivoEmbebido::Estado::Intacta
                                                 ? QStringLiteral("íntegra")
                                                 : r.revision.detalle.join(QStringLiteral("; "))));
        if (texto.isEmpty()) return;
        SvcLog::escribe(QStringLiteral("Respaldo"), texto);
        QTextStream(stderr) << "opharina: " << texto << Qt::endl;
        if (conPantalla && pantallaInteractiva())
            operador().mensaje(texto, QStringLiteral("Aviso al operador"),
                               danada ? Operador::Icono::Error : Operador::Icono::Advertencia);
    }

    QString m_base;
    std::future<Respaldo::ResultadoDiario> m_resultado;
    QTimer m_espera;
};

void nombraAplicacion() {
    QCoreApplication::setOrganizationName(QStringLiteral("Molino"));
    QCoreApplication::setApplicationName(QStringLiteral("opharina"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OPHARINA_VERSION));
    // The installed menu entry's name, so that the desktop shows its icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("ar.molino.opharina"));
}

// The document viewer instead of the order window: `--documento TC NUMERO`.
int muestraComprobante(Aplicacion& app, const QString& tc, const QString& numero) {
    VisorComprobante visor;
    const bool mostrado = numero.isEmpty() ? visor.eligeYMuestra(tc) : visor.muestra(tc, numero);
    if (!mostrado) {
        if (numero.isEmpty()) QTextStream(stderr) << "opharina: no se eligió ningún comprobante." << Qt::endl;
        return 1;
    }
    visor.show();
    return app.exec();
}

// With --documento, the document's number travels among the positional arguments.
QString tomaNumeroDocumento(QStringList& argumentos) {
    for (qsizetype i = 0; i < argumentos.size(); ++i)
        if (!argumentos[i].contains(u'=')) return argumentos.takeAt(i);
    return {};
}

// `--crear-base "<command text>"`: the schema in an empty server database, without a window.
int creaBase(const QString& comando) {
    OperadorInicio avisos;
    estableceOperador(&avisos);
    auto& p = SvcData::parametros();
    p.Servidor = ValorDeComando(comando, QStringLiteral("@Server"));
    p.BaseDatos = ValorDeComando(comando, QStringLiteral("@DbName"));
    p.Usuario = ValorDeComando(comando, QStringLiteral("@Usuario"));
    p.Clave = ValorDeComando(comando, QStringLiteral("@Password"));
    p.Motor = ValorDeComando(comando, QStringLiteral("@Motor"));
    const int resultado = SvcData::CreaBaseServidor(p);
    for (const QString& aviso : avisos.avisos)
        QTextStream(resultado == 0 ? stdout : stderr) << "opharina: " << aviso << Qt::endl;
    estableceOperador(nullptr);
    return resultado;
}

} // namespace

int main(int argc, char** argv) {
    FasesDeInicio::marca("cargado");
    QCommandLineParser opciones;
    if (pideModoDeArchivo(argc, argv) && !pideAyudaOVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        nombraAplicacion();
        configuraOpciones(opciones);
        opciones.process(app);
        if (opciones.isSet(QStringLiteral("recuperar")))
            return recupera(opciones.value(QStringLiteral("recuperar")), opciones.positionalArguments());
        EstableceLineaComandosProceso(opciones.positionalArguments().join(u' '));
        if (opciones.isSet(QStringLiteral("verificar"))) return verifica();
        return haceRespaldo(opciones.value(QStringLiteral("respaldo")));
    }
    if (pideInforme(argc, argv) && !pideAyudaOVersion(argc, argv)) {
        // Fonts and the PDF writer need a GUI application, not a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        nombraAplicacion();
        if (QLocale::system().language() == QLocale::C)
            QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        configuraOpciones(opciones);
        opciones.process(app);
        SvcData::estableceTrazaSQL(qEnvironmentVariable("OPHARINA_TRAZA_SQL"));
        return haceInforme(opciones);
    }
    if (pideAyudaOVersion(argc, argv)) {
        // Answered without a display.
        QCoreApplication app(argc, argv);
        nombraAplicacion();
        configuraOpciones(opciones);
        opciones.process(app);
        if (opciones.isSet(QStringLiteral("crear-base")))
            return creaBase(opciones.positionalArguments().join(u' '));
        return 0;
    }
    Aplicacion app(argc, argv);
    FasesDeInicio::marca("aplicacion");
    nombraAplicacion();
    configuraOpciones(opciones);
    opciones.process(app);

    // A machine left in the C locale would show dates as "12 Dec 2026"; the mill's region is es_AR.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    SvcGui::instalaTraducciones();
    SvcData::estableceTrazaSQL(qEnvironmentVariable("OPHARINA_TRAZA_SQL"));
    QStringList argumentos = opciones.positionalArguments();
    const QString numeroDocumento =
        opciones.isSet(QStringLiteral("documento")) ? tomaNumeroDocumento(argumentos) : QString();
    EstableceLineaComandosProceso(argumentos.join(u' '));

    OperadorInicio inicio;
    estableceOperador(&inicio);
    // The document viewer reads a stored document: it never makes a new database.
    SvcData::parametros().soloExistente = opciones.isSet(QStringLiteral("documento"));
    // Reading the system's font configuration takes a few milliseconds of the first window;
    // the font database is shared and thread-safe, so it is filled on another core meanwhile.
    auto fuentes = std::async(std::launch::async, [] { QFontDatabase::families(); });
    const bool abierta = IniciaSesion(false, QString());
    if (abierta) inicio.avisos << SvcData::avisosAlConectar();
    FasesDeInicio::marca("sesion");
    fuentes.wait();
    FasesDeInicio::marca("fuentes");
    // Without a screen nobody can close a message box: texts go to standard error instead.
    OperadorQt operadorQt;
    OperadorInicio sinPantalla(true);
    if (pantallaInteractiva())
        estableceOperador(&operadorQt);
    else
        estableceOperador(&sinPantalla);

    escribeAvisos(inicio.avisos);
    if (!abierta) {
        QTextStream(stderr) << "opharina: no se pudo abrir la sesión con la base de datos." << Qt::endl;
        if (pantallaInteractiva())
            QMessageBox::critical(nullptr, QStringLiteral("Aviso al operador"),
                                  inicio.avisos.join(u'\n') +
                                      QStringLiteral("\n\nNo se pudo abrir la sesión con la base de datos."));
        return 2;
    }
    if (!inicio.avisos.isEmpty() && pantallaInteractiva())
        QMessageBox::warning(nullptr, QStringLiteral("Aviso al operador"), inicio.avisos.join(u'\n'));

    if (opciones.isSet(QStringLiteral("documento")))
        return muestraComprobante(app, opciones.value(QStringLiteral("documento")), numeroDocumento);

    TareaDiaria diaria; // outlives the window, whose first paint starts it
    FrmOPHarina ventana;
    FasesDeInicio::marca("ventana");
    diaria.empiezaTrasPintar(&ventana);
    ventana.show();
    FasesDeInicio::marca("mostrada");
    if (qEnvironmentVariableIsSet("OPHARINA_SALIR_AL_MOSTRAR")) new SalidaAlPintar(&ventana);
    const int estado = app.exec();
    FasesDeInicio::marca("bucle");
    diaria.termina();
    return estado;
}
