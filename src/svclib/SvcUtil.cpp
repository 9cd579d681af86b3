/*
 * Shared conversions and helpers. Errors are logged before they go to the operator, and number
 * reading is left to Numerico::leer. Values kept in INI files use a reversible encoding: each byte
 * is XORed with a repeating key and written as hex. Folders come from QStandardPaths and the
 * program's location. Zero-filled numbers and date formats are also built here.
 */
#include "SvcUtil.h"

#include "Operador.h"
#include "SvcLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

RespuestaError SvcUtil::ReportaError(const ErrorEjecucion& error, const QString& procedimiento) {
    // The failure is written to the log before the operator sees it, whatever the answer turns out
    // to be.
    SvcLog::escribe(procedimiento,
                    QStringLiteral("Error %1: %2").arg(error.numero()).arg(error.descripcion()));
    return operador().reportaError(error, procedimiento);
}

QString SvcUtil::TextoCampo(const QVariant& valor) {
    // Any other value goes through QVariant::toString.
    if (!valor.isValid() || valor.isNull()) return {};
    return valor.toString();
}

QString SvcUtil::TextoValor(const QVariant& valor) {
    return TextoCampo(valor);
}

Numerico SvcUtil::ValorNumerico(const QString& texto) {
    return Numerico::leer(texto);
}

double SvcUtil::ValorDoble(const QString& texto) {
    return Numerico::leer(texto).aDoble();
}

qint64 SvcUtil::ValorEntero(const QString& texto) {
    return Numerico::leer(texto).aEntero();
}

bool SvcUtil::EsNumero(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    // Only a whole number within qint64 passes: " -7 " is true, while "12.5" and "1,000" are
    // false.
    bool ok = false;
    (void)t.toLongLong(&ok);
    return ok;
}

QString SvcUtil::AnchoFijo(const QString& texto, int ancho) {
    // A longer text is not cut.
    if (texto.size() >= ancho) return texto;
    return texto.leftJustified(ancho, QLatin1Char(' '));
}

QString SvcUtil::QuitaCaracteres(const QString& texto, const QString& caracteres) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!caracteres.contains(c)) r.append(c);
    return r;
}

QString SvcUtil::Reemplaza(const QString& texto, const QString& viejo, const QString& nuevo) {
    // QString::replace with an empty pattern would insert the new text between every character, so
    // an empty pattern returns the text unchanged.
    if (viejo.isEmpty()) return texto;
    QString r = texto;
    return r.replace(viejo, nuevo);
}

namespace {
const QByteArray kClaveCodigo = QByteArrayLiteral("Molino-Harinero");
}

QString SvcUtil::Codifica(const QString& texto) {
    QByteArray bytes = texto.toUtf8();
    // Each UTF-8 byte is XORed with the key byte at position i modulo the key length. The hex
    // output is two characters per byte, so a three-byte text gives six characters.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kClaveCodigo[i % kClaveCodigo.size()]);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString SvcUtil::Decodifica(const QString& texto) {
    const QString t = texto.trimmed();
    // Only a non-empty, even-length run of hex digits is treated as encoded. Any plain value of
    // that shape, such as "1234", is decoded too.
    const bool esHex = !t.isEmpty() && t.size() % 2 == 0 && std::all_of(t.begin(), t.end(), [](QChar c) {
        return c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    });
    if (!esHex) return texto; // a value written in plain text stays as it is
    QByteArray bytes = QByteArray::fromHex(t.toLatin1());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kClaveCodigo[i % kClaveCodigo.size()]);
    // XOR with the same key stream undoes the encoding byte for byte.
    return QString::fromUtf8(bytes);
}

QString SvcUtil::CarpetaDatosUsuario() {
    // With neither variable set, the result is empty rather than a folder under the root.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) return {};
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SvcUtil::CarpetaConfiguracionUsuario() {
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) return {};
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SvcUtil::CarpetaPrograma() {
    // The install rules put the program in bin/ and its files in share/opharina/.
    const QDir programa(QCoreApplication::applicationDirPath());
    const QString instalados = QDir::cleanPath(programa.filePath(QStringLiteral("../share/opharina")));
    // For /usr/bin/opharina this gives /usr/share/opharina, but only when that folder exists.
    if (programa.dirName() == QStringLiteral("bin") && QFileInfo(instalados).isDir()) return instalados;
    return programa.path();
}

QString SvcUtil::RutaConBarra(const QString& directorio) {
    QString r = QDir::fromNativeSeparators(directorio);
    // Native separators become "/", and one is added only when missing: "/tmp" becomes "/tmp/".
    if (!r.endsWith(u'/')) r += u'/';
    return r;
}

QString SvcUtil::FormatoCeros(qint64 valor, int digitos) {
    const QString cuerpo =
        QString::number(valor < 0 ? -valor : valor).rightJustified(digitos, QLatin1Char('0'));
    return valor < 0 ? QStringLiteral("-") + cuerpo : cuerpo;
}

QString SvcUtil::FormatoFecha() {
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression anio(QStringLiteral("y+"));
    // The lookarounds change only a lone letter, so "dd" and "MMM" stay as they are. For example,
    // "d/M/yy" becomes "dd/MM/yyyy".
    static const QRegularExpression dia(QStringLiteral("(?<!d)d(?!d)"));
    static const QRegularExpression mes(QStringLiteral("(?<!M)M(?!M)"));
    f.replace(anio, QStringLiteral("yyyy"));
    f.replace(dia, QStringLiteral("dd"));
    f.replace(mes, QStringLiteral("MM"));
    return f;
}
