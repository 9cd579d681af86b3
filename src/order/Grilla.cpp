// The destination grid: four rows of client code, client name and quantity, edited through
// TxtEdit laid over the current cell.
#include "FrmOPHarina.h"

#include "datos/OrdenOP.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {
const QStringList kTitulos = {QStringLiteral("Código del Cliente"), QStringLiteral("Nombre del Cliente"),
                              QStringLiteral("Cantidad de Harina")};
constexpr int kUltimaColumna = 2;
constexpr unsigned kColorFoco = 0xFFFF00;
constexpr unsigned kBlanco = 0xFFFFFF;
const QString kAyuda = QStringLiteral("Supr: borra la celda · Ctrl+Supr: quita el destino · "
                                      "F3 o clic derecho en el código: clientes");

// The name beside a row's code; a code of no client (an old order's) stays without one.
void nombraFila(FrmOPHarina& w, int fila) {
    const QString codigo = w.textoCelda(fila, 0).trimmed();
    w.ponCelda(fila, 1, codigo.isEmpty() ? QString() : OrdenOP::BuscaCliente(codigo).nombre);
}
} // namespace

QWidget* FrmOPHarina::armaGrilla() {
    auto* g = new QGroupBox(QStringLiteral("Destino de Molienda"));
    g->setObjectName(QStringLiteral("fraDestino"));
    auto* v = new QVBoxLayout(g);
    MSFlexGrid1 = new GrillaFlex(g);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(OrdenOP::FilasDestino + 1);
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    const int alto = MSFlexGrid1->verticalHeader()->defaultSectionSize();
    MSFlexGrid1->setMinimumHeight(alto * (OrdenOP::FilasDestino + 1) + 2 * MSFlexGrid1->frameWidth() + 4);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MSFlexGrid1->installEventFilter(this);
    // The widths follow the viewport, which is laid out after the grid's own resize.
    MSFlexGrid1->viewport()->installEventFilter(this);
    v->addWidget(MSFlexGrid1);
    auto* ayuda = new QLabel(kAyuda, g);
    ayuda->setObjectName(QStringLiteral("lblAyudaGrilla"));
    ayuda->setEnabled(false); // drawn greyed: a hint, not data
    v->addWidget(ayuda);
    MSFlexGrid1->setToolTip(kAyuda);
    TxtEdit = new EditorCelda(MSFlexGrid1->viewport());
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    TxtEdit->installEventFilter(this);
    conectaGrilla();
    return g;
}

void FrmOPHarina::conectaGrilla() {
    connect(MSFlexGrid1, &GrillaFlex::focoRecibido, this, &FrmOPHarina::MSFlexGrid1_GotFocus);
    connect(MSFlexGrid1, &GrillaFlex::celdaDejada, this, &FrmOPHarina::MSFlexGrid1_LeaveCell);
    connect(MSFlexGrid1, &GrillaFlex::celdaEntrada, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(MSFlexGrid1, &GrillaFlex::clic, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &GrillaFlex::dobleClic, this, [this] { MsflexGridEdt(32); });
    MSFlexGrid1->alTeclaPulsada([this](int c) {
        MSFlexGrid1_KeyPress(c);
        return c;
    });
    MSFlexGrid1->alTeclaAbajo([this](int tecla, Qt::KeyboardModifiers modificadores) {
        const bool tomada = teclaEnGrilla(tecla, modificadores);
        refrescaSwitchConsulta(); // the grid's other keys move it
        return tomada;
    });
    connect(MSFlexGrid1, &GrillaFlex::clicDerecho, this,
            [this](int, int columna) { consultaDesdeCelda(columna); });
    connect(TxtEdit, &EditorCelda::focoRecibido, this, &FrmOPHarina::TxtEdit_GotFocus);
    connect(TxtEdit, &EditorCelda::focoPerdido, this, [this] {
        pinta(TxtEdit, kBlanco);
        // A click on another box of the window ends the edit as leaving the cell would: the
        // screen then shows what the order holds.
        QWidget* nuevo = QApplication::focusWidget();
        if (TxtEdit->isVisible() && nuevo && nuevo != MSFlexGrid1 && nuevo->window() == this)
            confirmaEdicion(MSFlexGrid1->Row(), MSFlexGrid1->Col());
    });
    TxtEdit->alTeclaAbajo([this](int tecla, Qt::KeyboardModifiers modificadores) {
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)
            return tabulaEditor(tecla == Qt::Key_Tab && !(modificadores & Qt::ShiftModifier));
        return TxtEdit_KeyDown(tecla);
    });
    TxtEdit->alTeclaPulsada([this](int c) { return TxtEdit_KeyPress(c); });
}

void FrmOPHarina::InicializaGrids() {
    // The cells are emptied as Clear() empties them, but the titles are set straight: emptied and
    // set again, each would lay the header out twice on every load.
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c) {
        for (int f = 0; f < MSFlexGrid1->rowCount(); ++f) {
            QTableWidgetItem* celda = MSFlexGrid1->item(f, c);
            if (!celda) continue;
            celda->setText(QString());
            celda->setData(Qt::BackgroundRole, QVariant());
            celda->setData(Qt::ForegroundRole, QVariant());
        }
        MSFlexGrid1->setTextMatrix(0, c, kTitulos.value(c));
    }
    anchosGrilla();
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(0);
}

// Widths follow the grid's width: 20 %, 60 %, 20 %.
void FrmOPHarina::anchosGrilla() {
    const double w = MSFlexGrid1->viewport()->width();
    const double porcentajes[] = {20, 60, 20};
    for (int c = 0; c < 3; ++c)
        MSFlexGrid1->setColWidth(c, qRound(w * porcentajes[c] / 100 - 3));
}

void FrmOPHarina::TextPropiedades(QLineEdit* texto, int columna) {
    static const char* kCampos[] = {"Cliente", "Nomre", "CantidadCli"};
    static const char* kColumnas[] = {"CLIDESTINO1", nullptr, "CANTIDADDESTINO1"};
    if (columna < 0 || columna > kUltimaColumna) return;
    texto->setProperty("DataField", QString::fromLatin1(kCampos[columna]));
    if (kColumnas[columna]) {
        SvcForm::FiltraTecla(texto, columna == 2 ? SvcForm::Filtro::Numero : SvcForm::Filtro::Ninguno);
        const int tamano = m_tamanos.value(QString::fromLatin1(kColumnas[columna]), -1);
        SvcForm::LargoMaximo(texto, tamano > 0 ? tamano : 32767);
    }
    texto->setProperty("Tag", columna == 0 ? QStringLiteral("Cuenta") : QString());
}

QString FrmOPHarina::textoCelda(int fila, int columna) const {
    return MSFlexGrid1->TextMatrix(fila, columna);
}

void FrmOPHarina::ponCelda(int fila, int columna, const QString& texto) {
    if (fila < 1) return;
    MSFlexGrid1->setTextMatrix(fila, columna, texto);
}

void FrmOPHarina::refrescaSwitchConsulta() {
    UtilCrv1->setPropiedad(5, !SvcForm::Tag(TxtEdit).trimmed().isEmpty());
}

void FrmOPHarina::desplazaSiCortada() {
    if (MSFlexGrid1->celdaCortada()) MSFlexGrid1->setTopRow(MSFlexGrid1->TopRow() + 1);
}

void FrmOPHarina::MsflexGridEdt(int keyAscii) {
    if (MSFlexGrid1->Col() == 1) return;
    if (keyAscii >= 0 && keyAscii <= 32) {
        if (keyAscii != 27) {
            TxtEdit->setText(MSFlexGrid1->Text());
            TxtEdit->end(false);
        }
    } else {
        TextPropiedades(TxtEdit, MSFlexGrid1->Col());
        TxtEdit->setText(QString(QChar(keyAscii)));
        TxtEdit->end(false);
    }
    if (keyAscii == 27) return;
    MSFlexGrid1->colocaEditor(*TxtEdit);
    TextPropiedades(TxtEdit, MSFlexGrid1->Col());
    desplazaSiCortada();
    TxtEdit->setFocus(Qt::OtherFocusReason);
}

void FrmOPHarina::EditKeyCode(int keyCode) {
    Manejador h(QStringLiteral("EditKeyCode"), Manejador::Error5::Saltar);
    const int fila = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    const int ultimaFila = MSFlexGrid1->Rows() - 1;
    if (SvcForm::TeclaSalida(keyCode)) {
        h.paso([&] {
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        });
        h.paso([&] {
            if (col == kUltimaColumna && fila == ultimaFila)
                SvcForm::PasaSiguiente(MSFlexGrid1);
            else if (col < kUltimaColumna)
                MSFlexGrid1->setCol(col + 2);
            else {
                MSFlexGrid1->setRow(fila + 1);
                MSFlexGrid1->setCol(0);
            }
        });
    } else if (keyCode == Qt::Key_Escape) {
        h.paso([&] {
            TxtEdit->hide();
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        });
        // A refused code emptied the name: the code the cell kept names it again.
        if (col == 0) h.paso([&] { nombraFila(*this, fila); });
    } else if (keyCode == Qt::Key_Up) {
        h.paso([&] { MSFlexGrid1->setFocus(Qt::OtherFocusReason); });
        h.paso([&] {
            if (fila > MSFlexGrid1->FixedRows()) MSFlexGrid1->setRow(fila - 1);
        });
    } else if (keyCode == Qt::Key_Down) {
        h.paso([&] { MSFlexGrid1->setFocus(Qt::OtherFocusReason); });
        h.paso([&] {
            if (fila < ultimaFila) {
                MSFlexGrid1->setRow(fila + 1);
                MSFlexGrid1->setCol(0);
            }
        });
    }
    h.paso([&] { desplazaSiCortada(); });
}

void FrmOPHarina::MSFlexGrid1_GotFocus() {
    try {
        ControlActivo = TxtEdit;
        TextPropiedades(TxtEdit, MSFlexGrid1->Col());
        refrescaSwitchConsulta();
        confirmaEdicion(MSFlexGrid1->Row(), MSFlexGrid1->Col());
    } catch (const ErrorEjecucion&) {
        // as the grid's focus event has always done: a failure here is skipped
    }
}

// The pending text of the editor goes into the cell it was laid over, so that the cell shows what
// was typed. A code of no client, or a quantity that does not read, stays in its cell; with `avisa`
// the operator is told at once, naming the row (a save tells it itself).
void FrmOPHarina::confirmaEdicion(int fila, int columna, bool avisa) {
    if (!TxtEdit->isVisible()) return;
    const QString texto = TxtEdit->text();
    TxtEdit->hide();
    QString aviso;
    if (columna == 0) {
        Manejador h(QStringLiteral("MSFlexGrid1_LeaveCell"));
        h.paso([&] {
            if (!ponCodigoCliente(fila, texto)) aviso = Orden::clienteDesconocido(fila, texto.trimmed());
        });
    } else {
        ponCelda(fila, columna, columna == kUltimaColumna ? textoNumero(texto) : texto);
        if (columna == kUltimaColumna)
            aviso = motivoNumero(texto, QStringLiteral("Cantidad del destino %1").arg(fila));
    }
    // Told after the focus change that ended the edit is over.
    if (avisa && !aviso.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [aviso] {
                operador().mensaje(aviso, QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
            },
            Qt::QueuedConnection);
}

// A client code goes into its cell with the client's name, spelt as the clients' table spells it;
// an empty code empties both. A code of no client goes in without a name: false.
bool FrmOPHarina::ponCodigoCliente(int fila, const QString& codigo) {
    const OrdenOP::Cliente cliente = OrdenOP::BuscaCliente(codigo);
    ponCelda(fila, 0, cliente.existe ? cliente.codigo : codigo.trimmed());
    ponCelda(fila, 1, cliente.nombre);
    return cliente.existe || codigo.trimmed().isEmpty();
}

bool FrmOPHarina::tabulaEditor(bool adelante) {
    CampoValida(TxtEdit);
    if (HayError == true) return true;
    MSFlexGrid1->setFocus(Qt::TabFocusReason); // copies the text into the cell
    tabulaGrilla(adelante);
    return true;
}

// Tab and Shift+Tab on the grid, with or without the editor: the next (previous) editable cell,
// or the next (previous) box of the window past the last (first) one.
void FrmOPHarina::tabulaGrilla(bool adelante) {
    const int fila = MSFlexGrid1->Row();
    const int col = MSFlexGrid1->Col();
    const int primera = MSFlexGrid1->FixedRows();
    const int ultima = MSFlexGrid1->Rows() - 1;
    // The name column is never edited: Tab goes from a code to its quantity and back.
    if (adelante && col < kUltimaColumna) {
        MSFlexGrid1->setCol(kUltimaColumna);
    } else if (adelante && fila < ultima) {
        MSFlexGrid1->setRow(fila + 1);
        MSFlexGrid1->setCol(0);
    } else if (!adelante && col > 0) {
        MSFlexGrid1->setCol(0);
    } else if (!adelante && fila > primera) {
        MSFlexGrid1->setRow(fila - 1);
        MSFlexGrid1->setCol(kUltimaColumna);
    } else {
        MSFlexGrid1->salePorTabulacion(adelante);
    }
    desplazaSiCortada();
}

bool FrmOPHarina::teclaEnGrilla(int tecla, Qt::KeyboardModifiers modificadores) {
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
        tabulaGrilla(tecla == Qt::Key_Tab && !(modificadores & Qt::ShiftModifier));
        return true;
    }
    if (tecla != Qt::Key_Delete) return false;
    modificadores &= ~Qt::KeypadModifier;
    if (modificadores == Qt::NoModifier)
        borraCelda();
    else if (modificadores == Qt::ControlModifier)
        quitaDestino();
    else
        return false;
    return true;
}

void FrmOPHarina::borraCelda() {
    const int fila = MSFlexGrid1->Row();
    // The name stands for the client: emptying it or the code empties both.
    if (MSFlexGrid1->Col() == kUltimaColumna)
        ponCelda(fila, kUltimaColumna, QString());
    else
        ponCodigoCliente(fila, QString());
}

void FrmOPHarina::quitaDestino() {
    const int ultima = MSFlexGrid1->Rows() - 1;
    for (int f = MSFlexGrid1->Row(); f <= ultima; ++f)
        for (int c = 0; c <= kUltimaColumna; ++c)
            ponCelda(f, c, f < ultima ? textoCelda(f + 1, c) : QString());
}

void FrmOPHarina::consultaDesdeCelda(int columna) {
    if (columna != 0) return;
    ControlActivo = TxtEdit;
    TextPropiedades(TxtEdit, columna);
    refrescaSwitchConsulta();
    CmdConsultar();
}

// A cancelled look-up leaves the cell as it was; a code it reports still passes the client check.
void FrmOPHarina::eligeClienteEnCelda(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return;
    MSFlexGrid1->colocaEditor(*TxtEdit);
    TxtEdit->setText(codigo);
    TxtEdit_KeyDown(Qt::Key_Return);
    if (HayError == true) TxtEdit->setFocus(Qt::OtherFocusReason); // to be corrected or dropped
}

void FrmOPHarina::primeraCeldaDestino() {
    MSFlexGrid1->setRow(MSFlexGrid1->FixedRows());
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setTopRow(MSFlexGrid1->FixedRows());
}

bool FrmOPHarina::destinosValidos() {
    if (ModoAnular && !ModoNuevo) return true; // an annulment writes no destination
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila) {
        QString mensaje =
            motivoNumero(textoCelda(fila, 2), QStringLiteral("Cantidad del destino %1").arg(fila));
        const int columna = mensaje.isEmpty() ? 0 : kUltimaColumna;
        if (mensaje.isEmpty()) {
            ponCelda(fila, 2, textoNumero(textoCelda(fila, 2)));
            mensaje =
                ordenEnPantalla()
                    .problemaDeDestino(fila, [](const QString& c) { return OrdenOP::BuscaCliente(c).existe; })
                    .value_or(QString());
        }
        if (mensaje.isEmpty()) continue;
        HayError = true;
        operador().mensaje(mensaje, QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        MSFlexGrid1->setRow(fila);
        MSFlexGrid1->setCol(columna);
        return false;
    }
    return true;
}

void FrmOPHarina::MSFlexGrid1_LeaveCell(int fila, int columna) {
    UtilCrv1->setPropiedad(5, true);
    ControlActivo = TxtEdit;
    if (!TxtEdit->isVisible()) return;
    confirmaEdicion(fila, columna);
    TextPropiedades(TxtEdit, columna);
    refrescaSwitchConsulta();
}

void FrmOPHarina::MSFlexGrid1_EnterCell() {
    ControlActivo = TxtEdit;
    TextPropiedades(TxtEdit, MSFlexGrid1->Col());
    refrescaSwitchConsulta();
}

void FrmOPHarina::MSFlexGrid1_Click() {
    ControlActivo = TxtEdit;
    TextPropiedades(TxtEdit, MSFlexGrid1->Col());
}

void FrmOPHarina::MSFlexGrid1_KeyPress(int keyAscii) {
    ControlActivo = TxtEdit;
    MsflexGridEdt(keyAscii);
    TextPropiedades(TxtEdit, MSFlexGrid1->Col());
    refrescaSwitchConsulta();
}

void FrmOPHarina::TxtEdit_GotFocus() {
    ControlActivo = TxtEdit;
    TextPropiedades(TxtEdit, MSFlexGrid1->Col());
    refrescaSwitchConsulta();
    pinta(TxtEdit, kColorFoco);
}

// Enter (validated), Up and Down (validated) and Escape (dropped, nothing to validate) end an edit.
bool FrmOPHarina::TxtEdit_KeyDown(int keyCode) {
    const bool confirma = SvcForm::TeclaSalida(keyCode) || keyCode == Qt::Key_Up || keyCode == Qt::Key_Down;
    if (!confirma && keyCode != Qt::Key_Escape) return false;
    if (confirma) {
        CampoValida(TxtEdit);
        if (HayError == true) return true;
    }
    EditKeyCode(keyCode);
    return true;
}

// The quantity's box filter decides what a point or comma is (the region may group thousands
// with one of them); a second decimal separator is dropped here.
int FrmOPHarina::TxtEdit_KeyPress(int keyAscii) {
    if (MSFlexGrid1->Col() == 0) return keyAscii;
    if (keyAscii != u',' && keyAscii != u'.') return keyAscii;
    const QChar sep = SvcForm::SeparadorDecimal();
    const QString grupo = QLocale().groupSeparator();
    if (QString(QChar(keyAscii)) == grupo) return keyAscii;
    return TxtEdit->text().trimmed().contains(sep) ? 0 : sep.unicode();
}

double FrmOPHarina::ObtieneCantidadAnterior(const QString& idArticuloPT, const QString& tc,
                                            const QString& sucNroLetra, const QString& complemento) {
    Manejador h(QStringLiteral("ObtieneCantidadAnterior#"));
    double cantidad = 0;
    h.paso([&] {
        const QString sql = QStringLiteral("SELECT SUM(CANTIDAD) AS Cantidad FROM V_MV_STOCK WHERE TC = ") +
                            SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4)) +
                            QStringLiteral(" AND IDCOMPROBANTE = ") + SvcData::LiteralTexto(sucNroLetra) +
                            QStringLiteral(" AND IDCOMPLEMENTO = ") +
                            SvcData::LiteralSQL(complemento, QStringLiteral("@")) +
                            QStringLiteral(" AND CANTIDAD >= 0 AND IDARTICULO = ") +
                            SvcData::LiteralTexto(SvcUtil::AnchoFijo(idArticuloPT.trimmed(), 25));
        Recordset rs = SvcData::AbreRecordset(sql, 0, 1, -1);
        cantidad = SvcUtil::ValorDoble(SvcUtil::TextoCampo(rs.campo(QStringLiteral("Cantidad"))));
    });
    return h.abandonado() ? 0 : cantidad;
}
