/*
 * Builds a fixed toolbar of eight command actions, each stored under its upper-case key and
 * emitting click(key) when triggered by mouse, shortcut or presiona. The numbered properties map
 * through clavesDePropiedad to keys, so setPropiedad and propiedad switch and read buttons by
 * number.
 */
#include "UtilCrv.h"

#include <QAction>
#include <QStyle>

namespace {
// Numbers 3 and 7 both switch GRABAR and REPORTE together; any unlisted number gives no keys, so
// setPropiedad does nothing and propiedad answers false.
QStringList clavesDePropiedad(int numero) {
    switch (numero) {
    case 1:
        return {QStringLiteral("CANCELAR")};
    case 2:
        return {QStringLiteral("NUEVO")};
    case 3:
    case 7:
        return {QStringLiteral("GRABAR"), QStringLiteral("REPORTE")};
    case 4:
        return {QStringLiteral("PLANILLA")};
    case 5:
        return {QStringLiteral("CONSULTAR")};
    case 6:
        return {QStringLiteral("BORRAR")};
    case 8:
        return {QStringLiteral("CERRAR")};
    default:
        return {};
    }
}
} // namespace

UtilCrv::UtilCrv(QWidget* padre)
    : QToolBar(padre) {
    setObjectName(QStringLiteral("UtilCrv1"));
    setWindowTitle(QStringLiteral("Comandos"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without a desktop theme, the style's own small picture: its full icon decodes three
    // sizes up to 128 pixels, most of the toolbar's cost at start-up.
    setIconSize(QSize(16, 16));
    QStyle* s = style();
    // A theme icon when the desktop offers one, otherwise the style's standard pixmap.
    auto icono = [s](const char* tema, QStyle::StandardPixmap estandar) {
        const QString nombre = QString::fromLatin1(tema);
        return QIcon::hasThemeIcon(nombre) ? QIcon::fromTheme(nombre) : QIcon(s->standardPixmap(estandar));
    };
    // Buttons appear in the order they are added, with separators after Cancelar and after
    // Imprimir.
    agrega(QStringLiteral("NUEVO"), QStringLiteral("Nuevo"), icono("document-new", QStyle::SP_FileIcon),
           QKeySequence(Qt::CTRL | Qt::Key_N));
    agrega(QStringLiteral("GRABAR"), QStringLiteral("Grabar"),
           icono("document-save", QStyle::SP_DialogSaveButton), QKeySequence(Qt::CTRL | Qt::Key_S));
    agrega(QStringLiteral("BORRAR"), QStringLiteral("Anular"), icono("edit-delete", QStyle::SP_TrashIcon),
           QKeySequence(Qt::CTRL | Qt::Key_B));
    agrega(QStringLiteral("CANCELAR"), QStringLiteral("Cancelar"),
           icono("edit-undo", QStyle::SP_DialogCancelButton), QKeySequence(Qt::Key_Escape));
    addSeparator();
    agrega(QStringLiteral("CONSULTAR"), QStringLiteral("Consultar"),
           icono("edit-find", QStyle::SP_FileDialogContentsView), QKeySequence(Qt::Key_F3));
    agrega(QStringLiteral("PLANILLA"), QStringLiteral("Planilla"),
           icono("x-office-spreadsheet", QStyle::SP_FileDialogDetailedView),
           QKeySequence(Qt::CTRL | Qt::Key_L));
    agrega(QStringLiteral("REPORTE"), QStringLiteral("Imprimir"),
           icono("document-print", QStyle::SP_FileDialogInfoView), QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator();
    agrega(QStringLiteral("CERRAR"), QStringLiteral("Cerrar"),
           icono("application-exit", QStyle::SP_DialogCloseButton), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QAction* UtilCrv::agrega(const QString& clave, const QString& texto, const QIcon& icono,
                         const QKeySequence& atajo) {
    // The key is in the button's own text: a clerk learns it without hovering.
    // The key goes on a second line, so that every button fits a 1100-pixel window.
    const QString tecla = atajo.toString(QKeySequence::PortableText);
    // PortableText writes shortcuts like "Ctrl+S", so the tooltip reads "Grabar (Ctrl+S)" and the
    // button shows "Grabar" above "Ctrl+S".
    const QString conAtajo = QStringLiteral("%1 (%2)").arg(texto, tecla);
    auto* a = addAction(icono, texto + u'\n' + tecla);
    a->setObjectName(clave);
    a->setShortcut(atajo);
    // The shortcut fires anywhere in the toolbar's window, not only when the toolbar has the
    // focus.
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(conAtajo);
    // The key is captured by value; `this` as context ends the connection together with the
    // toolbar.
    connect(a, &QAction::triggered, this, [this, clave] { emit click(clave); });
    m_acciones.insert(clave, a);
    return a;
}

QAction* UtilCrv::accion(const QString& clave) const {
    // Upper-cases the argument, so accion("grabar") finds GRABAR; an unknown key gives nullptr.
    return m_acciones.value(clave.toUpper());
}

void UtilCrv::setPropiedad(int numero, bool encendida) {
    // Every key clavesDePropiedad returns was added by the constructor, so this lookup always
    // finds an action.
    for (const QString& clave : clavesDePropiedad(numero))
        m_acciones.value(clave)->setEnabled(encendida);
}

bool UtilCrv::propiedad(int numero) const {
    const QStringList claves = clavesDePropiedad(numero);
    // For 3 and 7 only GRABAR's state is read.
    return !claves.isEmpty() && m_acciones.value(claves.front())->isEnabled();
}

void UtilCrv::presiona(const QString& clave) {
    // A disabled or unknown button does nothing; otherwise triggering emits click through the same
    // connection a press uses.
    if (QAction* a = accion(clave); a && a->isEnabled()) a->trigger();
}
