// Accepting the lot and serial grid: the quantities typed against the requested one, and the
// result lists.
#include "CargaLotesComun.h"
#include "FrmCargaLotesySeries.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

using namespace CargaLotes;

namespace {

// Sums exactly at four decimals, so the comparison with the requested quantity is exact.
Numerico sumaColumna(const GrillaFlex& g, int menosCual) {
    Numerico suma;
    for (int f = 1; f < g.Rows(); ++f)
        if (f != menosCual) suma += SvcUtil::ValorNumerico(g.TextMatrix(f, kColCantidad));
    return suma;
}

// "|" item "|" ... with "-" for a blank cell; the empty text when the grid has no rows.
QString armaLista(const QStringList& items) {
    QString lista = QStringLiteral("|");
    for (const QString& item : items)
        lista += (item.trimmed().isEmpty() ? QStringLiteral("-") : item.trimmed()) + '|';
    return SvcUtil::QuitaCaracteres(lista, QStringLiteral("|")).trimmed().isEmpty() ? QString() : lista;
}

} // namespace

double FrmCargaLotesySeries::SumaFilas(int MenosCual) {
    return sumaColumna(*MSFlexGrid1, MenosCual).aDoble();
}

bool FrmCargaLotesySeries::ValidaCantidadCantidadPedida() {
    Manejador h(QStringLiteral("ValidaCantidadCantidadPedida"));
    bool iguales = false;
    h.paso([&] { iguales = sumaColumna(*MSFlexGrid1, -1) == Numerico::desdeDoble(Cantidad); });
    return iguales && !h.abandonado();
}

QString FrmCargaLotesySeries::listaDeColumna(int columna) const {
    QStringList items;
    for (int f = 1; f < MSFlexGrid1->Rows(); ++f)
        items << MSFlexGrid1->TextMatrix(f, columna);
    return armaLista(items);
}

QString FrmCargaLotesySeries::listaDeClaves() const {
    QStringList items;
    for (int f = 1; f < MSFlexGrid1->Rows(); ++f)
        items << MSFlexGrid1->TextMatrix(f, kColLote).trimmed() + kSeparadorClave +
                     MSFlexGrid1->TextMatrix(f, kColSerie).trimmed();
    return armaLista(items);
}

// Outgoing mode: the typed sum must equal the requested quantity, or the operator agrees to
// take the sum as the new one. Returns false when the dialog must stay as it is.
bool FrmCargaLotesySeries::concilia() {
    if (ValidaCantidadCantidadPedida()) return true;
    const double suma = SumaFilas(-1);
    const QString ajuste = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
    QString pregunta;
    if (suma > Cantidad) {
        pregunta =
            QStringLiteral("La suma de las cantidades Informadas, supera a la solicitada en el Formulario "
                           "de Carga de Datos") +
            ajuste;
    } else if (!MostrarForm) {
        operador().mensaje(QStringLiteral("El Stock es Menor a la cantidad solicitada "),
                           QStringLiteral("Aviso al Operador!!!"), Operador::Icono::Informacion);
        return false;
    } else {
        pregunta =
            QStringLiteral("La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario "
                           "de Carga de Datos") +
            ajuste;
    }
    if (operador().pregunta(pregunta, QStringLiteral("Aviso al Operador!!!"), Operador::Icono::Pregunta,
                            true)) {
        Cantidad = suma;
        return true;
    }
    operador().mensaje(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + textoNumero(Cantidad),
                       QStringLiteral("Aviso al Operador"), Operador::Icono::Error);
    return false;
}

void FrmCargaLotesySeries::CmdAceptar_Click() {
    if (EsConsultaDeSerieLote) {
        if (!concilia()) return;
        Lotes = listaDeClaves();
        Series = listaDeColumna(kColCantidad);
    } else {
        CompletaTodoIgual();
        if (EsSerieYLote) {
            Lotes = listaDeColumna(2);
            Series = listaDeColumna(3);
        } else {
            Series = Lotes = listaDeColumna(2);
            if (EsSerie)
                Lotes.clear();
            else if (EsLote)
                Series.clear();
        }
    }
    TxtEdit->hide();
    done(QDialog::Accepted);
}
