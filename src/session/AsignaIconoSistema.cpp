/*
 * Gives a form its window icon and, unless the form is the main MDI frame (class name compared
 * without case), registers it with the station service and gives its toolbars the session's bar
 * style. The icon name comes from the INI's Iconos section and is looked up among the program's
 * resources in lower case. It falls back to a fixed resource, then to an icon file in the current
 * folder.
 */
#include "ModGlobal.h"
#include "Sesion.h"
#include "svclib/SvcEstacion.h"
#include "svclib/SvcIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QWidget>

void AsignaIconoSistema(QWidget* formulario) {
    if (!formulario) return;
    const QString nombre = SvcIni::LeeIni(QStringLiteral("VX000pr.INI"), QStringLiteral("Iconos"),
                                          QStringLiteral("IconoDelSistema"), QStringLiteral("ICONCORVANEMC"));
    QIcon icono(QStringLiteral(":/iconos/%1.png").arg(nombre.toLower()));
    if (icono.isNull()) icono = QIcon(QStringLiteral(":/iconos/iconcorvanemc.png"));
    if (!icono.isNull())
        formulario->setWindowIcon(icono);
    else if (QFile::exists(QDir::current().filePath(QStringLiteral("corvane.ico"))))
        formulario->setWindowIcon(QIcon(QDir::current().filePath(QStringLiteral("corvane.ico"))));
    if (QString::fromLatin1(formulario->metaObject()->className())
            .compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) == 0)
        return;
    SvcEstacion::RegistraFormulario(formulario);
    // A form that lacks any of these toolbars simply skips it.
    for (const char* barra : {"UtilCrv1", "TBarRep1", "Util0011"}) {
        if (auto* control = formulario->findChild<QObject*>(QString::fromLatin1(barra)))
            control->setProperty("StyleBar", Global().EstiloBarras);
    }
    QCoreApplication::processEvents();
}
