// The program as a whole process: what it does at start-up with the database file it is given.
#include "support/BaseDePrueba.h"
#include "svclib/ArchivoEmbebido.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/SvcData.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <future>

#include <csignal>
#include <unistd.h>

namespace {

struct Salida {
    bool termino = false;
    int estado = -1;
    QString error;
};

} // namespace

class TstArranque : public QObject {
    Q_OBJECT
private slots:
    void init();
    void archivoRechazado_data();
    void archivoRechazado();
    void baseNuevaArrancaYTermina();
    void fasesDelArranque();
    void baseNuevaEsLaDeLosGuiones();
    void referenciaDelProgramaNoAdmiteUnaBaseIncompleta();
    void respaldoPorLineaDeComandos();
    void rutaImposible_data();
    void rutaImposible();
    void modosDeLineaNoCreanLaBase_data();
    void modosDeLineaNoCreanLaBase();
    void bloqueadaNoEsDanada();
    void carpetaQueNoAdmiteArchivos_data();
    void carpetaQueNoAdmiteArchivos();
    void restosDeProcesosMuertosSeBorran();
    void cierreInterrumpidoSeVerificaAlArrancar();
    void discoLleno_data();
    void discoLleno();
    void porElDriverOdbcDeSQLite_data();
    void porElDriverOdbcDeSQLite();

private:
    Salida corre(const QStringList& argumentos, int ms = 60000,
                 const QString& programa = QStringLiteral(OPHARINA_PROGRAMA),
                 const QStringList& sinVariables = {});
    // The program started through the shell, so that its arguments can hold any bytes.
    Salida correPorShell(const QString& comando, const QStringList& sinVariables);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bases;
};

void TstArranque::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_bases = m_dir->filePath(QStringLiteral("bases"));
    QDir().mkpath(m_bases);
}

Salida TstArranque::correPorShell(const QString& comando, const QStringList& sinVariables) {
    return corre(
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + comando, QStringLiteral(OPHARINA_PROGRAMA)},
        60000, QStringLiteral("/bin/sh"), sinVariables);
}

Salida TstArranque::corre(const QStringList& argumentos, int ms, const QString& programa,
                          const QStringList& sinVariables) {
    QProcess p;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("HOME"), m_dir->path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("OPHARINA_DIR_PROGRAMA"), m_dir->path());
    entorno.insert(QStringLiteral("OPHARINA_INI_DIR"), m_dir->path());
    entorno.insert(QStringLiteral("OPHARINA_SALIR_AL_MOSTRAR"), QStringLiteral("1"));
    for (const QString& v : sinVariables)
        entorno.remove(v);
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(m_bases);
    p.start(programa, argumentos);
    Salida s;
    s.termino = p.waitForFinished(ms);
    if (!s.termino) {
        p.kill();
        p.waitForFinished(5000);
    }
    s.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.error = QString::fromUtf8(p.readAllStandardError());
    return s;
}

void TstArranque::archivoRechazado_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("SQLite de otro programa en WAL") << "ajena"
                                                    << "no es una base de datos de opharina";
    QTest::newRow("versión más nueva") << "más nueva"
                                       << "es de una versión más nueva del programa";
    QTest::newRow("vacío") << "vacío"
                           << "está vacío (0 bytes)";
}

void TstArranque::archivoRechazado() {
    QFETCH(QString, tipo);
    QFETCH(QString, mensaje);
    const QString ruta = m_bases + QStringLiteral("/archivo.db");
    if (tipo == QStringLiteral("ajena")) {
        ArchivoDePrueba::ajena(ruta, true);
    } else if (tipo == QStringLiteral("más nueva")) {
        ArchivoDePrueba::sinVersion(ruta, {});
        ArchivoDePrueba::ejecuta(
            ruta, {QStringLiteral("PRAGMA application_id = %1").arg(EsquemaSQLite::IdAplicacion),
                   QStringLiteral("PRAGMA user_version = 999")});
    } else {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    const Salida s = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(mensaje), qPrintable(s.error));
    QVERIFY2(!s.error.contains(QStringLiteral("still in use")), qPrintable(s.error));
    QCOMPARE(ArchivoDePrueba::huella(ruta), antes);
}

void TstArranque::baseNuevaArrancaYTermina() {
    const QString ruta = m_bases + QStringLiteral("/nueva.db");
    const Salida s = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 0);
    QVERIFY(QFile::exists(ruta));
    // A copy of the file just made would hold only the demo data: the day's copy is left to the
    // next start, which is then the first start of the day with a database to keep.
    const QString copia =
        QStringLiteral("%1/respaldos/nueva-%2.db").arg(m_bases, QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(!QFile::exists(copia));
    const Salida otra = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QCOMPARE(otra.estado, 0);
    QVERIFY(QFile::exists(copia));
}

// The phases the start-up benchmark breaks a start into: each once, in the order they happen, and
// nothing of them on standard error unless asked for.
void TstArranque::fasesDelArranque() {
    const QStringList argumentos{QStringLiteral("@DbName=%1/fases.db;").arg(m_bases)};
    const Salida callada = corre(argumentos);
    QCOMPARE(callada.estado, 0);
    QVERIFY2(!callada.error.contains(QStringLiteral("fase ")), qPrintable(callada.error));

    qputenv("OPHARINA_FASES_INICIO", "1");
    const Salida s = corre(argumentos);
    qunsetenv("OPHARINA_FASES_INICIO");
    QCOMPARE(s.estado, 0);
    QStringList fases;
    qint64 anterior = 0;
    for (const QString& linea : s.error.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList partes = linea.split(u' ');
        if (partes.size() != 3 || partes[0] != QStringLiteral("fase")) continue;
        const qint64 cuando = partes[2].toLongLong();
        QVERIFY2(cuando >= anterior, qPrintable(linea));
        anterior = cuando;
        fases << partes[1];
    }
    QCOMPARE(fases, QStringList({"cargado", "aplicacion", "sesion", "fuentes", "cajas", "barra",
                                 "disposicion", "ventana", "mostrada", "pintada", "hijos", "bucle"}));
}

namespace {
// Everything a file holds that the program can tell: its stamps, its schema, every table's rows
// (sorted, so that the order they were written in does not count).
QStringList contenido(const QString& ruta) {
    QStringList r;
    {
        QSqlDatabase db = SvcData::abreSQLite(QStringLiteral("contenido"), ruta, {});
        QSqlQuery q(db);
        for (const char* pragma : {"application_id", "user_version"}) {
            q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
            r << QStringLiteral("%1=%2").arg(QLatin1String(pragma),
                                             q.next() ? q.value(0).toString() : QString());
        }
        QStringList tablas;
        q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
        while (q.next()) {
            r << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
            if (q.value(0).toString() == QStringLiteral("table")) tablas << q.value(1).toString();
        }
        for (const QString& t : tablas) {
            QStringList filas;
            QSqlQuery f(db);
            if (!f.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t))) r << t + QStringLiteral(": ilegible");
            while (f.next()) {
                QStringList valores;
                for (int c = 0; c < f.record().count(); ++c)
                    valores << (f.isNull(c) ? QStringLiteral("NULL") : f.value(c).toString());
                filas << t + u'|' + valores.join(u'|');
            }
            filas.sort();
            r << filas;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contenido"));
    return r;
}
} // namespace

// The program makes a new file by copying the one it carries, built with it from the scripts:
// that copy must be exactly what the scripts make.
void TstArranque::baseNuevaEsLaDeLosGuiones() {
    const QString copiada = m_bases + QStringLiteral("/copiada.db");
    const Salida s = corre({QStringLiteral("@DbName=%1;").arg(copiada)});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 0);
    const QString deGuiones = m_bases + QStringLiteral("/guiones.db");
    EsquemaSQLite::creaArchivo(deGuiones);
    const QStringList esperado = contenido(deGuiones);
    QVERIFY(esperado.size() > 50);
    QCOMPARE(contenido(copiada), esperado);
}

// The program carries the reference of its schema check, built with it: it writes nothing to
// the user's cache, pays no heed to what is there, and still refuses a database that lacks a view.
void TstArranque::referenciaDelProgramaNoAdmiteUnaBaseIncompleta() {
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    Salida s = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QCOMPARE(s.estado, 0);
    const QDir cache(m_dir->filePath(QStringLiteral(".cache/opharina")));
    QCOMPARE(cache.entryList({QStringLiteral("esquema-*.txt")}, QDir::Files), QStringList());
    QVERIFY(QDir().mkpath(cache.path()));
    QFile basura(cache.filePath(QStringLiteral("esquema-basura.txt")));
    QVERIFY(basura.open(QIODevice::WriteOnly));
    basura.write("basura\tsin\tformato\n");
    basura.close();
    QCOMPARE(corre({QStringLiteral("@DbName=%1;").arg(ruta)}).estado, 0);
    ArchivoDePrueba::ejecuta(ruta, {QStringLiteral("DROP VIEW STK_SALDOS_UNIDADES")});
    s = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("STK_SALDOS_UNIDADES")), qPrintable(s.error));
}

void TstArranque::respaldoPorLineaDeComandos() {
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    const QString comando = QStringLiteral("@DbName=%1;").arg(ruta);
    QCOMPARE(corre({comando}).estado, 0);
    const QString copia = m_dir->filePath(QStringLiteral("copia.db"));
    Salida s = corre({QStringLiteral("--respaldo"), copia, comando});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 0);
    QFile f(copia);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray cabecera = f.read(100);
    QVERIFY(cabecera.startsWith("SQLite format 3"));
    QCOMPARE(qFromBigEndian<quint32>(cabecera.constData() + 68), EsquemaSQLite::IdAplicacion);
    // A second copy to the same name is refused; the first stays.
    s = corre({QStringLiteral("--respaldo"), copia, comando});
    QCOMPARE(s.estado, 1);
    QVERIFY2(s.error.contains(QStringLiteral("ya existe")), qPrintable(s.error));
}

void TstArranque::rutaImposible_data() {
    QTest::addColumn<QString>("comando"); // shell words after the program
    QTest::addColumn<QStringList>("sinVariables");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("bytes que no son UTF-8")
        << R"~("$(printf '@DbName=\377(/molino.db;')")~" << QStringList() << "no son texto UTF-8";
    QTest::newRow("enlace a un destino que no existe")
        << R"~("@DbName=enlace.db;")~" << QStringList() << "enlace simbólico";
    QTest::newRow("sin HOME") << QString() << QStringList{"HOME", "XDG_DATA_HOME"}
                              << "la variable HOME no está definida";
}

void TstArranque::rutaImposible() {
    QFETCH(QString, comando);
    QFETCH(QStringList, sinVariables);
    QFETCH(QString, mensaje);
    const QString destino = m_dir->filePath(QStringLiteral("no-existe/destino.db"));
    QVERIFY(QFile::link(destino, m_bases + QStringLiteral("/enlace.db")));
    const QStringList antes = QDir(m_bases).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    const Salida s = correPorShell(comando, sinVariables);
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(mensaje), qPrintable(s.error));
    // Nothing made in the working folder, at the link's target, or elsewhere under it.
    QCOMPARE(QDir(m_bases).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), antes);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("no-existe"))));
}

namespace {

// A process id that no process has now.
qint64 pidMuerto() {
    qint64 pid = 4194000;
    while (ArchivoEmbebido::procesoVivo(pid))
        --pid;
    return pid;
}

// A file that is not damaged is never called so, and no way back from damage is offered for it.
void noLaLlamaDanada(const QString& error) {
    QVERIFY2(error.contains(QStringLiteral("no está dañada"), Qt::CaseInsensitive) &&
                 !error.contains(QStringLiteral("está dañada:")) &&
                 !error.contains(QStringLiteral("restaure")) &&
                 !error.contains(QStringLiteral("--recuperar")),
             qPrintable(error));
}

} // namespace

// Every command-line mode reads a database that must be there: a mistyped name is an error
// (exit status 2) and no file appears under it.
void TstArranque::modosDeLineaNoCreanLaBase_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("--respaldo") << QStringList{"--respaldo", "copia.db"};
    QTest::newRow("--traza") << QStringList{"--traza", "01/03/2025", "31/03/2025", "--csv", "traza.csv"};
    QTest::newRow("--produccion") << QStringList{"--produccion", "04/03/2025", "--csv", "produccion.csv"};
    QTest::newRow("--documento") << QStringList{"--documento", "RM", "000100000001X"};
    QTest::newRow("--verificar") << QStringList{"--verificar"};
}

void TstArranque::modosDeLineaNoCreanLaBase() {
    QFETCH(QStringList, argumentos);
    const QString ruta = m_bases + QStringLiteral("/mal-escrita.db");
    const Salida s = corre(argumentos << QStringLiteral("@DbName=%1;").arg(ruta));
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("no existe la base de datos \"%1\"").arg(ruta)),
             qPrintable(s.error));
    QCOMPARE(QDir(m_bases).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Another program holding the file in exclusive mode past the wait: the start and the copy say it
// is locked, not damaged, and leave it as it is.
void TstArranque::bloqueadaNoEsDanada() {
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    const QString comando = QStringLiteral("@DbName=%1;").arg(ruta);
    QCOMPARE(corre({comando}).estado, 0);
    QProcess bloqueo;
    bloqueo.start(QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                        : QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import sqlite3, sys, time\n"
                                  "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                  "c.execute('PRAGMA locking_mode=EXCLUSIVE')\n"
                                  "c.execute('BEGIN EXCLUSIVE')\n"
                                  "c.execute('SELECT count(*) FROM V_MV_OPHarina').fetchall()\n"
                                  "print('bloqueada', flush=True)\n"
                                  "time.sleep(70)\n"),
                   ruta});
    QVERIFY(bloqueo.waitForReadyRead(20000));
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    // Both wait out the program's time-out side by side.
    auto copia = std::async(std::launch::async, [&] {
        return corre({QStringLiteral("--respaldo"), m_dir->filePath(QStringLiteral("copia.db")), comando},
                     90000);
    });
    const Salida inicio = corre({comando}, 90000);
    const Salida respaldo = copia.get();
    bloqueo.kill();
    bloqueo.waitForFinished();
    for (const Salida& s : {inicio, respaldo}) {
        QVERIFY2(s.termino, qPrintable(s.error));
        QCOMPARE(s.estado, 2);
        QVERIFY2(s.error.contains(
                     QStringLiteral("La base de datos \"%1\" está bloqueada por otro programa").arg(ruta)),
                 qPrintable(s.error));
        noLaLlamaDanada(s.error);
    }
    QCOMPARE(ArchivoDePrueba::huella(ruta).left(64), antes.left(64));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("copia.db"))));
}

// A folder where the program cannot make its -wal and -shm files: said as such, not as damage.
void TstArranque::carpetaQueNoAdmiteArchivos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("carpeta de solo lectura") << "solo lectura"
                                             << "no permite crear archivos";
    QTest::newRow("carpeta inmutable") << "inmutable"
                                       << "marcados como inmutables";
}

void TstArranque::carpetaQueNoAdmiteArchivos() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    // A folder every user reaches (the test's own is its owner's only).
    QTemporaryDir abierta;
    QFile::setPermissions(abierta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
    const QString carpeta = abierta.filePath(QStringLiteral("bases"));
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = carpeta + QStringLiteral("/molino.db");
    QCOMPARE(corre({QStringLiteral("@DbName=%1;").arg(ruta)}).estado, 0);
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::WriteOther);
    QString programa = QStringLiteral(OPHARINA_PROGRAMA);
    QStringList argumentos{QStringLiteral("@DbName=%1;").arg(ruta)};
    struct Quita {
        QString carpeta;
        ~Quita() {
            if (!carpeta.isEmpty())
                QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), carpeta});
        }
    } quita;
    if (caso == QStringLiteral("solo lectura")) {
        QVERIFY(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        // The superuser writes anywhere: the program runs as an ordinary user instead.
        if (::geteuid() == 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("corre como root y no hay setpriv para correr el programa como otro usuario");
            argumentos.prepend(programa);
            argumentos = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                     QStringLiteral("--clear-groups")} +
                         argumentos;
            programa = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        }
    } else {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), carpeta});
        if (!chattr.waitForFinished() || chattr.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("chattr +i no se puede usar aquí: %1")
                                 .arg(QString::fromUtf8(chattr.readAllStandardError()).trimmed())));
        quita.carpeta = carpeta;
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    const Salida s = corre(argumentos, 60000, programa);
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(mensaje) && s.error.contains(ruta) && s.error.contains(carpeta),
             qPrintable(s.error));
    noLaLlamaDanada(s.error);
    QCOMPARE(ArchivoDePrueba::huella(ruta), antes);
}

// What a killed first start or daily copy left is taken away by the next start, when its process
// is gone; a process still running keeps its files.
void TstArranque::restosDeProcesosMuertosSeBorran() {
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    const QString comando = QStringLiteral("@DbName=%1;").arg(ruta);
    QCOMPARE(corre({comando}).estado, 0);
    // A copy killed for real: a file large enough for its copy to take a moment.
    ArchivoDePrueba::ejecuta(
        ruta,
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                        "INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) SELECT '0009' || "
                        "substr('00000000' || i, -8) || 'X', hex(randomblob(100)) FROM n")});
    const QString respaldos = m_bases + QStringLiteral("/respaldos");
    QProcess copia;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), m_dir->path());
    copia.setProcessEnvironment(entorno);
    copia.start(QStringLiteral(OPHARINA_PROGRAMA),
                {QStringLiteral("--respaldo"), respaldos + QStringLiteral("/molino-2026-01-01.db"), comando});
    QVERIFY(copia.waitForStarted());
    const QString parcial =
        QStringLiteral("%1/molino-2026-01-01.db.parcial-%2").arg(respaldos).arg(copia.processId());
    QElapsedTimer reloj;
    reloj.start();
    while (!QFileInfo::exists(parcial) && reloj.elapsed() < 30000 && copia.state() == QProcess::Running)
        QThread::msleep(5);
    QVERIFY2(QFileInfo::exists(parcial), "la copia terminó antes de poder cortarla");
    ::kill(static_cast<pid_t>(copia.processId()), SIGKILL);
    copia.waitForFinished();
    QVERIFY(QFileInfo::exists(parcial));
    // And a first start cut short, with its journal; one of a process still running.
    const qint64 muerto = pidMuerto();
    const QStringList deMuertos{
        QStringLiteral("%1.nueva-%2").arg(ruta).arg(muerto),
        QStringLiteral("%1.nueva-%2-journal").arg(ruta).arg(muerto),
        QStringLiteral("%1/molino-2026-01-02.db.parcial-%2-journal").arg(respaldos).arg(muerto)};
    const QString deVivo = QStringLiteral("%1.nueva-%2").arg(ruta).arg(QCoreApplication::applicationPid());
    for (const QString& f : deMuertos + QStringList{deVivo})
        QVERIFY(QFile(f).open(QIODevice::WriteOnly));
    const Salida s = corre({comando});
    QCOMPARE(s.estado, 0);
    QVERIFY2(!QFileInfo::exists(parcial), qPrintable(parcial));
    for (const QString& f : deMuertos)
        QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
    QVERIFY(QFileInfo::exists(deVivo));
    QFile::remove(deVivo);
}

// A session killed while the file is open leaves its mark: the next start checks the file whole
// before writing, and refuses it when a page was damaged meanwhile. A clean start checks nothing.
void TstArranque::cierreInterrumpidoSeVerificaAlArrancar() {
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    const QString comando = QStringLiteral("@DbName=%1;").arg(ruta);
    QCOMPARE(corre({comando}).estado, 0);
    QCOMPARE(QDir(m_bases).entryList({QStringLiteral("*.en-uso-*")}, QDir::Files), QStringList());
    QProcess sesion;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("HOME"), m_dir->path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("OPHARINA_DIR_PROGRAMA"), m_dir->path());
    entorno.insert(QStringLiteral("OPHARINA_FASES_INICIO"), QStringLiteral("1"));
    sesion.setProcessEnvironment(entorno);
    sesion.start(QStringLiteral(OPHARINA_PROGRAMA), {comando});
    QElapsedTimer reloj;
    reloj.start();
    QByteArray dicho;
    while (!dicho.contains("fase mostrada") && reloj.elapsed() < 60000) {
        sesion.waitForReadyRead(200);
        dicho += sesion.readAllStandardError();
    }
    const QString marca = QStringLiteral("%1.en-uso-%2").arg(ruta).arg(sesion.processId());
    QVERIFY(QFileInfo::exists(marca));
    ::kill(static_cast<pid_t>(sesion.processId()), SIGKILL);
    sesion.waitForFinished();
    // A page of the orders table damaged while nobody had the file open cleanly.
    const qint64 raiz =
        ArchivoDePrueba::ejecuta(
            ruta, {QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'V_MV_OPHarina'")})
            .toLongLong();
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((raiz - 1) * 4096));
        QCOMPARE(f.write(QByteArray(1, '\x07')), 1);
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    const Salida s = corre({comando});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("La base de datos \"%1\" está dañada").arg(ruta)) &&
                 s.error.contains(QStringLiteral("opharina --recuperar \"%1\"").arg(ruta)) &&
                 s.error.contains(QStringLiteral("respaldo diario más reciente")),
             qPrintable(s.error));
    QCOMPARE(ArchivoDePrueba::huella(ruta).left(64), antes.left(64));
    // Recovered from the command line into a new file that starts; a second time it is not
    // written over.
    const QString nueva = m_bases + QStringLiteral("/recuperada.db");
    Salida r = corre({QStringLiteral("--recuperar"), ruta, nueva});
    QCOMPARE(r.estado, 0);
    QCOMPARE(corre({QStringLiteral("--verificar"), QStringLiteral("@DbName=%1;").arg(nueva)}).estado, 0);
    QCOMPARE(corre({QStringLiteral("@DbName=%1;").arg(nueva)}).estado, 0);
    r = corre({QStringLiteral("--recuperar"), ruta, nueva});
    QCOMPARE(r.estado, 1);
    QVERIFY2(r.error.contains(QStringLiteral("\"%1\" ya existe").arg(nueva)), qPrintable(r.error));
    r = corre({QStringLiteral("--verificar"), comando});
    QCOMPARE(r.estado, 2);
    QVERIFY2(r.error.contains(QStringLiteral("está dañada")), qPrintable(r.error));
}

// A full disk, at a first start or under a file that exists: said in Spanish, naming the file and
// its folder, never as damage; nothing is left under the name.
void TstArranque::discoLleno_data() {
    QTest::addColumn<bool>("existe");
    QTest::newRow("primer arranque") << false;
    QTest::newRow("base existente") << true;
}

void TstArranque::discoLleno() {
    QFETCH(bool, existe);
    const QString disco = m_dir->filePath(QStringLiteral("disco"));
    QVERIFY(QDir().mkpath(disco));
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("mount")).isEmpty())
        QSKIP("hace falta montar un disco pequeño (tmpfs) y eso pide ser root");
    QProcess monta;
    monta.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=2m"), QStringLiteral("tmpfs"), disco});
    if (!monta.waitForFinished() || monta.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("no se puede montar un tmpfs aquí: %1")
                             .arg(QString::fromUtf8(monta.readAllStandardError()).trimmed())));
    struct Desmonta {
        QString disco;
        ~Desmonta() { QProcess::execute(QStringLiteral("umount"), {disco}); }
    } desmonta{disco};
    const QString ruta = disco + QStringLiteral("/molino.db");
    if (existe) {
        const QString hecha = m_bases + QStringLiteral("/molino.db");
        QCOMPARE(corre({QStringLiteral("@DbName=%1;").arg(hecha)}).estado, 0);
        QVERIFY(QFile::copy(hecha, ruta));
    }
    {
        // What is left of the disk, taken by another file.
        QFile relleno(disco + QStringLiteral("/relleno"));
        QVERIFY(relleno.open(QIODevice::WriteOnly));
        const QByteArray bloque(4096, 'x');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
    }
    const QByteArray antes = existe ? ArchivoDePrueba::huella(ruta) : QByteArray();
    const Salida s = corre({QStringLiteral("@DbName=%1;").arg(ruta)});
    QVERIFY2(s.termino, qPrintable(s.error));
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("No queda espacio en el disco de la base de datos \"%1\" "
                                             "(carpeta \"%2\")")
                                  .arg(ruta, disco)),
             qPrintable(s.error));
    QVERIFY2(!s.error.contains(QStringLiteral("dañada")) &&
                 !s.error.contains(QStringLiteral("--recuperar")) &&
                 !s.error.contains(QStringLiteral("Error desconocido")),
             qPrintable(s.error));
    if (existe) {
        // Its bytes; SQLite's empty -wal and -shm may stay beside it.
        QCOMPARE(ArchivoDePrueba::huella(ruta).left(64), antes.left(64));
    } else {
        QVERIFY(!QFileInfo::exists(ruta));
        QCOMPARE(QDir(disco).entryList({QStringLiteral("molino.db.nueva-*")}, QDir::Files), QStringList());
    }
}

// The file through the SQLite ODBC driver (OPHARINA_ODBC_DRIVER names it): read as it is, with no
// message box waiting for a click offscreen; a name that does not exist is not made.
void TstArranque::porElDriverOdbcDeSQLite_data() {
    QTest::addColumn<bool>("existe");
    QTest::newRow("base existente") << true;
    QTest::newRow("nombre mal escrito") << false;
}

void TstArranque::porElDriverOdbcDeSQLite() {
    QFETCH(bool, existe);
    const QString ruta = m_bases + QStringLiteral("/molino.db");
    QCOMPARE(corre({QStringLiteral("@DbName=%1;").arg(ruta)}).estado, 0);
    const QString pedida = existe ? ruta : m_bases + QStringLiteral("/molin.db");
    qputenv("OPHARINA_ODBC_DRIVER", "SQLite3");
    const Salida s = corre({QStringLiteral("@Server=local;@DbName=%1;").arg(pedida)});
    qunsetenv("OPHARINA_ODBC_DRIVER");
    QVERIFY2(s.termino, qPrintable(s.error));
    QVERIFY2(!s.error.contains(QStringLiteral("collation")), qPrintable(s.error));
    if (existe) {
        QCOMPARE(s.estado, 0);
        return;
    }
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("No existe la base de datos \"%1\"").arg(pedida)),
             qPrintable(s.error));
    QVERIFY(!QFileInfo::exists(pedida));
}

QTEST_GUILESS_MAIN(TstArranque)
#include "tst_arranque.moc"
