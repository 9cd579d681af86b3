/*
 * Tests the text, number, time and lookup helpers used across the session code. Some helpers are
 * pure functions and need no setup. Others read settings such as SeparadorHora or the file
 * PRINTERS.PRN, so those tests create a BaseDePrueba first. registroImpresora builds the
 * fixed-width records that ObtieneImpresoraComprobante reads from that file. fmtMoneda changes the
 * default QLocale, and cleanup restores it after every test function.
 */
#include "session/Formato.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "support/Sentencias.h"
#include "svclib/SvcData.h"

#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

// Builds one printer record from Latin-1 fields of fixed widths 255, 4, 1, 510, 3, 3 and 20, which
// gives 796 bytes in total. Each field is cut to its width or padded with spaces, so "FC" becomes
// "FC  ".
QByteArray registroImpresora(const QString& equipo, const QString& tc, const QString& letra,
                             const QString& impresora, const QString& numeroA, const QString& lineas,
                             const QString& texto) {
    const auto campo = [](const QString& t, int ancho) {
        QByteArray b = t.toLatin1().left(ancho);
        return b + QByteArray(ancho - b.size(), ' ');
    };
    return campo(equipo, 255) + campo(tc, 4) + campo(letra, 1) + campo(impresora, 510) + campo(numeroA, 3) +
           campo(lineas, 3) + campo(texto, 20);
}

} // namespace

class TstFormato : public QObject {
    Q_OBJECT
private slots:
    // Restores the system locale after each test, so the locale that fmtMoneda sets cannot affect
    // later tests.
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void esVerdadero_data();
    void esVerdadero();
    void fmtMoneda_data();
    void fmtMoneda();
    void formatoHoras_data();
    void formatoHoras();
    void minutosDe_data();
    void minutosDe();
    void impresoraDelComprobante_data();
    void impresoraDelComprobante();
    void buscaEnLista();
};

void TstFormato::esVerdadero_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esperado");
    for (const char* falso : {"falso", "FALSE", "n", "No", "0"})
        QTest::newRow(falso) << QString::fromLatin1(falso) << false;
    // Only the false words return false. Anything else, including an empty string, counts as true.
    for (const char* cierto : {"", "S", "si", "1", "cualquiera"})
        QTest::newRow(cierto[0] ? cierto : "vacío") << QString::fromLatin1(cierto) << true;
}

void TstFormato::esVerdadero() {
    QFETCH(QString, texto);
    QFETCH(bool, esperado);
    QCOMPARE(EsVerdadero(texto), esperado);
}

void TstFormato::fmtMoneda_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("decimales");
    QTest::addColumn<QString>("esperado");
    // A decimales value of "-1" takes the count from the stored setting, which gives two decimals
    // here.
    QTest::newRow("setting 2, punto") << "C"
                                      << "1234.5"
                                      << "-1"
                                      << "1234.50";
    // "-2" means no decimals, with halves rounded to the even neighbour: 1234.5 goes down to 1234
    // and 1235.5 goes up to 1236.
    QTest::newRow("ninguno, al par abajo") << "C"
                                           << "1234.5"
                                           << "-2"
                                           << "1234";
    QTest::newRow("ninguno, al par arriba") << "C"
                                            << "1235.5"
                                            << "-2"
                                            << "1236";
    QTest::newRow("explícito 3") << "C"
                                 << "2"
                                 << "3"
                                 << "2.000";
    QTest::newRow("regional es_AR") << "es_AR"
                                    << "1234.5"
                                    << "-1"
                                    << "1234,50";
    // An empty decimales uses the locale's own count, so 1234.567 under es_AR becomes "1234,57".
    QTest::newRow("vacío usa los del país") << "es_AR"
                                            << "1234.567"
                                            << ""
                                            << "1234,57";
    // Thousands are never grouped, even though the locale uses the comma as its decimal separator.
    QTest::newRow("sin agrupar miles") << "es_AR"
                                       << "1234567.891"
                                       << "2"
                                       << "1234567,89";
}

void TstFormato::fmtMoneda() {
    QFETCH(QString, locale);
    QFETCH(QString, valor);
    QFETCH(QString, decimales);
    QFETCH(QString, esperado);
    BaseDePrueba db;
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(FmtMoneda(valor, decimales), esperado);
}

void TstFormato::formatoHoras_data() {
    QTest::addColumn<QString>("separador");
    QTest::addColumn<qlonglong>("minutos");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<qlonglong>("horas");
    QTest::addColumn<qlonglong>("mins");
    // A blank SeparadorHora falls back to ':' with hours padded to two digits, so 125 minutes
    // gives "02:05", h=2 and m=5.
    QTest::newRow("por defecto") << " " << 125LL << "02:05" << 2LL << 5LL;
    // Hours are not limited to two digits: 6005 minutes gives 100 hours and 5 minutes.
    QTest::newRow("más de 99 horas") << ":" << 6005LL << "100:05" << 100LL << 5LL;
    // With '.', the result is decimal hours: 125/60 = 2.083 gives "2.08". h and m are not written,
    // so they keep the -1 they started with.
    QTest::newRow("punto") << "." << 125LL << "2.08" << -1LL << -1LL;
    // When there are no whole hours the leading zero is dropped, so 30 minutes gives ".50".
    QTest::newRow("punto media hora") << "." << 30LL << ".50" << -1LL << -1LL;
    QTest::newRow("h") << "h" << 61LL << "01h01" << 1LL << 1LL;
}

void TstFormato::formatoHoras() {
    QFETCH(QString, separador);
    QFETCH(qlonglong, minutos);
    QFETCH(QString, esperado);
    QFETCH(qlonglong, horas);
    QFETCH(qlonglong, mins);
    BaseDePrueba db;
    ponConfiguracion(QStringLiteral("SeparadorHora"), separador);
    // Both values start at -1 so the test can see whether FormatoHoras wrote them.
    qint64 h = -1;
    qint64 m = -1;
    QCOMPARE(FormatoHoras(minutos, h, m), esperado);
    QCOMPARE(h, horas);
    QCOMPARE(m, mins);
}

void TstFormato::minutosDe_data() {
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("horas");
    QTest::addColumn<QString>("minutos");
    QTest::addColumn<bool>("duracion");
    QTest::addColumn<int>("esperado");
    QTest::newRow("duración") << "1:30"
                              << ""
                              << "" << true << 90;
    // As a duration, hours may pass 24: 26*60+10 = 1570.
    QTest::newRow("duración larga") << "26:10"
                                    << ""
                                    << "" << true << 1570;
    QTest::newRow("hora del día") << "13:45"
                                  << ""
                                  << "" << false << 825;
    // With a blank hora the separate fields are used instead: 2*60+15 = 135.
    QTest::newRow("horas y minutos") << ""
                                     << "2"
                                     << "15" << false << 135;
    QTest::newRow("todo cero") << " "
                               << "0"
                               << "0" << false << 0;
    // Even when duracion is false, "30:00" is not rejected and gives 30*60 = 1800.
    QTest::newRow("no es hora válida") << "30:00"
                                       << ""
                                       << "" << false << 1800;
    // A bare number is taken as hours: 3 gives 180.
    QTest::newRow("sólo horas") << "3"
                                << ""
                                << "" << false << 180;
}

void TstFormato::minutosDe() {
    QFETCH(QString, hora);
    QFETCH(QString, horas);
    QFETCH(QString, minutos);
    QFETCH(bool, duracion);
    QFETCH(int, esperado);
    QCOMPARE(MinutosDe(hora, horas, minutos, duracion), esperado);
}

void TstFormato::impresoraDelComprobante_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("impresora");
    QTest::addColumn<int>("lineas");
    QTest::addColumn<QString>("texto");
    const QByteArray otroPuesto = registroImpresora(
        QStringLiteral("OTRO|ANA"), QStringLiteral("FC"), QStringLiteral("A"), QStringLiteral("HP-Ventas"),
        QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("copia"));
    const QByteArray estePuesto = registroImpresora(
        QStringLiteral("PC01|OPERADOR1"), QStringLiteral("fc"), QStringLiteral("a"),
        QStringLiteral("Epson-Caja"), QStringLiteral("2"), QStringLiteral("15"), QStringLiteral("original"));
    // The two records appear in lower case ("fc", "a") but are still matched against "FC " and
    // "A", so the comparison trims and ignores case. The record for this station wins over an
    // earlier record from another station.
    QTest::newRow("el del puesto") << otroPuesto + estePuesto << "Epson-Caja" << 15 << "original";
    QTest::newRow("otro puesto si no hay propio") << otroPuesto << "HP-Ventas" << 20 << "copia";
    // An empty file leaves every field as it was: Lineas stays 99, Texto stays "sin cambio" and
    // Impresora stays empty.
    QTest::newRow("archivo vacío") << QByteArray() << "" << 99 << "sin cambio";
    // Cutting the last record to 500 of its 796 bytes makes it unreadable. Only the complete
    // record from the other station is used.
    QTest::newRow("último registro cortado")
        << otroPuesto + estePuesto.left(500) << "HP-Ventas" << 20 << "copia";
}

void TstFormato::impresoraDelComprobante() {
    QFETCH(QByteArray, archivo);
    QFETCH(QString, impresora);
    QFETCH(int, lineas);
    QFETCH(QString, texto);
    BaseDePrueba db;
    // ObtieneImpresoraComprobante looks for PRINTERS.PRN in the test database's folder.
    QFile f(db.dir() + QStringLiteral("/PRINTERS.PRN"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(archivo);
    f.close();
    ImpresoraComprobante salida;
    // These sentinel values show which fields a match overwrites and which are left alone when
    // nothing matches.
    salida.Lineas = 99;
    salida.Texto = QStringLiteral("sin cambio");
    QString equipo = QStringLiteral("PC01|OPERADOR1");
    ObtieneImpresoraComprobante(QStringLiteral("FC "), QStringLiteral("A"), salida, equipo);
    QCOMPARE(salida.Impresora, impresora);
    QCOMPARE(salida.Lineas, lineas);
    QCOMPARE(salida.Texto, texto);
}

void TstFormato::buscaEnLista() {
    // ListaTrabajo is shared global state, so the test fills it and clears it again at the end.
    ListaTrabajo() = {QStringLiteral("HARINA 000"),
                      QStringLiteral("lote") + QChar(255) + QChar(0) + QStringLiteral("  "),
                      QStringLiteral("Trigo")};
    // The search ignores case and trailing blanks and returns the index, so "trigo " finds "Trigo"
    // at 2.
    QCOMPARE(BuscaEnLista(QStringLiteral("trigo ")), 2);
    // Character 255 and NUL count as padding, so "LOTE" still matches the second entry.
    QCOMPARE(BuscaEnLista(QStringLiteral("LOTE")), 1);
    QCOMPARE(BuscaEnLista(QStringLiteral("nada")), -1);
    // LimpiaTexto drops blanks, newlines, NUL and character 255, leaving only "ab".
    QCOMPARE(LimpiaTexto(QStringLiteral(" a\nb") + QChar(0) + QChar(255) + QStringLiteral(" ")),
             QStringLiteral("ab"));
    ListaTrabajo().clear();
}

QTEST_GUILESS_MAIN(TstFormato)
#include "tst_formato.moc"
