/*
 * Reads and writes document numbering from the catalogue of types, through per-letter columns
 * named "<letter>_SUC_DEFAULT" and "<letter>_ULTIMO_NRO". Obtener_Nro_Comprobante first decides
 * which table to read: a type with an accounting equivalence and a row in TA_Comprobantes is read
 * by Obtener_Nro_Comprobante_Contable, and any other type is read from V_TA_CPTE.
 * AsignarNumeroComprobante locks the type when a transaction is open and reads the stored number.
 * When that key is already used in the stock movements, it takes the highest used key for the same
 * branch and letter and adds one. ActualizarNumeroComprobante writes a number back only for the
 * letter's default branch. Each step runs under a Manejador, and every function checks
 * abandonado() before it uses what a failed step would have set.
 */
#include "Numeracion.h"

#include "session/Configuracion.h"
#include "session/Formato.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QString codigoTipo(const QString& tipo) {
    // Every catalogue query compares the code at this fixed width of 4, so a type given with
    // blanks around it still finds its row.
    return SvcUtil::AnchoFijo(tipo.trimmed(), 4);
}

QString textoDe(const Recordset& rs, const QString& columna) {
    return SvcUtil::TextoCampo(rs.campo(columna));
}

qint64 enteroDe(const QString& texto) {
    // The cast drops any fraction, so "0012.9" gives 12. Text that does not start with a number
    // gives 0.
    return static_cast<qint64>(ValorDeTexto(texto));
}

// The value of a per-letter column; a letter the catalogue has no column for is a run-time error.
QString columnaLetra(const Recordset& rs, const QString& letra, const QString& sufijo) {
    return textoDe(rs, letra.trimmed() + sufijo);
}

QString fechaHoraActual() {
    // The documents' format is written with "mm" for both months and minutes, as the suite does.
    QString formato = FormatoFechaHora();
    const auto espacio = formato.indexOf(u' ');
    formato =
        formato.left(espacio).replace(QStringLiteral("mm"), QStringLiteral("MM")) + formato.mid(espacio);
    return QDateTime::currentDateTime().toString(formato);
}

bool esNumeroEntero(const QString& texto) {
    // Only optional blanks, an optional sign and digits match. "12.0", "42A" and an empty text all
    // fail.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[-+]?\d+\s*$)"));
    return numero.match(texto).hasMatch();
}

void avisaSinCatalogo() {
    operador().mensaje(
        QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado"),
        QStringLiteral("ATENCION"), Operador::Icono::Error);
}

} // namespace

double ValorDeTexto(const QString& texto) {
    qsizetype i = 0;
    const auto n = texto.size();
    // Only spaces are skipped here, not tabs. The scan then takes an optional sign, digits and an
    // optional fraction, and parses just that prefix.
    while (i < n && texto[i] == u' ')
        ++i;
    const qsizetype inicio = i;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+')) ++i;
    while (i < n && texto[i].isDigit())
        ++i;
    if (i < n && texto[i] == u'.') {
        ++i;
        while (i < n && texto[i].isDigit())
            ++i;
    }
    bool ok = false;
    // Traced: "  -12.5abc" parses "-12.5" and gives -12.5. "abc" or "." leaves a prefix that fails
    // to parse, so the result is 0.
    const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
    return ok ? v : 0.0;
}

QString ObtenerEquivalenciaContable(const QString& tipo) {
    static const QStringList conEquivalencia = {
        QStringLiteral("FCC"), QStringLiteral("FPC"), QStringLiteral("FP"),   QStringLiteral("NCC"),
        QStringLiteral("NDC"), QStringLiteral("PG"),  QStringLiteral("FC"),   QStringLiteral("NC"),
        QStringLiteral("ND"),  QStringLiteral("CB"),  QStringLiteral("CBCT"), QStringLiteral("TK"),
        QStringLiteral("TKFC")};
    const QString t = tipo.trimmed().toUpper();
    // The comparison ignores case and surrounding blanks, so "fc " looks up the setting "EQU_FC".
    if (!conEquivalencia.contains(t)) return {};
    return Cfg(QStringLiteral("EQU_") + t).trimmed();
}

void Obtener_Nro_Comprobante(const QString& tipo, QString& sucursal, QString& numero, QString& letra,
                             bool& ModificaNumeracion) {
    Manejador h(QStringLiteral("Obtener_Nro_Comprobante"));
    bool contable = false;
    h.paso([&] {
        // Both conditions are needed: a non-empty equivalence setting and a row for the code in
        // TA_Comprobantes.
        contable = !ObtenerEquivalenciaContable(tipo).isEmpty() &&
                   SvcData::ExisteValor(QStringLiteral("TA_Comprobantes"), codigoTipo(tipo),
                                        QStringLiteral("Codigo"));
    });
    if (contable) {
        Obtener_Nro_Comprobante_Contable(tipo, sucursal, numero, letra);
        return;
    }
    Recordset rs;
    h.paso([&] {
        rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") +
                                    SvcData::LiteralTexto(codigoTipo(tipo)));
    });
    if (h.abandonado()) return;
    if (rs.Eof()) {
        sucursal.clear();
        numero.clear();
        letra.clear();
        return;
    }
    h.paso([&] {
        // A letter the caller passed in is kept. Otherwise the letter is the first of Letras, or
        // "X" when Letras is empty.
        if (!letra.trimmed().isEmpty()) return;
        const QString letras = textoDe(rs, QStringLiteral("Letras"));
        letra = letras.isEmpty() ? QStringLiteral("X") : letras.left(1);
    });
    h.paso([&] {
        // The letter names the column, so letter "A" reads "A_SUC_DEFAULT". Four branch digits,
        // eight number digits and the letter make up the 13-character key.
        sucursal =
            SvcUtil::FormatoCeros(enteroDe(columnaLetra(rs, letra, QStringLiteral("_SUC_DEFAULT"))), 4);
    });
    h.paso([&] {
        // This is the stored number as it is, with no increment. AsignarNumeroComprobante decides
        // whether it is still free.
        numero = SvcUtil::FormatoCeros(enteroDe(columnaLetra(rs, letra, QStringLiteral("_ULTIMO_NRO"))), 8);
    });
    h.paso([&] { letra = letra.trimmed(); });
    h.paso([&] { ModificaNumeracion = EsVerdadero(textoDe(rs, QStringLiteral("ModificaNumeracion"))); });
    SvcData::CierraRecordset(rs);
}

void Obtener_Nro_Comprobante_Contable(const QString& tipo, QString& sucursal, QString& numero,
                                      QString& letra) {
    Manejador h(QStringLiteral("Obtener_Nro_Comprobante_Contable"));
    // A blank letter becomes "X" before any column is read.
    if (letra.trimmed().isEmpty()) letra = QStringLiteral("X");
    Recordset rs;
    h.paso([&] {
        rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM TA_Comprobantes WHERE CODIGO = ") +
                                    SvcData::LiteralTexto(codigoTipo(tipo)));
    });
    if (h.abandonado()) return;
    if (rs.Eof()) {
        // A type missing from TA_Comprobantes gets "1", "1" and "X", unpadded.
        sucursal = QStringLiteral("1");
        numero = QStringLiteral("1");
        letra = QStringLiteral("X");
        return;
    }
    h.paso([&] {
        const QString letras = textoDe(rs, QStringLiteral("Letras"));
        // The letter is replaced only when Letras holds exactly one letter other than it. With
        // letter "A", Letras "B" gives "B", while Letras "BC" keeps "A".
        if (!letras.contains(letra.trimmed(), Qt::CaseInsensitive) && letras.trimmed().size() == 1)
            letra = letras;
    });
    h.paso([&] {
        sucursal =
            SvcUtil::FormatoCeros(enteroDe(columnaLetra(rs, letra, QStringLiteral("_SUC_DEFAULT"))), 4);
    });
    h.paso([&] {
        const qint64 n = enteroDe(columnaLetra(rs, letra, QStringLiteral("_ULTIMO_NRO")));
        // A stored 0 is read as 1, so the result is "00000001".
        numero = SvcUtil::FormatoCeros(n == 0 ? 1 : n, 8);
    });
    h.paso([&] { letra = letra.trimmed(); });
    SvcData::CierraRecordset(rs);
}

QString AsignarNumeroComprobante(const QString& tipo, QString& sucursal, QString& letra) {
    Manejador h(QStringLiteral("AsignarNumeroComprobante"));
    QString numero;
    bool modifica = false;
    // Inside the caller's transaction two stations numbering the same type take turns: the
    // second reads what the first wrote.
    h.paso([&] {
        auto& c = SvcData::conexion();
        if (c.enTransaccion())
            c.bloqueaClave(QStringLiteral("NUMERO|") + codigoTipo(tipo).trimmed().toUpper());
    });
    h.paso([&] { Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica); });
    const QString movimientos = SvcData::conexion().tablaBloqueada(QStringLiteral("V_MV_STOCK"));
    bool libre = false;
    h.paso([&] {
        auto rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT TC,IDCOMPROBANTE From %1 WHERE TC = %2 AND IDCOMPROBANTE = %3")
                .arg(movimientos, SvcData::LiteralTexto(codigoTipo(tipo)),
                     SvcData::LiteralTexto(sucursal + numero + letra)));
        // The key is free when no stock movement of this type carries exactly this branch, number
        // and letter.
        libre = rs.Eof();
    });
    if (h.abandonado()) return {};
    // A free key uses the stored number unchanged.
    if (libre) return sucursal + numero + letra;
    h.paso([&] {
        auto rs =
            SvcData::AbreRecordset(QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From %1 WHERE "
                                                  "TC = %2 AND SUBSTRING(IDCOMPROBANTE, 1, 4)= %3 "
                                                  "AND UPPER(SUBSTRING(IDCOMPROBANTE, 13, 1))= UPPER(%4)")
                                       .arg(movimientos, SvcData::LiteralTexto(codigoTipo(tipo)),
                                            SvcData::LiteralTexto(sucursal), SvcData::LiteralTexto(letra)));
        const QString ultimo = rs.Eof() ? QString() : SvcUtil::TextoCampo(rs.campo(QStringLiteral("Ultimo")));
        // The fallback takes the highest key with the same branch (characters 1 to 4) and letter
        // (character 13, any case) and adds one to characters 5 to 12. A highest key of
        // "000100000041A" gives "00000042", and no key at all gives "00000001".
        numero = ultimo.isEmpty() ? QStringLiteral("00000001")
                                  : SvcUtil::FormatoCeros(enteroDe(ultimo.mid(4, 8)) + 1, 8);
    });
    if (h.abandonado()) return {};
    return sucursal + numero + letra;
}

namespace {

// The catalogue row of the type and system, first in V_TA_CPTE, then in TA_Comprobantes.
bool abreCatalogo(const QString& tipo, const QString& sistema, Recordset& rs, QString& tabla) {
    // V_TA_CPTE is tried first. TA_Comprobantes is read only when V_TA_CPTE has no row for the
    // type and system.
    for (const QString& t : {QStringLiteral("V_TA_CPTE"), QStringLiteral("TA_Comprobantes")}) {
        rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE CODIGO = %2 AND SISTEMA = %3")
                .arg(t, SvcData::LiteralTexto(codigoTipo(tipo)), SvcData::LiteralTexto(sistema.trimmed())),
            2, 3);
        if (!rs.Eof()) {
            tabla = t;
            return true;
        }
    }
    return false;
}

} // namespace

void ActualizarNumeroComprobante(const QString& tipo, const QString& sistema, const QString& sucursal,
                                 const QString& numero, QString& letra, bool GeneraSentenciaSQL,
                                 QString& SQLTemp) {
    Manejador h(QStringLiteral("ConsultaComprobante"));
    Recordset rs;
    QString tabla;
    bool hallado = false;
    h.paso([&] { hallado = abreCatalogo(tipo, sistema, rs, tabla); });
    if (h.abandonado()) return;
    if (!hallado) {
        avisaSinCatalogo();
        return;
    }
    // Only a truly empty letter becomes "X" here. A letter of blanks is passed on as it is.
    if (letra.isEmpty()) letra = QStringLiteral("X");
    QString columna;
    bool esDefault = false;
    h.paso([&] {
        esDefault =
            ValorDeTexto(columnaLetra(rs, letra, QStringLiteral("_SUC_DEFAULT"))) == ValorDeTexto(sucursal);
        columna = letra.trimmed() + QStringLiteral("_ULTIMO_NRO");
        // A letter with no number column raises error 3265, which the handler takes. The recordset
        // is still closed before the abandoned check returns.
        if (!rs.tieneCampo(columna))
            throw ErrorEjecucion(
                3265, QStringLiteral("No se encontró el elemento %1 en la colección").arg(columna));
    });
    SvcData::CierraRecordset(rs);
    if (h.abandonado() || !esDefault) return;
    // The catalogue's number is an integer column: a number that is none is a type mismatch, and
    // writing it would leave the last number empty.
    bool numerico = false;
    h.paso([&] {
        // "00000042" passes. "42A" raises the type-mismatch error, and nothing is written.
        numerico = esNumeroEntero(numero);
        if (!numerico)
            throw ErrorEjecucion(
                ErrorEjecucion::TiposNoCoinciden,
                QStringLiteral("No coinciden los tipos\nEl número \"%1\" no es numérico.").arg(numero));
    });
    if (h.abandonado() || !numerico) return;
    const QString donde =
        QStringLiteral(" WHERE CODIGO = %1 AND SISTEMA = %2")
            .arg(SvcData::LiteralTexto(codigoTipo(tipo)), SvcData::LiteralTexto(sistema.trimmed()));
    const QString valor = SvcData::LiteralSQL(numero, QStringLiteral("@"));
    if (GeneraSentenciaSQL) {
        // The statement handed back sets only the number column. It carries neither the
        // modification time nor the forward-only condition used below.
        SQLTemp = QStringLiteral(" UPDATE %1 SET %2 = %3").arg(tabla, columna, valor) + donde;
        return;
    }
    // The last number only moves forward: a station that saved earlier but writes later must not
    // take the number back over one another station already used.
    h.paso([&] {
        SvcData::conexion().Execute(
            QStringLiteral("UPDATE %1 SET %2 = %3, fechahora_modificacion = %4")
                .arg(tabla, columna, valor, SvcData::LiteralTexto(fechaHoraActual())) +
            donde + QStringLiteral(" AND (%1 IS NULL OR %1 < %2)").arg(columna, valor));
    });
}

QString ObtenerLetraComprobante(const QString& condicionEmpresa, const QString& condicionContraparte) {
    // A company condition other than 1 gives "C", and so does text that reads as 0. With company
    // 1, a counterpart condition of 3 or more gives "B", so "4" gives "B" and "1" gives "A".
    if (ValorDeTexto(condicionEmpresa) != 1) return QStringLiteral("C");
    return ValorDeTexto(condicionContraparte) > 2 ? QStringLiteral("B") : QStringLiteral("A");
}
