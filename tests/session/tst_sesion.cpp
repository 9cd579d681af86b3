/*
 * Tests how a session starts. That covers parsing the "@Key=value;" command line, removing the
 * server prefix, and what IniciaSesion does. IniciaSesion opens the named database, sets the
 * statement time-out, loads configuration into Global() and decides where the query catalogue
 * consultas.crv lives. init gives every test its own temporary folder and points the program
 * folder, the INI folder, XDG_CONFIG_HOME and the log into it. It then resets Global(),
 * disconnects and clears the connection parameters, so that no state carries over from one test to
 * the next. cleanup disconnects again.
 */
#include "session/ModGlobal.h"
#include "session/Sesion.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcConsulta.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TstSesion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valorDeComando_data();
    void valorDeComando();
    void comandoDeUnMegabyte();
    void quitaPrefijoServidor_data();
    void quitaPrefijoServidor();
    void abreLaBaseNombradaYCargaConfiguracion();
    void tiempoMaximoDeLaConfiguracion();
    void archivoDeConsultas();
    void archivoDeConsultasExistenteNoSeToca();
    void dondeQuedaElArchivoDeConsultas_data();
    void dondeQuedaElArchivoDeConsultas();
    void carpetaSinPermisoSigueAdelante();
    void sinCarpetaDelUsuarioSigueAdelante();
    void sesionAbiertaSinNombreNoCargaConfiguracion();
    void iniConCredencialesPorDefecto();
    void baseInservibleNoAbreSesion();

private:
    // The catalogue the program makes for the user: it lives in the user's configuration folder.
    QString consultasDelUsuario() const;
    // Replaced in each init, so the previous temporary folder is removed and every test starts
    // from an empty one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The XDG_CONFIG_HOME that init sets. Tests use it to confirm that nothing was created in the
    // user's configuration folder.
    QString m_configuracion;
};

// Returns the catalogue path only when Qt's configuration folder lies under this test's temporary
// folder, and an empty string otherwise. Tests therefore never read or write the real user's
// folder.
QString TstSesion::consultasDelUsuario() const {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return carpeta.startsWith(m_configuracion + u'/') ? carpeta + QStringLiteral("/consultas.crv")
                                                      : QString();
}

void TstSesion::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("OPHARINA_DIR_PROGRAMA", m_dir->path().toLocal8Bit());
    qputenv("OPHARINA_INI_DIR", m_dir->path().toLocal8Bit());
    m_configuracion = m_dir->filePath(QStringLiteral("configuracion"));
    qputenv("XDG_CONFIG_HOME", m_configuracion.toLocal8Bit());
    SvcLog::estableceArchivo(m_dir->filePath(QStringLiteral("opharina.log")));
    ReiniciaGlobal();
    SvcData::Desconectar();
    SvcData::parametros() = {};
    EstableceLineaComandosProceso(QString());
}

void TstSesion::cleanup() {
    SvcData::Desconectar();
}

void TstSesion::valorDeComando_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("simple") << "@server=SRV01;"
                            << "@Server"
                            << "SRV01";
    QTest::newRow("mayúsculas y blancos") << "@SERVER = SRV01 ;"
                                          << "@Server"
                                          << "SRV01";
    // Every '=' after the key's own is removed from the value, so "a=b" reads as "ab".
    QTest::newRow("igual dentro del valor") << "@Server=a=b;"
                                            << "@Server"
                                            << "ab";
    // An entry counts only once it ends with ';'. The trailing "@Caja=3" is therefore not found.
    QTest::newRow("sin punto y coma al final") << "@Server=S;@Caja=3"
                                               << "@Caja"
                                               << "";
    QTest::newRow("clave ausente") << "@Server=S;"
                                   << "@Caja"
                                   << "";
    // The first occurrence wins when a key repeats.
    QTest::newRow("clave repetida toma la primera") << "@Caja=1;@Caja=2;"
                                                    << "@Caja"
                                                    << "1";
    QTest::newRow("clave desconocida no molesta") << "@Otra=x;@Caja=2;"
                                                  << "@Caja"
                                                  << "2";
    // Keys match whole, so "@Usuario" does not pick up "@UsuarioLogeado".
    QTest::newRow("usuario no confunde con usuariologeado") << "@UsuarioLogeado=ana;@Usuario=op1;"
                                                            << "@Usuario"
                                                            << "op1";
    QTest::newRow("orden cualquiera") << "@Caja=2;@DbName=MOLINO;@Server=SRV01;"
                                      << "@DbName"
                                      << "MOLINO";
}

void TstSesion::valorDeComando() {
    QFETCH(QString, comando);
    QFETCH(QString, clave);
    QFETCH(QString, esperado);
    QCOMPARE(ValorDeComando(comando, clave), esperado);
}

void TstSesion::comandoDeUnMegabyte() {
    // The key is surrounded by 1 MiB of 'x' before it and 1 MiB of ';' after it, and must still be
    // found without trouble.
    const QString comando = QString(1 << 20, u'x') + QStringLiteral("@Caja=7;") + QString(1 << 20, u';');
    QCOMPARE(ValorDeComando(comando, QStringLiteral("@Caja")), QStringLiteral("7"));
    QCOMPARE(ValorDeComando(comando, QStringLiteral("@Server")), QString());
}

void TstSesion::quitaPrefijoServidor_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("con prefijo") << "TCP/SRV01"
                                 << "SRV01";
    QTest::newRow("sin prefijo") << "SRV01"
                                 << "SRV01";
    // Only the text up to the first '/' is removed.
    QTest::newRow("dos barras") << "a/b/c"
                                << "b/c";
}

void TstSesion::quitaPrefijoServidor() {
    QFETCH(QString, servidor);
    QFETCH(QString, esperado);
    QCOMPARE(QuitaPrefijoServidor(servidor), esperado);
}

void TstSesion::abreLaBaseNombradaYCargaConfiguracion() {
    const QString ruta = m_dir->filePath(QStringLiteral("molino.db"));
    QVERIFY(
        IniciaSesion(false, QStringLiteral("@DbName=%1;@Caja=3;@UsuarioLogeado=ana;@Menu=M1;").arg(ruta)));
    QVERIFY(SvcData::Conectado());
    // 360 seconds is the time-out used when the configuration sets no other limit.
    QCOMPARE(SvcData::conexion().CommandTimeout(), 360);
    QCOMPARE(Global().Caja, QStringLiteral("3"));
    QCOMPARE(Global().UsuarioLogeado, QStringLiteral("ana"));
    QCOMPARE(Global().Menu, QStringLiteral("M1"));
    // These values come from the demo settings that a new database is filled with.
    QVERIFY(Global().UsaConsultaLike); // demo setting "SI"
    QCOMPARE(Global().CantidadDecimales, QStringLiteral("2"));
    QVERIFY(Global().CadenaReportes.startsWith(QStringLiteral("DSN=") + ruta));
    // Without a catalogue in the program folder, one is created in the user's configuration
    // folder, and the query service is switched on and pointed at it.
    QVERIFY(!consultasDelUsuario().isEmpty());
    QCOMPARE(SvcConsulta::estado().ArchivoConsultas, consultasDelUsuario());
    QVERIFY(SvcConsulta::estado().Activa);
}

// The mill may give every statement another limit than the command time-out's 360 s.
void TstSesion::tiempoMaximoDeLaConfiguracion() {
    const QString ruta = m_dir->filePath(QStringLiteral("molino.db"));
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(ruta)));
    SvcData::conexion().Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TiempoMaximoSentencia', '45')"));
    // The time-out is read only when the session opens, so the test disconnects and opens again to
    // see the new value of 45 take effect.
    SvcData::Desconectar();
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(ruta)));
    QCOMPARE(SvcData::conexion().CommandTimeout(), 45);
}

void TstSesion::archivoDeConsultas() {
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(m_dir->filePath(QStringLiteral("m.db")))));
    QFile f(consultasDelUsuario());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray todo = f.readAll();
    // The generated catalogue holds 4 records of 1202 bytes each: a 100-byte name, a 100-byte
    // view, 500 bytes of columns, 500 blank bytes and CRLF.
    QCOMPARE(todo.size(), 4 * 1202);
    const QByteArray segundo = todo.mid(1202, 1202);
    QCOMPARE(segundo.left(100).trimmed(), QByteArray("CLIENTES"));
    QCOMPARE(segundo.mid(100, 100).trimmed(), QByteArray("VT_CLIENTES"));
    QCOMPARE(segundo.mid(200, 500).trimmed(), QByteArray("|RAZON_SOCIAL|CODIGO|CONTACTO|"));
    QCOMPARE(segundo.mid(700, 500), QByteArray(500, ' '));
    QCOMPARE(segundo.right(2), QByteArray("\r\n"));
    QCOMPARE(todo.mid(3 * 1202, 100).trimmed(), QByteArray("CONTACTOS"));
}

void TstSesion::archivoDeConsultasExistenteNoSeToca() {
    // m_dir is the program folder, so this file is the program's own catalogue and must be left
    // unchanged.
    QFile f(m_dir->filePath(QStringLiteral("consultas.crv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("propio");
    f.close();
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(m_dir->filePath(QStringLiteral("m.db")))));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("propio"));
}

// The program's files are never written: the catalogue kept among them is used as it is, and
// without one the user's own is used, or made in the user's folder.
void TstSesion::dondeQuedaElArchivoDeConsultas_data() {
    QTest::addColumn<bool>("enElPrograma");
    QTest::addColumn<bool>("delUsuario");
    QTest::addColumn<QString>("usado"); // "programa" or "usuario"
    QTest::newRow("ninguno: se crea el del usuario") << false << false << "usuario";
    QTest::newRow("el del programa") << true << false << "programa";
    QTest::newRow("el del usuario, ya hecho") << false << true << "usuario";
    QTest::newRow("los dos: el del programa") << true << true << "programa";
}

void TstSesion::dondeQuedaElArchivoDeConsultas() {
    QFETCH(bool, enElPrograma);
    QFETCH(bool, delUsuario);
    QFETCH(QString, usado);
    QTemporaryDir programa;
    // A separate program folder is used here, so that its listing shows only what this test put
    // there.
    qputenv("OPHARINA_DIR_PROGRAMA", programa.path().toLocal8Bit());
    const QString delPrograma = programa.filePath(QStringLiteral("consultas.crv"));
    const auto escribe = [](const QString& ruta, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QString delUsuarioRuta = consultasDelUsuario();
    QVERIFY(!delUsuarioRuta.isEmpty());
    if (enElPrograma) escribe(delPrograma, "del programa");
    if (delUsuario) escribe(delUsuarioRuta, "del usuario");
    const auto contenidoDelPrograma = [&] {
        // Hidden entries are listed as well, so that any file IniciaSesion left in the program
        // folder would show up as a change.
        return QDir(programa.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList antes = contenidoDelPrograma();

    OperadorGuion op;
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(m_dir->filePath(QStringLiteral("m.db")))));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    const QString esperado = usado == QStringLiteral("programa") ? delPrograma : delUsuarioRuta;
    QCOMPARE(SvcConsulta::estado().ArchivoConsultas, esperado);
    QCOMPARE(contenidoDelPrograma(), antes);
    QFile f(esperado);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    if (enElPrograma)
        QCOMPARE(contenido, QByteArray("del programa"));
    else if (delUsuario)
        QCOMPARE(contenido, QByteArray("del usuario"));
    else
        QCOMPARE(contenido.size(), 4 * 1202);
    // A user copy exists only if it was there already, or if the program folder had no catalogue
    // of its own.
    QCOMPARE(QFileInfo::exists(delUsuarioRuta), delUsuario || !enElPrograma);
}

void TstSesion::carpetaSinPermisoSigueAdelante() {
    // A "folder" that is a plain file cannot be written into, whoever runs the test.
    QTemporaryDir base;
    const QString ruta = base.filePath(QStringLiteral("m.db"));
    QFile archivo(m_dir->filePath(QStringLiteral("no-es-carpeta")));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // XDG_CONFIG_HOME now names a plain file, so the user's configuration folder cannot be created
    // there.
    qputenv("XDG_CONFIG_HOME", archivo.fileName().toLocal8Bit());
    OperadorGuion op;
    QVERIFY(IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(ruta)));
    // The operator gets exactly one message, and it mentions the catalogue.
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY(op.mensajes[0].texto.contains(QStringLiteral("consultas")));
    QVERIFY(Global().UsaConsultaLike); // the settings were still loaded
}

// A process without a home has no user's folder: nothing is made under "/", the operator is
// told once, and the session opens all the same.
void TstSesion::sinCarpetaDelUsuarioSigueAdelante() {
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    OperadorGuion op;
    const bool abierta =
        IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(m_dir->filePath(QStringLiteral("m.db"))));
    // HOME is restored before any check, so a failing check cannot leave it unset for later tests.
    qputenv("HOME", home);
    QVERIFY(abierta);
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(QStringLiteral("HOME")), qPrintable(op.mensajes[0].texto));
    QVERIFY(SvcConsulta::estado().ArchivoConsultas.isEmpty());
    // Nothing may be created under the root folder when there is no home.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/.config")));
    QVERIFY(Global().UsaConsultaLike);
}

void TstSesion::sesionAbiertaSinNombreNoCargaConfiguracion() {
    BaseDePrueba db;
    // BaseDePrueba has already opened a connection. The reset and the empty database name make
    // IniciaSesion treat the session as already open.
    ReiniciaGlobal();
    SvcData::parametros().BaseDatos.clear();
    QVERIFY(IniciaSesion(false, QStringLiteral("@Caja=9;")));
    // Global() keeps the reset values. ColorFondo stays 0xFFFFFF rather than the 0xFFFF00 that
    // loading the configuration would set, which proves the configuration was not loaded.
    QCOMPARE(Global().Caja, QString()); // an open session is not parsed again
    QVERIFY(!Global().UsaConsultaLike);
    QCOMPARE(Global().CantidadDecimales, QStringLiteral(" "));
    QCOMPARE(Global().ColorFondo, 0xFFFFFFu);
}

void TstSesion::iniConCredencialesPorDefecto() {
    const QString ruta = m_dir->filePath(QStringLiteral("ini.db"));
    qputenv("OPHARINA_EQUIPO", "pc01");
    QFile ini(m_dir->filePath(QStringLiteral("VX000pr.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The section name is the station from OPHARINA_EQUIPO plus the user, both upper case. It is
    // written lower case, which shows that the section lookup ignores case.
    const QString seccion =
        QStringLiteral("PC01|") + qEnvironmentVariable("USER").toUpper() + QStringLiteral("BaseDeDatos");
    ini.write(QStringLiteral("[%1]\nDbName=%2\n").arg(seccion.toLower(), ruta).toUtf8());
    ini.close();
    QFile defecto(m_dir->filePath(QStringLiteral("opharina.ini")));
    QVERIFY(defecto.open(QIODevice::WriteOnly));
    // The default credentials are stored encoded with SvcUtil::Codifica and must come back
    // decoded.
    defecto.write(
        QStringLiteral("[BaseDeDatos]\nUsuarioPorDefecto=%1\nClavePorDefecto=%2\n")
            .arg(SvcUtil::Codifica(QStringLiteral("Corvane")), SvcUtil::Codifica(QStringLiteral("mazorca")))
            .toUtf8());
    defecto.close();
    QVERIFY(IniciaSesion(true, QString()));
    QCOMPARE(SvcData::parametros().Usuario, QStringLiteral("Corvane"));
    QCOMPARE(SvcData::parametros().Clave, QStringLiteral("mazorca"));
    // Caja falls back to "1" when neither the command line nor the INI file gives one.
    QCOMPARE(Global().Caja, QStringLiteral("1"));
    QCOMPARE(SvcData::parametros().BaseDatos, ruta);
    // The password in plain text must not appear in the connection string.
    QVERIFY(!SvcData::CadenaConexion().contains(QStringLiteral("mazorca")));
    qunsetenv("OPHARINA_EQUIPO");
}

void TstSesion::baseInservibleNoAbreSesion() {
    const QString ruta = m_dir->filePath(QStringLiteral("roto.db"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'z' are not a usable database. Opening it must fail with one message, and
    // neither a catalogue nor the configuration folder may be created.
    f.write(QByteArray(4096, 'z'));
    f.close();
    OperadorGuion op;
    QVERIFY(!IniciaSesion(false, QStringLiteral("@DbName=%1;").arg(ruta)));
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("consultas.crv"))));
    QVERIFY(!QFileInfo::exists(m_configuracion));
}

QTEST_GUILESS_MAIN(TstSesion)
#include "tst_sesion.moc"
