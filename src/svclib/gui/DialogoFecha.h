#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace SvcGui {
// The regional short date with two-digit day and month and a four-digit year (es_AR: dd/MM/yyyy).
QString formatoFecha();
// A date typed in the regional short form (two- or four-digit year); invalid when it is none.
QDate leeFecha(const QString& texto);
} // namespace SvcGui

// The date picker: a calendar starting at a given date; arrows move, Page Up/Down change the
// month, Enter or a double click picks, Escape leaves.
class DialogoFecha : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFecha(const QDate& inicial, QWidget* padre = nullptr);
    QDate fechaElegida() const;
    QCalendarWidget* calendario() const { return m_calendario; }

private:
    QCalendarWidget* m_calendario;
};
