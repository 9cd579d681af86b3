/*
 * Tests of the date helpers. The date format follows the default locale; leeFecha trims its input,
 * accepts a two-digit year and returns a null QDate for impossible text; eligeFecha opens a modal
 * calendar driven by keystrokes that enElModal queues beforehand, then reports whether a date was
 * chosen and writes it back into the text.
 */
#include "support/CuandoSeAbra.h"
#include "svclib/gui/DialogoFecha.h"
#include "svclib/gui/OperadorQt.h"

#include <QCalendarWidget>
#include <QTest>

class TstFecha : public QObject {
    Q_OBJECT
private slots:
    void formatoRegional();
    void leeFecha_data();
    void leeFecha();
    void tecladoEligeLaFecha_data();
    void tecladoEligeLaFecha();
};

void TstFecha::formatoRegional() {
    // The first check expects a system locale that puts the day first; setting the US locale turns
    // the format to month first, and the default is restored afterwards.
    QCOMPARE(SvcGui::formatoFecha(), QStringLiteral("dd/MM/yyyy"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(SvcGui::formatoFecha(), QStringLiteral("MM/dd/yyyy"));
    QLocale::setDefault(QLocale::system());
}

void TstFecha::leeFecha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("completa") << "05/12/2026" << QDate(2026, 12, 5);
    QTest::newRow("con espacios") << " 5/12/2026 " << QDate(2026, 12, 5);
    QTest::newRow("anio corto") << "5/12/26" << QDate(2026, 12, 5);
    // An impossible date gives a null QDate, the same as empty or non-date text.
    QTest::newRow("31 de febrero") << "31/02/2026" << QDate();
    QTest::newRow("vacia") << "" << QDate();
    QTest::newRow("texto") << "mañana" << QDate();
}

void TstFecha::leeFecha() {
    QFETCH(QString, texto);
    QFETCH(QDate, fecha);
    QCOMPARE(SvcGui::leeFecha(texto), fecha);
}

void TstFecha::tecladoEligeLaFecha_data() {
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<bool>("elegida");
    QTest::addColumn<QString>("final");
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString manana = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    QTest::newRow("enter toma la del texto")
        << "05/12/2026" << QList<int>{Qt::Key_Return} << true << "05/12/2026";
    // Right moves one day and Down moves one week, so 5 becomes 13.
    QTest::newRow("flechas") << "05/12/2026" << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}
                             << true << "13/12/2026";
    // PageDown from 31 January lands on 28 February, the last day of the shorter month.
    QTest::newRow("mes siguiente") << "31/01/2027" << QList<int>{Qt::Key_PageDown, Qt::Key_Return} << true
                                   << "28/02/2027";
    // With an empty or invalid starting text, the calendar starts on today's date.
    QTest::newRow("sin fecha empieza hoy")
        << "" << QList<int>{Qt::Key_Right, Qt::Key_Return} << true << manana;
    QTest::newRow("invalida empieza hoy") << "99/99/9999" << QList<int>{Qt::Key_Return} << true << hoy;
    // Escape returns false and leaves the text as it was.
    QTest::newRow("escape no cambia nada")
        << "05/12/2026" << QList<int>{Qt::Key_Right, Qt::Key_Escape} << false << "05/12/2026";
}

void TstFecha::tecladoEligeLaFecha() {
    QFETCH(QString, inicial);
    QFETCH(QList<int>, teclas);
    QFETCH(bool, elegida);
    QFETCH(QString, final);
    enElModal([teclas](QWidget* foco) {
        for (int t : teclas)
            QTest::keyClick(foco, Qt::Key(t));
    });
    QString fecha = inicial;
    QCOMPARE(SvcGui::eligeFecha(nullptr, fecha), elegida);
    QCOMPARE(fecha, final);
}

QTEST_MAIN(TstFecha)
#include "tst_fecha.moc"
