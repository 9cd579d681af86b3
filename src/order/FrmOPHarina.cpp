// The window, its header boxes and its start-up: load, initialisation, activation.
#include "FrmOPHarina.h"

#include "EsperaBloqueo.h"
#include "ReporteOrden.h"

#include "datos/OrdenOP.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/FasesDeInicio.h"
#include "svclib/SvcData.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include "svclib/gui/GrillaFlex.h"
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

using SvcForm::Filtro;

// The header boxes, in index order (their tab order follows it, the grid sitting after Cantidad).
struct DefinicionCaja {
    const char* campo;
    const char* tag;
    int maxLargo; // 0: from the table's column, when it has a size
    Filtro filtro;
};
constexpr DefinicionCaja kCajas[] = {
    {"SUCURSAL", "COMPROBANTES", 4, Filtro::Entero},
    {"NUMERO", "COMPROBANTES", 8, Filtro::Entero},
    {"LETRA", "COMPROBANTES", 1, Filtro::Mayusculas},
    {"FECHA", "Fecha", 10, Filtro::Ninguno},
    {"DiaMolienda", "Fecha", 10, Filtro::Ninguno},
    {"TipoDeHarina", "VT_HARINA", 0, Filtro::Ninguno},
    {"Cantidad", "", 0, Filtro::Numero},
    {"DiaMezcla", "Fecha", 10, Filtro::Ninguno},
    {"TipoTrigo", "VT_TRIGO", 0, Filtro::Ninguno},
    {"CantidadTrigo", "", 0, Filtro::Numero},
    {"CantidadSilo1", "", 0, Filtro::Numero},
    {"CantidadSilo2", "", 0, Filtro::Numero},
    {"CantidadSilo3", "", 0, Filtro::Numero},
    {"CantidadSilo4", "", 0, Filtro::Numero},
    {"PorcSilo1", "", 0, Filtro::Numero},
    {"PorcSilo2", "", 10, Filtro::Numero},
    {"PorcSilo3", "", 10, Filtro::Numero},
    {"PorcSilo4", "", 10, Filtro::Numero},
    {"Observaciones", "", 0, Filtro::Ninguno},
};

constexpr bool mismoCampo(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaSucursal].campo, "SUCURSAL"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaNumero].campo, "NUMERO"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaLetra].campo, "LETRA"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaFecha].campo, "FECHA"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaDiaMolienda].campo, "DiaMolienda"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaTipoDeHarina].campo, "TipoDeHarina"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaDiaMezcla].campo, "DiaMezcla"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaTipoTrigo].campo, "TipoTrigo"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaObservaciones].campo, "Observaciones"));
static_assert(std::size(kCajas) == FrmOPHarina::kCajaObservaciones + 1);
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaCantidad].campo, "Cantidad"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaCantidadTrigo].campo, "CantidadTrigo"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaPrimerSilo].campo, "CantidadSilo1"));
static_assert(mismoCampo(kCajas[FrmOPHarina::kCajaPrimerSilo + 4].campo, "PorcSilo1"));

QLabel* rotulo(const QString& texto, QWidget* compa) {
    auto* l = new QLabel(texto);
    l->setBuddy(compa);
    return l;
}

// A group of boxes with their captions above them, side by side.
QGroupBox* grupoEnFila(const QString& titulo, const QList<QPair<QString, QWidget*>>& campos,
                       const QList<int>& estiramientos) {
    auto* g = new QGroupBox(titulo);
    auto* grilla = new QGridLayout(g);
    for (int i = 0; i < campos.size(); ++i) {
        grilla->addWidget(rotulo(campos[i].first, campos[i].second), 0, i);
        grilla->addWidget(campos[i].second, 1, i);
        grilla->setColumnStretch(i, estiramientos.value(i, 1));
    }
    return g;
}

} // namespace

FrmOPHarina::FrmOPHarina(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmOPHarina"));
    setWindowTitle(QStringLiteral("Carga de Orden de Producción de Harinas"));
    creaCajas();
    FasesDeInicio::marca("cajas");
    UtilCrv1 = new UtilCrv(this);
    addToolBar(Qt::TopToolBarArea, UtilCrv1);
    connect(UtilCrv1, &UtilCrv::click, this, &FrmOPHarina::UtilCrv1_click);
    // Beyond one order: copy it, and the mill's reports.
    UtilCrv1->addSeparator();
    // Text only: with icons the eleven buttons would not fit a 1100-pixel window.
    agregaComando(QStringLiteral("COPIAR"), QStringLiteral("Copiar"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    agregaComando(QStringLiteral("TRAZA"), QStringLiteral("Trazabilidad"),
                  QKeySequence(Qt::CTRL | Qt::Key_T));
    agregaComando(QStringLiteral("PRODUCCION"), QStringLiteral("Producción"),
                  QKeySequence(Qt::CTRL | Qt::Key_R));
    FasesDeInicio::marca("barra");

    auto* central = new QWidget(this);
    auto* columna = new QVBoxLayout(central);
    auto* titulo = new QLabel(QStringLiteral("ORDEN DE PRODUCCION"));
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    titulo->setFont(f);
    m_lblAnulada = new QLabel(QStringLiteral("ANULADA"));
    m_lblAnulada->setObjectName(QStringLiteral("lblAnulada"));
    m_lblAnulada->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_lblAnulada->setFont(f);
    m_lblAnulada->hide();
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(titulo);
    fila->addSpacing(24);
    fila->addWidget(m_lblAnulada);
    fila->addStretch(1);
    columna->addLayout(fila);
    columna->addWidget(armaCabecera(), 1);
    setCentralWidget(central);
    conectaTotales();
    statusBar(); // the save's outcome and any wait are told there
    // Below the laid-out minimum, boxes and captions would overlap.
    setMinimumSize(minimumSizeHint());
    resize(1100, 740);
    ordenTabulacion();
    FasesDeInicio::marca("disposicion");

    // Load: the session is already open (main ran IniciaSesion).
    NombreTabla = OrdenOP::NombreTabla;
    ReporteOrden::registra();
    Inicializa();
}

FrmOPHarina::~FrmOPHarina() {
    // The children go after this body: the grid's model announces its clearing to totals
    // whose labels may be gone already.
    disconnect(MSFlexGrid1->model(), nullptr, this, nullptr);
    // Closing the window moves the focus out of its boxes and the grid's editor after this body,
    // when this is a plain QWidget: their signals must not reach the order window's slots then.
    for (QObject* hijo : findChildren<QObject*>())
        disconnect(hijo, nullptr, this, nullptr);
}

// A toolbar command of this window, shown and keyed like the shared ones.
void FrmOPHarina::agregaComando(const QString& clave, const QString& texto, const QKeySequence& atajo) {
    const QString tecla = atajo.toString(QKeySequence::PortableText);
    QAction* a = UtilCrv1->addAction(texto + u'\n' + tecla);
    a->setObjectName(clave);
    a->setShortcut(atajo);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(QStringLiteral("%1 (%2)").arg(texto, tecla));
    connect(a, &QAction::triggered, this, [this, clave] { UtilCrv1_click(clave); });
}

void FrmOPHarina::creaCajas() {
    for (const DefinicionCaja& d : kCajas) {
        auto* caja = new QLineEdit(this);
        const QString campo = QString::fromLatin1(d.campo);
        caja->setObjectName(campo);
        caja->setProperty("DataField", campo);
        caja->setProperty("Tag", QString::fromLatin1(d.tag));
        SvcForm::FiltraTecla(caja, d.filtro);
        if (d.maxLargo > 0) SvcForm::LargoMaximo(caja, d.maxLargo);
        if (d.filtro == Filtro::Numero) caja->setAlignment(Qt::AlignRight);
        caja->installEventFilter(this);
        txtfields << caja;
    }
    conectaSilos();
}

QWidget* FrmOPHarina::armaCabecera() {
    auto* panel = new QWidget;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto* ident = new QGroupBox;
    ident->setObjectName(QStringLiteral("fraIdentificacion"));
    auto* hi = new QHBoxLayout(ident);
    hi->addWidget(rotulo(QStringLiteral("Nº de Comprobante"), caja("SUCURSAL")));
    caja("SUCURSAL")->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    caja("NUMERO")->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    caja("LETRA")->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    caja("FECHA")->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    hi->addWidget(caja("SUCURSAL"));
    hi->addWidget(caja("NUMERO"));
    hi->addWidget(caja("LETRA"));
    hi->addSpacing(24);
    hi->addWidget(rotulo(QStringLiteral("Fecha:"), caja("FECHA")));
    hi->addWidget(caja("FECHA"));
    hi->addStretch(1);
    v->addWidget(ident);

    auto* molienda = grupoEnFila(QStringLiteral("Molienda"),
                                 {{QStringLiteral("Día de la Molienda"), caja("DiaMolienda")},
                                  {QStringLiteral("Tipo de Harina a Producir"), caja("TipoDeHarina")},
                                  {QStringLiteral("Cantidad de Harina a Producir (kg)"), caja("Cantidad")}},
                                 {1, 3, 1});
    molienda->setObjectName(QStringLiteral("fraMolienda"));
    v->addWidget(molienda);
    // Totals sit beside the quantity they are held against, so the window grows no taller.
    m_lblTotalDestinos = etiquetaTotal(QStringLiteral("lblTotalDestinos"));
    static_cast<QGridLayout*>(molienda->layout())->addWidget(m_lblTotalDestinos, 1, 3);
    v->addWidget(armaGrilla(), 1);

    auto* mezcla = grupoEnFila(QStringLiteral("Mezcla"),
                               {{QStringLiteral("Día de Mezcla"), caja("DiaMezcla")},
                                {QStringLiteral("Tipo de Trigo a Obtener de la Mezcla"), caja("TipoTrigo")},
                                {QStringLiteral("Cantidad de Trigo a Mezclar (kg)"), caja("CantidadTrigo")}},
                               {1, 3, 1});
    mezcla->setObjectName(QStringLiteral("fraMezcla"));
    m_lblRendimiento = etiquetaTotal(QStringLiteral("lblRendimiento"));
    static_cast<QGridLayout*>(mezcla->layout())->addWidget(m_lblRendimiento, 1, 3);
    v->addWidget(mezcla);

    auto* origen = new QGroupBox(QStringLiteral("Origen del Trigo"));
    origen->setObjectName(QStringLiteral("fraOrigen"));
    auto* go = new QGridLayout(origen);
    go->addWidget(new QLabel(QStringLiteral("Cantidad (kg)")), 1, 0);
    go->addWidget(new QLabel(QStringLiteral("% de Cantidad a Mezclar")), 2, 0);
    for (int n = 0; n < 4; ++n) {
        auto* l = new QLabel(QStringLiteral("SILO %1").arg(n + 1));
        l->setObjectName(QStringLiteral("lblSilos%1").arg(n));
        l->setAlignment(Qt::AlignCenter);
        go->addWidget(l, 0, n + 1);
        go->addWidget(txtfields[10 + n], 1, n + 1);
        go->addWidget(txtfields[14 + n], 2, n + 1);
        go->setColumnStretch(n + 1, 1);
    }
    m_lblTotalSilos = etiquetaTotal(QStringLiteral("lblTotalSilos"));
    go->addWidget(m_lblTotalSilos, 1, 5);
    v->addWidget(origen);

    auto* obs = new QGroupBox;
    obs->setObjectName(QStringLiteral("fraObservaciones"));
    auto* ho = new QHBoxLayout(obs);
    ho->addWidget(rotulo(QStringLiteral("Observaciones:"), caja("Observaciones")));
    ho->addWidget(caja("Observaciones"), 1);
    v->addWidget(obs);
    return panel;
}

void FrmOPHarina::ordenTabulacion() {
    QWidget* anterior = nullptr;
    for (int i = 0; i < txtfields.size(); ++i) {
        QWidget* actual = txtfields[i];
        if (anterior) setTabOrder(anterior, actual);
        if (i == 6) { // the grid takes tab position 7, between Cantidad and DiaMezcla
            setTabOrder(actual, MSFlexGrid1);
            actual = MSFlexGrid1;
        }
        anterior = actual;
    }
}

QLineEdit* FrmOPHarina::caja(const QString& campo) const {
    // Asked for by name on every keystroke and every box a load fills: found once, then kept
    // (and checked, since a box's field name is a property anyone could change).
    const QString clave = campo.trimmed().toLower();
    if (QLineEdit* c = m_cajasPorNombre.value(clave); c && SvcForm::DataField(c).toLower() == clave) return c;
    const int i = SvcForm::IndiceCampo(campo, txtfields);
    if (i < 0) return nullptr;
    m_cajasPorNombre.insert(clave, txtfields[i]);
    return txtfields[i];
}

QString FrmOPHarina::textoDe(const QString& campo) const {
    return caja(campo)->text();
}

void FrmOPHarina::ponTexto(const QString& campo, const QString& texto) {
    caja(campo)->setText(texto);
}

int FrmOPHarina::indiceDe(const QObject* objeto) const {
    for (int i = 0; i < txtfields.size(); ++i)
        if (txtfields[i] == objeto) return i;
    return -1;
}

void FrmOPHarina::pinta(QWidget* w, unsigned colorBGR) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(colorBGR & 0xFF, (colorBGR >> 8) & 0xFF, (colorBGR >> 16) & 0xFF));
    w->setPalette(p);
}

void FrmOPHarina::Inicializa() {
    Manejador h(QStringLiteral("Inicializa"), Manejador::Error5::Saltar);
    bool desistio = false;
    h.paso([&] { ponModo(Modo::Ninguno); });
    h.paso([&] { desistio = !AbrirRecordset(NombreTabla); });
    h.paso([&] { SvcForm::PreparaCampos(txtfields, RsTabla); });
    h.paso([&] { SvcForm::LimpiaCampos(txtfields); });
    h.paso([&] {
        // Nothing of the previous order stays: error colours and the number that was shown.
        for (QLineEdit* c : txtfields)
            pinta(c, c->hasFocus() ? 0xFFFF00 : 0xFFFFFF);
        m_anuladaEnPantalla = false;
        m_lblAnulada->hide();
    });
    h.paso([&] { ponTexto(QStringLiteral("FECHA"), SvcForm::Hoy()); });
    // Given up on a locked table, the proposal would wait for the same lock.
    h.paso([&] {
        if (desistio)
            statusBar()->showMessage(
                QStringLiteral("La tabla de órdenes sigue bloqueada: no se propuso número."));
        else
            AsignaNroComprobante();
    });
    h.paso([&] { DetalleOn(false); });
    h.paso([&] { InicializaGrids(); });
    h.paso([&] { caja(QStringLiteral("LETRA"))->setFocus(Qt::OtherFocusReason); });
}

bool FrmOPHarina::AbrirRecordset(const QString& tabla) {
    Manejador h(QStringLiteral("Abrir Recordset"));
    bool abierto = true;
    h.paso([&] {
        // A table locked by another connection is waited for with the window shown, as a save
        // waits, and the operator may give up.
        abierto = esperaBloqueo(this, [&] {
                      RsTabla =
                          SvcData::AbreRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + tabla, 2, 3, -1);
                      return 1;
                  }).has_value();
        if (!abierto) return;
        QHash<QString, int> tamanos;
        for (int i = 0; i < RsTabla.cantidadCampos(); ++i) {
            const QString nombre = RsTabla.nombreCampo(i);
            tamanos.insert(nombre.toUpper(), RsTabla.tamanoDefinido(nombre));
        }
        m_tamanos = tamanos;
        // Only the metadata is needed: an open statement would keep SQLite's read snapshot
        // (and so hide other workstations' orders from this connection).
        SvcData::CierraRecordset(RsTabla);
    });
    return abierto;
}

void FrmOPHarina::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
}

bool FrmOPHarina::eventFilter(QObject* objeto, QEvent* evento) {
    // Escape in the cell editor discards the edit; elsewhere it is the CANCELAR shortcut.
    if (objeto == TxtEdit && evento->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        evento->accept();
        return true;
    }
    if (MSFlexGrid1 && objeto == MSFlexGrid1->viewport() && evento->type() == QEvent::Resize) anchosGrilla();
    const int i = indiceDe(objeto);
    if (i < 0) return QMainWindow::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        txtfields_GotFocus(i);
        break;
    case QEvent::FocusOut:
        txtfields_LostFocus(i);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(evento);
        txtfields_KeyDown(i, k->key(), k->modifiers());
        if (SvcForm::TeclaSalida(k->key())) return true;
        break;
    }
    case QEvent::MouseButtonPress:
        txtfields_MouseDown(i, static_cast<QMouseEvent*>(evento)->button());
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) return true;
        break;
    case QEvent::ContextMenu:
        if (!SvcForm::Tag(txtfields[i]).isEmpty()) return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}
