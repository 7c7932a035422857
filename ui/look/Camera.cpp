// Taking a picture with a webcam: the window lives in a module loaded on first use.
#include "Camera.h"

#include "Modulos.h"

#include <optional>
#include <utility>

namespace {

// The one queued answer that DefinirProximaFoto sets and TirarFoto takes; it lives in a
// function-local static, so it exists from first use, and while it is empty the camera module is
// used.
std::optional<std::pair<QImage, QString>> &Proxima() {
    static std::optional<std::pair<QImage, QString>> p;
    return p;
}

using Tirar = void (*)(QWidget *, QImage *, QString *);

// The routine is looked up once and kept; while a lookup fails it stays null, so each later call
// tries again and `erro` carries the reason that TirarFoto puts in `motivo`.
Tirar Modulo(QString &erro) {
    static Tirar tirar = nullptr;
    if (!tirar) tirar = reinterpret_cast<Tirar>(RotinaDoModulo(QStringLiteral("corvalen_camera"), "TirarFotoDaCamera", erro));
    return tirar;
}

} // namespace

void DefinirProximaFoto(const QImage &figura, const QString &motivo) { Proxima() = std::make_pair(figura, motivo); }

QImage TirarFoto(QWidget *pai, QString &motivo) {
    motivo.clear();
    if (Proxima()) {
        const auto [figura, texto] = *Proxima();
        // Used once: reset before returning, so the call after this one goes to the camera again.
        Proxima().reset();
        motivo = texto;
        return figura;
    }
    QString erro;
    const Tirar tirar = Modulo(erro);
    if (!tirar) {
        motivo = QStringLiteral("Não foi possível usar a câmera: ") + erro;
        return {};
    }
    QImage tirada;
    tirar(pai, &tirada, &motivo);
    return tirada;
}
