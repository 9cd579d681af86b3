#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as pdftotext lays it out, or a text no test expects when it cannot be read.
inline QString pdfATexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}
