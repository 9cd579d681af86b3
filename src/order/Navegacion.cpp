// Header boxes while the operator works in them: focus colours, silo proposals and
// cross-calculation, Enter, right click and the look-up command.
#include "FrmOPHarina.h"
#include "datos/OrdenOP.h"

#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SvcConsulta.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include "svclib/gui/GrillaFlex.h"
#include <QLineEdit>

namespace {

constexpr unsigned kColorFoco = 0xFFFF00;
constexpr unsigned kBlanco = 0xFFFFFF;
constexpr int kPrimerSilo = FrmOPHarina::kCajaPrimerSilo;

bool esCantidadSilo(int i) {
    return i >= kPrimerSilo && i < kPrimerSilo + 4;
}
bool esPorcSilo(int i) {
    return i >= kPrimerSilo + 4 && i < kPrimerSilo + 8;
}

QString textoRegional(Numerico n) {
    return n.aTexto(SvcForm::SeparadorDecimal());
}

// The wheat quantity as the divisor of the silos; 1 when it is 0.
Numerico divisorTrigo(const QString& trigo) {
    const Numerico d = SvcForm::LeeNumero(trigo);
    return d.esCero() ? Numerico::desdeEntero(1) : d;
}

// A silo's share of the wheat as the percentage box shows it: two decimals at most.
QString textoPorcentaje(const QString& cantidad, const QString& trigo) {
    if (cantidad.trimmed().isEmpty()) return {};
    return textoRegional(*Orden::participacion(SvcForm::LeeNumero(cantidad), divisorTrigo(trigo)));
}

} // namespace

void FrmOPHarina::txtfields_GotFocus(int index) {
    QLineEdit* c = txtfields[index];
    ControlActivo = c;
    pinta(c, kColorFoco);
    UtilCrv1->setPropiedad(5, !SvcForm::Tag(c).isEmpty());
    propuestaSilo(index);
    c->selectAll();
}

void FrmOPHarina::txtfields_LostFocus(int index) {
    QLineEdit* c = txtfields[index];
    pinta(c, kBlanco);
    // A number left as the region writes it ("30.000") is shown in its plain form; one that does
    // not read stays as typed, for Enter or the save to refuse.
    if (SvcForm::FiltroDe(c) == SvcForm::Filtro::Numero && motivoNumero(c->text(), QString()).isEmpty()) {
        const QString plano = textoNumero(c->text());
        if (plano != c->text()) c->setText(plano);
    }
}

// On entering an empty silo box: what is left of the wheat (or of 100 %) after the other three,
// when something is left. What the box holds, typed or accepted, is never replaced.
void FrmOPHarina::propuestaSilo(int index) {
    if (!esCantidadSilo(index) && !esPorcSilo(index)) return;
    if (!txtfields[index]->text().trimmed().isEmpty()) return;
    const int primero = esCantidadSilo(index) ? kPrimerSilo : kPrimerSilo + 4;
    Numerico otros;
    for (int i = primero; i < primero + 4; ++i)
        if (i != index) otros += SvcForm::LeeNumero(txtfields[i]->text());
    const Numerico total = esCantidadSilo(index) ? SvcForm::LeeNumero(txtfields[kCajaCantidadTrigo]->text())
                                                 : Numerico::desdeEntero(100);
    if (total - otros <= Numerico()) return;
    txtfields[index]->setText(textoRegional(total - otros));
    // A proposed percentage is taken as if typed: its quantity follows it.
    if (esPorcSilo(index)) cantidadDesdePorcentaje(index - kPrimerSilo - 4);
}

void FrmOPHarina::txtfields_KeyDown(int index, int keyCode, Qt::KeyboardModifiers) {
    QLineEdit* c = txtfields[index];
    if (SvcForm::TeclaSalida(keyCode)) {
        CampoValida(c);
        if (HayError != true) {
            if (SvcForm::DataField(c).compare(QStringLiteral("Cantidad"), Qt::CaseInsensitive) == 0)
                MSFlexGrid1->setFocus(Qt::TabFocusReason);
            else
                SvcForm::PasaSiguiente(c);
        }
    }
}

// A silo's quantity and percentage follow each other through the wheat quantity: the
// percentage follows every change of the quantity (and of the wheat); the quantity follows
// only a percentage the operator typed, so keys that leave a percentage as it was (Enter, Tab,
// a shortcut) never rewrite a quantity.
void FrmOPHarina::conectaSilos() {
    for (int n = 0; n < 4; ++n) {
        connect(txtfields[kPrimerSilo + n], &QLineEdit::textChanged, this, [this, n] {
            if (!m_porcentajeTecleado) porcentajeDesdeCantidad(n);
        });
        connect(txtfields[kPrimerSilo + 4 + n], &QLineEdit::textEdited, this,
                [this, n] { cantidadDesdePorcentaje(n); });
    }
    connect(caja(QStringLiteral("CantidadTrigo")), &QLineEdit::textChanged, this, [this] {
        for (int n = 0; n < 4; ++n)
            porcentajeDesdeCantidad(n);
    });
}

void FrmOPHarina::porcentajeDesdeCantidad(int silo) {
    txtfields[kPrimerSilo + 4 + silo]->setText(
        textoPorcentaje(txtfields[kPrimerSilo + silo]->text(), txtfields[kCajaCantidadTrigo]->text()));
}

void FrmOPHarina::cantidadDesdePorcentaje(int silo) {
    // An emptied percentage is being retyped: its quantity waits for the new value.
    if (txtfields[kPrimerSilo + 4 + silo]->text().trimmed().isEmpty()) return;
    const Numerico porcentaje = SvcForm::LeeNumero(txtfields[kPrimerSilo + 4 + silo]->text());
    m_porcentajeTecleado = true;
    txtfields[kPrimerSilo + silo]->setText(
        textoRegional(Orden::parteDe(porcentaje, divisorTrigo(txtfields[kCajaCantidadTrigo]->text()))));
    m_porcentajeTecleado = false;
}

// True when every percentage box shows what its quantity gives.
bool FrmOPHarina::porcentajesSiguenCantidades() const {
    for (int n = 0; n < 4; ++n)
        if (txtfields[kPrimerSilo + 4 + n]->text() !=
            textoPorcentaje(txtfields[kPrimerSilo + n]->text(), txtfields[kCajaCantidadTrigo]->text()))
            return false;
    return true;
}

void FrmOPHarina::calculoCruzadoSilo(int index) {
    if (esCantidadSilo(index)) porcentajeDesdeCantidad(index - kPrimerSilo);
    if (esPorcSilo(index)) cantidadDesdePorcentaje(index - kPrimerSilo - 4);
}

void FrmOPHarina::txtfields_MouseDown(int index, Qt::MouseButton button) {
    ControlActivo = txtfields[index];
    if (button == Qt::RightButton) CmdConsultar();
}

void FrmOPHarina::CmdConsultar() {
    if (!ControlActivo) return;
    const QString tag = SvcForm::Tag(ControlActivo);
    if (tag.isEmpty()) return;
    auto lista = [](const QString& sql, const QString& campo) {
        return SvcConsulta::Muestra(sql, campo, QString());
    };
    QString valor;
    if (tag.compare(QStringLiteral("COMPROBANTES"), Qt::CaseInsensitive) == 0) {
        const QString clave = lista(
            QStringLiteral("Select idorden as Orden,fechaemision as [Fecha Emisión] from v_mv_OPHarina"),
            QStringLiteral("Orden"));
        if (clave.trimmed().isEmpty()) return; // cancelled: every box as it was
        ponTexto(QStringLiteral("SUCURSAL"), clave.mid(0, 4));
        ponTexto(QStringLiteral("NUMERO"), clave.mid(4, 8));
        ponTexto(QStringLiteral("LETRA"), clave.mid(12, 1));
        CampoValida(caja(QStringLiteral("LETRA")));
        return;
    }
    if (tag.compare(QStringLiteral("Cuenta"), Qt::CaseInsensitive) == 0) {
        const QString codigo =
            lista(QStringLiteral("Select Codigo as Código, razon_social as Cliente from vt_clientes"),
                  QStringLiteral("Código"));
        eligeClienteEnCelda(codigo);
        return;
    }
    if (tag.compare(QStringLiteral("Fecha"), Qt::CaseInsensitive) == 0) {
        // The calendar opens on the box's own date (today when it holds none).
        auto* cajaFecha = qobject_cast<QLineEdit*>(ControlActivo);
        QString fecha =
            cajaFecha && SvcForm::EsFecha(cajaFecha->text()) ? cajaFecha->text().trimmed() : QString();
        if (!operador().eligeFecha(fecha)) return;
        FechaElegida = fecha;
        valor = FechaElegida;
    } else if (tag.compare(QStringLiteral("VT_HARINA"), Qt::CaseInsensitive) == 0) {
        const QString titulo = QStringLiteral("Tipo de Harina");
        valor = lista(OrdenOP::ConsultaDeValores(QStringLiteral("TipoDeHarina"), titulo), titulo).trimmed();
    } else if (tag.compare(QStringLiteral("VT_TRIGO"), Qt::CaseInsensitive) == 0) {
        const QString titulo = QStringLiteral("Tipo de Trigo");
        valor = lista(OrdenOP::ConsultaDeValores(QStringLiteral("TipoTrigo"), titulo), titulo).trimmed();
    }
    auto* c = qobject_cast<QLineEdit*>(ControlActivo);
    if (!c || valor.isEmpty()) return; // a cancelled pick changes nothing
    c->setText(valor);
    const int i = indiceDe(c);
    if (i >= 0) {
        txtfields_KeyDown(i, Qt::Key_Return, Qt::NoModifier);
    } else if (c == TxtEdit) {
        MSFlexGrid1->colocaEditor(*TxtEdit);
        TxtEdit->setFocus(Qt::OtherFocusReason);
    }
}
