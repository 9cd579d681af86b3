#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Conexion;

// Marks a result whose rows are still unread on its connection, for as long as it lives.
class ResultadoPendiente {
public:
    ResultadoPendiente() = default;
    explicit ResultadoPendiente(std::shared_ptr<int> cuenta);
    ResultadoPendiente(ResultadoPendiente&& otro) noexcept;
    ResultadoPendiente& operator=(ResultadoPendiente&& otro) noexcept;
    ~ResultadoPendiente();
    void suelta();

private:
    std::shared_ptr<int> m_cuenta;
};

// A read cursor over the rows of one statement, in the manner the callers expect of it:
// Bof()/Eof() marks, fields by name in any case, MoveNext, MoveLast, and the defined size of
// text columns. Rows are fetched as they are visited, so a large result is never held whole;
// one row is fetched ahead, and while rows are unread beyond it the connection refuses other
// statements (see Conexion).
class Recordset {
public:
    Recordset() = default;
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool abierto() const { return m_abierto; }
    // Both are true on an empty result; Eof() becomes true after moving past the last row.
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }

    // The value of a field of the current row, found by name without regard to case.
    // Throws ErrorEjecucion 3265 for an unknown name and 3021 when there is no current row.
    QVariant campo(const QString& nombre) const;
    QVariant campo(int indice) const;
    // The current row's values, in column order.
    const QList<QVariant>& fila() const { return m_valores; }
    // The columns, with their types as the driver reports them.
    const QSqlRecord& registro() const { return m_registro; }
    int cantidadCampos() const { return m_registro.count(); }
    QString nombreCampo(int indice) const { return m_registro.fieldName(indice); }
    // The position of a field found by name as campo() finds it; -1 when there is none.
    int indiceCampo(const QString& nombre) const;
    bool tieneCampo(const QString& nombre) const { return indiceCampo(nombre) >= 0; }
    // The declared size of a text column (VARCHAR(n) gives n), or -1 when it has none.
    int tamanoDefinido(const QString& nombre) const;
    // The first table named after FROM in a statement, or empty.
    static QString tablaDeSentencia(const QString& sql);

    void MoveNext();
    void MoveLast();
    void cierra();

private:
    friend class Conexion;

    void abre(std::unique_ptr<QSqlQuery> consulta, const QString& sql, Conexion* conexion);
    void leeValores();
    void terminaLectura();
    void adelanta();

    std::unique_ptr<QSqlQuery> m_consulta;
    QSqlRecord m_registro;                  // the columns (with the first row's values)
    mutable QStringList m_nombres;          // their names, taken on the first look-up by name
    mutable QList<qsizetype> m_largosAscii; // their lengths when ASCII, else -1
    QList<QVariant> m_valores;              // the current row
    QList<QVariant> m_siguiente;            // the row fetched ahead
    bool m_haySiguiente = false;
    QString m_sql;
    Conexion* m_conexion = nullptr;
    ResultadoPendiente m_pendiente;
    bool m_abierto = false;
    bool m_bof = true;
    bool m_eof = true;
};
