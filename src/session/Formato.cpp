/*
 * Converts and formats values for the document services: truth texts, amounts with a configured or
 * regional count of decimals, clock times and durations as minutes, and printer records of fixed
 * width. FmtMoneda and FormatoMoneda share digitosDe to settle the decimals and formatea to write
 * the amount; FormatoMoneda settles them once, when it is built. Errors are reported through
 * SvcUtil::ReportaError and answered with empty text instead of escaping. ListaTrabajo is one list
 * for the whole process, which BuscaEnLista searches.
 */
#include "Formato.h"

#include "Configuracion.h"
#include "ModGlobal.h"
#include "svclib/SvcEstacion.h"
#include "svclib/SvcUtil.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

// Anything outside the five false words counts as true, including an empty text, "YES" and "2";
// case is ignored because the text is upper-cased first.
bool EsVerdadero(const QString& texto) {
    static const QStringList falsos = {QStringLiteral("FALSE"), QStringLiteral("FALSO"), QStringLiteral("0"),
                                       QStringLiteral("NO"), QStringLiteral("N")};
    return !falsos.contains(texto.toUpper());
}

QString FormatoFechaHora() {
    return QStringLiteral("dd/mm/yy hh:mm");
}

int DecimalesRegionales() {
    const QLocale l = QLocale();
    // Formats 1.0 as currency with a blank symbol and counts the digits after the last decimal
    // separator: "1,00" gives 2, and a currency shown without decimals gives 0.
    const QString muestra = l.toCurrencyString(1.0, QStringLiteral(" "));
    const auto sep = muestra.lastIndexOf(l.decimalPoint());
    if (sep < 0) return 0;
    int n = 0;
    for (qsizetype i = sep + 1; i < muestra.size() && muestra[i].isDigit(); ++i)
        ++n;
    return n;
}

namespace {

QChar separadorRegional() {
    const QString sep = QLocale().decimalPoint();
    // An empty decimal point falls back to '.'; a longer one gives only its first character.
    return sep.isEmpty() ? QChar(u'.') : sep.front();
}

QString formatea(Numerico monto, int d, QChar separador = separadorRegional()) {
    // At most four decimals are rounded and written by Numerico; the rest are appended zeros, so
    // 2.5 with d = 6 gives "2.5000" and then "2.500000".
    const int enFijo = std::min(d, 4);
    QString texto = monto.redondeado(enFijo).aTextoFijo(enFijo, separador);
    if (d > 4) texto += QString(d - 4, u'0');
    // With no decimals, a trailing separator left by aTextoFijo is dropped, so 3 gives "3", not
    // "3.".
    if (d == 0 && (texto.endsWith(u'.') || texto.endsWith(u','))) texto.chop(1);
    return texto;
}

} // namespace

namespace {

// FmtMoneda's count of decimals; raises ErrorEjecucion for one it refuses.
int digitosDe(const QString& decimales) {
    // Example: "-1" with the setting at "2" gives 2, and with the setting at "0" it gives the
    // regional count. Because -2 is checked after -1 is resolved, the setting itself may say -2.
    qint64 d = SvcUtil::ValorEntero(decimales);
    if (d == -1) d = SvcUtil::ValorEntero(Cfg(QStringLiteral("CantidadDecimales")));
    if (d == 0)
        d = DecimalesRegionales();
    else if (d == -2)
        d = 0;
    // Anything outside 0 to 20 after these steps, such as -3 or 25, is refused.
    if (d < 0 || d > 20)
        throw ErrorEjecucion(ErrorEjecucion::LlamadaInvalida,
                             QStringLiteral("Cantidad de decimales inválida"), QStringLiteral("FmtMoneda"));
    return static_cast<int>(d);
}

} // namespace

QString FmtMoneda(const QString& valor, const QString& decimales) {
    try {
        // Any ErrorEjecucion, the refusal from digitosDe included, is reported and answered with
        // an empty string.
        return formatea(SvcUtil::ValorNumerico(valor), digitosDe(decimales));
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, QStringLiteral("FmtMoneda"));
        return {};
    }
}

FormatoMoneda::FormatoMoneda(const QString& decimales)
    : m_decimales(decimales)
    , m_separador(separadorRegional()) {
    try {
        m_digitos = digitosDe(decimales);
    } catch (const ErrorEjecucion&) {
        m_digitos = -1; // reported with each amount, by FmtMoneda
    }
}

QString FormatoMoneda::operator()(const QString& valor) const {
    if (m_digitos < 0) return FmtMoneda(valor, m_decimales);
    try {
        // Unlike FmtMoneda, this uses the separator read at construction, so a later change of
        // locale does not reach these amounts.
        return formatea(SvcUtil::ValorNumerico(valor), m_digitos, m_separador);
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, QStringLiteral("FmtMoneda"));
        return {};
    }
}

QString FmtMoneda(double valor, int decimales) {
    // The double goes through Numerico's text so FmtMoneda parses it like any stored value; -1 and
    // -2 keep their special meanings.
    return FmtMoneda(Numerico::desdeDoble(valor).aTexto(), QString::number(decimales));
}

namespace {

// Text without a colon is whole hours: "2" gives 120. Otherwise the parts around the first colon
// are hours and minutes: "1:30" gives 90, and "1:90" gives 150, since minutes are not limited.
int minutosHM(const QString& texto) {
    const auto dos = texto.indexOf(u':');
    if (dos < 0) return static_cast<int>(SvcUtil::ValorNumerico(texto).aEntero() * 60);
    const auto h = SvcUtil::ValorNumerico(texto.left(dos)).aEntero();
    const auto m = SvcUtil::ValorNumerico(texto.mid(dos + 1)).aEntero();
    return static_cast<int>(h * 60 + m);
}

// Times alone are tried before date-times, and only the time of a date-time is kept, so a date
// without a time yields 00:00.
bool horaValida(const QString& texto, QTime& hora) {
    const QString t = texto.trimmed();
    for (const char* formato : {"H:mm", "H:mm:ss", "HH:mm", "HH:mm:ss"}) {
        hora = QTime::fromString(t, QString::fromLatin1(formato));
        if (hora.isValid()) return true;
    }
    for (const char* formato : {"dd/MM/yyyy H:mm", "dd/MM/yyyy HH:mm:ss", "dd/MM/yy H:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (dt.isValid()) {
            hora = dt.time();
            return true;
        }
    }
    return false;
}

} // namespace

// Durations skip the clock check, so "25:10" gives 1510. An empty hour falls back to the separate
// fields: both zero or negative give 0, and 2 and 15 give 135. Other text that is not a clock time
// is read like a duration.
int MinutosDe(const QString& hora, const QString& horas, const QString& minutos, bool esDuracion) {
    if (esDuracion) return minutosHM(hora);
    QTime t;
    if (horaValida(hora, t)) return t.hour() * 60 + t.minute();
    if (hora.trimmed().isEmpty()) {
        const Numerico h = SvcUtil::ValorNumerico(horas);
        const Numerico m = SvcUtil::ValorNumerico(minutos);
        if (h <= Numerico() && m <= Numerico()) return 0;
        return static_cast<int>((h * Numerico::desdeEntero(60) + m).aEntero());
    }
    return minutosHM(hora);
}

QString FormatoHoras(qint64 minutos, qint64& horas, qint64& mins) {
    return FormatoHoras(minutos, horas, mins, Cfg(QStringLiteral("SeparadorHora")));
}

QString FormatoHoras(qint64 minutos, qint64& horas, qint64& mins, QString separador) {
    // A blank separator becomes ":". Any separator other than "." gives two-digit hours and
    // minutes, so 125 gives "02:05" and 1505 gives "25:05".
    if (separador.trimmed().isEmpty()) separador = QStringLiteral(":");
    if (separador != QStringLiteral(".")) {
        horas = minutos / 60;
        mins = minutos % 60;
        const auto dos = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        return dos(horas) + separador + dos(mins);
    }
    // "#####.00": no leading zero for less than one hour.
    QString texto = (Numerico::desdeEntero(minutos) / Numerico::desdeEntero(60)).aTextoFijo(2, u'.');
    if (texto.startsWith(QStringLiteral("0.")))
        texto.remove(0, 1);
    else if (texto.startsWith(QStringLiteral("-0.")))
        texto.remove(1, 1);
    return SvcUtil::Reemplaza(texto, QStringLiteral(","), QStringLiteral("."));
}

QString LimpiaTexto(const QString& texto) {
    return SvcUtil::QuitaCaracteres(texto, QString(QChar(0)) + QChar(255) + QChar(10)).trimmed();
}

namespace {

struct RegistroImpresora {
    QString equipo, tc, letra, impresora, numeroA, lineas, texto;
};

RegistroImpresora leeRegistro(const QByteArray& r) {
    const auto campo = [&](int desde, int largo) {
        return LimpiaTexto(QString::fromLatin1(r.mid(desde, largo)));
    };
    return {campo(0, 255), campo(255, 4), campo(259, 1), campo(260, 510),
            campo(770, 3), campo(773, 3), campo(776, 20)};
}

} // namespace

void ObtieneImpresoraComprobante(const QString& tc, const QString& letra, ImpresoraComprobante& salida,
                                 QString& equipo) {
    try {
        // A blank `equipo` is filled in and handed back as workstation|user, the key the records
        // are matched against.
        if (equipo.trimmed().isEmpty())
            equipo = SvcEstacion::NombreEquipo() + u'|' + SvcEstacion::NombreUsuario();
        QFile f(DirectorioPrograma() + QStringLiteral("PRINTERS.PRN"));
        QList<RegistroImpresora> registros;
        // A missing or unreadable file leaves the list empty, so the search ends with no printer.
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray todo = f.readAll();
            const qsizetype cantidad =
                todo.size() / LargoRegistroImpresoras; // a cut-short last record is ignored
            for (qsizetype i = 0; i < cantidad; ++i)
                registros << leeRegistro(todo.mid(i * LargoRegistroImpresoras, LargoRegistroImpresoras));
        }
        const auto igual = [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) == 0;
        };
        const auto toma = [&](const RegistroImpresora& r) {
            salida.Impresora = r.impresora;
            salida.NumeroA = static_cast<int>(SvcUtil::ValorEntero(r.numeroA));
            salida.Lineas = static_cast<int>(SvcUtil::ValorEntero(r.lineas));
            salida.Texto = r.texto;
        };
        // The workstation's own record wins over a general one; within each pass the first
        // matching record in the file is taken.
        for (const auto& r : registros)
            if (igual(r.equipo, equipo) && igual(r.tc, tc.trimmed()) && igual(r.letra, letra.trimmed()))
                return toma(r);
        for (const auto& r : registros)
            if (igual(r.tc, tc.trimmed()) && igual(r.letra, letra.trimmed())) return toma(r);
        // With no match, only the printer and NumeroA are cleared; Lineas and Texto keep what the
        // caller put in `salida`.
        salida.Impresora.clear();
        salida.NumeroA = 0;
    } catch (const ErrorEjecucion& e) {
        SvcUtil::ReportaError(e, QStringLiteral("ObtieneImpresoraComprobante"));
    }
}

QStringList& ListaTrabajo() {
    static QStringList lista;
    return lista;
}

// Entries lose character 255 and NUL and are trimmed before a caseless comparison; the first
// matching index is returned, or -1 when none matches.
int BuscaEnLista(const QString& texto) {
    const QString buscado = texto.trimmed();
    const QString quitar = QString(QChar(255)) + QChar(0);
    const auto& lista = ListaTrabajo();
    for (int i = 0; i < lista.size(); ++i)
        if (SvcUtil::QuitaCaracteres(lista[i], quitar).trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
