// Counting the used rows of the detail grids, the printed form's line limit, and the summary.
#include "ColumnasGrillas.h"
#include "docservices/ClsCmnCptes.h"
#include "session/Formato.h"
#include "session/ModGlobal.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Numerico.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QFileInfo>
#include <QLocale>
#include <QTabWidget>
#include <limits>

namespace {

// Row colours passed to `PintarFila`: `ColorTotal` for a tab's total row, `ColorGrupo` for each
// breakdown row, and `ColorSobrante` for the empty row left after the last write.
constexpr quint32 ColorTotal = 0xC0FFFF;
constexpr quint32 ColorGrupo = 0xC0E0FF;
constexpr quint32 ColorSobrante = 0xFF0000;

// A row counts as used when its first column holds anything but whitespace. Callers start at row
// 1, so the header row is never counted.
bool usada(const GrillaFlex* g, int fila) {
    return !g->TextMatrix(fila, 0).trimmed().isEmpty();
}

// A null grid counts as zero used rows.
int filasUsadas(const GrillaFlex* g) {
    int n = 0;
    if (g)
        for (int f = 1; f < g->Rows(); ++f)
            n += usada(g, f) ? 1 : 0;
    return n;
}

// False for a null tab widget or an index past the last tab, so a grid's total is skipped when its
// tab is absent or hidden.
bool pestanaVisible(const QTabWidget* t, int i) {
    return t && i < t->count() && t->isTabVisible(i);
}

// Minutes of a row's hours: "h:mm" text, or decimal hours when the hour separator is ".".
qint64 minutosDeHoras(const QString& horas) {
    // "1:30" is read by `MinutosDe`; any other text is read as decimal hours, so "1.5" times 60
    // gives 90 minutes after `aEntero`.
    if (horas.contains(u':')) return MinutosDe(horas, QStringLiteral("HHHH"), QStringLiteral("MM"), true);
    return (SvcUtil::ValorNumerico(horas) * Numerico::desdeEntero(60)).aEntero();
}

// 90 minutes gives "01:30". The hour part is padded to at least two digits but not capped, so 6000
// minutes gives "100:00".
QString textoHoras(qint64 minutos) {
    return QStringLiteral("%1:%2")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// The table and key column used to look up the description of a breakdown group's code.
struct Grupo {
    const char* tabla;
    const char* columnaClave;
};

} // namespace

// Counts the used rows of each grid and sums the article quantities into `TotUnidades`. The return
// value is the sum of the three counts. Each quantity is added inside `h.paso`, and the article
// loop stops as soon as the handler is abandoned.
int ClsCmnCptes::CuentaItems(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                             qint32& CantTareas, qint32& CantArticulos, qint32& CantOtrosConceptos,
                             qint32& TotUnidades) {
    Manejador h(QStringLiteral("CuentaItems&"));
    // Every output starts at zero, so a null grid leaves its counter at 0.
    CantTareas = CantArticulos = CantOtrosConceptos = TotUnidades = 0;
    CantTareas = filasUsadas(MSFlexGrid1);
    for (int f = 1; MSFlexGrid2 && f < MSFlexGrid2->Rows() && !h.abandonado(); ++f) {
        if (!usada(MSFlexGrid2, f)) continue;
        ++CantArticulos;
        h.paso([&] {
            // The running sum is done in `Numerico` and taken to 64 bits, so an overflow past
            // `qint32` is caught before the narrowing cast. For example, 2147483000 plus 1000
            // gives 2147484000, which throws `Desbordamiento`.
            const qint64 total = (Numerico::desdeEntero(TotUnidades) +
                                  SvcUtil::ValorNumerico(MSFlexGrid2->TextMatrix(f, ColArt::Cant)))
                                     .aEntero();
            if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max())
                throw ErrorEjecucion(ErrorEjecucion::Desbordamiento, QStringLiteral("Desbordamiento"),
                                     QStringLiteral("CuentaItems"));
            TotUnidades = static_cast<qint32>(total);
        });
    }
    // Leaving keeps the counters as they stood and returns nothing computed.
    if (h.abandonado()) return 0;
    // Reached only when the handler was not abandoned; otherwise `CantOtrosConceptos` stays 0.
    CantOtrosConceptos = filasUsadas(MSFlexGrid3);
    return CantTareas + CantArticulos + CantOtrosConceptos;
}

// Finds the printed form's line limit for this type and letter, then checks whether the used rows
// plus `Agragarle` fit. The limit is cached by the modification time of PRINTERS.PRN. When
// `LineasAnteriores` is -1 the lookup is skipped and `CantLineas` is used as passed.
bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, GrillaFlex* MSFlexGrid1,
                                           GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                                           qint16& CantLineas, qint16& CantLineasUsadas, int Agragarle,
                                           qint16& LineasAnteriores) {
    Manejador h(QStringLiteral("ValidaCantidadLineasCpte"));
    bool cabe = false;
    if (LineasAnteriores != -1) {
        h.paso([&] {
            // Without the printers file in the program directory, `CantLineas` becomes 0. Further
            // down, 0 means there is no limit.
            const QFileInfo archivo(SvcUtil::RutaConBarra(DirectorioPrograma()) +
                                    QStringLiteral("PRINTERS.PRN"));
            if (!archivo.exists()) {
                CantLineas = 0;
                return;
            }
            // The modification time, to the millisecond, is the cache key kept in
            // `m_fechaArchivoImpresoras`. While the file is unchanged, `LineasAnteriores` is
            // reused and the printer is not read again.
            const QString fecha = archivo.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            if (fecha == m_fechaArchivoImpresoras) {
                CantLineas = LineasAnteriores;
                return;
            }
            ImpresoraComprobante salida;
            // The limit starts from the incoming `CantLineas`, so if `ObtieneImpresoraComprobante`
            // does not set it, the caller's value is kept.
            salida.Lineas = CantLineas;
            QString equipo;
            ObtieneImpresoraComprobante(TC, Letra, salida, equipo);
            CantLineas = static_cast<qint16>(salida.Lineas);
            m_fechaArchivoImpresoras = fecha;
            // Both the stamp and `LineasAnteriores` are updated here, so the next call with the
            // same file takes the cached path.
            LineasAnteriores = CantLineas;
        });
    }
    // Here `cabe` is still false.
    if (h.abandonado()) return cabe;
    // With no limit the document always fits, and `CantLineasUsadas` is left as it was.
    if (CantLineas == 0) return true;
    h.paso([&] {
        const int usadas = filasUsadas(MSFlexGrid1) + filasUsadas(MSFlexGrid2) + filasUsadas(MSFlexGrid3);
        // The count goes back in a 16-bit argument: wrapped, 32768 lines would read as -32768 and fit.
        if (usadas > std::numeric_limits<qint16>::max())
            throw ErrorEjecucion(ErrorEjecucion::Desbordamiento,
                                 QStringLiteral("Desbordamiento: el comprobante usa %1 líneas y la cuenta "
                                                "admite hasta %2.")
                                     .arg(usadas)
                                     .arg(std::numeric_limits<qint16>::max()),
                                 QStringLiteral("ValidaCantidadLineasCpte"));
        CantLineasUsadas = static_cast<qint16>(usadas);
        // With a limit of 20 and 18 rows used, an `Agragarle` of 2 fits (20 >= 20) but 3 does not.
        cabe = CantLineas >= CantLineasUsadas + Agragarle;
    });
    return cabe;
}

// Rebuilds the summary grid. It writes one total row per visible tab and, when asked, one row per
// article group, then paints the empty row left at the end.
void ClsCmnCptes::TotalizadorControl(GrillaFlex* MSFlexGrid1, GrillaFlex* MSFlexGrid2,
                                     GrillaFlex* MSFlexGrid3, GrillaFlex* MSFlexGrid4, QTabWidget* SSTab1,
                                     bool AbiertoPorRubro, bool AbiertoPorTipo) {
    // With no summary grid nothing is done, and no handler is created.
    if (!MSFlexGrid4) return;
    Manejador h(QStringLiteral("TotalizadorControl"));
    GrillaFlex* resumen = MSFlexGrid4;
    // Two rows leave the header plus one empty row. `escribe` fills the last row and then adds a
    // new empty one, so the first call fills row 1 and grows the grid to 3 rows.
    resumen->setRows(2);
    const auto escribe = [&](const QString& descripcion, const QString& items, const QString& cantidad,
                             quint32 color) {
        h.paso([&] {
            const int fila = resumen->Rows() - 1;
            resumen->setTextMatrix(fila, ColResumen::Descripcion, descripcion);
            resumen->setTextMatrix(fila, ColResumen::Items, items);
            resumen->setTextMatrix(fila, ColResumen::Cantidad, cantidad);
            PintarFila(fila, resumen, color);
            resumen->setRows(fila + 2);
        });
    };

    // The task total counts the used rows and sums their hours in minutes, then shows the sum as
    // h:mm.
    if (pestanaVisible(SSTab1, 0) && MSFlexGrid1) {
        int filas = 0;
        qint64 minutos = 0;
        for (int f = 1; f < MSFlexGrid1->Rows() && !h.abandonado(); ++f) {
            if (!usada(MSFlexGrid1, f)) continue;
            ++filas;
            h.paso([&] { minutos += minutosDeHoras(MSFlexGrid1->TextMatrix(f, ColTarea::Horas)); });
        }
        escribe(SSTab1->tabText(0), QString::number(filas), textoHoras(minutos), ColorTotal);
    }

    if (pestanaVisible(SSTab1, 1) && MSFlexGrid2) {
        // Grouping by rubro wins when both flags are set; with neither flag, rows are grouped by
        // article code.
        const int columnaGrupo = AbiertoPorRubro  ? ColArt::AuxRubroArticulo
                                 : AbiertoPorTipo ? ColArt::AuxTipoArticulo
                                                  : ColArt::Codigo;
        QStringList& claves = ListaTrabajo();
        // `claves` and `cantidades` stay parallel: the index that `BuscaEnLista` returns is used
        // on `cantidades`, so the lookup must run over this same list. Clearing it stops keys left
        // from an earlier call from shifting those indices.
        claves.clear();
        // Summed at four decimals: in binary 0,1 + 0,2 would show 0,30000000000000004.
        QList<Numerico> cantidades;
        int filas = 0;
        Numerico total;
        for (int f = 1; f < MSFlexGrid2->Rows() && !h.abandonado(); ++f) {
            if (!usada(MSFlexGrid2, f)) continue;
            h.paso([&] {
                const Numerico q = SvcUtil::ValorNumerico(MSFlexGrid2->TextMatrix(f, ColArt::Cant));
                const QString clave = MSFlexGrid2->TextMatrix(f, columnaGrupo).trimmed();
                const int i = BuscaEnLista(clave);
                if (i >= 0) {
                    // A key seen again adds its quantity to that key's existing entry.
                    cantidades[i] += q;
                } else {
                    claves.append(clave);
                    cantidades.append(q);
                }
                total += q;
                ++filas;
            });
        }
        // The total is written with the locale's decimal point.
        escribe(SSTab1->tabText(1), QString::number(filas), total.aTexto(QLocale().decimalPoint().front()),
                ColorTotal);
        // Group rows only when a breakdown was asked for: by code they would repeat the grid.
        if (filas > 0 && (AbiertoPorRubro || AbiertoPorTipo)) {
            // Breakdown rows take their description from the rubro table by `IdRubro`, or from the
            // article type table by `Tipo`.
            const Grupo g =
                AbiertoPorRubro ? Grupo{"V_ta_Rubros", "IdRubro"} : Grupo{"V_ta_TipoArticulo", "Tipo"};
            for (qsizetype i = 0; i < claves.size() && !h.abandonado(); ++i) {
                QString descripcion;
                h.paso([&] {
                    // If the lookup step is abandoned, `descripcion` stays empty and the row reads
                    // as the key followed by "-".
                    descripcion = SvcUtil::TextoCampo(SvcData::BuscaValor(QLatin1String(g.tabla), claves[i],
                                                                          QLatin1String(g.columnaClave),
                                                                          QStringLiteral("Descripcion")));
                });
                // Group rows leave the item count blank and show only the group's quantity.
                escribe(claves[i] + u'-' + descripcion, QString(),
                        cantidades[i].aTexto(QLocale().decimalPoint().front()), ColorGrupo);
            }
        }
    }

    // The other-concepts tab shows only a row count, with the quantity column left blank.
    if (pestanaVisible(SSTab1, 2) && MSFlexGrid3)
        escribe(SSTab1->tabText(2), QString::number(filasUsadas(MSFlexGrid3)), QString(), ColorTotal);

    // This colours the trailing empty row that `escribe` always leaves.
    h.paso([&] { PintarFila(resumen->Rows() - 1, resumen, ColorSobrante); });
}
