/*
 * Builds the lot and serial dialog and fills its grid in one of two layouts. In the stock view
 * (EsConsultaDeSerieLote), each row is one of the article's balances in the deposit, with lot,
 * serial, stock and quantity columns. Earlier quantities are put back by stock key, or the
 * requested quantity is spread over the balances. In the other view, each row is one unit of
 * Cantidad, and earlier lots or serials from pipe lists fill it. The caller sets the flags,
 * article, deposit, quantity and earlier lists, then calls CargaDatos(), which lays out the grid
 * before it fills it.
 */
#include "FrmCargaLotesySeries.h"

#include "CargaLotesComun.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/ListaPipe.h"
#include "session/Sesion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CargaLotes;

namespace {

// "Llenar": an arrow pointing down over filled cells. "Blanquear": an arrow over empty cells.
QIcon iconoBoton(bool llenar) {
    // Three stacked cells 4.5 pixels apart, with a downward arrow beside them. The colours tell
    // the two buttons apart.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1));
    for (int i = 0; i < 3; ++i) {
        g.setBrush(llenar ? QColor(70, 130, 200) : QColor(Qt::white));
        g.drawRect(QRectF(1.5, 1.5 + i * 4.5, 8, 3.5));
    }
    g.setPen(QPen(llenar ? QColor(20, 110, 40) : QColor(190, 40, 40), 2));
    g.drawLine(QPointF(13, 2), QPointF(13, 13));
    g.drawLine(QPointF(10.5, 10.5), QPointF(13, 14));
    g.drawLine(QPointF(15.5, 10.5), QPointF(13, 14));
    return QIcon(p);
}

// First letter of each word upper case, the rest lower case.
QString tipoTitulo(const QString& texto) {
    QString r = texto.toLower();
    bool inicio = true;
    // "TORNILLO 3/8 ACERO" becomes "Tornillo 3/8 Acero": a digit ends nothing, and any character
    // that is neither a letter nor a digit starts a new word.
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        inicio = !c.isLetterOrNumber();
    }
    return r;
}

int anchoLetras(const QWidget& w, int letras) {
    // The width of that many 'X' characters in the widget's font. It is used to size the columns
    // to a number of characters.
    return QFontMetrics(w.font()).horizontalAdvance(QString(letras, QLatin1Char('X')));
}

} // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* padre)
    : QDialog(padre)
    , lblArticulo(new QLabel(QStringLiteral("Artículo-Descripción"), this))
    , Toolbar1(new QToolBar(this))
    , MSFlexGrid1(new GrillaFlex(this))
    , TxtEdit(new EditorCelda(MSFlexGrid1->viewport()))
    , CmdAceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
    , CmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    armaVentana();
    AsignaIconoSistema(this);
}

FrmCargaLotesySeries::~FrmCargaLotesySeries() = default;

void FrmCargaLotesySeries::armaVentana() {
    setObjectName(QStringLiteral("FrmCargaLotesySeries"));
    setWindowTitle(QStringLiteral("Numeros de Serie"));
    setModal(true);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    QFont negrita = lblArticulo->font();
    negrita.setBold(true);
    lblArticulo->setFont(negrita);

    QAction* llenar = Toolbar1->addAction(iconoBoton(true), QString());
    llenar->setToolTip(QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"));
    llenar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* blanquear = Toolbar1->addAction(iconoBoton(false), QString());
    blanquear->setToolTip(QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"));
    blanquear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(llenar, &QAction::triggered, this, [this] { llenaHaciaAbajo(true); });
    connect(blanquear, &QAction::triggered, this, [this] { llenaHaciaAbajo(false); });

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblArticulo);
    capa->addWidget(Toolbar1);
    capa->addWidget(MSFlexGrid1, 1);
    capa->addLayout(botones);
    resize(640, 440);
    // Without auto-default, an Enter in the cell editor does not press Aceptar or Cancelar.
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmCargaLotesySeries::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmCargaLotesySeries::CmdCancelar_Click);
    MSFlexGrid1->alTeclaPulsada([this](int caracter) { return MsflexGridEdt(caracter); });
    TxtEdit->alTeclaAbajo([this](int tecla, Qt::KeyboardModifiers) { return teclaDelEditor(tecla); });
    // The editor's text lands in its cell whenever the grid takes the focus back or its cell is left.
    connect(MSFlexGrid1, &GrillaFlex::focoRecibido, this,
            [this] { guardaEditor(MSFlexGrid1->Row(), MSFlexGrid1->Col()); });
    connect(MSFlexGrid1, &GrillaFlex::celdaDejada, this, &FrmCargaLotesySeries::guardaEditor);
}

ClsCmnCptes& FrmCargaLotesySeries::servicios() {
    // Created on first use, which is the balance check in validaCantidad().
    if (!m_servicios) m_servicios = std::make_unique<ClsCmnCptes>();
    return *m_servicios;
}

void FrmCargaLotesySeries::CargaDatos() {
    // EsSerieYLote must be set first: the title, the grid layout, the fill and every later check
    // read it.
    EsSerieYLote = EsSerie && EsLote;
    const char* cabeza = EsSerieYLote ? "Números de Lote y Serie (Deposito: "
                         : EsSerie    ? "Números de Serie (Deposito: "
                         : EsLote     ? "Números de Lote (Deposito: "
                                      : nullptr;
    if (cabeza) setWindowTitle(QString::fromUtf8(cabeza) + Deposito + QStringLiteral(")"));
    // With no deposit given, the balance check ignores the deposit.
    DepositoSaldo = Deposito.isEmpty() ? ClsCmnCptes::Ignorar : Deposito;
    lblArticulo->setText(tipoTitulo(ArticuloDescripcion));
    InicializaGrid();
    VerificaAnteriores();
}

void FrmCargaLotesySeries::InicializaGrid() {
    GrillaFlex& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.Clear();
    // Fixed columns are turned off while the columns and headings are set, and set back to two at
    // the end.
    g.setFixedCols(0);
    g.setCols(4);
    if (EsConsultaDeSerieLote) {
        g.setRows(1);
        // Only the heading row is made here. cargaStock() adds one row per balance. Lot and serial
        // columns not in use get zero width.
        const char* titulos[] = {"LOTE", "SERIE", "CANT. STOCK", "CANT. "};
        for (int c = 0; c < 4; ++c)
            g.setTextMatrix(0, c, QLatin1String(titulos[c]));
        g.setColWidth(kColLote, EsLote ? anchoLetras(*this, 15) : 0);
        g.setColWidth(kColSerie, EsSerie ? anchoLetras(*this, 15) : 0);
        g.setColWidth(kColStock, anchoLetras(*this, 12));
        g.setColWidth(kColCantidad, anchoLetras(*this, 12));
        g.setColAlignment(kColLote, Qt::AlignCenter);
        g.setColAlignment(kColSerie, Qt::AlignCenter);
        g.setColAlignment(kColStock, Qt::AlignRight | Qt::AlignVCenter);
        g.setColAlignment(kColCantidad, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        // The heading plus one row per unit: a Cantidad of 3 gives 4 rows. A quantity that gives
        // less than one row still leaves the heading.
        const auto filas = Numerico::desdeDoble(Cantidad + 1).aEntero();
        g.setRows(static_cast<int>(std::max<qint64>(1, filas)));
        g.setTextMatrix(0, 1, QStringLiteral("ITEM"));
        g.setTextMatrix(0, 2,
                        QString::fromUtf8(EsSerie && !EsSerieYLote ? "Número de Serie" : "Número de Lote"));
        g.setTextMatrix(0, 3, EsSerieYLote ? QString::fromUtf8("Número de Serie") : QString());
        // Column 0 is hidden. Column 1 numbers the units. Column 3 is visible only when both lot
        // and serial are taken.
        g.setColWidth(0, 0);
        g.setColWidth(1, anchoLetras(*this, 5));
        g.setColWidth(2, anchoLetras(*this, EsSerieYLote ? 25 : 35));
        g.setColWidth(3, EsSerieYLote ? anchoLetras(*this, 25) : 0);
        g.setColAlignment(1, Qt::AlignCenter);
        for (int f = 1; f < g.Rows(); ++f)
            g.setTextMatrix(f, 1, QString::number(f));
    }
    g.setFixedCols(2);
    g.setRedraw(true);
}

void FrmCargaLotesySeries::VerificaAnteriores() {
    if (EsConsultaDeSerieLote) {
        // Earlier quantities are put back only when an earlier key list exists. Otherwise the
        // requested quantity is spread over the balances.
        cargaStock();
        if (!Lotes.isEmpty())
            aplicaAnteriores();
        else
            CompletaCantidades();
        return;
    }
    if (EsSerieYLote) {
        llenaColumna(2, LotesAnteriores);
        llenaColumna(3, SeriesAnteriores);
    } else {
        // With one kind only, both earlier lists go into column 2.
        llenaColumna(2, SeriesAnteriores + LotesAnteriores);
    }
    if (MSFlexGrid1->Rows() > 1) {
        MSFlexGrid1->setRow(1);
        MSFlexGrid1->setCol(2);
    }
}

// The article's balances in the deposit, one grid row each, read in one pass and laid out at once.
void FrmCargaLotesySeries::cargaStock() {
    // The article is padded to 25 characters for the comparison. Only balances above zero are
    // read, ordered by lot and then serial, which is the order in which CompletaCantidades() takes
    // them.
    const QString articulo = SvcUtil::AnchoFijo(Articulo, 25);
    Recordset rs = SvcData::AbreRecordset(
        "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " + SvcData::LiteralTexto(articulo) +
        " AND CANTIDAD > 0  AND IDDEPOSITO = " + SvcData::LiteralTexto(Deposito) +
        " ORDER BY NROLOTE, NROSERIE ");
    QList<QStringList> filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas.append({SvcUtil::TextoCampo(rs.campo(QStringLiteral("NroLote"))).trimmed(),
                      SvcUtil::TextoCampo(rs.campo(QStringLiteral("NroSerie"))).trimmed(),
                      SvcUtil::TextoCampo(rs.campo(QStringLiteral("Cantidad")))});
    // The result is closed before the grid is touched. With no balances, the grid keeps only its
    // heading.
    SvcData::CierraRecordset(rs);
    if (filas.isEmpty()) return;
    GrillaFlex& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setRows(static_cast<int>(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(i + 1, c, filas[i][c]);
        g.setTextMatrix(i + 1, kColCantidad, QString());
    }
    g.setRedraw(true);
    g.setRow(1);
    g.setCol(kColCantidad);
}

namespace {
// The leading number of a text, "." as decimal point; 0 when it does not start with one ("-").
double numeroInicial(const QString& texto) {
    // " 12.5abc" gives 12.5, ".5" gives 0.5, and "-" or "" give 0, since no digit follows.
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The position of each item of a pipe list, found as Busca_Lotes_Series finds it (trimmed,
// without regard to case, first occurrence; items + 1 when absent; 0 for a list without items),
// but from one pass over the list instead of one per grid row.
class PosicionesEnLista {
public:
    explicit PosicionesEnLista(const QString& lista) {
        const QStringList items = ListaPipe::items(lista);
        m_items = static_cast<qint32>(items.size());
        m_posiciones.reserve(items.size());
        for (qint32 i = 0; i < m_items; ++i) {
            const QString clave = items[i].trimmed().toCaseFolded();
            // Only the first position is kept. If the items are a, b, a, then "a" is 1, "b" is 2,
            // and an item not in the list is 4.
            if (!m_posiciones.contains(clave)) m_posiciones.insert(clave, i + 1);
        }
    }
    qint32 de(const QString& item) const {
        if (m_items == 0) return 0;
        return m_posiciones.value(item.trimmed().toCaseFolded(), m_items + 1);
    }

private:
    QHash<QString, qint32> m_posiciones;
    qint32 m_items = 0;
};
} // namespace

// The quantities the row had, matched by stock key; a balance the row did not use gets 0.
void FrmCargaLotesySeries::aplicaAnteriores() {
    GrillaFlex& g = *MSFlexGrid1;
    const PosicionesEnLista claves(Lotes);
    const QStringList cantidades = ListaPipe::items(Series);
    for (int f = 1; f < g.Rows(); ++f) {
        const QString clave =
            g.TextMatrix(f, kColLote).trimmed() + kSeparadorClave + g.TextMatrix(f, kColSerie).trimmed();
        // The key is built the same way listaDeClaves() builds it. A key beyond the list reads an
        // empty quantity and shows 0. An empty list returns 0, which leaves the cell as it is.
        const qint32 p = claves.de(clave);
        if (p != 0) g.setTextMatrix(f, kColCantidad, textoNumero(numeroInicial(cantidades.value(p - 1))));
    }
}

// The k-th item of the list goes to row k. Items past the last row have no unit to go to and are
// left out.
void FrmCargaLotesySeries::llenaColumna(int columna, const QString& lista) {
    // A list that is blank or made only of "|" changes nothing.
    if (SvcUtil::QuitaCaracteres(lista, QStringLiteral("|")).trimmed().isEmpty()) return;
    QString s = lista.trimmed();
    if (s.startsWith(QLatin1Char('|'))) s.remove(0, 1);
    // "|A|B|" becomes "A", "B" and a trailing "", so A goes to row 1 and B to row 2. With 3 unit
    // rows and 4 items, rows 1 to 3 are written before the throw.
    const QStringList partes = s.split(QLatin1Char('|'));
    const int filas = MSFlexGrid1->Rows();
    // The text after the last "|" is no item. An item beyond the last row is an error for the
    // caller's report: dropping it silently would lose a lot or serial of the row.
    for (int k = 1; k < partes.size(); ++k) {
        if (k >= filas)
            throw ErrorEjecucion(ErrorEjecucion::FueraDeRango,
                                 QStringLiteral("Índice fuera de los límites\nLa lista anterior tiene %1 "
                                                "elementos y la grilla %2 filas.")
                                     .arg(partes.size() - 1)
                                     .arg(filas - 1),
                                 QStringLiteral("VerificaAnteriores"));
        MSFlexGrid1->setTextMatrix(k, columna, partes[k - 1]);
    }
}

void FrmCargaLotesySeries::CompletaTodoIgual() {
    GrillaFlex& g = *MSFlexGrid1;
    // Row 1's value goes into every blank cell of column 2. A blank row 1 leaves them blank.
    const QString v = g.TextMatrix(1, 2).trimmed();
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, 2).trimmed().isEmpty()) g.setTextMatrix(f, 2, v);
}

// Spreads the requested quantity over the balances in grid order: lowest lots and serials first.
void FrmCargaLotesySeries::CompletaCantidades() {
    GrillaFlex& g = *MSFlexGrid1;
    Numerico resto = Numerico::desdeDoble(Cantidad);
    // For a Cantidad of 5 and balances of 3, 4 and 2, the rows get 3, 2 and a blank. The loop
    // stops once nothing remains, and a Cantidad of 0 puts 0 on the first row only.
    for (int f = 1; f < g.Rows(); ++f) {
        const Numerico stock = SvcUtil::ValorNumerico(g.TextMatrix(f, kColStock));
        const Numerico toma = std::min(stock, resto);
        resto -= toma;
        g.setTextMatrix(f, kColCantidad, textoNumero(toma.aDoble()));
        if (!(resto > Numerico())) break;
    }
}

void FrmCargaLotesySeries::llenaHaciaAbajo(bool conValor) {
    GrillaFlex& g = *MSFlexGrid1;
    const int columna = g.Col();
    const QString v = conValor ? g.Text().trimmed() : QString();
    // Only the rows below the current cell, in its column, are set. The current row keeps its
    // value.
    for (int f = g.Row() + 1; f < g.Rows(); ++f)
        g.setTextMatrix(f, columna, v);
}

void FrmCargaLotesySeries::reject() {
    // Escape on the dialog or closing its window goes through the same path as Cancelar.
    CmdCancelar_Click();
}

void FrmCargaLotesySeries::CmdCancelar_Click() {
    // The editor is hidden first, so its text is not stored when the dialog closes.
    TxtEdit->hide();
    done(QDialog::Rejected);
}
