/*
 * Builds a test window in which three grids sit in tabs, each with a named cell editor, while a
 * fourth grid and a status bar are parented directly to the window. The constructor does all the
 * wiring, and destroying ventana frees every child through Qt parent ownership.
 */
#pragma once

#include "docservices/gui/PanelesEstado.h"
#include "svclib/gui/GrillaFlex.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QWidget>

// A document window as the suite lays it out: four grids in tabs, their editors and a status
// bar with keyed panels.
struct VentanaDocumento {
    // Declared first because member initializers run in declaration order, so ventana exists
    // before the members that take its address as parent.
    QWidget ventana;
    QTabWidget* SSTab1 = new QTabWidget(&ventana);
    // Created without a parent; addTab in the constructor reparents it under SSTab1.
    GrillaFlex* MSFlexGrid1 = new GrillaFlex;
    GrillaFlex* MSFlexGrid2 = new GrillaFlex;
    GrillaFlex* MSFlexGrid3 = new GrillaFlex;
    GrillaFlex* MSFlexGrid4 = new GrillaFlex(&ventana);
    EditorCelda* TxtEdit = new EditorCelda(MSFlexGrid1);
    EditorCelda* txtEdit2 = new EditorCelda(MSFlexGrid2);
    EditorCelda* txtEdit3 = new EditorCelda(MSFlexGrid3);
    QStatusBar* StatB = new QStatusBar(&ventana);

    VentanaDocumento() {
        SSTab1->addTab(MSFlexGrid1, QStringLiteral("Tareas"));
        SSTab1->addTab(MSFlexGrid2, QStringLiteral("Artículos"));
        SSTab1->addTab(MSFlexGrid3, QStringLiteral("Otros conceptos"));
        // The object names make each editor reachable through QObject::findChild.
        TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
        txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
        txtEdit3->setObjectName(QStringLiteral("txtEdit3"));
        PanelesEstado::agrega(StatB,
                              {QStringLiteral("Modo"), QStringLiteral("Usuario"), QStringLiteral("Fecha"),
                               QStringLiteral("Detalle"), QStringLiteral("Stock")});
    }
};
