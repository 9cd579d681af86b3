#pragma once

#include "ErrorEjecucion.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

// The progress of a long task (a report of many orders): the operator sees it once the task has
// run for about a second, and may cancel it.
class Avance {
public:
    virtual ~Avance() = default;
    // `hecho` of `total` steps done (`total` 0: not known). False once the operator has cancelled:
    // the task stops and leaves nothing behind. Cheap enough to be called for every row.
    virtual bool sigue(qint64 hecho, qint64 total) = 0;
};

// Raised out of a task the operator cancelled from its progress. Not a failure: nothing is
// reported, and the task leaves no partial result.
class TareaCancelada : public std::exception {
public:
    const char* what() const noexcept override { return "tarea cancelada por el operador"; }
};

// Every modal exchange with the person at the keyboard goes through this interface: the Qt
// implementation shows dialogs, tests use a scripted double (tests/support/OperadorGuion.h).
class Operador {
public:
    enum class Icono { Ninguno, Informacion, Advertencia, Error, Pregunta };

    virtual ~Operador() = default;

    virtual void mensaje(const QString& texto, const QString& titulo, Icono icono) = 0;
    // A Yes/No question; returns true for "Sí".
    virtual bool pregunta(const QString& texto, const QString& titulo, Icono icono, bool noPorDefecto) = 0;
    // Shows a run-time failure of a procedure and asks retry, ignore or leave.
    virtual RespuestaError reportaError(const ErrorEjecucion& error, const QString& procedimiento) = 0;

    // A pick list over the rows of a query; returns the value of column `campo` of the row
    // picked, or an empty text when the operator leaves without picking.
    virtual QString eligeDeConsulta(const QString& sql, const QString& campo, const QString& titulo) = 0;
    // A calendar; returns false when the operator leaves it without picking.
    virtual bool eligeFecha(QString& fecha) = 0;
    // Shows a rendered report (a PDF file) in a preview from which it can be printed or saved.
    virtual void muestraReporte(const QString& archivoPdf, const QString& titulo) = 0;
    // Shows a table or view read-only as a sheet.
    virtual void muestraPlanilla(const QString& tabla, const QString& titulo) = 0;
    // The sheet, from which the operator may also open a row (Enter or a double click): returns
    // that row's value of column `campo`, or an empty text when the sheet was closed. Operators
    // that cannot pick show the sheet and return nothing.
    virtual QString eligeDePlanilla(const QString& tabla, const QString& titulo, const QString& campo);
    // The progress of a task described by `texto`, shown under `titulo` while the returned object
    // lives. Operators that show none return one that never cancels.
    virtual std::unique_ptr<Avance> avance(const QString& texto, const QString& titulo);
};

// The operator in force. Until one is installed, failures go to standard error and every
// question is answered "No" / leave, so that tools and benchmarks never block.
Operador& operador();
void estableceOperador(Operador* nuevo); // nullptr restores the console default
