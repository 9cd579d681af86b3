#pragma once

#include "docservices/ClsCmnCptes.h"

#include <QWidget>

class GrillaFlex;
class EditorCelda;
class QLabel;
class QStatusBar;
class QTabWidget;

// A stored document shown read-only: its header, its detail grids in tabs, the summary and the
// status bar with the current line's detail.
class VisorComprobante : public QWidget {
    Q_OBJECT
public:
    explicit VisorComprobante(QWidget* padre = nullptr);

    // Finds the document of type `tc` and key `clave` (its complement or supplier is looked up)
    // and shows it. False, with a message, when there is no such document.
    bool muestra(const QString& tc, const QString& clave);
    // Lets the operator pick a document of the type in the lookup dialog, then shows it. False
    // when nothing was picked.
    bool eligeYMuestra(const QString& tc);

    GrillaFlex* grillaTareas() const { return MSFlexGrid1; }
    GrillaFlex* grillaArticulos() const { return MSFlexGrid2; }
    GrillaFlex* grillaOtrosConceptos() const { return MSFlexGrid3; }
    GrillaFlex* grillaResumen() const { return MSFlexGrid4; }
    QStatusBar* barra() const { return StatB; }
    QString cabecera() const;

private:
    void armaVentana();
    void conectaDetalles();
    void ponGrupos();
    void cargaCabecera(const Recordset& rs, bool compras);

    ClsCmnCptes m_cptes;
    QLabel* m_cabecera = nullptr;
    QTabWidget* SSTab1 = nullptr;
    GrillaFlex* MSFlexGrid1 = nullptr;
    GrillaFlex* MSFlexGrid2 = nullptr;
    GrillaFlex* MSFlexGrid3 = nullptr;
    GrillaFlex* MSFlexGrid4 = nullptr;
    EditorCelda* TxtEdit = nullptr;
    EditorCelda* txtEdit2 = nullptr;
    EditorCelda* txtEdit3 = nullptr;
    QStatusBar* StatB = nullptr;
};
