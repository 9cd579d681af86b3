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

namespace {

constexpr int PausaFiltroMs = 250;

const QString TituloAviso = QStringLiteral("Aviso al operador");

void avisa(const QString& texto) {
    operador().mensaje(texto, TituloAviso, Operador::Icono::Error);
}

QString nombreValido(const QString& tabla) {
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
    return QLocale().decimalPoint() == QStringLiteral(",") ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

QString SvcGui::campoCsv(const QString& valor, QChar separador) {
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
    m_tabla->setModel(m_modelo);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setAlternatingRowColors(true);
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
    capa->addWidget(cerrar);

    m_pausa = new FiltroConPausa(*m_filtro, *m_modelo, PausaFiltroMs, this);
    resize(900, 560);
    m_tabla->setFocus();
}

void DialogoPlanilla::aplicaFiltro() {
    m_pausa->aplica();
}

// Enter would otherwise reach the Close button: the clerk who typed a filter wants its rows.
bool DialogoPlanilla::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_filtro || evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return QDialog::eventFilter(objeto, evento);
    m_pausa->aplica(false);
    if (m_modelo->rowCount() > 0) m_tabla->setCurrentIndex(m_modelo->index(0, 0));
    m_tabla->setFocus();
    return true;
}

void DialogoPlanilla::pideArchivo() {
    const QString archivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar a CSV"), m_nombre + ".csv", QStringLiteral("Archivos CSV (*.csv)"));
    if (!archivo.isEmpty() && exportaCsv(archivo))
        operador().mensaje(QStringLiteral("Planilla exportada a %1").arg(archivo), TituloAviso,
                           Operador::Icono::Informacion);
}

bool DialogoPlanilla::exportaCsv(const QString& archivo) {
    m_pausa->aplica(false);
    QSqlQuery q(SvcData::conexionConsultas());
    q.setForwardOnly(true);
    const QString sql = m_modelo->sentencia();
    SvcData::traza(sql);
    if (!q.exec(sql)) {
        avisa(q.lastError().text());
        return false;
    }
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        avisa(QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()));
        return false;
    }
    const QChar sep = separadorCsv();
    auto linea = [&](const QStringList& campos) {
        QStringList fila;
        for (const QString& c : campos)
            fila << SvcGui::campoCsv(c, sep);
        f.write((fila.join(sep) + QStringLiteral("\r\n")).toUtf8());
    };
    f.write("\xEF\xBB\xBF"); // so spreadsheets read the text as UTF-8
    QStringList titulos;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        titulos << r.fieldName(i);
    linea(titulos);
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < r.count(); ++i)
            campos << SvcGui::textoRegional(q.value(i));
        linea(campos);
    }
    if (!f.commit()) {
        avisa(QStringLiteral("No se pudo escribir %1: %2").arg(archivo, f.errorString()));
        return false;
    }
    return true;
}

void SvcGui::muestraPlanilla(QWidget* padre, const QString& tabla, const QString& titulo) {
    DialogoPlanilla dialogo(tabla, titulo, padre);
    dialogo.exec();
}
