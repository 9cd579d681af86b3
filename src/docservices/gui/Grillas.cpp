// Layout of the document detail grids, their editors, the status-bar details, colouring and the
// duplicate checks on a grid's first column.
#include "ColumnasGrillas.h"
#include "PanelesEstado.h"
#include "docservices/ClsCmnCptes.h"
#include "session/Configuracion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/ColorVb.h"
#include "svclib/gui/GrillaFlex.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <cmath>

namespace {

// Code and text columns use left alignment; columna defaults to the right alignment used by
// numeric columns.
constexpr Qt::Alignment Izquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Derecha = Qt::AlignRight | Qt::AlignVCenter;

// Widths in letters "X" of the font of the window that owns the grids.
class Medida {
public:
    // Without a window, the application font and 96 dots per inch are used.
    explicit Medida(const QWidget* ventana)
        : m_fm(ventana ? ventana->font() : QApplication::font())
        , m_dpi(ventana ? ventana->logicalDpiX() : 96) {}
    // x(7) is the advance of "XXXXXXX" in that font; texto measures any string.
    int x(int letras) const { return m_fm.horizontalAdvance(QString(letras, u'X')); }
    int texto(const QString& t) const { return m_fm.horizontalAdvance(t); }
    // Converts twips (1440 per inch) to pixels at the window's dpi, truncating: at 96 dpi, 480
    // twips give 480 * 96 / 1440 = 32.
    int twips(int t) const { return t * m_dpi / 1440; }

private:
    QFontMetrics m_fm;
    int m_dpi;
};

bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
// True only when the setting, trimmed, is "SI" in any case; an empty setting or any other value
// gives false.
bool ajusteSi(const char* clave) {
    return igual(Cfg(QLatin1String(clave)).trimmed(), "SI");
}

// What the layout depends on for one document type: its system, whether amounts are hidden and
// whether the depot column shows.
struct Condiciones {
    QString sistema;
    bool ocultaImportes = false;
    bool muestraDeposito = false;
};

// The type code is trimmed, set to width 4 and passed through SvcData::LiteralTexto before the
// query. With no row, sistema stays empty and neither the VENTAS nor the STOCK layout applies.
Condiciones leeCondiciones(const QString& tc) {
    Condiciones c;
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE CODIGO = ") +
                                     SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4)));
    if (!rs.Eof()) c.sistema = SvcUtil::TextoCampo(rs.campo(QStringLiteral("SISTEMA"))).trimmed();
    // OP and OC always hide amounts; OT hides them only when NoMostrarImportesEnOT is set.
    c.ocultaImportes =
        igual(tc, "OP") || igual(tc, "OC") || (igual(tc, "OT") && ajusteSi("NoMostrarImportesEnOT"));
    // The depot column needs PideDepositoEnCptes and never shows for OT or PR.
    c.muestraDeposito = ajusteSi("PideDepositoEnCptes") && !igual(tc, "OT") && !igual(tc, "PR");
    return c;
}

// Lower-cases the text, then upper-cases the first letter and each letter that follows a space:
// "CODIGO DE ARTICULO" becomes "Codigo De Articulo".
QString tipoTitulo(const QString& texto) {
    QString r = texto.toLower();
    for (qsizetype i = 0; i < r.size(); ++i)
        if (i == 0 || r[i - 1].isSpace()) r[i] = r[i].toUpper();
    return r;
}

// The detail grids get two rows: row 0 holds the titles and row 1 is the empty row that the
// document loader fills first.
void prepara(GrillaFlex* g, int filas, int columnas) {
    g->Clear();
    g->setRows(filas);
    g->setCols(columnas);
}

// A width of 0 hides the column but keeps its title in row 0.
void columna(GrillaFlex* g, int c, const QString& titulo, int ancho, Qt::Alignment alineacion = Derecha) {
    g->setTextMatrix(0, c, titulo);
    g->setColWidth(c, ancho);
    g->setColAlignment(c, alineacion);
}

void ensancha(GrillaFlex* g, int c, int delta) {
    g->setColWidth(c, g->ColWidth(c) + delta);
}

// Hides a column and gives its width to another one.
void cedeAncho(GrillaFlex* g, int de, int a) {
    // The width is added before it is zeroed; in the other order the receiving column would gain
    // nothing.
    ensancha(g, a, g->ColWidth(de));
    g->setColWidth(de, 0);
}

// The titles go to consecutive columns starting at desde, all with width 0.
void ocultas(GrillaFlex* g, int desde, const QStringList& titulos) {
    for (int i = 0; i < titulos.size(); ++i)
        columna(g, desde + i, titulos[i], 0);
}

// Visible widths are 7, 37, 7, 11 and 11 letters. When amounts are hidden, Valor/Hora and Total
// give their width to the description, and for OT so does Horas, so an OT without amounts has a
// description of about 37 + 7 + 11 + 11 = 66 letters.
void grillaTareas(GrillaFlex* g, const Medida& m, const Condiciones& c, const QString& tc) {
    prepara(g, 2, ColTarea::Cantidad);
    columna(g, ColTarea::Codigo, QStringLiteral("Código"), m.x(7), Izquierda);
    columna(g, ColTarea::Descripcion, QStringLiteral("Descripción"), m.x(37), Izquierda);
    columna(g, ColTarea::Horas, QStringLiteral("Horas"), m.x(7));
    columna(g, ColTarea::ValorHora, QStringLiteral("Valor/Hora"), m.x(11));
    columna(g, ColTarea::Total, QStringLiteral("Total"), m.x(11));
    ocultas(g, ColTarea::AuxEsExento,
            {QStringLiteral("AuxEsExento"), QStringLiteral("ImporteSinIVA"), QStringLiteral("AuxObservAdic"),
             QStringLiteral("AuxTasaIVA")});
    if (c.ocultaImportes && igual(tc.trimmed(), "OT")) cedeAncho(g, ColTarea::Horas, ColTarea::Descripcion);
    if (c.ocultaImportes) {
        cedeAncho(g, ColTarea::ValorHora, ColTarea::Descripcion);
        cedeAncho(g, ColTarea::Total, ColTarea::Descripcion);
    }
}

// "Lista" and "% Dto." take their room from the code and the description.
void columnaOpcional(GrillaFlex* g, const Medida& m, int c, const QString& titulo, int letras, bool visible) {
    columna(g, c, titulo, visible ? m.x(letras) : 0);
    if (!visible) return;
    ensancha(g, ColArt::Codigo, -m.x(1));
    ensancha(g, ColArt::Descripcion, -m.x(3));
}

void columnaImporte(GrillaFlex* g, const Medida& m, int c, const QString& titulo, bool oculta) {
    columna(g, c, titulo, m.x(11));
    if (oculta) cedeAncho(g, c, ColArt::Descripcion);
}

// The code column's title comes from the NombreArticulos setting, or "Código" when that is blank,
// in title case. Lista and % Dto. appear only in the VENTAS system, each behind its own setting.
void grillaArticulos(GrillaFlex* g, const Medida& m, const Condiciones& c, const QString& tc) {
    prepara(g, 2, ColArt::Cantidad);
    QString nombre = Cfg(QStringLiteral("NombreArticulos")).trimmed();
    if (nombre.isEmpty()) nombre = QStringLiteral("Código");
    const bool ventas = igual(c.sistema, "VENTAS");
    const bool devolucion = igual(tc, "DVPE");
    columna(g, ColArt::Codigo, tipoTitulo(nombre), m.x(15), Izquierda);
    columna(g, ColArt::Descripcion, QStringLiteral("Descripción"), m.x(29), Izquierda);
    columnaOpcional(g, m, ColArt::Lista, QStringLiteral("Lista"), 4,
                    ventas && ajusteSi("V_ListaPreciosPorItemArticulos"));
    columna(g, ColArt::UD, QStringLiteral("UD"), m.x(4));
    columna(g, ColArt::Dep, QStringLiteral("Dep."), c.muestraDeposito ? m.x(4) : 0);
    columna(g, ColArt::Cant, QStringLiteral("Cant."), m.x(6));
    columnaOpcional(g, m, ColArt::PorcDto, QStringLiteral("% Dto."), 5,
                    ventas && ajusteSi("V_DescuentoPorArticulos"));
    columnaImporte(g, m, ColArt::Importe, QStringLiteral("Importe"), c.ocultaImportes);
    columnaImporte(g, m, ColArt::Total, QStringLiteral("Total"), c.ocultaImportes);
    ocultas(g, ColArt::AuxEsExento,
            {QStringLiteral("AuxEsExento"), QStringLiteral("AuxPrecioSinIVA"), QStringLiteral("AuxImpuestos"),
             QStringLiteral("AuxPideSerie"), QStringLiteral("AuxPidelote")});
    // Only DVPE shows the lot and serial numbers, sized to the longer texts "Nro. de Lote" and
    // "Nro. de Serie"; for any other type the title is the internal name and the column is hidden.
    columna(g, ColArt::AuxNroLote, devolucion ? QStringLiteral("Nro. Lote") : QStringLiteral("AuxNroLote"),
            devolucion ? m.texto(QStringLiteral("Nro. de Lote")) : 0);
    columna(g, ColArt::AuxNroSerie, devolucion ? QStringLiteral("Nro. Serie") : QStringLiteral("AuxNroSerie"),
            devolucion ? m.texto(QStringLiteral("Nro. de Serie")) : 0);
    columna(g, ColArt::AuxRestoPorAplicar, QStringLiteral("AuxRestoPorAplicar"), 0);
    // In the STOCK system Importe and Total are dropped, and the description gains their widths
    // less 480 twips; the widths are read before they are zeroed. If amounts were already hidden,
    // both widths are 0 here and the description only loses the 480 twips.
    if (igual(c.sistema, "STOCK")) {
        ensancha(g, ColArt::Descripcion,
                 g->ColWidth(ColArt::Importe) - m.twips(480) + g->ColWidth(ColArt::Total));
        g->setColWidth(ColArt::Importe, 0);
        g->setColWidth(ColArt::Total, 0);
        ensancha(g, ColArt::UD, m.x(4));
        ensancha(g, ColArt::Cant, m.x(7));
    }
    // The two empty titles fill columns 32 and 33, which have no name, so the last title lands on
    // AuxCodigoPercepcion at 34.
    ocultas(g, ColArt::AuxTipoArticulo,
            {QStringLiteral("AuxTipoArticulo"), QStringLiteral("AuxRubroArticulo"),
             QStringLiteral("AuxListaConIVA"), QStringLiteral("AuxPrecioConIVA"),
             QStringLiteral("AuxCantidadInsumo"), QStringLiteral("AuxImporteDescuentoArticulo"),
             QStringLiteral("AuxTipoCoeficiente"), QStringLiteral("AuxCoeficiente"),
             QStringLiteral("AuxStockDisponible"), QStringLiteral("AuxStockMinimo"),
             QStringLiteral("AuxTasaIVA"), QStringLiteral("AuxCpteOrigen"), QStringLiteral("AuxIdCpteOrigen"),
             QStringLiteral("Lote_Origen"), QStringLiteral("Lote_Aduana"), QString(), QString(),
             QStringLiteral("AuxCodigoPercepcion")});
}

// Cuenta is always hidden; hidden amounts give their width to Detalle.
void grillaOtrosConceptos(GrillaFlex* g, const Medida& m, const Condiciones& c) {
    prepara(g, 2, ColOtro::Cantidad);
    columna(g, ColOtro::Detalle, QStringLiteral("Detalle"), m.x(49), Izquierda);
    columna(g, ColOtro::ImporteSinIva, QStringLiteral("Importe S/Iva"), m.x(11));
    columna(g, ColOtro::Importe, QStringLiteral("Importe"), m.x(11));
    columna(g, ColOtro::Cuenta, QStringLiteral("Cuenta"), 0);
    if (!c.ocultaImportes) return;
    cedeAncho(g, ColOtro::ImporteSinIva, ColOtro::Detalle);
    cedeAncho(g, ColOtro::Importe, ColOtro::Detalle);
}

// Five rows, the title row included, and three columns; hiding amounts does not change this grid.
void grillaResumen(GrillaFlex* g, const Medida& m) {
    prepara(g, ColResumen::Filas, ColResumen::Columnas);
    columna(g, ColResumen::Descripcion, QStringLiteral("Descripcion"), m.x(50), Izquierda);
    columna(g, ColResumen::Items, QStringLiteral("Cantidad ITEM'S"), m.x(15));
    columna(g, ColResumen::Cantidad, QStringLiteral("Cantidad"), m.x(10));
}

// campo becomes the editor's DataField, consulta its Tag and largo its MaxLength; a largo of 0
// leaves the length unlimited.
struct PropiedadEditor {
    const char* campo;
    const char* consulta;
    int largo;
};

// DataField, look-up (Tag) and MaxLength of each editor's columns.
const QHash<QString, QList<PropiedadEditor>>& propiedadesEditores() {
    // Built once on first use and keyed by the editor's upper-case object name. Each list is
    // indexed by grid column: TXTEDIT follows ColTarea, TXTEDIT2 follows ColArt up to Total, and
    // TXTEDIT3 follows ColOtro.
    static const QHash<QString, QList<PropiedadEditor>> tabla = {
        {QStringLiteral("TXTEDIT"),
         {{"IdTarea", "v_ta_tareas", 4},
          {"Descripcion", "", 0},
          {"HorasEstimadas", "", 0},
          {"ValorHora", "", 0},
          {"Total", "", 0}}},
        {QStringLiteral("TXTEDIT2"),
         {{"IdArticulo", "v_ma_articulos", 25},
          {"Descripcion", "", 0},
          {"IdListaPrecioArticulo", "V_MA_PRECIOS", 4},
          {"IdUnidad", "V_TA_UNIDAD", 4},
          {"IdDepositoArt", "V_TA_DEPOSITO", 4},
          {"Cantidad", "", 0},
          {"PorcDtoArticulo", "", 0},
          {"ArtImporte", "", 0},
          {"Total", "", 0}}},
        {QStringLiteral("TXTEDIT3"),
         {{"OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
          {"OCImporteSinIva", "", 0},
          {"OCImporte", "", 0}}},
    };
    return tabla;
}

// Scans column 0 from row 1, skipping the title row and filaIgnorar, with a trimmed,
// case-insensitive match. The first match sets filaEncontrada, which stays untouched when nothing
// matches. An empty valor matches any row whose first cell is blank.
bool repetido(const GrillaFlex* g, const QString& valor, int filaIgnorar, int& filaEncontrada) {
    if (!g) return false;
    const QString buscado = valor.trimmed();
    for (int f = 1; f < g->Rows(); ++f) {
        if (f == filaIgnorar) continue;
        if (g->TextMatrix(f, 0).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) {
            filaEncontrada = f;
            return true;
        }
    }
    return false;
}

} // namespace

// The conditions are read from the database once and shared by every grid. A null grid or editor
// is skipped; the first two editors are hidden, while txtEdit3 is only cleared.
void ClsCmnCptes::InicializaGrids(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                                  QLineEdit* TxtEdit, QLineEdit* txtEdit2, QLineEdit* txtEdit3,
                                  const QWidget* ventana, const QString& TC, GrillaFlex* MSFlexGrid4) {
    const Condiciones c = leeCondiciones(TC);
    const Medida m(ventana);
    if (MSFlexGrid1) {
        grillaTareas(MSFlexGrid1, m, c, TC);
        MSFlexGrid1->update();
    }
    if (TxtEdit) TxtEdit->hide();
    if (MSFlexGrid2) {
        grillaArticulos(MSFlexGrid2, m, c, TC);
        MSFlexGrid2->update();
    }
    if (txtEdit2) txtEdit2->hide();
    if (txtEdit3) txtEdit3->clear();
    if (MSFlexGrid3) grillaOtrosConceptos(MSFlexGrid3, m, c);
    if (MSFlexGrid4) grillaResumen(MSFlexGrid4, m);
}

// Resets the editor before the lookup, so an unknown name or a column outside its list leaves it
// with no DataField, no Tag and no length limit. For example, txtEdit2 at column 3 gets IdUnidad,
// V_TA_UNIDAD and a limit of 4.
void ClsCmnCptes::TextPropiedades(QLineEdit* Texto, int Columna) {
    if (!Texto) return;
    Texto->setProperty("DataField", QString());
    Texto->setProperty("Tag", QString());
    Texto->setMaxLength(32767); // no limit
    const auto filas = propiedadesEditores().value(Texto->objectName().trimmed().toUpper());
    if (Columna < 0 || Columna >= filas.size()) return;
    const PropiedadEditor& p = filas[Columna];
    Texto->setProperty("DataField", QString::fromLatin1(p.campo));
    Texto->setProperty("Tag", QString::fromLatin1(p.consulta));
    if (p.largo > 0) Texto->setMaxLength(p.largo);
}

// A panel that PanelesEstado cannot find raises FueraDeRango rather than being ignored.
void ClsCmnCptes::MuestraDetalle(const QString& Detalle, QStatusBar* StatB, int Columna) {
    QLabel* p = PanelesEstado::panel(StatB, Columna);
    if (!p)
        throw ErrorEjecucion(ErrorEjecucion::FueraDeRango, QStringLiteral("Índice fuera de los límites"),
                             QStringLiteral("MuestraDetalle"));
    p->setText(Detalle);
}

// The current row's code and description go to panel 4; a missing panel raises the error through
// to the caller.
void ClsCmnCptes::MuestraDetalleTareas(GrillaFlex* MSFlexGrid1, QStatusBar* StatB) {
    if (!MSFlexGrid1) return;
    const int f = MSFlexGrid1->Row();
    MuestraDetalle(MSFlexGrid1->TextMatrix(f, ColTarea::Codigo).trimmed() + QStringLiteral(" - ") +
                       MSFlexGrid1->TextMatrix(f, ColTarea::Descripcion).trimmed(),
                   StatB, 4);
}

// A missing detail panel is swallowed here so that the Stock panel, found by its key, is still
// updated from AuxStockDisponible, using the regional decimal separator.
void ClsCmnCptes::MuestraDetalleArticulos(GrillaFlex* MSFlexGrid2, QStatusBar* StatB, int Columna) {
    if (!MSFlexGrid2) return;
    const int f = MSFlexGrid2->Row();
    try {
        MuestraDetalle(MSFlexGrid2->TextMatrix(f, ColArt::Codigo).trimmed() + QStringLiteral(" - ") +
                           MSFlexGrid2->TextMatrix(f, ColArt::Descripcion).trimmed(),
                       StatB, Columna);
    } catch (const ErrorEjecucion&) {
    }
    if (QLabel* stock = PanelesEstado::panelPorClave(StatB, QStringLiteral("Stock"))) {
        const double disponible = SvcUtil::ValorDoble(MSFlexGrid2->TextMatrix(f, ColArt::AuxStockDisponible));
        stock->setText(QStringLiteral("Stock: ") + TextoDecimal(disponible));
    }
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(GrillaFlex* MSFlexGrid3, QStatusBar* StatB) {
    if (!MSFlexGrid3) return;
    MuestraDetalle(MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), ColOtro::Detalle).trimmed(), StatB, 4);
}

// The colour is converted from its numeric form by SvcGui::colorVb; after painting, the row
// becomes the current one.
void ClsCmnCptes::PintarFila(int Fila, GrillaFlex* MsFlexGrid, quint32 Color) {
    if (!MsFlexGrid) return;
    const QColor color = SvcGui::colorVb(Color);
    for (int c = 0; c < MsFlexGrid->Cols(); ++c)
        MsFlexGrid->setCellBackColor(Fila, c, color);
    MsFlexGrid->setRow(Fila);
}

// A value of -1 means from row 0 or to the last row. A larger FilaHasta is cut to the last row and
// a negative start is raised to 0, so in a 5-row grid FilaDesde -1 with FilaHasta 10 paints rows 0
// to 4, the title row included. An out-of-range column paints nothing.
void ClsCmnCptes::PintarColuma(int Columna, GrillaFlex* MsFlexGrid, int FilaDesde, int FilaHasta,
                               quint32 Color) {
    if (!MsFlexGrid || Columna < 0 || Columna >= MsFlexGrid->Cols()) return;
    const int desde = FilaDesde == -1 ? 0 : FilaDesde;
    const int hasta = FilaHasta == -1 ? MsFlexGrid->Rows() - 1 : std::min(FilaHasta, MsFlexGrid->Rows() - 1);
    const QColor color = SvcGui::colorVb(Color);
    for (int f = std::max(0, desde); f <= hasta; ++f)
        MsFlexGrid->setCellBackColor(f, Columna, color);
    MsFlexGrid->setCol(Columna);
}

bool ClsCmnCptes::TareaRepetida(GrillaFlex* MSFlexGrid1, const QString& Tarea, int FilaIgnorar,
                                int& FilaEncontrada) {
    return repetido(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(GrillaFlex* MSFlexGrid2, const QString& Articulo, int FilaIgnorar,
                                   int& FilaEncontrada) {
    return repetido(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(GrillaFlex* MSFlexGrid3, const QString& OtroConcepto,
                                          int FilaIgnorar, int& FilaEncontrada) {
    return repetido(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

// True when the value has a fractional part. The rounded value must fit in -32768..32767 or
// Desbordamiento is raised: 2.5 rounds to 2 and gives true, 40000 raises, and a NaN also fails the
// range test.
bool ClsCmnCptes::NumeroEsFraccion(const QString& Numero) {
    const double valor = SvcUtil::ValorDoble(Numero);
    const double entero = std::nearbyint(valor); // halves to even
    if (!(entero >= -32768 && entero <= 32767))
        throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"),
                             QStringLiteral("NumeroEsFraccion"));
    return valor != entero;
}
