/*
 * Sets up each test's database on one of three engines chosen from the environment: a SQLite file
 * in a temporary folder, that same file reached through ODBC, or a PostgreSQL database cloned from
 * a server template. The constructor points the program folder and log at the temporary folder,
 * rebuilds the session parameters and connects. The destructor disconnects, clears the parameters
 * and drops any PostgreSQL clone. ServidorDePrueba and ArchivoDePrueba open short-lived named Qt
 * connections of their own, run their statements and remove the connection before returning.
 */
#include "BaseDePrueba.h"

#include "session/ModGlobal.h"
#include "svclib/Dialecto.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/sqlite/FormaCanonica.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

bool BaseDePrueba::porOdbc() {
    // Only the exact value 1 selects ODBC; an unset or non-numeric variable reads as 0.
    return qEnvironmentVariableIntValue("OPHARINA_PRUEBA_ODBC") == 1;
}

bool BaseDePrueba::porPostgres() {
    // Any non-empty socket folder selects PostgreSQL, and the constructor checks it before ODBC,
    // so it wins when both variables are set.
    return !ServidorDePrueba::carpeta().isEmpty();
}

QString BaseDePrueba::comoSeGuarda(const QString& columna, const QString& valor) {
    // Values pass through unchanged on PostgreSQL and for non-key columns; only key columns on
    // SQLite take the canonical form.
    if (porPostgres() || !FormaCanonica::esColumnaDeClave(columna)) return valor;
    return FormaCanonica::canonica(valor);
}

QString ServidorDePrueba::carpeta() {
    return qEnvironmentVariable("OPHARINA_PRUEBA_PG");
}

QVariant ServidorDePrueba::ejecuta(const QStringList& sentencias, const QString& base) {
    return ejecutaEn(carpeta(), 5432, QStringLiteral("opharina"), sentencias, base);
}

QVariant ServidorDePrueba::ejecutaEn(const QString& carpeta, int puerto, const QString& usuario,
                                     const QStringList& sentencias, const QString& base) {
    // One name per thread: a test's other station may run statements at the same time.
    const QString nombre = QStringLiteral("servidor-de-prueba-%1").arg(quintptr(QThread::currentThreadId()));
    QVariant ultimo;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
        db.setHostName(carpeta);
        db.setPort(puerto);
        db.setDatabaseName(base);
        db.setUserName(usuario);
        if (!db.open())
            qFatal("no se conecta con PostgreSQL en %s: %s", qPrintable(carpeta),
                   qPrintable(db.lastError().text()));
        for (const QString& s : sentencias) {
            QSqlQuery q(db);
            // Two clones of the template at the same moment collide; the second tries again.
            for (int intento = 0; !q.exec(s); ++intento) {
                // Only the "accessed by other users" error is retried, at most 101 times 100 ms
                // apart (about ten seconds); any other failure ends the whole run through qFatal.
                if (intento > 100 ||
                    !q.lastError().text().contains(QStringLiteral("accessed by other users")))
                    qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
                QThread::msleep(100);
            }
            // A statement with no result set leaves next() false and resets ultimo to a null
            // QVariant, so only the last statement's value survives.
            ultimo = q.next() ? q.value(0) : QVariant();
        }
        db.close();
    }
    // This runs after the inner block so that no QSqlDatabase or QSqlQuery still refers to the
    // named connection when it is removed.
    QSqlDatabase::removeDatabase(nombre);
    return ultimo;
}

namespace {
QString nombreNuevo() {
    // The process id and the counter keep names distinct between concurrent test processes and
    // between calls, for example prueba_4711_3.
    static int n = 0;
    return QStringLiteral("prueba_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
}
} // namespace

QString ServidorDePrueba::baseVacia() {
    const QString base = nombreNuevo();
    // The generated name holds only letters, digits and underscores, so it goes into the statement
    // unquoted.
    ejecuta({QStringLiteral("CREATE DATABASE %1").arg(base)});
    return base;
}

void ServidorDePrueba::borra(const QString& base) {
    // IF EXISTS makes a repeated drop harmless, and FORCE ends sessions still attached to the
    // database so the drop does not fail on them.
    ejecuta({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base)});
}

QString BaseDePrueba::comando() const {
    if (porPostgres())
        return QStringLiteral("@Motor=PostgreSQL;@Server=%1;@DbName=%2;@Usuario=opharina;")
            .arg(ServidorDePrueba::carpeta(), m_basePg);
    return QStringLiteral("@DbName=%1;").arg(m_ruta);
}

BaseDePrueba::BaseDePrueba() {
    m_ruta = m_dir.filePath(QStringLiteral("molino.db"));
    // The program folder and the log both land in the temporary folder, which QTemporaryDir
    // deletes with everything in it when the object is destroyed.
    qputenv("OPHARINA_DIR_PROGRAMA", m_dir.path().toLocal8Bit());
    SvcLog::estableceArchivo(m_dir.filePath(QStringLiteral("opharina.log")));
    ReiniciaGlobal();
    auto& p = SvcData::parametros();
    // Starting from default parameters keeps settings from an earlier test out of this one;
    // BaseDatos then defaults to the SQLite file.
    p = SvcData::Parametros{};
    p.BaseDatos = m_ruta;
    if (porPostgres()) {
        // Two clones of the template at the same moment may collide; the second tries again.
        m_basePg = nombreNuevo();
        ServidorDePrueba::ejecuta(
            {QStringLiteral("CREATE DATABASE %1 TEMPLATE molino_plantilla").arg(m_basePg)});
        p.Motor = QStringLiteral("PostgreSQL");
        p.Servidor = ServidorDePrueba::carpeta();
        p.BaseDatos = m_basePg;
        p.Usuario = QStringLiteral("opharina");
        m_abierta = SvcData::Conectar(false);
        return;
    }
    // The file is always opened directly first; the ODBC path below only switches drivers once
    // that has succeeded, otherwise m_abierta stays false.
    m_abierta = SvcData::Conectar(true);
    if (m_abierta && porOdbc()) {
        SvcData::Desconectar();
        p.Servidor = QStringLiteral("odbc");
        // The driver reaches the same molino.db through this connection string, so the file keeps
        // the schema and data the direct connection left in it.
        p.BaseDatos = QStringLiteral("DRIVER=SQLite3;Database=%1;Timeout=30000").arg(m_ruta);
        m_abierta = SvcData::Conectar(false);
    }
}

BaseDePrueba::~BaseDePrueba() {
    SvcData::Desconectar();
    SvcData::parametros() = SvcData::Parametros{};
    // Only PostgreSQL runs set m_basePg, so SQLite runs drop nothing here.
    if (!m_basePg.isEmpty()) ServidorDePrueba::borra(m_basePg);
}

QVariant ArchivoDePrueba::ejecuta(const QString& ruta, const QStringList& sentencias) {
    // The connection name is fixed, so calls must not overlap from several threads.
    const QString nombre = QStringLiteral("archivo-de-prueba");
    QVariant ultimo;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(ruta);
        if (!db.open()) qFatal("no se abre %s", qPrintable(ruta));
        for (const QString& s : sentencias) {
            QSqlQuery q(db);
            if (!q.exec(s)) qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
            ultimo = q.next() ? q.value(0) : QVariant();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return ultimo;
}

void ArchivoDePrueba::sinVersion(const QString& ruta, const QList<QPair<QString, QString>>& ordenes) {
    // The journal mode is set first because SQLite keeps WAL mode in the file itself, as the early
    // program left it.
    QStringList sentencias{QStringLiteral("PRAGMA journal_mode=WAL")};
    const QDir primera(QStringLiteral(":/schema/sqlite/0001"));
    // The first schema's scripts are read from the resources in name order and split into single
    // statements.
    for (const QString& nombre : primera.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(primera.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) qFatal("sin guion %s", qPrintable(nombre));
        sentencias << divideSentencias(QString::fromUtf8(f.readAll()));
    }
    // Single quotes in the remarks are doubled to form a valid literal, so "O'Brien" becomes
    // 'O''Brien'; the id is inserted as given and every order gets the quantity 1234.5.
    for (const auto& [id, observaciones] : ordenes)
        sentencias << QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones, Cantidad) "
                                     "VALUES ('%1', '%2', 1234.5)")
                          .arg(id, QString(observaciones).replace(u'\'', QStringLiteral("''")));
    ejecuta(ruta, sentencias);
}

void ArchivoDePrueba::ajena(const QString& ruta, bool wal) {
    ejecuta(ruta,
            {wal ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode=DELETE"),
             QStringLiteral("CREATE TABLE recetas (id INTEGER PRIMARY KEY, nombre TEXT)"),
             QStringLiteral("INSERT INTO recetas (nombre) VALUES ('pan'), ('fideos')")});
}

QByteArray ArchivoDePrueba::huella(const QString& ruta) {
    QFile f(ruta);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly)) h.addData(&f);
    const QFileInfo info(ruta);
    const QStringList vecinos = info.dir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The result reads "<sha256 hex> <mtime in ms> <names joined by |>"; the listing includes
    // hidden files, so any file created beside it changes the result, and an unreadable file still
    // hashes as zero bytes.
    return h.result().toHex() + ' ' + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' +
           vecinos.join(u'|').toUtf8();
}
