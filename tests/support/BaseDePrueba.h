#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh database with the real schema and demo data for one test, in a temporary folder
// that is also the program's folder and holds the log. With OPHARINA_PRUEBA_ODBC=1 in the
// environment the session reaches the same file through unixODBC and the SQLite ODBC driver;
// with OPHARINA_PRUEBA_PG=<socket folder> it is a new database cloned from the server's
// template "molino_plantilla", dropped at the end.
class BaseDePrueba {
public:
    BaseDePrueba();
    ~BaseDePrueba();
    BaseDePrueba(const BaseDePrueba&) = delete;
    BaseDePrueba& operator=(const BaseDePrueba&) = delete;

    bool abierta() const { return m_abierta; }
    QString ruta() const { return m_ruta; }
    QString dir() const { return m_dir.path(); }
    static bool porOdbc();
    static bool porPostgres();
    // A value of `columna` as this run's database keeps it: the embedded file keeps keys and
    // codes in their canonical form (no trailing blanks, accented lower case in upper case).
    static QString comoSeGuarda(const QString& columna, const QString& valor);
    // The command text that opens this database in another process.
    QString comando() const;
    // The PostgreSQL database's name (empty on SQLite).
    QString basePostgres() const { return m_basePg; }

private:
    QTemporaryDir m_dir;
    QString m_ruta;
    QString m_basePg;
    bool m_abierta = false;
};

// Statements on the test run's PostgreSQL server, outside the session (database "postgres"
// unless named); returns the first column of the last statement's first row.
namespace ServidorDePrueba {
QString carpeta();
QVariant ejecuta(const QStringList& sentencias, const QString& base = QStringLiteral("postgres"));
// The same on any server of the tests (its socket folder, port and superuser).
QVariant ejecutaEn(const QString& carpeta, int puerto, const QString& usuario, const QStringList& sentencias,
                   const QString& base);
// A new empty database; its name.
QString baseVacia();
void borra(const QString& base);
} // namespace ServidorDePrueba

// Database files made outside the program, for the tests of what it accepts.
namespace ArchivoDePrueba {
// Runs statements on a file through a plain connection of its own (the file is created when
// missing); returns the first column of the last statement's first row.
QVariant ejecuta(const QString& ruta, const QStringList& sentencias);
// A file as the program made it before files carried a version: the first schema, WAL journal,
// no application_id or user_version, and the orders given (IdOrden, Observaciones).
void sinVersion(const QString& ruta, const QList<QPair<QString, QString>>& ordenes);
// Another program's SQLite database.
void ajena(const QString& ruta, bool wal);
// Everything a test can see of a file without opening it as a database: its bytes, its
// modification time and the names of the files beside it.
QByteArray huella(const QString& ruta);
} // namespace ArchivoDePrueba
