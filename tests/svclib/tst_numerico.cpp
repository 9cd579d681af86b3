/*
 * Checks Numerico, a decimal value read and shown to at most four decimals. leer takes text as
 * databases store or send it, accepting either separator, a trailing unit and exponents, and
 * reports through its flag whether any digit was found. leeTecleado takes what a person types
 * under a given decimal and group character and reports a Numerico::Lectura verdict. The other
 * tests check that sums are exact, that rounding goes to the even neighbour on a half, and that
 * overflow and division by zero throw ErrorEjecucion.
 */
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/SvcUtil.h"

#include <QTest>

class TstNumerico : public QObject {
    Q_OBJECT
private slots:
    void lectura_data();
    void lectura();
    void tecleado_data();
    void tecleado();
    void sumasExactas();
    void redondeoAlPar_data();
    void redondeoAlPar();
    void desbordeEsError();
    void productoYCociente();
};

// conDigitos is the flag leer must set: false when the text holds no digit, whatever the value.
void TstNumerico::lectura_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("conDigitos");
    QTest::newRow("vacío") << ""
                           << "0" << false;
    QTest::newRow("blancos") << "   "
                             << "0" << false;
    QTest::newRow("entero") << "42"
                            << "42" << true;
    QTest::newRow("coma decimal") << "12,5"
                                  << "12.5" << true;
    QTest::newRow("punto decimal") << "12.5"
                                   << "12.5" << true;
    QTest::newRow("agrupado es_AR") << "1.234,56"
                                    << "1234.56" << true;
    QTest::newRow("agrupado en") << "1,234.56"
                                 << "1234.56" << true;
    QTest::newRow("negativo") << "-0,0001"
                              << "-0.0001" << true;
    QTest::newRow("con unidad") << "12,5kg"
                                << "12.5" << true;
    QTest::newRow("texto") << "azul"
                           << "0" << false;
    // Rounding to the fourth decimal goes to the even digit on an exact half: 0.00005 drops to 0,
    // 0.00015 rises to 0.0002, and 0.000051, past the half, rises to 0.0001.
    QTest::newRow("quinto decimal redondea al par abajo") << "0.00005"
                                                          << "0" << true;
    QTest::newRow("quinto decimal redondea al par arriba") << "0.00015"
                                                           << "0.0002" << true;
    QTest::newRow("más allá de la mitad") << "0.000051"
                                          << "0.0001" << true;
    QTest::newRow("ceros a la izquierda") << "00000041"
                                          << "41" << true;
    // Reals as databases write them.
    QTest::newRow("exponente negativo: casi cero") << "5.551115123125783e-17"
                                                   << "0" << true;
    QTest::newRow("exponente negativo: redondea") << "-2.77555756156289E-05"
                                                  << "0" << true;
    QTest::newRow("exponente negativo: una diezmilésima") << "-9.99999999999E-05"
                                                          << "-0.0001" << true;
    QTest::newRow("exponente negativo: cuatro decimales") << "1.5e-4"
                                                          << "0.0002" << true;
    QTest::newRow("exponente positivo") << "1.2345678e+3"
                                        << "1234.5678" << true;
    QTest::newRow("exponente sin signo") << "25E2"
                                         << "2500" << true;
    // An e not followed by a valid exponent is dropped together with what follows it, keeping the
    // number before it.
    QTest::newRow("una e sin dígitos no es exponente") << "3e"
                                                       << "3" << true;
    QTest::newRow("una e seguida de texto no es exponente") << "2,5e-x"
                                                            << "2.5" << true;
}

void TstNumerico::lectura() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QFETCH(bool, conDigitos);
    // ok starts opposite to the expected flag, so each row proves that leer writes it either way.
    bool ok = !conDigitos;
    QCOMPARE(Numerico::leer(texto, &ok).aTexto(), esperado);
    QCOMPARE(ok, conDigitos);
}

// What a person types or pastes, read with the region's separators; the columns name them.
void TstNumerico::tecleado_data() {
    // decimal and grupo carry one character each; lectura is the Lectura verdict as int, and valor
    // is "0" in every row whose verdict is not Numero.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<int>("lectura");
    QTest::addColumn<QString>("valor");
    using L = Numerico::Lectura;
    const QString coma = QStringLiteral(","), punto = QStringLiteral(".");
    // es_AR: "," decimal, "." thousands.
    QTest::newRow("miles es_AR") << "30.000" << coma << punto << int(L::Numero) << "30000";
    QTest::newRow("millones es_AR") << "1.234.567" << coma << punto << int(L::Numero) << "1234567";
    QTest::newRow("miles y decimales") << "1.234,56" << coma << punto << int(L::Numero) << "1234.56";
    QTest::newRow("moneda") << "$ 30.000,00" << coma << punto << int(L::Numero) << "30000";
    QTest::newRow("coma decimal") << "12,5" << coma << punto << int(L::Numero) << "12.5";
    QTest::newRow("punto del teclado numérico") << "12.5" << coma << punto << int(L::Numero) << "12.5";
    QTest::newRow("punto con cuatro decimales") << "0.2500" << coma << punto << int(L::Numero) << "0.25";
    QTest::newRow("coma sola al final") << "12," << coma << punto << int(L::Numero) << "12";
    QTest::newRow("coma al principio") << ",5" << coma << punto << int(L::Numero) << "0.5";
    QTest::newRow("negativo") << "-1.500" << coma << punto << int(L::Numero) << "-1500";
    QTest::newRow("blancos") << "  " << coma << punto << int(L::Vacio) << "0";
    QTest::newRow("exponente") << "1e5" << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("con unidad") << "1500 kg" << coma << punto << int(L::NoEsNumero) << "0";
    // Groups must have three digits, at most one decimal separator may appear, and no group
    // separator may follow it.
    QTest::newRow("grupos mal formados") << "1.23.456" << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("dos comas") << "1,2,3" << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("miles tras decimales") << "1,234.5" << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("solo separador") << "," << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("solo signo") << "-" << coma << punto << int(L::NoEsNumero) << "0";
    QTest::newRow("dígitos no latinos")
        << QString::fromUtf8("١٢") << coma << punto << int(L::NoEsNumero) << "0";
    // A nonzero fifth decimal is refused as Decimales rather than rounded; trailing zeros are not
    // refused.
    QTest::newRow("quinto decimal") << "0,00001" << coma << punto << int(L::Decimales) << "0";
    QTest::newRow("quinto decimal cero") << "1,50000" << coma << punto << int(L::Numero) << "1.5";
    // Fifteen integer digits are Desborde, while fourteen, with or without groups, are accepted.
    QTest::newRow("quince enteros") << "123456789012345" << coma << punto << int(L::Desborde) << "0";
    QTest::newRow("catorce enteros") << "12.345.678.901.234" << coma << punto << int(L::Numero)
                                     << "12345678901234";
    // en_US: the other way round.
    QTest::newRow("miles en_US") << "30,000" << punto << coma << int(L::Numero) << "30000";
    QTest::newRow("decimales en_US") << "1,234.56" << punto << coma << int(L::Numero) << "1234.56";
    QTest::newRow("agrupado al revés en_US") << "1.234,56" << punto << coma << int(L::NoEsNumero) << "0";
    // fr: a blank groups, both points are decimal.
    QTest::newRow("fr con punto") << "12.5" << coma << QString(QChar(0x202F)) << int(L::Numero) << "12.5";
}

void TstNumerico::tecleado() {
    QFETCH(QString, texto);
    QFETCH(QString, decimal);
    QFETCH(QString, grupo);
    QFETCH(int, lectura);
    QFETCH(QString, valor);
    Numerico::Lectura como = Numerico::Lectura::Numero;
    const Numerico n = Numerico::leeTecleado(texto, decimal.front(), grupo.front(), &como);
    QCOMPARE(int(como), lectura);
    QCOMPARE(n.aTexto(), valor);
}

// 33,33 + 33,33 + 33,34 must equal 100, and ten additions of 0.1 must equal 1 exactly, which
// binary doubles do not give; the default Numerico that starts the sum is zero.
void TstNumerico::sumasExactas() {
    const Numerico suma = SvcUtil::ValorNumerico(QStringLiteral("33,33")) +
                          SvcUtil::ValorNumerico(QStringLiteral("33,33")) +
                          SvcUtil::ValorNumerico(QStringLiteral("33,34"));
    QCOMPARE(suma, Numerico::desdeEntero(100));
    Numerico decimos;
    for (int i = 0; i < 10; ++i)
        decimos += Numerico::leer(u"0.1");
    QCOMPARE(decimos, Numerico::desdeEntero(1));
}

// aTextoFijo rounds halves to the even digit and pads with zeros: 2.675 goes to 2.68 since 7 is
// odd, 2.665 stays at 2.66, -2.5 goes to -2, and 1234.5 to two places gives "1234.50".
void TstNumerico::redondeoAlPar_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("1234.5 a 0") << "1234.5" << 0 << "1234";
    QTest::newRow("1235.5 a 0") << "1235.5" << 0 << "1236";
    QTest::newRow("-2.5 a 0") << "-2.5" << 0 << "-2";
    QTest::newRow("2.675 a 2") << "2.675" << 2 << "2.68";
    QTest::newRow("2.665 a 2") << "2.665" << 2 << "2.66";
    QTest::newRow("1234.5 a 2") << "1234.5" << 2 << "1234.50";
}

void TstNumerico::redondeoAlPar() {
    QFETCH(QString, valor);
    QFETCH(int, decimales);
    QFETCH(QString, esperado);
    QCOMPARE(Numerico::leer(valor).aTextoFijo(decimales), esperado);
}

// Twenty digits exceed what Numerico holds and must throw ErrorEjecucion with Desbordamiento;
// dividing by a default Numerico, which is zero, must throw too.
void TstNumerico::desbordeEsError() {
    try {
        (void)Numerico::leer(u"99999999999999999999");
        QFAIL("se esperaba un desborde");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), ErrorEjecucion::Desbordamiento);
    }
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, Numerico::desdeEntero(1) / Numerico());
}

void TstNumerico::productoYCociente() {
    const Numerico trigo = Numerico::leer(u"40000");
    const Numerico silo = Numerico::leer(u"10000");
    QCOMPARE((silo * Numerico::desdeEntero(100) / trigo).aTexto(), QStringLiteral("25"));
    QCOMPARE((Numerico::desdeEntero(1) / Numerico::desdeEntero(3)).aTexto(), QStringLiteral("0.3333"));
    QCOMPARE((Numerico::desdeEntero(2) / Numerico::desdeEntero(3)).aTexto(), QStringLiteral("0.6667"));
}

QTEST_GUILESS_MAIN(TstNumerico)
#include "tst_numerico.moc"
