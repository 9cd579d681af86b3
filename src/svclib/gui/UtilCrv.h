#pragma once

#include <QHash>
#include <QToolBar>

class QAction;

// The command toolbar of the data-entry windows: eight buttons, each a QAction named by its
// key with a shortcut shown in its tooltip. A press raises click(key). Properties 1 to 8
// switch the buttons (1 CANCELAR, 2 NUEVO, 3 and 7 GRABAR with REPORTE, 4 PLANILLA,
// 5 CONSULTAR, 6 BORRAR, 8 CERRAR).
class UtilCrv : public QToolBar {
    Q_OBJECT
public:
    explicit UtilCrv(QWidget* padre = nullptr);

    QAction* accion(const QString& clave) const;
    void setPropiedad(int numero, bool encendida);
    bool propiedad(int numero) const;
    // Raises the button's event as a press would, when the button is enabled.
    void presiona(const QString& clave);

signals:
    void click(const QString& clave);

private:
    QAction* agrega(const QString& clave, const QString& texto, const QIcon& icono,
                    const QKeySequence& atajo);
    QHash<QString, QAction*> m_acciones;
};
