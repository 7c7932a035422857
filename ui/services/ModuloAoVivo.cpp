// Loading the live window's module.
#include "ModuloAoVivo.h"

#include "ui/look/Modulos.h"

#include <QCoreApplication>

#include <unistd.h>

namespace {

using Criar = QWidget *(*)(const QUrl *, const QString *);

Criar Fabrica(QString &erro) {
    static Criar criar = nullptr;
    if (!criar) criar = reinterpret_cast<Criar>(RotinaDoModulo(QStringLiteral("corvalen_aovivo"), "CriarJanelaAoVivo", erro));
    return criar;
}

} // namespace

QWidget *CriarJanelaAoVivo(const QUrl &player, const QString &pacoteCA, QString &erro) {
    erro.clear();
    // The browser engine fails without this, which only the program's start can set.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        erro = QStringLiteral("o navegador integrado não foi preparado no início do programa.");
        return nullptr;
    }
    // As the administrator the engine would end the whole program unless its sandbox is turned
    // off; that is left to whoever runs it so, on purpose (QTWEBENGINE_DISABLE_SANDBOX=1).
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        erro = QStringLiteral("o navegador integrado não roda como administrador (root).");
        return nullptr;
    }
    const Criar criar = Fabrica(erro);
    return criar ? criar(&player, &pacoteCA) : nullptr;
}
