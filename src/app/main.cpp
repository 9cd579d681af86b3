#include "Aplicacion.h"
#include "SalidaAlPintar.h"
#include "docservices/gui/VisorComprobante.h"
#include "informes/Informes.h"
#include "order/FrmOPHarina.h"
#include "session/Sesion.h"
#include "svclib/FasesDeInicio.h"
#include "svclib/Respaldo.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/OperadorQt.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTextStream>

#include <future>

namespace {

// Collects what the start-up has to say, so that it reaches standard error as well as the screen.
class OperadorInicio final : public Operador {
public:
    QStringList avisos;
    void mensaje(const QString& texto, const QString& titulo, Icono) override {
        avisos << titulo + QStringLiteral(": ") + texto;
    }
    bool pregunta(const QString& texto, const QString& titulo, Icono, bool) override {
        avisos << titulo + QStringLiteral(": ") + texto;
        return false;
    }
    RespuestaError reportaError(const ErrorEjecucion& e, const QString& proc) override {
        avisos << QStringLiteral("%1: error %2: %3").arg(proc).arg(e.numero()).arg(e.descripcion());
        return RespuestaError::Salir;
    }
    QString eligeDeConsulta(const QString&, const QString&, const QString&) override { return {}; }
    bool eligeFecha(QString&) override { return false; }
    void muestraReporte(const QString&, const QString&) override {}
    void muestraPlanilla(const QString&, const QString&) override {}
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

// A backup runs without a display (from a scheduled task, say).
bool pideRespaldo(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--respaldo")) return true;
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

// `opharina --respaldo ARCHIVO [comando]`: 0 written, 1 not written, 2 no session.
int haceRespaldo(const QString& destino) {
    OperadorInicio inicio;
    estableceOperador(&inicio);
    const bool abierta = IniciaSesion(false, QString());
    escribeAvisos(inicio.avisos);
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
        return 1;
    }
    QTextStream(stdout) << "opharina: respaldo escrito en " << QFileInfo(destino).absoluteFilePath()
                        << Qt::endl;
    return 0;
}

// A report never creates the database it reads: a missing embedded file is an error, not a new
// file with demo data.
QString faltaBaseEmbebida(const QString& comando) {
    if (!ValorDeComando(comando, QStringLiteral("@Server")).isEmpty()) return {};
    QString ruta = ValorDeComando(comando, QStringLiteral("@DbName")).trimmed();
    if (ruta.isEmpty()) {
        const QString dir = SvcUtil::CarpetaDatosUsuario();
        if (dir.isEmpty()) return {}; // the session start tells why there is none
        ruta = QDir(dir).filePath(QStringLiteral("molino.db"));
    }
    if (QFileInfo::exists(ruta)) return {};
    return QStringLiteral("no existe la base de datos %1; el informe no la crea.")
        .arg(QFileInfo(ruta).absoluteFilePath());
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
    const QString texto = comando.join(u' ');
    if (const QString falta = faltaBaseEmbebida(texto); !falta.isEmpty()) return falla(falta, 2);
    EstableceLineaComandosProceso(texto);
    OperadorInicio inicio;
    estableceOperador(&inicio);
    const bool abierta = IniciaSesion(false, QString());
    escribeAvisos(inicio.avisos);
    if (!abierta) return falla(QStringLiteral("no se pudo abrir la sesión con la base de datos."), 2);
    if (traza)
        if (const QString codigo = Informes::problemaDeFiltro(f); !codigo.isEmpty()) return falla(codigo, 1);
    const Informes::Informe informe = traza ? Informes::traza(f) : Informes::produccion(dia);
    const bool pdf = o.isSet(QStringLiteral("pdf"));
    const QString archivo = o.value(pdf ? QStringLiteral("pdf") : QStringLiteral("csv"));
    try {
        if (pdf)
            Informes::escribePdf(informe, archivo);
        else
            informe.csv(archivo);
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("Informes"), e.descripcion());
        return falla(e.descripcion(), 1);
    }
    QTextStream(stdout) << "opharina: informe escrito en " << QFileInfo(archivo).absoluteFilePath()
                        << Qt::endl;
    return 0;
}

// The first start of a day keeps a copy beside the database; a failure is told, not fatal. A
// file made by this start holds nothing to keep yet: the day's copy waits for a later start.
void respaldoDiario(QStringList& avisos) {
    if (!sesionEmbebida() || SvcData::baseCreadaAlConectar()) return;
    const QString base = SvcData::parametros().BaseDatos;
    try {
        Respaldo::diaria(SvcData::conexion().db(), base, QDate::currentDate());
    } catch (const ErrorEjecucion& e) {
        SvcLog::escribe(QStringLiteral("Respaldo"), e.descripcion());
        avisos << QStringLiteral("No se pudo hacer el respaldo diario de la base de datos:\n") +
                      e.descripcion();
    }
}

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
    if (pideRespaldo(argc, argv) && !pideAyudaOVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        nombraAplicacion();
        configuraOpciones(opciones);
        opciones.process(app);
        EstableceLineaComandosProceso(opciones.positionalArguments().join(u' '));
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
    // Reading the system's font configuration takes a few milliseconds of the first window;
    // the font database is shared and thread-safe, so it is filled on another core meanwhile.
    auto fuentes = std::async(std::launch::async, [] { QFontDatabase::families(); });
    const bool abierta = IniciaSesion(false, QString());
    if (abierta) respaldoDiario(inicio.avisos);
    FasesDeInicio::marca("sesion");
    fuentes.wait();
    FasesDeInicio::marca("fuentes");
    OperadorQt operadorQt;
    estableceOperador(&operadorQt);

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

    FrmOPHarina ventana;
    FasesDeInicio::marca("ventana");
    ventana.show();
    FasesDeInicio::marca("mostrada");
    if (qEnvironmentVariableIsSet("OPHARINA_SALIR_AL_MOSTRAR")) new SalidaAlPintar(&ventana);
    const int estado = app.exec();
    FasesDeInicio::marca("bucle");
    return estado;
}
