// Opening addresses with the desktop's default handler.
#include "Externo.h"

#include <QDesktopServices>

namespace {
// A function-local static holds the observer, so it is built on first use and both functions below
// share the single instance.
std::function<void(const QUrl &)> &Observador() {
    static std::function<void(const QUrl &)> o;
    return o;
}
} // namespace

void DefinirObservadorDeEnderecos(std::function<void(const QUrl &)> observador) { Observador() = std::move(observador); }

// While an observer is set, every address goes to it and counts as opened; otherwise the desktop's
// own answer is returned.
bool AbrirEnderecoExterno(const QUrl &endereco) {
    if (Observador()) {
        Observador()(endereco);
        return true;
    }
    return QDesktopServices::openUrl(endereco);
}
