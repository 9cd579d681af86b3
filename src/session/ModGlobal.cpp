/*
 * Keeps one ValoresSesion for the process behind Global(), which ReiniciaGlobal resets to its
 * defaults, and resolves the program's folder.
 */
#include "ModGlobal.h"

#include "svclib/SvcUtil.h"

namespace {
ValoresSesion& valores() {
    static ValoresSesion v;
    return v;
}
} // namespace

ValoresSesion& Global() {
    return valores();
}

void ReiniciaGlobal() {
    valores() = ValoresSesion{};
}

QString DirectorioPrograma() {
    QString dir = qEnvironmentVariable("OPHARINA_DIR_PROGRAMA");
    if (dir.isEmpty()) dir = SvcUtil::CarpetaPrograma();
    return SvcUtil::RutaConBarra(dir);
}
