#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh database with the real schema and demo data for one test, in a temporary folder
// that is also the program's folder and holds the log. With OPHARINA_PRUEBA_ODBC=1 in the
// environment the session reaches the same file through unixODBC and the SQLite ODBC driver.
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

private:
    QTemporaryDir m_dir;
    QString m_ruta;
    bool m_abierta = false;
};
