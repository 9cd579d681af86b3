#pragma once

#include "BaseDePrueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>

// Another station's session on the test's database, from a thread of its own: it begins a write
// transaction, runs `sentencias` and holds what they lock (the file's write lock on SQLite) until
// suelta(), the end, or by itself after `soltarMs` when given; then it commits. Built once the
// statements have run.
class OtraConexion {
public:
    OtraConexion(const BaseDePrueba& db, QStringList sentencias, int soltarMs = -1)
        : m_hilo([this, base = BaseDePrueba::porPostgres() ? db.basePostgres() : db.ruta(),
                  sentencias = std::move(sentencias), soltarMs] { corre(base, sentencias, soltarMs); }) {
        while (!m_tomado)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~OtraConexion() { suelta(); }
    OtraConexion(const OtraConexion&) = delete;
    OtraConexion& operator=(const OtraConexion&) = delete;

    void suelta() {
        m_suelta = true;
        if (m_hilo.joinable()) m_hilo.join();
    }

private:
    void corre(const QString& base, const QStringList& sentencias, int soltarMs) {
        const QString nombre = QStringLiteral("otra-conexion");
        {
            const bool pg = BaseDePrueba::porPostgres();
            QSqlDatabase c =
                QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nombre);
            if (pg) {
                c.setHostName(ServidorDePrueba::carpeta());
                c.setUserName(QStringLiteral("opharina"));
            }
            c.setDatabaseName(base);
            c.open();
            QSqlQuery q(c);
            q.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
            for (const QString& s : sentencias)
                q.exec(s);
            m_tomado = true;
            const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(soltarMs);
            while (!m_suelta && (soltarMs < 0 || std::chrono::steady_clock::now() < hasta))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            q.exec(QStringLiteral("COMMIT"));
            c.close();
        }
        QSqlDatabase::removeDatabase(nombre);
    }

    std::atomic<bool> m_tomado{false};
    std::atomic<bool> m_suelta{false};
    std::thread m_hilo; // last: the thread starts once the flags exist
};
