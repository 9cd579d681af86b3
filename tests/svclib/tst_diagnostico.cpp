// What a failed statement or connection means, from the driver's diagnostic records.
#include "svclib/Diagnostico.h"

#include <QTest>

// Each case checks one Diagnostico function against driver records or errors built in the test.
class TstDiagnostico : public QObject {
    Q_OBJECT
private slots:
    void claveDuplicada_data();
    void claveDuplicada();
    void servidorYPuerto_data();
    void servidorYPuerto();
    void claseDeFalla_data();
    void claseDeFalla();
};

using Registros = QList<RegistroDiagnostico>;
// Registers the list type so addColumn and QFETCH can carry it through the data table.
Q_DECLARE_METATYPE(Registros)

void TstDiagnostico::claveDuplicada_data() {
    QTest::addColumn<Registros>("registros");
    QTest::addColumn<bool>("duplicada");
    // SQL Server's informational "statement has been terminated" record. Placing it last means the
    // duplicate must be found among all the records, not only in the final one.
    const RegistroDiagnostico terminada{QStringLiteral("01000"), QStringLiteral("3621"),
                                        QStringLiteral("The statement has been terminated.")};
    QTest::newRow("SQL Server, clave primaria antes del último registro")
        << Registros{{QStringLiteral("23000"), QStringLiteral("2627"),
                      QStringLiteral("Violation of PRIMARY KEY constraint 'PK_X'.")},
                     terminada}
        << true;
    QTest::newRow("SQL Server, índice único, mensaje en castellano")
        << Registros{{QStringLiteral("23000"), QStringLiteral("2601"),
                      QStringLiteral(
                          "No se puede insertar una fila de clave duplicada en el objeto 'dbo.X'.")},
                     terminada}
        << true;
    // SQLSTATE 23505 alone is enough, even with no native code.
    QTest::newRow("SQLSTATE 23505") << Registros{{QStringLiteral("23505"), QString(), QStringLiteral("x")}}
                                    << true;
    QTest::newRow("PostgreSQL") << Registros{{QStringLiteral("23505"), QStringLiteral("23505"),
                                              QStringLiteral(
                                                  "llave duplicada viola restricción de unicidad")}}
                                << true;
    // SQLite reports native code 19 for both UNIQUE and NOT NULL failures, so only the message
    // text separates this row (true) from the next one (false).
    QTest::newRow("SQLite") << Registros{{QString(), QStringLiteral("19"),
                                          QStringLiteral("UNIQUE constraint failed: T.C")}}
                            << true;
    QTest::newRow("SQLite, NOT NULL")
        << Registros{{QString(), QStringLiteral("19"), QStringLiteral("NOT NULL constraint failed: T.C")}}
        << false;
    // SQLSTATE 23000 with native 515, a NULL in a column, is not a duplicate, so 23000 alone never
    // decides.
    QTest::newRow("SQL Server, NULL en columna")
        << Registros{{QStringLiteral("23000"), QStringLiteral("515"),
                      QStringLiteral("Cannot insert the value NULL")},
                     terminada}
        << false;
    QTest::newRow("otra falla") << Registros{terminada} << false;
}

void TstDiagnostico::claveDuplicada() {
    QFETCH(Registros, registros);
    QFETCH(bool, duplicada);
    QCOMPARE(Diagnostico::esClaveDuplicada(registros), duplicada);
}

// The port defaults to 1433. It may follow a comma or a colon, and a part that is not a number
// leaves the whole text as the host.
void TstDiagnostico::servidorYPuerto_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("puerto");
    QTest::newRow("sin puerto") << "SRV01"
                                << "SRV01" << 1433;
    QTest::newRow("con coma") << "SRV01,1500"
                              << "SRV01" << 1500;
    QTest::newRow("con dos puntos") << "10.0.0.5:1501"
                                    << "10.0.0.5" << 1501;
    QTest::newRow("puerto inválido") << "SRV01:abc"
                                     << "SRV01:abc" << 1433;
}

void TstDiagnostico::servidorYPuerto() {
    QFETCH(QString, servidor);
    QFETCH(QString, host);
    QFETCH(int, puerto);
    const auto [h, p] = Diagnostico::servidorYPuerto(servidor);
    QCOMPARE(h, host);
    QCOMPARE(p, puerto);
}

void TstDiagnostico::claseDeFalla_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("nativo");
    QTest::addColumn<bool>("rechazado");
    QTest::newRow("login de SQL Server") << "Login failed for user 'op1'."
                                         << "18456" << true;
    QTest::newRow("clave de PostgreSQL") << "password authentication failed for user \"op1\""
                                         << "28P01" << true;
    QTest::newRow("servidor caído") << "Unable to connect to data source"
                                    << "0" << false;
    QTest::newRow("sin respuesta") << "Login timeout expired"
                                   << "0" << false;
}

void TstDiagnostico::claseDeFalla() {
    QFETCH(QString, texto);
    QFETCH(QString, nativo);
    QFETCH(bool, rechazado);
    // The text goes in as the database text and nativo as the native error code, which is what
    // claseDeFalla reads to classify the failure.
    const QSqlError e(QString(), texto, QSqlError::ConnectionError, nativo);
    // Only login rejection is checked: a wrong user or password, not a server that is down or a
    // timeout.
    QCOMPARE(Diagnostico::claseDeFalla(e) == Diagnostico::FallaConexion::LoginRechazado, rechazado);
}

QTEST_GUILESS_MAIN(TstDiagnostico)
#include "tst_diagnostico.moc"
