#pragma once

#include "BaseDePrueba.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>

// A PostgreSQL server of a test's own (scripts/pg-prueba.sh), for what must not reach the run's
// shared server: restarting it, stopping one of its processes, logins with passwords. Started in
// a folder of its own under /tmp (the socket lives there), stopped and removed at the end.
class ServidorPropio {
public:
    // `entorno`: PG_PRUEBA_PUERTO, PG_PRUEBA_ADMIN, PG_PRUEBA_CLAVES for pg-prueba.sh.
    explicit ServidorPropio(const QProcessEnvironment& entorno = {})
        : m_carpeta(QStringLiteral("/tmp/opharina-propio-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++cuenta()))
        , m_entorno(QProcessEnvironment::systemEnvironment()) {
        for (const QString& clave : entorno.keys())
            m_entorno.insert(clave, entorno.value(clave));
        m_iniciado = guion({QStringLiteral("inicia"), m_carpeta});
    }
    ~ServidorPropio() { guion({QStringLiteral("detiene"), m_carpeta}); }
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    bool iniciado() const { return m_iniciado; }
    QString carpeta() const { return m_carpeta; }
    QString admin() const {
        return m_entorno.value(QStringLiteral("PG_PRUEBA_ADMIN"), QStringLiteral("opharina"));
    }
    int puerto() const {
        return m_entorno.value(QStringLiteral("PG_PRUEBA_PUERTO"), QStringLiteral("5432")).toInt();
    }
    // A fast restart: every session is ended.
    bool reinicia() { return guion({QStringLiteral("reinicia"), m_carpeta}); }

    // Statements as the superuser; the first column of the last one's first row.
    QVariant ejecuta(const QStringList& sentencias, const QString& base = QStringLiteral("postgres")) const {
        return ServidorDePrueba::ejecutaEn(m_carpeta, puerto(), admin(), sentencias, base);
    }

private:
    static int& cuenta() {
        static int n = 0;
        return n;
    }
    bool guion(const QStringList& argumentos) const {
        QProcess p;
        p.setProcessEnvironment(m_entorno);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral(OPHARINA_PG_PRUEBA)} + argumentos);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString m_carpeta;
    QProcessEnvironment m_entorno;
    bool m_iniciado = false;
};
