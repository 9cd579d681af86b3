/*
 * Builds the report dialog for both report types and checks its entries before it closes. The
 * trace form gets a range that starts on the first day of the current month, plus client, flour
 * and annulled fields; the production form gets one day. `accept` checks the range first, then the
 * client and flour filter, and keeps the dialog open with focus on the field at fault.
 * `pideYMuestra` runs the dialog modally and shows the report that matches its type.
 */
#include "DialogoInforme.h"

#include "Informes.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each day box starts with a date in dd/MM/yyyy form; the 10-character limit fits that form
// exactly.
QLineEdit* cajaDeDia(const QDate& d, const QString& nombre, QWidget* padre) {
    auto* c = new QLineEdit(d.toString(QStringLiteral("dd/MM/yyyy")), padre);
    c->setObjectName(nombre);
    c->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    c->setMaxLength(10);
    return c;
}

} // namespace

DialogoInforme::DialogoInforme(Tipo tipo, QWidget* padre)
    : QDialog(padre)
    , m_tipo(tipo) {
    setObjectName(tipo == Tipo::Traza ? QStringLiteral("DialogoTraza") : QStringLiteral("DialogoProduccion"));
    setWindowTitle(tipo == Tipo::Traza ? QStringLiteral("Trazabilidad de la producción")
                                       : QStringLiteral("Producción del día"));
    auto* forma = new QFormLayout;
    const QDate hoy = QDate::currentDate();
    // Only the trace form creates `hasta`, `cliente`, `harina` and `anuladas`; in the production
    // form they stay null, and `filtro` and `accept` rely on that.
    if (tipo == Tipo::Traza) {
        m_desde = cajaDeDia(QDate(hoy.year(), hoy.month(), 1), QStringLiteral("Desde"), this);
        m_hasta = cajaDeDia(hoy, QStringLiteral("Hasta"), this);
        m_cliente = new QLineEdit(this);
        m_cliente->setObjectName(QStringLiteral("Cliente"));
        m_cliente->setMaxLength(15);
        m_cliente->setPlaceholderText(QStringLiteral("todos"));
        m_harina = new QLineEdit(this);
        m_harina->setObjectName(QStringLiteral("Harina"));
        m_harina->setMaxLength(50);
        m_harina->setPlaceholderText(QStringLiteral("todas"));
        m_anuladas = new QCheckBox(QStringLiteral("Incluir órdenes &anuladas"), this);
        m_anuladas->setObjectName(QStringLiteral("Anuladas"));
        forma->addRow(QStringLiteral("&Desde el día de molienda:"), m_desde);
        forma->addRow(QStringLiteral("&Hasta el día de molienda:"), m_hasta);
        forma->addRow(QStringLiteral("&Cliente:"), m_cliente);
        forma->addRow(QStringLiteral("Tipo de ha&rina:"), m_harina);
        forma->addRow(QString(), m_anuladas);
    } else {
        m_desde = cajaDeDia(hoy, QStringLiteral("Dia"), this);
        forma->addRow(QStringLiteral("&Día de molienda:"), m_desde);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ver informe"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(forma);
    capa->addWidget(botones);
    // The first day field gets focus with its text selected, so typing replaces the date.
    m_desde->setFocus();
    m_desde->selectAll();
}

Informes::Filtro DialogoInforme::filtro() const {
    Informes::Filtro f;
    f.desde = Informes::leeDia(m_desde->text());
    // For the production form `hasta` equals `desde`, giving a one-day range.
    f.hasta = m_hasta ? Informes::leeDia(m_hasta->text()) : f.desde;
    if (m_cliente) f.cliente = m_cliente->text().trimmed();
    if (m_harina) f.harina = m_harina->text().trimmed();
    // A null checkbox counts as unchecked.
    f.anuladas = m_anuladas && m_anuladas->isChecked();
    return f;
}

QDate DialogoInforme::dia() const {
    return Informes::leeDia(m_desde->text());
}

void DialogoInforme::accept() {
    const Informes::Filtro f = filtro();
    const QString problema = Informes::problemaDeRango(f.desde, f.hasta);
    if (!problema.isEmpty()) {
        operador().mensaje(problema, QStringLiteral("Aviso al operador"), Operador::Icono::Error);
        // Focus goes to `desde` when it does not parse or is the only day field; any other range
        // problem puts focus on `hasta`.
        QLineEdit* mala = !f.desde.isValid() || !m_hasta ? m_desde : m_hasta;
        mala->setFocus();
        mala->selectAll();
        return;
    }
    bool delCliente = false;
    if (const QString codigo = Informes::problemaDeFiltro(f, &delCliente); !codigo.isEmpty()) {
        operador().mensaje(codigo, QStringLiteral("Aviso al operador"), Operador::Icono::Error);
        // `delCliente`, set by `problemaDeFiltro`, chooses the field. Both fields are null in the
        // production form, and then focus is not moved.
        QLineEdit* malo = delCliente ? m_cliente : m_harina;
        if (malo) {
            malo->setFocus();
            malo->selectAll();
        }
        return;
    }
    // The dialog closes as accepted only after both checks pass.
    QDialog::accept();
}

bool Informes::pideYMuestra(DialogoInforme::Tipo tipo, QWidget* padre) {
    DialogoInforme dialogo(tipo, padre);
    if (dialogo.exec() != QDialog::Accepted) return false;
    // The trace report is built from the whole filter and the production report from the single
    // day.
    muestra(tipo == DialogoInforme::Tipo::Traza ? traza(dialogo.filtro()) : produccion(dialogo.dia()));
    return true;
}
