#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Colours travel through the program as 0x00BBGGRR integers (red in the low byte); these turn
// them into QColor and back, and paint a box's background with one.
namespace SvcGui {

constexpr quint32 ColorFoco = 0xFFFF00;   // editable box with the focus
constexpr quint32 ColorNormal = 0xFFFFFF; // normal background
constexpr quint32 ColorError = 0xFFFF;    // failing value (yellow)

inline QColor colorVb(quint32 bbggrr) {
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

inline quint32 colorVb(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

inline void ponColorFondo(QWidget* caja, quint32 bbggrr) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, colorVb(bbggrr));
    caja->setPalette(p);
}

inline quint32 colorFondo(const QWidget* caja) {
    return colorVb(caja->palette().color(QPalette::Base));
}

} // namespace SvcGui
