// Editing the cells of the lot and serial grid: opening the editor, its keys, and the check of a
// quantity against the stock when the editor is left.
#include "CargaLotesComun.h"
#include "FrmCargaLotesySeries.h"
#include "docservices/ClsCmnCptes.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"
#include "svclib/gui/SvcForm.h"

#include <QVariant>
#include <cmath>

using namespace CargaLotes;

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kArriba = 38;
constexpr int kAbajo = 40;

const char* const kCampo = "DataField";
const QString kCantidad = QStringLiteral("Cantidad");
} // namespace

// Only the balance and quantity columns of the stock view are quantities. They are marked through
// the DataField property, which CampoValida() reads back to choose the numeric check.
void FrmCargaLotesySeries::Text_Propiedades(int columna) {
    const bool cantidad = EsConsultaDeSerieLote && (columna == kColStock || columna == kColCantidad);
    TxtEdit->setProperty(kCampo, cantidad ? kCantidad : QString());
    TxtEdit->setMaxLength(cantidad ? 32767 : 25);
    TxtEdit->setProperty("Tag", QString());
    // Quantities take digits and the regional separator only, as in any number box.
    SvcForm::FiltraTecla(TxtEdit, cantidad ? SvcForm::Filtro::Numero : SvcForm::Filtro::Ninguno);
}

// A key typed on the grid opens the editor on the current cell.
int FrmCargaLotesySeries::MsflexGridEdt(int caracter) {
    GrillaFlex& g = *MSFlexGrid1;
    const int columna = g.Col();
    // Columns 0 and 1, the balance column of the stock view, and a grid with nothing but its
    // heading row never open the editor. The return is 0 in every case.
    if (columna < 2 || (EsConsultaDeSerieLote && columna == kColStock) || g.Rows() <= 1) return 0;
    Text_Propiedades(columna);
    // A printable key starts the editor with that character, after the column's filter. A space or
    // a control key opens the editor on the cell's current text.
    TxtEdit->setText(caracter > 32 ? SvcForm::Filtra(SvcForm::FiltroDe(TxtEdit), QString(QChar(caracter)))
                                   : g.Text());
    TxtEdit->setCursorPosition(static_cast<int>(TxtEdit->text().size()));
    // A cell only partly in view is first scrolled into view, so the editor is placed over all of
    // it.
    bajaSiCortada();
    g.colocaEditor(*TxtEdit);
    TxtEdit->setFocus();
    return 0;
}

// Returns true when the key is one of the four it handles. Any other key is left to the editor. A
// move happens only when the value passes its check.
bool FrmCargaLotesySeries::teclaDelEditor(int tecla) {
    const int codigo = SvcGui::codigoTecla(tecla);
    if (codigo != kEnter && codigo != kEscape && codigo != kArriba && codigo != kAbajo) return false;
    CampoValida();
    if (!HayError) EditKeyCode(codigo);
    return true;
}

void FrmCargaLotesySeries::guardaEditor(int fila, int columna) {
    // guardaEditor() runs both when a cell is left and when the grid regains focus. The visibility
    // check makes sure the text is stored only once, in the cell it was typed for.
    if (!TxtEdit->isVisible()) return;
    TxtEdit->hide();
    MSFlexGrid1->setTextMatrix(fila, columna, TxtEdit->text());
}

void FrmCargaLotesySeries::bajaSiCortada() {
    if (MSFlexGrid1->celdaCortada()) MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() + 1);
}

void FrmCargaLotesySeries::EditKeyCode(int codigo) {
    Manejador h(QStringLiteral("EditKeyCode"), Manejador::Error5::Saltar);
    GrillaFlex& g = *MSFlexGrid1;
    switch (codigo) {
    case kEnter: {
        h.paso([&] { g.setFocus(); });
        // In two-column and stock views, the last editable column is 3. In a one-column view it is
        // 2.
        const int ultima = EsSerieYLote || EsConsultaDeSerieLote ? 3 : 2;
        h.paso([&] {
            // In a lot-and-serial view, Enter on row 2 column 3 goes to row 3 column 2, and Enter
            // on column 2 goes to column 3. In the stock view the cursor always ends on the
            // quantity column.
            if (g.Col() == ultima) {
                if (g.Row() < g.Rows() - 1)
                    g.setRow(g.Row() + 1);
                else
                    g.setCol(1);
                if (EsSerieYLote) g.setCol(2);
            } else if (EsSerieYLote) {
                g.setCol(g.Col() + 1);
            }
            if (EsConsultaDeSerieLote) g.setCol(kColCantidad);
        });
        break;
    }
    case kEscape:
        h.paso([&] {
            // The editor is hidden before the grid takes focus, so guardaEditor() finds it hidden
            // and the typed text is discarded.
            TxtEdit->hide();
            g.setFocus();
        });
        break;
    case kArriba:
        h.paso([&] {
            g.setFocus();
            // Up never moves into the fixed heading rows.
            if (g.Row() > g.FixedRows()) g.setRow(g.Row() - 1);
        });
        break;
    case kAbajo:
        h.paso([&] {
            g.setFocus();
            if (g.Row() < g.Rows() - 1) {
                g.setRow(g.Row() + 1);
                g.setCol(0);
            }
        });
        break;
    default:
        break;
    }
    h.paso([&] { bajaSiCortada(); });
}

// HayError is what stops teclaDelEditor() from moving, and it is what validaCantidad() returns.
void FrmCargaLotesySeries::rechaza(const QString& mensaje) {
    HayError = true;
    operador().mensaje(mensaje, QStringLiteral("Aviso al Operador"), Operador::Icono::Error);
}

void FrmCargaLotesySeries::CampoValida() {
    Manejador h(QStringLiteral("CampoValida"));
    QString valor;
    QString campo;
    h.paso([&] {
        // HayError is cleared on every check, so it reflects only the value being checked now.
        HayError = false;
        valor = TxtEdit->text().trimmed();
        campo = TxtEdit->property(kCampo).toString().trimmed();
    });
    if (h.abandonado()) return;
    if (campo.compare(kCantidad, Qt::CaseInsensitive) == 0) {
        // Read as the region writes it ("3.000" is three thousand in es_AR) and shown plain.
        Numerico::Lectura lectura;
        const Numerico n = SvcForm::LeeNumero(valor, &lectura);
        // A number is rewritten in plain form with the regional decimal separator. Blank is
        // allowed. Any other reading is refused with the reason text, its "%1" swapped through
        // replace().
        if (lectura == Numerico::Lectura::Numero) {
            valor = n.aTexto(SvcForm::SeparadorDecimal());
            TxtEdit->setText(valor);
        } else if (lectura != Numerico::Lectura::Vacio) {
            rechaza(SvcForm::MotivoNumero(lectura, valor).replace(QStringLiteral("%1"), kCantidad));
            return;
        }
        if (EsConsultaDeSerieLote) validaCantidad(valor);
        return;
    }
    h.paso([&] {
        GrillaFlex& g = *MSFlexGrid1;
        // Only a value typed on row 1 is spread: CompletaTodoIgual() fills the blank cells of
        // column 2 with row 1's value.
        if (g.Row() != 1) return;
        g.setTextMatrix(1, g.Col(), valor);
        CompletaTodoIgual();
    });
}

// The typed quantity must be whole, not negative, and within the row's balance, which is read
// again: when it changed since loading the operator is told and the row shows the new one.
bool FrmCargaLotesySeries::validaCantidad(const QString& valor) {
    Manejador h(QStringLiteral("CampoValida"));
    GrillaFlex& g = *MSFlexGrid1;
    double q = 0;
    bool sigue = true;
    // Each step runs only after the ones before it have passed: not negative, then whole, then
    // within the balance read now.
    h.paso([&] { q = SvcUtil::ValorDoble(valor); });
    h.paso([&] {
        if (q >= 0) return;
        rechaza(QStringLiteral("La Cantidad no puede ser Menor a Cero"));
        sigue = false;
    });
    if (!sigue || h.abandonado()) return false;
    h.paso([&] {
        // 2.5 rounds to 2, and the difference of 0.5 refuses it. A whole value outside -32768 to
        // 32767 throws Desbordamiento instead of being refused.
        const double entero = std::nearbyint(q);
        if (entero < -32768 || entero > 32767)
            throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"));
        if (q - entero == 0) return;
        rechaza(QStringLiteral("No Puede Informase Cantidades que no Sean Enteras"));
        sigue = false;
    });
    if (!sigue || h.abandonado()) return false;
    QString deposito;
    QString lote;
    QString serie;
    double saldo = 0;
    h.paso([&] {
        // The deposit used is the one given, then DepositoSaldo, then ClsCmnCptes::Ignorar when
        // both are blank.
        deposito = !Deposito.isEmpty()                 ? Deposito
                   : DepositoSaldo.trimmed().isEmpty() ? ClsCmnCptes::Ignorar
                                                       : DepositoSaldo;
    });
    h.paso([&] {
        lote = g.TextMatrix(g.Row(), kColLote);
        serie = g.TextMatrix(g.Row(), kColSerie);
        // With only lots or only serials, the other key is passed as Ignorar so the balance does
        // not depend on it.
        if (!EsSerieYLote) {
            if (EsLote)
                serie = ClsCmnCptes::Ignorar;
            else if (EsSerie)
                lote = ClsCmnCptes::Ignorar;
        }
    });
    h.paso([&] { saldo = servicios().ObtieneStock(Articulo, deposito, lote, serie); });
    h.paso([&] {
        if (SvcUtil::ValorDoble(g.TextMatrix(g.Row(), kColStock)) == saldo) return;
        operador().mensaje(QStringLiteral("Atención han cambiado los saldos del Articulo Solicitado"),
                           QStringLiteral("Aviso al operador"), Operador::Icono::Advertencia);
        // The balance cell is marked in place: moving the current cell to it would store the
        // quantity still being checked, and a later Enter would store it over the balance.
        g.setTextMatrix(g.Row(), kColStock, textoNumero(saldo));
        g.setCellBackColor(g.Row(), kColStock, QColor(255, 255, 0));
    });
    if (h.abandonado()) return false;
    h.paso([&] {
        // The quantity is compared with the balance just read, not with the value loaded into the
        // cell.
        if (q > saldo) rechaza(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
    });
    return !HayError;
}
