#pragma once

#include "order/FrmOPHarina.h"
#include "svclib/SvcData.h"
#include "svclib/gui/UtilCrv.h"

#include "svclib/gui/GrillaFlex.h"
#include <QAction>
#include <QLineEdit>
#include <QtTest>

// The order window shown and active, as an operator finds it after start-up.
struct VentanaDePrueba {
    FrmOPHarina w;
    VentanaDePrueba() {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* caja(const QString& campo) const { return w.caja(campo); }
    // What a save of the window would do, and whether the last check failed.
    FrmOPHarina::Modo modo() const { return w.estado().modo; }
    std::optional<bool> hayError() const { return w.estado().hayError; }
    QString texto(const QString& campo) const { return w.caja(campo)->text(); }
    // Types into a box as the operator would: focus by click, select all, keys.
    void escribe(const QString& campo, const QString& texto) {
        QLineEdit* c = caja(campo);
        c->setFocus(Qt::TabFocusReason);
        c->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else
            QTest::keyClicks(c, texto);
    }
    void enter(const QString& campo) { QTest::keyClick(caja(campo), Qt::Key_Return); }
    void escribeYEnter(const QString& campo, const QString& texto) {
        escribe(campo, texto);
        enter(campo);
    }
    QWidget* foco() const { return QApplication::focusWidget(); }
    QString nombreFoco() const { return foco() ? foco()->objectName() : QString(); }
    bool habilitado(const QString& clave) const { return w.UtilCrv1->accion(clave)->isEnabled(); }
    void atajo(int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(foco() ? foco() : static_cast<QWidget*>(&w), Qt::Key(tecla), mod);
    }
    // The background of a box in the 0x00BBGGRR layout.
    unsigned color(const QString& campo) const {
        const QColor c = caja(campo)->palette().color(QPalette::Base);
        return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
    }
};

// A saved order's columns, names in lower case (a server hands unquoted names back folded).
inline QVariantMap ordenGuardada(const QString& id) {
    Recordset rs =
        SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_OPHarina WHERE IdOrden = '%1'").arg(id));
    QVariantMap m;
    if (rs.Eof()) return m;
    for (int i = 0; i < rs.cantidadCampos(); ++i)
        m.insert(rs.nombreCampo(i).toLower(), rs.campo(i));
    SvcData::CierraRecordset(rs);
    return m;
}
