// Form services: what number and letter boxes keep of typed and pasted text, dates under the
// regional settings, boxes found by name.
#include "svclib/gui/SvcForm.h"

#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QtTest>

using SvcForm::Filtro;

class TstSvcForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("es_AR"))); }
    void filtra_data();
    void filtra();
    void tecleoYPegadoEnCaja_data();
    void tecleoYPegadoEnCaja();
    void fechas_data();
    void fechas();
    void indiceCampoSinMayusculas();
    void teclaSalida();
};

void TstSvcForm::filtra_data() {
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    const int num = int(Filtro::Numero), ent = int(Filtro::Entero), may = int(Filtro::Mayusculas),
              nada = int(Filtro::Ninguno);
    QTest::newRow("punto pasa a coma") << num << "12.5"
                                       << "12,5";
    QTest::newRow("coma queda") << num << "12,5"
                                << "12,5";
    QTest::newRow("segundo separador fuera") << num << "1,2.3"
                                             << "1,23";
    QTest::newRow("letras fuera") << num << "abc12x3"
                                  << "123";
    QTest::newRow("menos al principio") << num << "-4,5"
                                        << "-4,5";
    QTest::newRow("menos en el medio fuera") << num << "4-5"
                                             << "45";
    QTest::newRow("pegado con unidad") << num << "  1500.75 kg"
                                       << "1500,75";
    QTest::newRow("a lo sumo 14 enteros") << num << "123456789012345678,5"
                                          << "12345678901234,5";
    QTest::newRow("dígitos no latinos fuera") << num << QString::fromUtf8("١٢3") << "3";
    QTest::newRow("entero sin separador ni signo") << ent << "-0,03a"
                                                   << "003";
    QTest::newRow("mayúsculas") << may << "x"
                                << "X";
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
    QTest::newRow("número tecleado") << int(Filtro::Numero) << 0 << "1a2.5.6"
                                     << ""
                                     << "12,56";
    QTest::newRow("número pegado tras lo tecleado") << int(Filtro::Numero) << 0 << "7"
                                                    << "x8,9 kg"
                                                    << "78,9";
    QTest::newRow("letra en minúscula") << int(Filtro::Mayusculas) << 1 << "b"
                                        << ""
                                        << "B";
    QTest::newRow("pegado más largo que la columna") << int(Filtro::Ninguno) << 10 << ""
                                                     << "0123456789ABCDEF"
                                                     << "0123456789";
    QTest::newRow("sucursal con letras") << int(Filtro::Entero) << 4 << "1a2"
                                         << "b3c4d5"
                                         << "1234";
}

void TstSvcForm::tecleoYPegadoEnCaja() {
    QFETCH(int, filtro);
    QFETCH(int, maximo);
    QFETCH(QString, tecleado);
    QFETCH(QString, pegado);
    QFETCH(QString, queda);
    QLineEdit caja;
    SvcForm::FiltraTecla(&caja, Filtro(filtro));
    if (maximo > 0) SvcForm::LargoMaximo(&caja, maximo);
    caja.show();
    QTest::keyClicks(&caja, tecleado);
    if (!pegado.isEmpty()) {
        QGuiApplication::clipboard()->setText(pegado);
        QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(caja.text(), queda);
}

void TstSvcForm::fechas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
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
    QCOMPARE(SvcForm::FormatoFecha(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(SvcForm::Hoy(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TstSvcForm::indiceCampoSinMayusculas() {
    QLineEdit a, b, c;
    a.setObjectName(QStringLiteral("LETRA"));
    b.setObjectName(QStringLiteral("FECHA"));
    c.setProperty("DataField", QStringLiteral("Observaciones"));
    const QList<QLineEdit*> cajas{&a, &b, &c};
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("letra"), cajas), 0);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("Fecha"), cajas), 1);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("FECHA"), cajas), 1);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("observaciones"), cajas), 2);
    QCOMPARE(SvcForm::IndiceCampo(QStringLiteral("Cantidad"), cajas), -1);
}

void TstSvcForm::teclaSalida() {
    QVERIFY(SvcForm::TeclaSalida(Qt::Key_Return));
    QVERIFY(SvcForm::TeclaSalida(Qt::Key_Enter));
    QVERIFY(!SvcForm::TeclaSalida(Qt::Key_Tab));
    QVERIFY(!SvcForm::TeclaSalida(Qt::Key_A));
}

QTEST_MAIN(TstSvcForm)
#include "tst_svcform.moc"
