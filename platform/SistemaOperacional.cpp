// The operating system's product name and one-line description.
#include "SistemaOperacional.h"

#include <QSysInfo>

namespace {

std::function<QString()> &Fonte() {
    static std::function<QString()> f;
    return f;
}

} // namespace

// An empty std::function tests false, so the platform's own name is returned until a source is
// set.
QString NomeProdutoSistema() { return Fonte() ? Fonte()() : QSysInfo::prettyProductName(); }

QString DescricaoSistema() {
    return NomeProdutoSistema() + QStringLiteral(" (") + QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion() + QStringLiteral(", ") +
           QSysInfo::currentCpuArchitecture() + u')';
}

void DefinirNomeProdutoSistema(std::function<QString()> fonte) { Fonte() = std::move(fonte); }
