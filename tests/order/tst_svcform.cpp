// Form services: what number and letter boxes keep of typed and pasted text, dates under the
// regional settings, boxes found by name.
#include "support/OperadorGuion.h"
#include "svclib/gui/SvcForm.h"

#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QtTest>

using SvcForm::Filtro;

class TstSvcForm : public QObject {
    Q_OBJECT
private slots:
    // Every test here runs under es_AR, where the dot groups thousands and the comma marks
    // decimals. The expected texts and the date format below depend on it.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("es_AR"))); }
    void filtra_data();
    void filtra();
    void tecleoYPegadoEnCaja_data();
    void tecleoYPegadoEnCaja();
    void numeroPuestoNoSeCorta();
    void fechas_data();
    void fechas();
    void indiceCampoSinMayusculas();
    void campoSigueALaCaja_data();
    void campoSigueALaCaja();
    void teclaSalida();
};

void TstSvcForm::filtra_data() {
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    // Filter values travel as int because the data column is declared int; filtra turns them back
    // with Filtro(filtro).
    const int num = int(Filtro::Numero), ent = int(Filtro::Entero), may = int(Filtro::Mayusculas),
              nada = int(Filtro::Ninguno);
    // es_AR: "." groups thousands and stays; whether the text is a number is read at the end.
    QTest::newRow("punto queda") << num << "12.5"
                                 << "12.5";
    QTest::newRow("coma queda") << num << "12,5"
                                << "12,5";
    QTest::newRow("separadores quedan") << num << "1.234,5"
                                        << "1.234,5";
    // Numero keeps only digits, separators and a leading minus. "abc12x3" keeps 123, "4-5" drops
    // the inner minus to give 45, and "  1500.75 kg" loses the blanks and the unit.
    QTest::newRow("letras fuera") << num << "abc12x3"
                                  << "123";
    QTest::newRow("menos al principio") << num << "-4,5"
                                        << "-4,5";
    QTest::newRow("menos en el medio fuera") << num << "4-5"
                                             << "45";
    QTest::newRow("con unidad") << num << "  1500.75 kg"
                                << "1500.75";
    // Filtra does not cut long numbers. The 14-digit limit is applied only by the box, as the
    // tecleoYPegadoEnCaja rows show.
    QTest::newRow("los enteros no se recortan") << num << "123456789012345678,5"
                                                << "123456789012345678,5";
    // Only Latin digits pass, so of the three characters only the final 3 stays.
    QTest::newRow("dígitos no latinos fuera") << num << QString::fromUtf8("١٢3") << "3";
    // Entero keeps digits only: "-0,03a" loses its sign, comma and letter and gives 003.
    QTest::newRow("entero sin separador ni signo") << ent << "-0,03a"
                                                   << "003";
    QTest::newRow("mayúsculas") << may << "x"
                                << "X";
    // Ninguno returns the text unchanged, quotes and semicolons included.
    QTest::newRow("sin filtro") << nada << "a.b,c;'DROP"
                                << "a.b,c;'DROP";
}

void TstSvcForm::filtra() {
    QFETCH(int, filtro);
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    QCOMPARE(SvcForm::Filtra(Filtro(filtro), texto), queda);
}

void TstSvcForm::tecleoYPegadoEnCaja_data() {
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("aviso"); // the message the operator gets, empty for none
    // Its left(1) is half of the character, which the half-character row below uses.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString sinMitades =
        QStringLiteral("El campo caja no admite caracteres nulos ni mitades de un carácter (un carácter "
                       "compuesto cortado): se quitaron del texto.");
    // Typed text is filtered key by key: letters drop and the second comma is refused, so 1a2,5,6
    // ends as 12,56.
    QTest::newRow("número tecleado: letras y segunda coma fuera") << int(Filtro::Numero) << 0 << "1a2,5,6"
                                                                  << ""
                                                                  << "12,56"
                                                                  << "";
    QTest::newRow("miles tecleados quedan como se ven") << int(Filtro::Numero) << 0 << "30.000"
                                                        << ""
                                                        << "30.000"
                                                        << "";
    QTest::newRow("quinto decimal tecleado")
        << int(Filtro::Numero) << 0 << "1,23456"
        << ""
        << "1,2345"
        << "El campo caja admite hasta cuatro decimales: no se tomó \"1,23456\".";
    // Typed thousands stay as shown, but pasted text is normalised. 1.234,56 loses its grouping
    // dot, and $ 30.000,00 loses the sign, blanks, grouping and all-zero decimals, leaving 30000.
    QTest::newRow("miles y decimales pegados") << int(Filtro::Numero) << 0 << ""
                                               << "1.234,56"
                                               << "1234,56"
                                               << "";
    QTest::newRow("importe pegado") << int(Filtro::Numero) << 0 << ""
                                    << "$ 30.000,00"
                                    << "30000"
                                    << "";
    // A paste that does not read as a number is refused whole with a message, and the box keeps
    // what it had. With 7 already typed, x8,9 kg is judged together with it as 7x8,9 kg.
    QTest::newRow("exponente pegado no se toma")
        << int(Filtro::Numero) << 0 << ""
        << "1e5"
        << ""
        << "El campo caja espera un número (por ejemplo 30.000 o 1.234,56): no se tomó \"1e5\".";
    QTest::newRow("número pegado tras lo tecleado no se toma en parte")
        << int(Filtro::Numero) << 0 << "7"
        << "x8,9 kg"
        << "7"
        << "El campo caja espera un número (por ejemplo 30.000 o 1.234,56): no se tomó \"7x8,9 kg\".";
    QTest::newRow("letra en minúscula") << int(Filtro::Mayusculas) << 1 << "b"
                                        << ""
                                        << "B"
                                        << "";
    // A paste over the maximum is cut and a message shown, while typing past it just stops
    // silently.
    QTest::newRow("pegado más largo que la columna")
        << int(Filtro::Ninguno) << 10 << ""
        << "0123456789ABCDEF"
        << "0123456789"
        << "El campo caja admite hasta 10 caracteres: lo pegado tenía 16 y se cortó.";
    QTest::newRow("tecleado más allá de la columna, sin aviso") << int(Filtro::Ninguno) << 3 << "ABCD"
                                                                << ""
                                                                << "ABC"
                                                                << "";
    // With a four-digit maximum, typing 1a leaves 1 and pasting b3c4 adds 34, three digits in all.
    // With 12 typed, b3c4d5 would make 12345, five digits, so that paste is refused rather than
    // trimmed.
    QTest::newRow("sucursal pegada con letras que cabe") << int(Filtro::Entero) << 4 << "1a"
                                                         << "b3c4"
                                                         << "134"
                                                         << "";
    QTest::newRow("sucursal que no cabe no se recorta")
        << int(Filtro::Entero) << 4 << "1a2"
        << "b3c4d5"
        << "12"
        << "El campo caja admite hasta 4 cifras: no se tomó \"12345\".";
    QTest::newRow("número de nueve cifras en ocho") << int(Filtro::Entero) << 8 << ""
                                                    << "100000000"
                                                    << ""
                                                    << "El campo caja admite hasta 8 cifras: no se tomó "
                                                       "\"100000000\".";
    // Numero refuses more than 14 integer digits even when no maximum is set.
    QTest::newRow("más de 14 enteros") << int(Filtro::Numero) << 0 << ""
                                       << "123456789012345678,5"
                                       << ""
                                       << "El campo caja admite hasta 14 cifras: no se tomó "
                                          "\"123456789012345678,5\".";
    // Length is counted in characters, not UTF-16 units: 14 letters, the emoji and Z make 16, and
    // cutting to 15 keeps the emoji whole.
    QTest::newRow("emoji al final no se parte")
        << int(Filtro::Ninguno) << 15 << "" << QStringLiteral("ABCDEFGHIJKLMN") + emoji + QStringLiteral("Z")
        << QStringLiteral("ABCDEFGHIJKLMN") + emoji
        << "El campo caja admite hasta 15 caracteres: lo pegado tenía 16 y se cortó.";
    QTest::newRow("emoji cuenta como un carácter")
        << int(Filtro::Mayusculas) << 3 << "" << emoji + emoji + emoji + emoji << emoji + emoji + emoji
        << "El campo caja admite hasta 3 caracteres: lo pegado tenía 4 y se cortó.";
    // The message counts ABCDe, the combining accent and F as 7 characters. A cut at 5 would split
    // e from its accent, so e goes too and ABCD stays.
    QTest::newRow("acento combinado sigue a su letra")
        << int(Filtro::Ninguno) << 5 << "" << QStringLiteral("ABCDe\u0301F") << "ABCD"
        << "El campo caja admite hasta 5 caracteres: lo pegado tenía 7 y se cortó.";
    // A lone half character or a null is removed from pasted text with a message, and the rest is
    // kept.
    QTest::newRow("mitad de emoji pegada")
        << int(Filtro::Ninguno) << 0 << "AB" << emoji.left(1) + QStringLiteral("C") << "ABC" << sinMitades;
    QTest::newRow("nulo pegado") << int(Filtro::Ninguno) << 10 << ""
                                 << QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B") << "AB"
                                 << sinMitades;
}

void TstSvcForm::tecleoYPegadoEnCaja() {
    QFETCH(int, filtro);
    QFETCH(int, maximo);
    QFETCH(QString, tecleado);
    QFETCH(QString, pegado);
    QFETCH(QString, queda);
    QFETCH(QString, aviso);
    OperadorGuion op;
    // The scripted operator is told in advance of the only message this row may raise. An empty
    // aviso means no message is allowed, and sinSorpresas checks that.
    if (!aviso.isEmpty()) op.esperaMensaje(aviso);
    QLineEdit caja;
    caja.setObjectName(QStringLiteral("caja"));
    // The filter is attached before typing starts. LargoMaximo is applied only for a positive
    // maximum, so 0 means no limit.
    SvcForm::FiltraTecla(&caja, Filtro(filtro));
    if (maximo > 0) SvcForm::LargoMaximo(&caja, maximo);
    caja.show();
    QTest::keyClicks(&caja, tecleado);
    if (!pegado.isEmpty()) {
        // The paste goes through the system clipboard and a Ctrl+V keystroke, the same route an
        // operator takes.
        QGuiApplication::clipboard()->setText(pegado);
        QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(caja.text(), queda);
    // Pending events are processed before the operator script is checked.
    QCoreApplication::processEvents();
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

// A number the program puts in a box is shown whole, never cut to the box's length.
void TstSvcForm::numeroPuestoNoSeCorta() {
    // The nine digits stay in the box, yet the operator is still told that it admits up to 8.
    OperadorGuion op;
    op.esperaMensaje(QStringLiteral("El campo NUMERO admite hasta 8 cifras: no se tomó \"100000000\"."));
    QLineEdit caja;
    caja.setObjectName(QStringLiteral("NUMERO"));
    SvcForm::FiltraTecla(&caja, Filtro::Entero);
    SvcForm::LargoMaximo(&caja, 8);
    caja.setText(QStringLiteral("100000000"));
    QCOMPARE(caja.text(), QStringLiteral("100000000"));
    QCoreApplication::processEvents();
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstSvcForm::fechas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    // Dates are read day first, with leading zeros optional, and the calendar is checked: 29/02
    // passes only in a leap year, while 31/02 and 12/31 (month 31) fail.
    QTest::newRow("día/mes/año") << "29/02/2024" << true;
    QTest::newRow("sin ceros") << "1/2/2024" << true;
    QTest::newRow("31 de febrero") << "31/02/2024" << false;
    QTest::newRow("29/02 de año no bisiesto") << "29/02/2023" << false;
    QTest::newRow("nueves") << "99/99/9999" << false;
    QTest::newRow("mes/día/año") << "12/31/2024" << false;
    QTest::newRow("texto") << "mañana" << false;
    QTest::newRow("vacío") << "" << false;
}

void TstSvcForm::fechas() {
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(SvcForm::EsFecha(texto), valida);
    // Every row also checks the format and today's date, both as dd/MM/yyyy under es_AR.
    QCOMPARE(SvcForm::FormatoFecha(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(SvcForm::Hoy(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TstSvcForm::indiceCampoSinMayusculas() {
    QLineEdit a, b, c;
    a.setObjectName(QStringLiteral("LETRA"));
    b.setObjectName(QStringLiteral("FECHA"));
    c.setProperty("DataField", QStringLiteral("Observaciones"));
    const QList<QLineEdit*> cajas{&a, &b, &c};
    // Names match without regard to case, against the object name or, for a box without one, its
    // DataField property. The result is -1 when nothing matches.
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("letra"), cajas), 0);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("Fecha"), cajas), 1);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("FECHA"), cajas), 1);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("observaciones"), cajas), 2);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("Cantidad"), cajas), -1);
}

// A box's field, once read, follows every later change of the box; a box made where another was
// destroyed (the same address) is read as itself.
void TstSvcForm::campoSigueALaCaja_data() {
    QTest::addColumn<QString>("campo"); // the DataField property at first; empty: none
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("queda");
    QTest::newRow("otro campo") << "Cantidad"
                                << "propiedad"
                                << "CantidadTrigo"
                                << "CantidadTrigo";
    QTest::newRow("campo quitado: el nombre") << "Cantidad"
                                              << "sin propiedad"
                                              << ""
                                              << "caja";
    QTest::newRow("campo puesto sobre el nombre") << ""
                                                  << "propiedad"
                                                  << "Letra"
                                                  << "Letra";
    QTest::newRow("nombre cambiado") << ""
                                     << "nombre"
                                     << "FECHA"
                                     << "FECHA";
    QTest::newRow("otra caja en el mismo lugar") << "Cantidad"
                                                 << "otra caja"
                                                 << "Observaciones"
                                                 << "Observaciones";
}

void TstSvcForm::campoSigueALaCaja() {
    QFETCH(QString, campo);
    QFETCH(QString, cambio);
    QFETCH(QString, valor);
    QFETCH(QString, queda);
    // The box is built in a fixed buffer so that a second box can sit at exactly the address of
    // the destroyed first one, which must still be read as itself.
    alignas(QLineEdit) unsigned char lugar[sizeof(QLineEdit)];
    auto* caja = new (lugar) QLineEdit;
    caja->setObjectName(QStringLiteral("caja"));
    if (!campo.isEmpty()) caja->setProperty("DataField", campo);
    // With no DataField property, the field falls back to the object name.
    QCOMPARE(SvcForm::DataField(caja), campo.isEmpty() ? QStringLiteral("caja") : campo);
    if (cambio == QStringLiteral("propiedad")) {
        caja->setProperty("DataField", valor);
    } else if (cambio == QStringLiteral("sin propiedad")) {
        caja->setProperty("DataField", QVariant());
    } else if (cambio == QStringLiteral("nombre")) {
        caja->setObjectName(valor);
    } else {
        // For the "otra caja" row, the first box is destroyed and a new one built in the same
        // storage under another name.
        caja->~QLineEdit();
        caja = new (lugar) QLineEdit;
        caja->setObjectName(valor);
    }
    // The field is read twice, so an answer kept from the first read is checked as well.
    QCOMPARE(SvcForm::DataField(caja), queda);
    QCOMPARE(SvcForm::DataField(caja), queda);
    // The box lives in the buffer, not on the heap, so its destructor is called explicitly.
    caja->~QLineEdit();
}

void TstSvcForm::teclaSalida() {
    // Return and Enter both count as leaving the box; Tab and a letter do not.
    QVERIFY(SvcForm::TeclaSalida(Qt::Key_Return));
    QVERIFY(SvcForm::TeclaSalida(Qt::Key_Enter));
    QVERIFY(!SvcForm::TeclaSalida(Qt::Key_Tab));
    QVERIFY(!SvcForm::TeclaSalida(Qt::Key_A));
}

// QTEST_MAIN is used because the boxes, keystrokes and clipboard need a GUI application.
QTEST_MAIN(TstSvcForm)
#include "tst_svcform.moc"
