// The destination grid: four rows of client code, client name and quantity.
#include "FrmOPHarina.h"

#include "datos/OrdenOP.h"
#include "svclib/gui/SvcForm.h"
#include "svclib/gui/UtilCrv.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QStringList kTitulos = {QStringLiteral("Código del Cliente"), QStringLiteral("Nombre del Cliente"),
                              QStringLiteral("Cantidad de Harina")};
}

QWidget* FrmOPHarina::armaGrilla() {
    auto* g = new QGroupBox(QStringLiteral("Destino de Molienda"));
    g->setObjectName(QStringLiteral("fraDestino"));
    auto* v = new QVBoxLayout(g);
    MSFlexGrid1 = new QTableWidget(OrdenOP::FilasDestino, 3, g);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(false);
    MSFlexGrid1->setMinimumHeight(MSFlexGrid1->horizontalHeader()->sizeHint().height() * 5 + 8);
    v->addWidget(MSFlexGrid1);
    TxtEdit = new QLineEdit(MSFlexGrid1->viewport());
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    TxtEdit->hide();
    return g;
}

void FrmOPHarina::InicializaGrids() {
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setHorizontalHeaderLabels(kTitulos);
    const int w = MSFlexGrid1->viewport()->width();
    const int anchos[] = {w * 20 / 100, w * 60 / 100, w * 20 / 100};
    for (int c = 0; c < 3; ++c)
        MSFlexGrid1->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    Q_UNUSED(anchos);
    MSFlexGrid1->setCurrentCell(0, 0);
}

void FrmOPHarina::TextPropiedades(QLineEdit* texto, int columna) {
    static const char* kCampos[] = {"Cliente", "Nomre", "CantidadCli"};
    static const char* kColumnas[] = {"CLIDESTINO1", nullptr, "CANTIDADDESTINO1"};
    if (columna < 0 || columna > 2) return;
    texto->setProperty("DataField", QString::fromLatin1(kCampos[columna]));
    if (kColumnas[columna]) {
        const int tamano = m_tamanos.value(QString::fromLatin1(kColumnas[columna]), -1);
        texto->setMaxLength(tamano > 0 ? tamano : 32767);
    }
    texto->setProperty("Tag", columna == 0 ? QStringLiteral("Cuenta") : QString());
}

QString FrmOPHarina::textoCelda(int fila, int columna) const {
    const QTableWidgetItem* it = MSFlexGrid1->item(fila - 1, columna);
    return it ? it->text() : QString();
}

void FrmOPHarina::ponCelda(int fila, int columna, const QString& texto) {
    if (fila < 1) return;
    auto* it = MSFlexGrid1->item(fila - 1, columna);
    if (!it) {
        it = new QTableWidgetItem;
        MSFlexGrid1->setItem(fila - 1, columna, it);
    }
    it->setText(texto);
}

void FrmOPHarina::TxtEdit_KeyDown(int keyCode) {
    if (!SvcForm::TeclaSalida(keyCode)) return;
    CampoValida(TxtEdit);
    if (HayError == true) return;
    ponCelda(MSFlexGrid1->currentRow() + 1, MSFlexGrid1->currentColumn(), TxtEdit->text());
    TxtEdit->hide();
}
