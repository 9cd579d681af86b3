#pragma once

#include "svclib/Operador.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// The scripted operator of the tests: records every message and answers from queues. Anything
// it was not told to expect lands in `inesperados`, which a test checks with sinSorpresas().
class OperadorGuion final : public Operador {
public:
    struct Mensaje {
        QString texto;
        QString titulo;
        Icono icono = Icono::Ninguno;
        bool esPregunta = false;
        bool noPorDefecto = false;
    };
    struct ErrorVisto {
        int numero = 0;
        QString descripcion;
        QString procedimiento;
    };

    OperadorGuion();           // installs itself
    ~OperadorGuion() override; // restores the console operator

    // Expectations, consumed in order.
    void esperaMensaje(const QString& texto);
    void respondePregunta(bool si);
    void respondeError(RespuestaError r);
    void respondeConsulta(const QString& valor);
    void respondeFecha(const std::optional<QString>& fecha);
    void respondePlanilla(const QString& valor); // the row opened from the next sheet; empty: closed
    void cancelaAvance(int paso);                // the next progress is cancelled at its paso-th step

    QList<Mensaje> mensajes;
    QList<ErrorVisto> errores;
    QStringList consultas;       // the SQL of every pick list shown
    QStringList fechasIniciales; // the date each calendar opened on
    QStringList planillas;
    QStringList reportes;      // a copy of each PDF shown, taken while it was on screen
    QStringList pdfsMostrados; // the files the program showed (gone once the preview closed)
    QStringList avances;       // "title: text" of every progress started
    QStringList inesperados;

    // True when every message was expected and every scripted answer was used.
    bool sinSorpresas() const;
    QString resumen() const;

    void mensaje(const QString& texto, const QString& titulo, Icono icono) override;
    bool pregunta(const QString& texto, const QString& titulo, Icono icono, bool noPorDefecto) override;
    RespuestaError reportaError(const ErrorEjecucion& error, const QString& procedimiento) override;
    QString eligeDeConsulta(const QString& sql, const QString& campo, const QString& titulo) override;
    bool eligeFecha(QString& fecha) override;
    void muestraReporte(const QString& archivoPdf, const QString& titulo) override;
    void muestraPlanilla(const QString& tabla, const QString& titulo) override;
    QString eligeDePlanilla(const QString& tabla, const QString& titulo, const QString& campo) override;
    std::unique_ptr<Avance> avance(const QString& texto, const QString& titulo) override;

private:
    QTemporaryDir m_copias;
    QQueue<QString> m_mensajes;
    QQueue<bool> m_preguntas;
    QQueue<RespuestaError> m_errores;
    QQueue<QString> m_consultas;
    QQueue<std::optional<QString>> m_fechas;
    QQueue<QString> m_planillas;
    QQueue<int> m_cancelaciones;
};
