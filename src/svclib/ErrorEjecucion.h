#pragma once

#include <QString>
#include <exception>
#include <functional>

// A run-time failure: the one exception type of the program. Numbers follow the classic
// run-time numbering where one exists (5 invalid call or argument, 6 overflow, 9 index out of
// range, 13 type mismatch, 53 file not found, 75 path/file access); database failures carry
// the driver's native code or ErrorEjecucion::ErrorBaseDatos.
class ErrorEjecucion : public std::exception {
public:
    static constexpr int LlamadaInvalida = 5;
    static constexpr int Desbordamiento = 6;
    static constexpr int FueraDeRango = 9;
    static constexpr int TiposNoCoinciden = 13;
    static constexpr int ArchivoNoEncontrado = 53;
    static constexpr int AccesoArchivo = 75;
    static constexpr int ErrorBaseDatos = -2147217900;
    static constexpr int ClaveDuplicada = -2147217873;
    // The server's connection went away (ADO's communication failure); the next statement
    // connects again.
    static constexpr int ConexionPerdida = -2147467259;
    // A statement got no answer within the command time-out (ADO's "query timeout expired").
    static constexpr int TiempoAgotado = -2147217871;

    ErrorEjecucion(int numero, QString descripcion, QString origen = {});

    int numero() const noexcept { return m_numero; }
    const QString& descripcion() const noexcept { return m_descripcion; }
    const QString& origen() const noexcept { return m_origen; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_numero;
    QString m_descripcion;
    QString m_origen;
    QByteArray m_what;
};

// The operator's answer to an error report.
enum class RespuestaError { Reintentar = 4, Ignorar = 5, Salir = 3 };

// One handler per procedure: each step runs through it; on a failure the operator is asked
// (SvcUtil::ReportaError) and the answer decides: retry the step, go on with the next one,
// or leave the procedure (every later step is then skipped and paso() returns false).
class Manejador {
public:
    enum class Error5 { Reportar, Saltar };
    explicit Manejador(QString procedimiento, Error5 error5 = Error5::Reportar);

    // Runs one step. Returns true when the procedure should go on.
    bool paso(const std::function<void()>& accion);
    bool abandonado() const { return m_abandonado; }
    // The failure that made the procedure leave, if any.
    int ultimoError() const { return m_ultimoError; }

private:
    QString m_procedimiento;
    Error5 m_error5;
    bool m_abandonado = false;
    int m_ultimoError = 0;
};
