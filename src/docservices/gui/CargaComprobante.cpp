// Loading a stored document of either side into the detail grids.
#include "ColumnasGrillas.h"
#include "docservices/ClsCmnCptes.h"
#include "docservices/SentenciasComprobante.h"
#include "numbering/Numeracion.h"
#include "session/Configuracion.h"
#include "session/Formato.h"
#include "svclib/Recordset.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QLocale>
#include <optional>

namespace {

using FilaTextos = QList<QPair<int, QString>>; // (column, text) of one grid row
constexpr int CeldasPorFila = 20;              // the most an article line writes

QString bandera(bool valor) {
    return valor ? QStringLiteral("-1") : QStringLiteral("0");
}

// Writes the rows read: the first into the grid's empty last row, every further one below it.
void vuelca(GrillaFlex* g, const QList<FilaTextos>& filas) {
    if (!g || filas.isEmpty()) return;
    const int primera = std::max(g->FixedRows(), g->Rows() - 1);
    g->setUpdatesEnabled(false);
    g->setRows(primera + static_cast<int>(filas.size()));
    // One change notice for the whole block instead of two per cell.
    QAbstractItemModel* modelo = g->model();
    const bool bloqueado = modelo->blockSignals(true);
    for (qsizetype i = 0; i < filas.size(); ++i) {
        const int fila = primera + static_cast<int>(i);
        for (const auto& [columna, valor] : filas[i])
            // An empty field over an empty cell changes nothing: no cell is made for it (rows
            // below the first are new, so theirs are empty).
            if (!valor.isEmpty() || (i == 0 && !g->TextMatrix(fila, columna).isEmpty()))
                g->setTextMatrix(fila, columna, valor);
    }
    modelo->blockSignals(bloqueado);
    emit modelo->dataChanged(modelo->index(primera - g->FixedRows(), 0),
                             modelo->index(g->Rows() - 1 - g->FixedRows(), g->Cols() - 1));
    g->setUpdatesEnabled(true);
}

// One load: its error handler, the settings it reads once and what it looks up per article.
class Carga {
public:
    Carga(const QString& tc, const QString& sucNroLetra, bool compras)
        : m_h(QStringLiteral("AsignarDatosComprobante"))
        , m_tc(tc)
        , m_sucNroLetra(sucNroLetra)
        , m_compras(compras) {}

    Manejador& h() { return m_h; }

    void preparaLectura(const SentenciasComprobante& s) {
        m_h.paso([&] { m_moneda.emplace(Cfg(QStringLiteral("CantidadDecimales"))); });
        // Read before the rows: no look-up is sent while a result is unread.
        m_h.paso([&] { m_condicionIva = Cfg(QStringLiteral("CONDIVA")); });
        m_h.paso([&] { m_separadorHora = Cfg(QStringLiteral("SeparadorHora")); });
        m_h.paso([&] { m_tipoCompras = EsTipoDeCompras(m_tc); });
        m_h.paso([&] {
            m_parcial = m_tc.trimmed().compare(QStringLiteral("RM"), Qt::CaseInsensitive) == 0 &&
                        !m_compras &&
                        Cfg(QStringLiteral("EntregaParcialRemito"))
                                .trimmed()
                                .compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
        });
        if (m_parcial) m_h.paso([&] { m_aplicadas = CantidadesAplicadasRemito(m_sucNroLetra); });
        m_h.paso([&] { m_marcas = SerieLoteDeArticulos(s); });
        m_separador = QLocale().decimalPoint().front();
    }

    // Runs `leer` for every record, one handled step per cell, and hands back the rows read.
    QList<FilaTextos> recorre(Recordset& rs, const std::function<void(const Recordset&, FilaTextos&)>& leer) {
        QList<FilaTextos> filas;
        while (!m_h.abandonado() && rs.abierto() && !rs.Eof()) {
            FilaTextos fila;
            fila.reserve(CeldasPorFila);
            leer(rs, fila);
            filas.append(std::move(fila));
            if (!paso([&] { rs.MoveNext(); })) break;
        }
        return filas;
    }

    // A step passed by reference: std::function then keeps no copy of its own (thousands per load).
    template <typename Accion> bool paso(const Accion& accion) { return m_h.paso(std::cref(accion)); }

    template <typename Calculo> void pon(FilaTextos& fila, int columna, const Calculo& calcula) {
        paso([&] { fila.append({columna, calcula()}); });
    }
    QString monto(const Recordset& rs, const char* campo) { return (*m_moneda)(texto(rs, campo)); }

    // Field positions are found once per recordset and name: every line reads the same fields.
    QVariant valor(const Recordset& rs, const char* campo) {
        auto it = m_posiciones.constFind({&rs, campo});
        if (it == m_posiciones.constEnd()) {
            int i = -1;
            for (int k = 0; k < rs.cantidadCampos() && i < 0; ++k)
                if (rs.nombreCampo(k).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) i = k;
            if (i < 0) return rs.campo(QLatin1String(campo)); // raises the missing-field error
            it = m_posiciones.insert({&rs, campo}, i);
        }
        return rs.campo(*it);
    }
    QString texto(const Recordset& rs, const char* campo) {
        return SvcUtil::TextoCampo(valor(rs, campo)).trimmed();
    }

    void leeTarea(const Recordset& rs, FilaTextos& f) {
        pon(f, ColTarea::Codigo, [&] { return texto(rs, "IdTarea"); });
        pon(f, ColTarea::Descripcion, [&] { return texto(rs, "Descripcion"); });
        pon(f, ColTarea::Horas, [&] {
            qint64 horas = 0, minutos = 0;
            return FormatoHoras(SvcUtil::ValorEntero(texto(rs, "Horas")), horas, minutos, m_separadorHora);
        });
        pon(f, ColTarea::ValorHora, [&] { return monto(rs, "ValorHora"); });
        pon(f, ColTarea::ImporteSinIVA, [&] { return monto(rs, "ValorHora_S_IVA"); });
        pon(f, ColTarea::Total, [&] { return monto(rs, "Total"); });
        if (!m_compras) pon(f, ColTarea::AuxObservAdic, [&] { return texto(rs, "DescripcionAdicional"); });
    }

    void leeArticulo(const Recordset& rs, const Recordset& cabecera, FilaTextos& f) {
        std::optional<bool> exentoLeido;
        const auto exento = [&] {
            if (!exentoLeido) exentoLeido = CampoVerdadero(valor(rs, "Exento"));
            return *exentoLeido;
        };
        std::optional<QString> codigoLeido;
        const auto codigo = [&] {
            if (!codigoLeido) codigoLeido = texto(rs, "IdArticulo");
            return *codigoLeido;
        };
        Numerico aplicada;
        // An article nothing was applied from subtracts nothing.
        if (m_parcial) paso([&] { aplicada = m_aplicadas.value(codigo().toUpper()); });
        // Shown twice: worked out once (a failure is still reported at each cell).
        std::optional<QString> restoCalculado;
        const auto resto = [&] {
            if (!restoCalculado)
                restoCalculado =
                    (SvcUtil::ValorNumerico(texto(rs, "Cantidad")) - aplicada).aTexto(m_separador);
            return *restoCalculado;
        };
        pon(f, ColArt::Codigo, codigo);
        pon(f, ColArt::Descripcion, [&] { return texto(rs, "Descripcion"); });
        pon(f, ColArt::UD, [&] { return texto(rs, "IdUnidad"); });
        pon(f, ColArt::Cant, resto);
        pon(f, ColArt::Importe, [&] { return monto(rs, "Importe"); });
        paso([&] {
            if (!exento() && letra(cabecera) == QStringLiteral("B"))
                f.append({ColArt::AuxPrecioConIVA, monto(rs, "Importe")});
        });
        if (!m_tipoCompras) pon(f, ColArt::PorcDto, [&] { return monto(rs, "PorcDto"); });
        paso([&] { marcasSerieLote(codigo(), f); });
        pon(f, ColArt::AuxPrecioSinIVA, [&] { return monto(rs, "Importe_S_IVA"); });
        pon(f, ColArt::AuxImpuestos, [&] { return monto(rs, "Impuestos"); });
        pon(f, ColArt::Total, [&] { return monto(rs, "Total"); });
        pon(f, ColArt::AuxNroLote, [&] { return texto(rs, "Nro_Lote"); });
        pon(f, ColArt::AuxNroSerie, [&] { return texto(rs, "Nro_Serie"); });
        pon(f, ColArt::Lote_Aduana, [&] { return texto(rs, "ControladoPor"); });
        pon(f, ColArt::Lote_Origen, [&] { return texto(rs, "IdOrigen"); });
        pon(f, ColArt::AuxEsExento, [&] { return bandera(exento()); });
        if (!m_tipoCompras) pon(f, ColArt::AuxTasaIVA, [&] { return monto(rs, "AlicIVA"); });
        pon(f, ColArt::AuxRestoPorAplicar, resto);
    }

    void leeObservacion(const Recordset& rs, FilaTextos& f) {
        pon(f, ColOtro::Detalle, [&] { return texto(rs, "Observacion"); });
        pon(f, ColOtro::Importe, [&] { return monto(rs, "Importe"); });
        pon(f, ColOtro::ImporteSinIva, [&] { return monto(rs, "Importe_S_IVA"); });
    }

private:
    // The document letter from the company's and the counterpart's VAT conditions.
    QString letra(const Recordset& cabecera) {
        if (!m_letra)
            m_letra = ObtenerLetraComprobante(
                m_condicionIva, SvcUtil::TextoCampo(cabecera.campo(QStringLiteral("CondicionIVA"))));
        return *m_letra;
    }

    // Whether the article asks for serials and lots; an unknown article leaves both cells alone.
    void marcasSerieLote(const QString& articulo, FilaTextos& f) {
        const auto it = m_marcas.constFind(articulo.toUpper());
        if (it == m_marcas.constEnd()) return;
        f.append({ColArt::AuxPideSerie, bandera(it->first)});
        f.append({ColArt::AuxPidelote, bandera(it->second)});
    }

    Manejador m_h;
    QString m_tc;
    QString m_sucNroLetra;
    bool m_compras;
    std::optional<FormatoMoneda> m_moneda{std::in_place, QString()};
    QString m_condicionIva;
    QString m_separadorHora;
    QChar m_separador = u'.';
    bool m_tipoCompras = false;
    bool m_parcial = false;
    std::optional<QString> m_letra;
    QHash<QString, std::pair<bool, bool>> m_marcas;
    QHash<QString, Numerico> m_aplicadas;
    QHash<QPair<const void*, const char*>, int> m_posiciones;
};

} // namespace

void ClsCmnCptes::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra,
                                          const QString& IdComplemento, GrillaFlex* MSFlexGrid1,
                                          GrillaFlex* MSFlexGrid2, GrillaFlex* MSFlexGrid3,
                                          bool /*Inicializar*/, Recordset* LrcsCpte, bool Compras,
                                          const QString& Proveedor) {
    Carga carga(TC, SucNroLetra, Compras);
    Manejador& h = carga.h();
    SentenciasComprobante s;
    Recordset cabecera, tareas, articulos, observaciones;
    h.paso([&] { s = ArmaSentenciasComprobante(TC, SucNroLetra, IdComplemento, Compras, Proveedor); });
    h.paso([&] { cabecera = SvcData::AbreRecordset(s.cabecera); });
    // One result open at a time besides the header: a server without multiple active result
    // sets refuses a statement while another result is unread.
    carga.preparaLectura(s);
    h.paso([&] { tareas = SvcData::AbreRecordset(s.tareas); });
    vuelca(MSFlexGrid1,
           carga.recorre(tareas, [&](const Recordset& rs, FilaTextos& f) { carga.leeTarea(rs, f); }));
    SvcData::CierraRecordset(tareas);
    h.paso([&] { articulos = SvcData::AbreRecordset(s.articulos); });
    vuelca(MSFlexGrid2, carga.recorre(articulos, [&](const Recordset& rs, FilaTextos& f) {
        carga.leeArticulo(rs, cabecera, f);
    }));
    SvcData::CierraRecordset(articulos);
    h.paso([&] { observaciones = SvcData::AbreRecordset(s.observaciones); });
    vuelca(MSFlexGrid3, carga.recorre(observaciones, [&](const Recordset& rs, FilaTextos& f) {
        carga.leeObservacion(rs, f);
    }));
    SvcData::CierraRecordset(observaciones);
    if (LrcsCpte) *LrcsCpte = std::move(cabecera);
}
