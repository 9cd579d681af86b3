/*
 * Converts between text and QDate in the regional short format, and offers a calendar dialog.
 * formatoFecha widens the locale's short format to two-digit day and month and a four-digit year.
 * leeFecha parses typed text with that format first and then with looser ones. eligeFecha seeds
 * DialogoFecha with the parsed text and, when the dialog is accepted, writes the chosen date back
 * in formatoFecha's form.
 */
#include "DialogoFecha.h"

#include "OperadorQt.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Any run of y becomes yyyy. For example, "d/M/yy" becomes "d/M/yyyy".
QString conAnioCompleto(QString formato) {
    return formato.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
}
} // namespace

QString SvcGui::formatoFecha() {
    // The locale's short form may have one-letter day and month and a two-digit year (Qt gives
    // "d/M/yy" for es_AR); dates are shown and stored with all their digits.
    QString f = conAnioCompleto(QLocale().dateFormat(QLocale::ShortFormat));
    // The lookarounds touch only a lone d or M, so "dd" and "MM" stay as they are. For example,
    // "d/M/yyyy" becomes "dd/MM/yyyy".
    f.replace(QRegularExpression(QStringLiteral("(?<!d)d(?!d)")), QStringLiteral("dd"));
    f.replace(QRegularExpression(QStringLiteral("(?<!M)M(?!M)")), QStringLiteral("MM"));
    return f;
}

QDate SvcGui::leeFecha(const QString& texto) {
    const QString t = texto.trimmed();
    const QString corto = QLocale().dateFormat(QLocale::ShortFormat);
    // Both four-digit forms are tried, padded and unpadded, so "5/3/2024" and "05/03/2024" are
    // both read.
    for (const QString& formato : {formatoFecha(), conAnioCompleto(corto)}) {
        const QDate d = QLocale().toDate(t, formato);
        if (d.isValid()) return d;
    }
    // A two-digit year is this century's.
    const QDate d = QLocale().toDate(t, corto);
    // Qt reads a two-digit year into the 1900s, so "5/3/24" first gives 1924 and is moved to 2024.
    // Text in no known form stays invalid.
    return d.isValid() && d.year() < 2000 ? d.addYears(100) : d;
}

DialogoFecha::DialogoFecha(const QDate& inicial, QWidget* padre)
    : QDialog(padre)
    , m_calendario(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("EligeFecha"));
    setWindowTitle(QStringLiteral("Elija la fecha"));
    m_calendario->setObjectName(QStringLiteral("Calendario"));
    m_calendario->setGridVisible(true);
    // An invalid or empty starting date opens the calendar on today.
    m_calendario->setSelectedDate(inicial.isValid() ? inicial : QDate::currentDate());
    // Activating a day (Enter or a double click) accepts the dialog at once.
    connect(m_calendario, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(m_calendario);
    capa->addWidget(botones);
    m_calendario->setFocus();
}

QDate DialogoFecha::fechaElegida() const {
    return m_calendario->selectedDate();
}

bool SvcGui::eligeFecha(QWidget* padre, QString& fecha) {
    DialogoFecha dialogo(leeFecha(fecha), padre);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // The field is rewritten in the full form even when the operator typed a short one.
    fecha = QLocale().toString(dialogo.fechaElegida(), formatoFecha());
    return true;
}
