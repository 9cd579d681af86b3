// `opharina --traza` and `--produccion` as a scheduled task runs them: no display, a file
// written and exit status 0, or a message on standard error and a non-zero status.
#include "Fixture.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Salida {
    int estado = -1;
    QString error;
};

} // namespace

class TstInformesLinea : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void escribe_data();
    void escribe();
    void pedidoMalo_data();
    void pedidoMalo();
    void baseQueNoEsNuestra();
    void interrumpido();

private:
    void prepara(QProcess& p, QStringList& argumentos);
    Salida corre(QStringList argumentos);

    std::unique_ptr<BaseDePrueba> m_db;
    std::unique_ptr<OperadorGuion> m_op;
    QTemporaryDir m_dir;
};

void TstInformesLinea::initTestCase() {
    m_db = std::make_unique<BaseDePrueba>();
    QVERIFY(m_db->abierta());
    m_op = std::make_unique<OperadorGuion>();
    Fixture::cargaOrdenes();
}

void TstInformesLinea::cleanupTestCase() {
    m_op.reset();
    m_db.reset();
}

// Rewrites each placeholder in the caller's list in place: "{db}" becomes the test base's
// connection text and "{dir}" the temporary folder, so "{dir}/t.csv" becomes that folder's path
// followed by "/t.csv". The replacements are chained, so one argument may hold both placeholders.
void TstInformesLinea::prepara(QProcess& p, QStringList& argumentos) {
    for (QString& a : argumentos)
        a.replace(QStringLiteral("{db}"), m_db->comando()).replace(QStringLiteral("{dir}"), m_dir.path());
    auto entorno = QProcessEnvironment::systemEnvironment();
    // No display at all: the reports must not need one.
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // HOME, XDG_DATA_HOME and the two OPHARINA_ variables all point into the temporary folder, so
    // the program finds its settings there and leaves its files there.
    entorno.insert(QStringLiteral("HOME"), m_dir.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("OPHARINA_DIR_PROGRAMA"), m_dir.path());
    entorno.insert(QStringLiteral("OPHARINA_INI_DIR"), m_dir.path());
    p.setProcessEnvironment(entorno);
    // Relative paths the program resolves land in the same temporary folder.
    p.setWorkingDirectory(m_dir.path());
}

// The arguments are taken by value because prepara rewrites them in place.
Salida TstInformesLinea::corre(QStringList argumentos) {
    QProcess p;
    prepara(p, argumentos);
    p.start(QStringLiteral(OPHARINA_PROGRAMA), argumentos);
    Salida s;
    // The run is given 60 seconds. On a timeout the process is killed and given 5 more seconds to
    // end before the QProcess object goes out of scope. estado stays at -1 and error says it did
    // not finish.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        s.error = QStringLiteral("<no terminó>");
        return s;
    }
    // A crash is reported as -1 so it cannot be read as exit code 0.
    s.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.error = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// In each row, archivo is the output name inside the temporary folder, esperado lists texts that
// must appear and ausente lists texts that must not. The rows put "{db}" at the end or at the
// start, so the options are tried in more than one order.
void TstInformesLinea::escribe_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QStringList>("ausente");
    // For client C0002 with annulled orders, the CSV must hold order 2's semicolon-separated line
    // and the ";Anulada" mark, and must not hold orders 1 and 3.
    QTest::newRow("traza en CSV, de un cliente, con anuladas")
        << QStringList{"--traza",    "2025-03-03", "05/03/2025",  "--cliente", "C0002",
                       "--anuladas", "--csv",      "{dir}/t.csv", "{db}"}
        << "t.csv" << QStringList{"0001-00000002-X;04/03/2025;0000;22500;Pan;30000;", ";Anulada"}
        << QStringList{"0001-00000001-X", "0001-00000003-X"};
    QTest::newRow("traza en PDF de una harina")
        << QStringList{"{db}", "--traza",    "03/03/2025", "--harina",
                       "000",  "05/03/2025", "--pdf",      "{dir}/t.pdf"}
        << "t.pdf" << QStringList{"Orden 0001-00000001-X", "Orden 0001-00000003-X", "Confitería El Molino"}
        << QStringList{"0001-00000002-X", "0001-00000004-X"};
    // Only the orders of 04/03/2025 are expected: order 3's line, with its decimal comma and "Sí",
    // and not order 2.
    QTest::newRow("producción de un día en CSV")
        << QStringList{"--produccion", "04/03/2025", "--csv", "{dir}/p.csv", "{db}"} << "p.csv"
        << QStringList{"0001-00000003-X;04/03/2025;000;45000;Candeal;50000;90,00;Sí"}
        << QStringList{"0001-00000002-X"};
    // With no day given, the report covers the current date. Its heading carries that date, and
    // the empty-day text is expected because no order falls on it.
    QTest::newRow("producción de hoy en PDF")
        << QStringList{"--produccion", "--pdf", "{dir}/p.pdf", "{db}"} << "p.pdf"
        << QStringList{QStringLiteral("Día de molienda ") +
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                       "No hay órdenes de producción para este día."}
        << QStringList{};
}

// A file left by an earlier run is removed first, so a pass cannot come from stale output. PDF
// text goes through simplified(), which collapses line breaks and repeated blanks into single
// spaces, so expected phrases match across layout breaks. CSV lines are joined with newlines.
void TstInformesLinea::escribe() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, archivo);
    QFETCH(QStringList, esperado);
    QFETCH(QStringList, ausente);
    const QString ruta = m_dir.filePath(archivo);
    QFile::remove(ruta);
    const Salida s = corre(argumentos);
    // The program's standard error is the failure message, so a non-zero exit shows why it failed.
    QVERIFY2(s.estado == 0, qPrintable(s.error));
    const QString t = archivo.endsWith(QStringLiteral(".pdf")) ? pdfATexto(ruta).simplified()
                                                               : Fixture::lineasCsv(ruta).join(u'\n');
    for (const QString& e : esperado)
        QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral("\n---\n") + t));
    for (const QString& a : ausente)
        QVERIFY2(!t.contains(a), qPrintable(a + QStringLiteral("\n---\n") + t));
}

// estado is 1 for a bad request and 2 when the base cannot be used. mensaje only has to appear
// somewhere in standard error.
void TstInformesLinea::pedidoMalo_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("rango invertido") << QStringList{"--traza", "05/03/2025",  "03/03/2025",
                                                    "--csv",   "{dir}/x.csv", "{db}"}
                                     << 1 << "invertido";
    QTest::newRow("día imposible") << QStringList{"--traza", "31/02/2025",  "03/03/2025",
                                                  "--csv",   "{dir}/x.csv", "{db}"}
                                   << 1 << "día inicial no es una fecha válida";
    QTest::newRow("falta el final") << QStringList{"--traza", "03/03/2025", "--csv", "{dir}/x.csv", "{db}"}
                                    << 1 << "DESDE HASTA";
    QTest::newRow("sin archivo") << QStringList{"--traza", "03/03/2025", "04/03/2025", "{db}"} << 1
                                 << "--pdf ARCHIVO";
    QTest::newRow("dos archivos") << QStringList{"--produccion", "--csv",       "{dir}/x.csv",
                                                 "--pdf",        "{dir}/x.pdf", "{db}"}
                                  << 1 << "uno solo";
    QTest::newRow("filtro de la traza en la producción")
        << QStringList{"--produccion", "--cliente", "C0001", "--csv", "{dir}/x.csv", "{db}"} << 1
        << "--cliente va con --traza";
    QTest::newRow("día de producción malo")
        << QStringList{"--produccion", "ayer", "--csv", "{dir}/x.csv", "{db}"} << 1
        << "\"ayer\" no es una fecha válida";
    // A connection text naming a missing file replaces "{db}". pedidoMalo then also checks that no
    // file of that name was created.
    QTest::newRow("base que no existe") << QStringList{"--traza", "03/03/2025",  "04/03/2025",
                                                       "--csv",   "{dir}/x.csv", "@DbName={dir}/no-esta.db;"}
                                        << 2 << "no existe la base de datos";
    QTest::newRow("cliente que no existe") << QStringList{"--traza", "03/03/2025", "04/03/2025",  "--cliente",
                                                          "C0999",   "--csv",      "{dir}/x.csv", "{db}"}
                                           << 1 << "El cliente C0999 no existe";
    QTest::newRow("harina que no existe") << QStringList{"--traza", "03/03/2025", "04/03/2025",  "--harina",
                                                         "9999",    "--csv",      "{dir}/x.csv", "{db}"}
                                          << 1 << "El tipo de harina 9999 no existe";
    // The CSV path runs through folders that do not exist, so the write fails after the request
    // itself was accepted.
    QTest::newRow("carpeta que no se puede escribir")
        << QStringList{"--produccion", "--csv", "{dir}/no/hay/carpeta/x.csv", "{db}"} << 1
        << "No se pudo escribir";
}

// Every row writes to x.csv, if it writes at all. After each refusal, neither that file nor
// no-esta.db may exist in the temporary folder.
void TstInformesLinea::pedidoMalo() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, estado);
    QFETCH(QString, mensaje);
    const Salida s = corre(argumentos);
    QCOMPARE(s.estado, estado);
    QVERIFY2(s.error.contains(mensaje), qPrintable(s.error));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.csv"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no-esta.db"))));
}

// Another program's SQLite file is refused as at any start, and left as it was.
void TstInformesLinea::baseQueNoEsNuestra() {
    // A fingerprint of the foreign file is taken before the run. Comparing it after the run shows
    // the refusal left the file untouched.
    const QString ajena = m_dir.filePath(QStringLiteral("ajena.db"));
    ArchivoDePrueba::ajena(ajena, false);
    const QByteArray antes = ArchivoDePrueba::huella(ajena);
    const Salida s =
        corre({"--traza", "03/03/2025", "04/03/2025", "--pdf", "{dir}/x.pdf", "@DbName=" + ajena + ";"});
    // A foreign file gets the same status 2 as a missing base.
    QCOMPARE(s.estado, 2);
    QVERIFY2(s.error.contains(QStringLiteral("no es una base de datos de opharina")), qPrintable(s.error));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.pdf"))));
    QCOMPARE(ArchivoDePrueba::huella(ajena), antes);
}

// A long report stopped (Ctrl+C, or the system's termination request) once its progress line is
// on standard error: a message, exit status 1, and no file, neither the report nor a part of it.
void TstInformesLinea::interrumpido() {
    // 60,000 orders in June 2023, 2,000 a milling day: seconds of drawing, well beyond the second
    // after which the progress line appears.
    Conexion& c = SvcData::conexion();
    // The 60,000 rows go in under one transaction and are committed before the program starts, so
    // the child process reads all of them.
    Transaccion t(c);
    // The recursive CTE counts i from 0 to 59999. Each IdOrden is '0009', then i padded to 8
    // digits by taking the last 8 characters, then 'X': i = 5 gives '000900000005X'. The day is 1
    // + i / 2000, padded to two digits: i = 0 gives 01/06/2023 and i = 59999 gives 30/06/2023.
    // That is 2,000 orders on each of 30 days, with the same date for emission, milling and
    // mixing.
    c.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59999) "
        "INSERT INTO V_MV_OPHarina (IdOrden, FechaEmision, DiaMolienda, TipoDeHarina, Cantidad, DiaMezcla, "
        "TipoTrigo, CantidadTrigo, CliDestino1, CantidadDestino1) "
        "SELECT '0009' || substr('00000000' || i, -8) || 'X', d, d, '000', 30000, d, 'Candeal', 40000, "
        "'C0001', 30000 FROM (SELECT i, substr('0' || (1 + i / 2000), -2) || '/06/2023' AS d FROM n)"));
    t.commit();
    QStringList argumentos{"--traza", "01/06/2023", "30/06/2023", "--pdf", "{dir}/junio.pdf", "{db}"};
    QProcess p;
    prepara(p, argumentos);
    // With standard error as the read channel, waitForReadyRead wakes when the progress line is
    // written.
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(OPHARINA_PROGRAMA), argumentos);
    QString error;
    // Standard error is polled in 200 ms waits until the cancel hint appears or the process ends.
    // If it ends first, the next check fails and shows what was read.
    while (!error.contains(QStringLiteral("Ctrl+C cancela")) && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(200);
        error += QString::fromUtf8(p.readAllStandardError());
    }
    QVERIFY2(error.contains(
                 QStringLiteral("Trazabilidad de la producción, órdenes del 01/06/2023 al 30/06/2023: ")),
             qPrintable(error));
    // terminate() sends the system's termination request rather than killing the process, so the
    // program can clean up and report.
    p.terminate();
    QVERIFY(p.waitForFinished(60000));
    // Whatever the program wrote after the progress line, including the cancel message, is read
    // once it has exited.
    error += QString::fromUtf8(p.readAllStandardError());
    // A normal exit with code 1 shows the program handled the request itself instead of being
    // ended by it.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(error.contains(QStringLiteral("informe cancelado")), qPrintable(error));
    // The "junio*" pattern, with hidden and system files included, catches the report and any
    // partial or temporary file that starts with its name.
    QCOMPARE(
        QDir(m_dir.path()).entryList({QStringLiteral("junio*")}, QDir::Files | QDir::Hidden | QDir::System),
        QStringList{});
}

QTEST_MAIN(TstInformesLinea)
#include "tst_informes_linea.moc"
