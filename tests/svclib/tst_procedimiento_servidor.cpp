// The README's procedure for several workstations on PostgreSQL, run as it is written there, on a
// server of the test's own where every login but the administrator's needs its password: then a
// clerk's login does the program's work and nothing else.
#include "docservices/ClsCmnCptes.h"
#include "docservices/LectorGrilla.h"
#include "order/datos/OrdenOP.h"
#include "support/OperadorGuion.h"
#include "support/OrdenDeMuestra.h"
#include "support/ServidorPropio.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstProcedimientoServidor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void procedimientoDelReadme();
    void operadorGrabaYPostea();
    void operadorNoCambiaElEsquema_data();
    void operadorNoCambiaElEsquema();

private:
    std::unique_ptr<ServidorPropio> m_servidor;
    QTemporaryDir m_casa; // the accounts' home: their ~/.pgpass
    QList<QStringList> m_bloques;
};

namespace {

constexpr int kPuerto = 5433; // not the default, so that "servidor:5432" must carry its port

// The indented command lines of the README's section on PostgreSQL, one list per block.
QList<QStringList> bloquesDelReadme() {
    QFile f(QStringLiteral(OPHARINA_README));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype desde = texto.indexOf(QStringLiteral("## Several workstations on PostgreSQL"));
    const qsizetype hasta = texto.indexOf(QStringLiteral("\n## "), desde + 1);
    QList<QStringList> bloques;
    QStringList actual;
    for (const QString& linea : texto.mid(desde, hasta - desde).split(u'\n')) {
        if (linea.startsWith(QStringLiteral("    "))) {
            actual << linea.mid(4);
        } else if (!actual.isEmpty()) {
            bloques << actual;
            actual.clear();
        }
    }
    return bloques;
}

// A block as a shell runs it on this test's server: its folder and port for the README's
// "servidor" and 5432, this build's program for "opharina".
QString comoGuion(const QStringList& bloque, const QString& carpeta) {
    QString s = bloque.join(u'\n');
    s.replace(QRegularExpression(QStringLiteral(R"(\bservidor\b)")), carpeta);
    s.replace(QStringLiteral("5432"), QString::number(kPuerto));
    s.replace(QRegularExpression(QStringLiteral(R"(^opharina )"), QRegularExpression::MultilineOption),
              QStringLiteral("\"%1\" ").arg(QStringLiteral(OPHARINA_PROGRAMA)));
    return QStringLiteral("set -e\n") + s + u'\n';
}

// Runs a block as a person at a terminal would (script(1) gives it one): each password prompt
// gets the next of `claves` once it shows, since the prompt discards what was typed before it.
int corre(const QString& guion, const QString& casa, QStringList claves, QString* salida = nullptr) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("bloque.sh")));
    if (!f.open(QIODevice::WriteOnly)) return -1;
    f.write(guion.toUtf8());
    f.close();
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), casa);
    e.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/datos"));
    e.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    e.insert(QStringLiteral("PATH"),
             QStringLiteral("/usr/lib/postgresql/15/bin:") + e.value(QStringLiteral("PATH")));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("OPHARINA_SALIR_AL_MOSTRAR"), QStringLiteral("1"));
    e.insert(QStringLiteral("OPHARINA_DIR_PROGRAMA"), casa);
    e.remove(QStringLiteral("PGPASSWORD"));
    e.remove(QStringLiteral("PGPASSFILE"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("script"),
            {QStringLiteral("-qefc"), QStringLiteral("bash ") + f.fileName(), QStringLiteral("/dev/null")});
    QString texto;
    int pedidas = 0;
    static const QRegularExpression pide(QStringLiteral(R"(Enter password for new role:|Enter it again:)"));
    QElapsedTimer reloj;
    reloj.start();
    while (p.state() != QProcess::NotRunning && reloj.elapsed() < 180000) {
        p.waitForReadyRead(100);
        texto += QString::fromUtf8(p.readAll());
        for (int n = int(texto.count(pide)); pedidas < n; ++pedidas)
            p.write((claves.isEmpty() ? QString() : claves.takeFirst()).toUtf8() + '\n');
    }
    p.waitForFinished(1000);
    texto += QString::fromUtf8(p.readAll());
    if (salida) *salida = texto;
    if (p.exitCode() != 0) qWarning("%s", qPrintable(texto));
    return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString clave(int estacion) {
    return QStringLiteral("la-clave-de-op%1").arg(estacion);
}

// The session of a workstation's login, its password from the ~/.pgpass the procedure wrote.
bool conectaComo(const QString& carpeta, const QString& usuario) {
    auto& p = SvcData::parametros();
    p = SvcData::Parametros{};
    p.Motor = QStringLiteral("PostgreSQL");
    p.Servidor = QStringLiteral("%1:%2").arg(carpeta).arg(kPuerto);
    p.BaseDatos = QStringLiteral("MOLINO");
    p.Usuario = usuario;
    return SvcData::Conectar(false);
}

} // namespace

void TstProcedimientoServidor::initTestCase() {
    QProcessEnvironment e;
    e.insert(QStringLiteral("PG_PRUEBA_ADMIN"), QStringLiteral("postgres"));
    e.insert(QStringLiteral("PG_PRUEBA_CLAVES"), QStringLiteral("1"));
    e.insert(QStringLiteral("PG_PRUEBA_PUERTO"), QString::number(kPuerto));
    m_servidor = std::make_unique<ServidorPropio>(e);
    QVERIFY(m_servidor->iniciado());
    m_bloques = bloquesDelReadme();
    QCOMPARE(m_bloques.size(), 3);
    // The workstations' start names no password.
    for (const QString& linea : m_bloques[2])
        QVERIFY2(!linea.contains(QStringLiteral("@Password"), Qt::CaseInsensitive), qPrintable(linea));
    qputenv("PGPASSFILE", (m_casa.path() + QStringLiteral("/.pgpass")).toLocal8Bit());
}

void TstProcedimientoServidor::cleanupTestCase() {
    SvcData::Desconectar();
    qunsetenv("PGPASSFILE");
}

void TstProcedimientoServidor::procedimientoDelReadme() {
    const QString carpeta = m_servidor->carpeta();
    // The administrator: the owner's password, typed twice.
    const QString molinero = QStringLiteral("la-clave-del-molinero");
    QCOMPARE(corre(comoGuion(m_bloques[0], carpeta), m_casa.path(), {molinero, molinero}), 0);
    // The owner: the five workstations' passwords, each twice.
    QStringList claves;
    for (int n = 1; n <= 5; ++n)
        claves << clave(n) << clave(n);
    QCOMPARE(corre(comoGuion(m_bloques[1], carpeta), m_casa.path(), claves), 0);
    // Each workstation with its own login: the window opens on the database.
    for (int n = 1; n <= 5; ++n) {
        QString guion = comoGuion(m_bloques[2], carpeta);
        guion.replace(QStringLiteral("op1"), QStringLiteral("op%1").arg(n));
        QString salida;
        QVERIFY2(corre(guion, m_casa.path(), {}, &salida) == 0, qPrintable(salida));
    }
    QCOMPARE(m_servidor
                 ->ejecuta({QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON "
                                           "r.oid = m.roleid WHERE r.rolname = 'opharina_operador'")})
                 .toInt(),
             5);
}

// What a clerk does all day works with the operators' rights alone.
void TstProcedimientoServidor::operadorGrabaYPostea() {
    OperadorGuion op;
    QVERIFY(conectaComo(m_servidor->carpeta(), QStringLiteral("op2")));
    const QString id = QStringLiteral("000300000042X");
    QCOMPARE(OrdenOP::GrabaNueva(OrdenDeMuestra::orden(id, QStringLiteral("de op2"))), 1);
    QCOMPARE(OrdenOP::GrabaCambios(OrdenDeMuestra::orden(id, QStringLiteral("cambiada"))), 1);
    QCOMPARE(OrdenOP::Anula(id), 1);
    GrillaDatos g;
    const int f = g.agregaFila();
    g.ponTexto(f, ColArticulo::Codigo, QStringLiteral("AFRECHO"));
    g.ponTexto(f, ColArticulo::Cant, QStringLiteral("4"));
    ClsCmnCptes c;
    QString deposito = QStringLiteral("0001"), destino, motivo, tcOrigen, cpteOrigen, sql;
    bool hayError = false;
    c.ActualizaStock(g, QStringLiteral("RMC"), QStringLiteral("000100000031X"), QStringLiteral("0"),
                     QStringLiteral("2026-12-13"), deposito, destino, motivo, tcOrigen, cpteOrigen, false,
                     QStringLiteral("NULL"), false, sql, hayError);
    QVERIFY2(!hayError, qPrintable(op.resumen()));
    c.ActualizaBuchon(QStringLiteral("RMC"), QStringLiteral("000100000031X"), QStringLiteral("0"), true,
                      false, false, sql);
    QCOMPARE(
        SvcData::AbreRecordset(
            QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000100000031X'"))
            .campo(0)
            .toInt(),
        1);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
    SvcData::Desconectar();
}

// Nothing a clerk's login sends can change the schema or empty a table.
void TstProcedimientoServidor::operadorNoCambiaElEsquema_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("DROP") << "DROP TABLE V_MV_OPHarina";
    QTest::newRow("TRUNCATE") << "TRUNCATE V_MV_STOCK";
    QTest::newRow("CREATE") << "CREATE TABLE copia (a INTEGER)";
    QTest::newRow("ALTER") << "ALTER TABLE VT_CLIENTES ADD COLUMN otra INTEGER";
    QTest::newRow("DELETE") << "DELETE FROM V_MV_OPHarina";
    QTest::newRow("clave de una orden")
        << "UPDATE V_MV_OPHarina SET IdOrden = 'X' WHERE IdOrden = '000300000041X'";
    QTest::newRow("maestro de clientes") << "UPDATE VT_CLIENTES SET Razon_Social = 'x'";
    QTest::newRow("otro rol") << "CREATE ROLE intruso LOGIN";
}

void TstProcedimientoServidor::operadorNoCambiaElEsquema() {
    QFETCH(QString, sentencia);
    QVERIFY(conectaComo(m_servidor->carpeta(), QStringLiteral("op5")));
    try {
        SvcData::conexion().Execute(sentencia);
        QFAIL("a clerk's login changed the schema or the masters");
    } catch (const ErrorEjecucion& e) {
        QVERIFY2(e.descripcion().contains(QStringLiteral("permiso")), qPrintable(e.descripcion()));
    }
    SvcData::Desconectar();
    QVERIFY(
        m_servidor->ejecuta({QStringLiteral("SELECT count(*) FROM V_MV_OPHarina")}, QStringLiteral("MOLINO"))
            .toInt() > 0);
}

QTEST_GUILESS_MAIN(TstProcedimientoServidor)
#include "tst_procedimiento_servidor.moc"
