#pragma once

#include <QIcon>
#include <QList>

// The lookup's 16 x 16 images, in the order of ConsultaDeComprobantes::etiquetasImagen().
const QList<QIcon>& ImagenesComprobantes();
