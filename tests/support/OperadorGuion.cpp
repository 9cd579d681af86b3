#include "OperadorGuion.h"

#include <QFile>

OperadorGuion::OperadorGuion() {
    estableceOperador(this);
}
OperadorGuion::~OperadorGuion() {
    estableceOperador(nullptr);
}

void OperadorGuion::esperaMensaje(const QString& texto) {
    m_mensajes.enqueue(texto);
}
void OperadorGuion::respondePregunta(bool si) {
    m_preguntas.enqueue(si);
}
void OperadorGuion::respondeError(RespuestaError r) {
    m_errores.enqueue(r);
}
void OperadorGuion::respondeConsulta(const QString& valor) {
    m_consultas.enqueue(valor);
}
void OperadorGuion::respondeFecha(const std::optional<QString>& fecha) {
    m_fechas.enqueue(fecha);
}

bool OperadorGuion::sinSorpresas() const {
    // Cancellations and sheet answers count too, so any queued answer left unused makes this
    // false.
    return inesperados.isEmpty() && m_mensajes.isEmpty() && m_preguntas.isEmpty() && m_errores.isEmpty() &&
           m_consultas.isEmpty() && m_fechas.isEmpty() && m_planillas.isEmpty() && m_cancelaciones.isEmpty();
}

// Unexpected calls come first, then each unseen message by its text, then counts of the other
// unused answers, all joined with "; ".
QString OperadorGuion::resumen() const {
    QStringList r = inesperados;
    for (const auto& m : m_mensajes)
        r << QStringLiteral("mensaje esperado y no mostrado: ") + m;
    if (!m_preguntas.isEmpty())
        r << QStringLiteral("%1 respuesta(s) a preguntas sin usar").arg(m_preguntas.size());
    if (!m_errores.isEmpty()) r << QStringLiteral("%1 respuesta(s) a errores sin usar").arg(m_errores.size());
    if (!m_consultas.isEmpty()) r << QStringLiteral("%1 consulta(s) sin usar").arg(m_consultas.size());
    if (!m_fechas.isEmpty()) r << QStringLiteral("%1 fecha(s) sin usar").arg(m_fechas.size());
    if (!m_cancelaciones.isEmpty())
        r << QStringLiteral("%1 cancelación(es) de avance sin usar").arg(m_cancelaciones.size());
    return r.join(QStringLiteral("; "));
}

void OperadorGuion::mensaje(const QString& texto, const QString& titulo, Icono icono) {
    mensajes.append({texto, titulo, icono, false, false});
    // Messages must match the queue's head exactly and in order; a mismatch is noted without
    // dequeuing, so with "A","B" queued, showing "B" is unexpected and "A" still waits.
    if (m_mensajes.isEmpty() || m_mensajes.head() != texto) {
        inesperados << QStringLiteral("mensaje: ") + texto;
        return;
    }
    m_mensajes.dequeue();
}

bool OperadorGuion::pregunta(const QString& texto, const QString& titulo, Icono icono, bool noPorDefecto) {
    mensajes.append({texto, titulo, icono, true, noPorDefecto});
    // With nothing queued the question is answered no.
    if (m_preguntas.isEmpty()) {
        inesperados << QStringLiteral("pregunta: ") + texto;
        return false;
    }
    return m_preguntas.dequeue();
}

RespuestaError OperadorGuion::reportaError(const ErrorEjecucion& error, const QString& procedimiento) {
    errores.append({error.numero(), error.descripcion(), procedimiento});
    if (m_errores.isEmpty()) {
        inesperados << QStringLiteral("error en %1: %2 %3")
                           .arg(procedimiento)
                           .arg(error.numero())
                           .arg(error.descripcion());
        // An unscripted error answers Salir.
        return RespuestaError::Salir;
    }
    return m_errores.dequeue();
}

QString OperadorGuion::eligeDeConsulta(const QString& sql, const QString&, const QString&) {
    consultas << sql;
    if (m_consultas.isEmpty()) {
        inesperados << QStringLiteral("consulta: ") + sql;
        return {};
    }
    return m_consultas.dequeue();
}

bool OperadorGuion::eligeFecha(QString& fecha) {
    fechasIniciales << fecha;
    if (m_fechas.isEmpty()) {
        inesperados << QStringLiteral("calendario");
        return false;
    }
    const auto f = m_fechas.dequeue();
    // A queued nullopt acts as a cancelled calendar: false is returned and the caller's date is
    // left untouched.
    if (!f) return false;
    fecha = *f;
    return true;
}

void OperadorGuion::muestraReporte(const QString& archivoPdf, const QString&) {
    pdfsMostrados << archivoPdf;
    // Copies are numbered by how many came before, reporte-0.pdf, reporte-1.pdf and so on, because
    // the shown file may be gone once its preview closes.
    const QString copia = m_copias.filePath(QStringLiteral("reporte-%1.pdf").arg(reportes.size()));
    QFile::copy(archivoPdf, copia);
    reportes << copia;
}
void OperadorGuion::muestraPlanilla(const QString& tabla, const QString&) {
    planillas << tabla;
}
void OperadorGuion::respondePlanilla(const QString& valor) {
    m_planillas.enqueue(valor);
}
QString OperadorGuion::eligeDePlanilla(const QString& tabla, const QString&, const QString&) {
    planillas << tabla;
    // Unlike the other picks, an unscripted sheet is not reported as unexpected; it returns an
    // empty text, which stands for a closed sheet.
    return m_planillas.isEmpty() ? QString() : m_planillas.dequeue();
}

void OperadorGuion::cancelaAvance(int paso) {
    m_cancelaciones.enqueue(paso);
}

namespace {
// Goes on until its `cancelaEn`-th step (never when 0), then answers "cancelled" from there on.
class AvanceGuion final : public Avance {
public:
    explicit AvanceGuion(int cancelaEn)
        : m_cancelaEn(cancelaEn) {}
    // With cancelaEn 3 the first two calls return true and the third and all later ones false;
    // with 1 the first call already cancels; 0 never counts.
    bool sigue(qint64, qint64) override { return m_cancelaEn == 0 || ++m_pasos < m_cancelaEn; }

private:
    int m_cancelaEn;
    int m_pasos = 0;
};
} // namespace

std::unique_ptr<Avance> OperadorGuion::avance(const QString& texto, const QString& titulo) {
    avances << titulo + QStringLiteral(": ") + texto;
    // When no cancellation is queued, 0 is passed and the progress runs to its end.
    return std::make_unique<AvanceGuion>(m_cancelaciones.isEmpty() ? 0 : m_cancelaciones.dequeue());
}
