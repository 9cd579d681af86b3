#pragma once

#include "Ordenes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks what a report covers, keyboard first: for the trace the milling days from and to, a
// client and a flour type (both optional) and whether annulled orders are listed; for the
// day's production one milling day. Enter accepts when the days are valid (otherwise the
// operator is told and the dialog stays); Escape cancels.
class DialogoInforme : public QDialog {
    Q_OBJECT
public:
    enum class Tipo { Traza, Produccion };
    DialogoInforme(Tipo tipo, QWidget* padre = nullptr);

    QLineEdit* desde() const { return m_desde; }
    QLineEdit* hasta() const { return m_hasta; } // nullptr for the day's production
    QLineEdit* cliente() const { return m_cliente; }
    QLineEdit* harina() const { return m_harina; }
    QCheckBox* anuladas() const { return m_anuladas; }

    Informes::Filtro filtro() const;
    QDate dia() const;

    void accept() override;

private:
    Tipo m_tipo;
    QLineEdit* m_desde = nullptr;
    QLineEdit* m_hasta = nullptr;
    QLineEdit* m_cliente = nullptr;
    QLineEdit* m_harina = nullptr;
    QCheckBox* m_anuladas = nullptr;
};

namespace Informes {
// The window's commands: the dialog, then the report in the print preview. False when the
// operator cancelled.
bool pideYMuestra(DialogoInforme::Tipo tipo, QWidget* padre);
} // namespace Informes
