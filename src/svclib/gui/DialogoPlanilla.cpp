/*
 * Shows one table or view read-only in a sheet dialog, with a filter, CSV export and an optional
 * row pick. The table name is checked, then opened as "SELECT * FROM" through a query model. The
 * view sees that model through a Presentacion proxy, which swaps headings and display values for a
 * registered PresentacionDeTabla. A FiltroConPausa narrows the model as the operator types. The
 * export re-runs the model's current statement on the query connection and writes every row
 * through QSaveFile. muestraPlanilla and eligeDePlanilla run the dialog modally.
 */
#include "DialogoPlanilla.h"

#include "FiltroConPausa.h"
#include "ModeloConsulta.h"
#include "OperadorQt.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace {

// Milliseconds of quiet after the last keystroke before the filter query runs.
constexpr int PausaFiltroMs = 250;

const QString TituloAviso = QStringLiteral("Aviso al operador");

void avisa(const QString& texto) {
    operador().mensaje(texto, TituloAviso, Operador::Icono::Error);
}

QString nombreValido(const QString& tabla) {
    // An identifier, optionally with one schema prefix. "dbo.clientes" passes; "ordenes x" and
    // "a.b.c" do not. The name is pasted into the statement, so only this shape reaches the
    // database.
    static const QRegularExpression nombre(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    const QString t = tabla.trimmed();
    if (!nombre.match(t).hasMatch())
        throw ErrorEjecucion(ErrorEjecucion::LlamadaInvalida,
                             QStringLiteral("Nombre de tabla no válido: %1").arg(t),
                             QStringLiteral("SvcPlanilla"));
    return t;
}

// Excel in a comma-decimal region expects ";" between fields.
QChar separadorCsv() {
    // The separator follows the current locale's decimal point, for example ';' where the decimal
    // point is ',' and ',' where it is '.'.
    return QLocale().decimalPoint() == QStringLiteral(",") ? QLatin1Char(';') : QLatin1Char(',');
}

// A function-local static map, keyed by the lowercased table name. It holds one entry per table;
// registering a table again replaces its entry.
QHash<QString, SvcGui::PresentacionDeTabla>& presentaciones() {
    static QHash<QString, SvcGui::PresentacionDeTabla> p;
    return p;
}

// Headings and values in the words of the table's registered presentation; sorting, fetching
// and filtering stay the query model's (a proxy forwards sort() and fetchMore() to it). The
// export keeps the columns' names, for the programs that read it.
class Presentacion final : public QIdentityProxyModel {
public:
    Presentacion(std::optional<SvcGui::PresentacionDeTabla> palabras, QObject* padre)
        : QIdentityProxyModel(padre)
        , m_palabras(std::move(palabras)) {}
    // Only the display role of the horizontal headings is replaced. The words are looked up by the
    // source column's own name, so vertical headings and other roles pass through unchanged.
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
        const QVariant v = QIdentityProxyModel::headerData(seccion, orientacion, rol);
        if (!m_palabras || orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return v;
        return m_palabras->titulo(nombre(seccion));
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        const QVariant v = QIdentityProxyModel::data(indice, rol);
        if (!m_palabras || rol != Qt::DisplayRole) return v;
        // Every display value is handed to the presentation together with its column's name,
        // including values the presentation leaves as they are.
        return m_palabras->valor(nombre(indice.column()), v);
    }

private:
    // The name comes from the query model's heading, never from this proxy's translated one.
    QString nombre(int columna) const {
        return sourceModel()->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    std::optional<SvcGui::PresentacionDeTabla> m_palabras;
};

std::optional<SvcGui::PresentacionDeTabla> presentacionDe(const QString& tabla) {
    // Lowercased on both sides, so "Ordenes" finds a presentation registered as "ordenes". It is
    // read once, when a sheet is built, so a later registration does not change a sheet that is
    // already open.
    const auto i = presentaciones().constFind(tabla.toLower());
    if (i == presentaciones().cend()) return std::nullopt;
    return *i;
}

} // namespace

void SvcGui::registraPresentacion(const QString& tabla, PresentacionDeTabla presentacion) {
    presentaciones().insert(tabla.toLower(), std::move(presentacion));
}

QString SvcGui::campoCsv(const QString& valor, QChar separador) {
    // A plain value is written as it is. For example, with ';', the value a;b becomes "a;b", and
    // 5" x becomes "5"" x".
    if (!valor.contains(separador) && !valor.contains(QLatin1Char('"')) &&
        !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r')))
        return valor;
    return QLatin1Char('"') + QString(valor).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

DialogoPlanilla::DialogoPlanilla(const QString& tabla, const QString& titulo, QWidget* padre)
    : QDialog(padre)
    , m_nombre(nombreValido(tabla))
    , m_modelo(new ModeloConsulta(this))
    , m_presentacion(new Presentacion(presentacionDe(m_nombre), this))
    , m_filtro(new QLineEdit(this))
    , m_tabla(new QTableView(this)) {
    setObjectName(QStringLiteral("SvcPlanilla"));
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_modelo->abre(QStringLiteral("SELECT * FROM ") + m_nombre);

    m_filtro->setObjectName(QStringLiteral("Filtro"));
    m_filtro->setPlaceholderText(QStringLiteral("Escriba para buscar en todas las columnas"));
    m_filtro->setClearButtonEnabled(true);
    m_filtro->installEventFilter(this);
    auto* etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
    etiqueta->setBuddy(m_filtro);
    auto* exportar = new QPushButton(QStringLiteral("&Exportar a CSV..."), this);
    exportar->setObjectName(QStringLiteral("Exportar"));
    exportar->setAutoDefault(false);
    connect(exportar, &QPushButton::clicked, this, &DialogoPlanilla::pideArchivo);

    m_tabla->setObjectName(QStringLiteral("Planilla"));
    // The member is stored as QAbstractItemModel*, so the cast is needed to reach setSourceModel.
    // The query model is already open at this point.
    static_cast<Presentacion*>(m_presentacion)->setSourceModel(m_modelo);
    m_tabla->setModel(m_presentacion);
    m_tabla->installEventFilter(this);
    connect(m_tabla, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { elige(i.row()); });
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setAlternatingRowColors(true);
    // Rows get a fixed height from the font plus 6 pixels.
    m_tabla->verticalHeader()->setDefaultSectionSize(m_tabla->fontMetrics().height() + 6);
    m_tabla->verticalHeader()->setResizeContentsPrecision(40);
    // The first click sorts; until then the rows come in the table's own order.
    m_tabla->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_tabla->setSortingEnabled(true);
    m_tabla->resizeColumnsToContents();

    auto* cerrar = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(cerrar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta);
    arriba->addWidget(m_filtro, 1);
    arriba->addWidget(exportar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(m_tabla);
    // The label stays hidden until permiteElegir is given a column.
    m_ayudaEleccion = new QLabel(QStringLiteral("Enter o doble clic en una fila: abre esa orden"), this);
    m_ayudaEleccion->setObjectName(QStringLiteral("AyudaEleccion"));
    m_ayudaEleccion->hide();
    capa->addWidget(m_ayudaEleccion);
    capa->addWidget(cerrar);

    m_pausa = new FiltroConPausa(*m_filtro, *m_modelo, PausaFiltroMs, this);
    resize(900, 560);
    // Here the focus starts in the rows, not in the filter box as in the pick list.
    m_tabla->setFocus();
}

void DialogoPlanilla::aplicaFiltro() {
    m_pausa->aplica();
}

// Enter would otherwise reach the Close button: the clerk who typed a filter wants its rows.
bool DialogoPlanilla::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto != m_filtro && objeto != m_tabla) || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QDialog::eventFilter(objeto, evento);
    if (objeto == m_tabla) {
        // On a row, Enter opens it when the sheet was asked for one.
        if (m_columnaElegida.isEmpty()) return QDialog::eventFilter(objeto, evento);
        if (m_tabla->currentIndex().isValid()) elige(m_tabla->currentIndex().row());
        return true;
    }
    // Enter in the box runs any waiting filter first, then moves to the first row of the result.
    m_pausa->aplica(false);
    if (m_modelo->rowCount() > 0) m_tabla->setCurrentIndex(m_modelo->index(0, 0));
    m_tabla->setFocus();
    return true;
}

void DialogoPlanilla::permiteElegir(const QString& columna) {
    m_columnaElegida = columna;
    m_ayudaEleccion->setVisible(!columna.isEmpty());
}

void DialogoPlanilla::elige(int fila) {
    if (m_columnaElegida.isEmpty() || fila < 0) return;
    // The column is looked up by name on every pick. An unknown name, or a blank value after
    // trimming, leaves the sheet open.
    const int c = m_modelo->columna(m_columnaElegida);
    if (c < 0) return;
    m_elegido = m_modelo->index(fila, c).data().toString().trimmed();
    if (!m_elegido.isEmpty()) accept();
}

void DialogoPlanilla::pideArchivo() {
    const QString archivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar a CSV"), m_nombre + ".csv", QStringLiteral("Archivos CSV (*.csv)"));
    // A cancelled file dialog gives an empty name and nothing is written. Failures were already
    // told by exportaCsv, so only success is reported here.
    if (!archivo.isEmpty() && exportaCsv(archivo))
        operador().mensaje(QStringLiteral("Planilla exportada a %1").arg(archivo), TituloAviso,
                           Operador::Icono::Informacion);
}

bool DialogoPlanilla::exportaCsv(const QString& archivo) {
    // Runs a filter that is still waiting, so the file matches the text in the box.
    m_pausa->aplica(false);
    Recordset rs;
    try {
        // Re-running the model's statement on its own result set gives every row, not only those
        // the view has fetched so far.
        rs = SvcData::conexionConsultas().abre(m_modelo->sentencia());
    } catch (const ErrorEjecucion& e) {
        avisa(e.descripcion());
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. Every early
    // return leaves the target untouched.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        avisa(QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()));
        return false;
    }
    const QChar sep = separadorCsv();
    // Each line is the quoted fields joined by the regional separator and ended with CR LF,
    // written as UTF-8.
    auto linea = [&](const QStringList& campos) {
        QStringList fila;
        for (const QString& c : campos)
            fila << SvcGui::campoCsv(c, sep);
        f.write((fila.join(sep) + QStringLiteral("\r\n")).toUtf8());
    };
    f.write("\xEF\xBB\xBF"); // so spreadsheets read the text as UTF-8
    QStringList titulos;
    for (int i = 0; i < rs.cantidadCampos(); ++i)
        titulos << rs.nombreCampo(i);
    linea(titulos);
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (const QVariant& v : rs.fila())
                campos << SvcGui::textoRegional(v);
            linea(campos);
        }
    } catch (const ErrorEjecucion& e) {
        // The file under the name is left as it was: the export did not end.
        avisa(e.descripcion());
        return false;
    }
    // Nothing has reached the named file until this point.
    if (!f.commit()) {
        avisa(QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()));
        return false;
    }
    return true;
}

void SvcGui::muestraPlanilla(QWidget* padre, const QString& tabla, const QString& titulo) {
    DialogoPlanilla dialogo(tabla, titulo, padre);
    // The result of exec is ignored: this sheet is only looked at.
    dialogo.exec();
}

QString SvcGui::eligeDePlanilla(QWidget* padre, const QString& tabla, const QString& titulo,
                                const QString& campo) {
    DialogoPlanilla dialogo(tabla, titulo, padre);
    dialogo.permiteElegir(campo);
    // Closing without a pick gives an empty string.
    return dialogo.exec() == QDialog::Accepted ? dialogo.elegido() : QString();
}
