// Header boxes while the operator works in them: focus colours, silo proposals and
// cross-calculation, Enter, right click and the look-up command.
#include "FrmOPHarina.h"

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
constexpr int kPrimerSilo = 10; // CantidadSilo1; PorcSilo1 is kPrimerSilo + 4

bool esCantidadSilo(int i) {
    return i >= kPrimerSilo && i < kPrimerSilo + 4;
}
bool esPorcSilo(int i) {
    return i >= kPrimerSilo + 4 && i < kPrimerSilo + 8;
}

QString textoRegional(Numerico n) {
    return n.aTexto(SvcForm::SeparadorDecimal());
}

// A double as plain decimal text of at most 15 significant digits, regional separator.
QString textoRegional(double v) {
    QString s = QString::number(v, 'g', 15);
    if (s.contains(u'e')) s = Numerico::desdeDoble(v).aTexto();
    return s.replace(u'.', SvcForm::SeparadorDecimal());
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
    pinta(txtfields[index], kBlanco);
}

// On entering a silo box: what is left of the wheat (or of 100 %) after the other three.
void FrmOPHarina::propuestaSilo(int index) {
    if (!esCantidadSilo(index) && !esPorcSilo(index)) return;
    const int primero = esCantidadSilo(index) ? kPrimerSilo : kPrimerSilo + 4;
    Numerico otros;
    for (int i = primero; i < primero + 4; ++i)
        if (i != index) otros += SvcUtil::ValorNumerico(txtfields[i]->text());
    const Numerico total = esCantidadSilo(index)
                               ? SvcUtil::ValorNumerico(textoDe(QStringLiteral("CantidadTrigo")))
                               : Numerico::desdeEntero(100);
    txtfields[index]->setText(textoRegional(total - otros));
}

void FrmOPHarina::txtfields_KeyDown(int index, int keyCode, Qt::KeyboardModifiers) {
    QLineEdit* c = txtfields[index];
    // The pair follows the box before the focus moves on: the next silo box's proposal reads it.
    calculoCruzadoSilo(index);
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

// A silo's quantity and percentage follow each other through the wheat quantity.
void FrmOPHarina::calculoCruzadoSilo(int index) {
    if (!esCantidadSilo(index) && !esPorcSilo(index)) return;
    double d = SvcUtil::ValorDoble(textoDe(QStringLiteral("CantidadTrigo")));
    if (d == 0) d = 1;
    const double valor = SvcUtil::ValorDoble(txtfields[index]->text());
    if (esCantidadSilo(index))
        txtfields[index + 4]->setText(textoRegional(100 * valor / d));
    else
        txtfields[index - 4]->setText(textoRegional(valor * d / 100));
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
        operador().eligeFecha(FechaElegida);
        valor = FechaElegida;
    } else if (tag.compare(QStringLiteral("VT_HARINA"), Qt::CaseInsensitive) == 0) {
        valor = lista(QStringLiteral(
                          "select tipodeharina as [Tipo de Harina] from v_mv_opharina group by tipodeharina"),
                      QStringLiteral("Tipo de Harina"))
                    .trimmed();
    } else if (tag.compare(QStringLiteral("VT_TRIGO"), Qt::CaseInsensitive) == 0) {
        valor =
            lista(QStringLiteral("SELECT TIPOTRIGO AS [Tipo de Trigo] from v_mv_opharina group by tipotrigo"),
                  QStringLiteral("Tipo de Trigo"))
                .trimmed();
    }
    auto* c = qobject_cast<QLineEdit*>(ControlActivo);
    if (!c) return;
    c->setText(valor);
    const int i = indiceDe(c);
    if (i >= 0) {
        txtfields_KeyDown(i, Qt::Key_Return, Qt::NoModifier);
    } else if (c == TxtEdit) {
        MSFlexGrid1->colocaEditor(*TxtEdit);
        TxtEdit->setFocus(Qt::OtherFocusReason);
    }
}
