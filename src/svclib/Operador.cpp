/*
 * Supplies the operator used when none is installed, plus the default behaviour of two optional
 * `Operador` methods. `operador()` returns whatever `estableceOperador` last stored, or a console
 * operator held in a function-local static. That console operator writes each message to standard
 * error and answers every question negatively.
 */
#include "Operador.h"

#include <QTextStream>

namespace {

// Used when no interactive operator is installed (command-line tools, benchmarks).
class OperadorConsola final : public Operador {
public:
    void mensaje(const QString& texto, const QString& titulo, Icono) override { escribe(titulo, texto); }
    // Whatever `noPorDefecto` says, the console answers "No" after printing the question, so a
    // tool never waits for input.
    bool pregunta(const QString& texto, const QString& titulo, Icono, bool) override {
        escribe(titulo, texto);
        return false;
    }
    // Each failure is printed as "Error <number>: <description>" under the procedure's name and
    // always ends the procedure.
    RespuestaError reportaError(const ErrorEjecucion& e, const QString& proc) override {
        escribe(proc, QStringLiteral("Error %1: %2").arg(e.numero()).arg(e.descripcion()));
        return RespuestaError::Salir;
    }
    QString eligeDeConsulta(const QString&, const QString&, const QString&) override { return {}; }
    bool eligeFecha(QString&) override { return false; }
    void muestraReporte(const QString& archivo, const QString&) override {
        escribe(QStringLiteral("Reporte"), archivo);
    }
    void muestraPlanilla(const QString&, const QString&) override {}

private:
    static void escribe(const QString& titulo, const QString& texto) {
        QTextStream(stderr) << titulo << ": " << texto << Qt::endl;
    }
};

} // namespace

// Operators that do not override this only show the sheet; the empty text reads as "closed without
// picking".
QString Operador::eligeDePlanilla(const QString& tabla, const QString& titulo, const QString&) {
    muestraPlanilla(tabla, titulo);
    return {};
}

namespace {
class SinAvance final : public Avance {
public:
    bool sigue(qint64, qint64) override { return true; }
};
} // namespace

// The default progress object lets every task run to completion, because `sigue` always returns
// true.
std::unique_ptr<Avance> Operador::avance(const QString&, const QString&) {
    return std::make_unique<SinAvance>();
}

namespace {

OperadorConsola& consola() {
    static OperadorConsola c;
    return c;
}

// Returns a reference to the stored pointer so `estableceOperador` can assign through it; it stays
// null until an operator is installed.
Operador*& actual() {
    static Operador* o = nullptr;
    return o;
}

} // namespace

Operador& operador() {
    return actual() ? *actual() : consola();
}

void estableceOperador(Operador* nuevo) {
    actual() = nuevo;
}
