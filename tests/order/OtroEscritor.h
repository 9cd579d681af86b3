#pragma once

#include "support/BaseDePrueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <thread>

// Another workstation holding the write lock from a thread of its own: the file's on SQLite, the
// orders table's on a server. Built once the lock is held; it lets go at suelta(), at the end,
// or by itself after `soltarMs` when given.
class OtroEscritor {
public:
    explicit OtroEscritor(const BaseDePrueba& db, int soltarMs = -1)
        : m_hilo([this, &db, soltarMs] { corre(db, soltarMs); }) {
        while (!m_tomado)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~OtroEscritor() { suelta(); }
    OtroEscritor(const OtroEscritor&) = delete;
    OtroEscritor& operator=(const OtroEscritor&) = delete;

    void suelta() {
        m_suelta = true;
        if (m_hilo.joinable()) m_hilo.join();
    }

private:
    void corre(const BaseDePrueba& db, int soltarMs) {
        const QString nombre = QStringLiteral("otro_escritor");
        {
            const bool pg = BaseDePrueba::porPostgres();
            QSqlDatabase c =
                QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), nombre);
            if (pg) {
                c.setHostName(ServidorDePrueba::carpeta());
                c.setUserName(QStringLiteral("opharina"));
            }
            c.setDatabaseName(pg ? db.basePostgres() : db.ruta());
            c.open();
            QSqlQuery q(c);
            if (pg) {
                q.exec(QStringLiteral("BEGIN"));
                q.exec(QStringLiteral("LOCK TABLE V_MV_OPHarina IN EXCLUSIVE MODE"));
            } else {
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                q.exec(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = VALOR WHERE CLAVE = 'NOMBRE'"));
            }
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
