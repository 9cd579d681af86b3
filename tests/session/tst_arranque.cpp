// The program as a whole process: what it does at start-up with the database file it is given.
#include "support/BaseDePrueba.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/SvcData.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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

QTEST_GUILESS_MAIN(TstArranque)
#include "tst_arranque.moc"
