// Taking a picture with a webcam: the window lives in a module loaded on first use.
#include "Camera.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <optional>
#include <utility>

namespace {

std::optional<std::pair<QImage, QString>> &Proxima() {
    static std::optional<std::pair<QImage, QString>> p;
    return p;
}

using Tirar = void (*)(QWidget *, QImage *, QString *);

// Beside the program first, then where the build put it.
Tirar Modulo(QString &erro) {
    static Tirar tirar = nullptr;
    if (tirar) return tirar;
    for (const QString &lugar : {QCoreApplication::applicationDirPath(), QStringLiteral(CORVALEN_MODULOS)}) {
        QLibrary modulo(QDir(lugar).filePath(QStringLiteral("corvalen_camera")));
        if (modulo.load() && (tirar = reinterpret_cast<Tirar>(modulo.resolve("TirarFotoDaCamera")))) return tirar;
        erro = modulo.errorString();
    }
    return nullptr;
}

} // namespace

void DefinirProximaFoto(const QImage &figura, const QString &motivo) { Proxima() = std::make_pair(figura, motivo); }

QImage TirarFoto(QWidget *pai, QString &motivo) {
    motivo.clear();
    if (Proxima()) {
        const auto [figura, texto] = *Proxima();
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
