// Loading the live window's module.
#include "ModuloAoVivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <unistd.h>

namespace {

using Criar = QWidget *(*)(const QUrl *, const QString *);

// Beside the program first, then where the build put it.
Criar Fabrica(QString &erro) {
    static Criar criar = nullptr;
    if (criar) return criar;
    const QStringList lugares = {QCoreApplication::applicationDirPath(), QStringLiteral(CORVALEN_MODULOS)};
    for (const QString &lugar : lugares) {
        QLibrary modulo(QDir(lugar).filePath(QStringLiteral("corvalen_aovivo")));
        if (!modulo.load()) {
            erro = modulo.errorString();
            continue;
        }
        criar = reinterpret_cast<Criar>(modulo.resolve("CriarJanelaAoVivo"));
        if (criar) return criar;
        erro = modulo.errorString();
    }
    return nullptr;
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
