// Reading QR codes through the reader's module.
#include "LeitorQRCode.h"

#include "ui/look/Modulos.h"

namespace {

using Ler = void (*)(const QImage *, QStringList *);

// Loaded once, by whichever thread reads first.
Ler Leitor(QString &erro) {
    // Initialising function-local statics is thread-safe, so the module is looked up only once.
    // `motivo` keeps the reason, so every later call reports the same failure without trying
    // again.
    static QString motivo;
    static const Ler ler = [] {
        return reinterpret_cast<Ler>(RotinaDoModulo(QStringLiteral("corvalen_leitorqr"), "CorvalenLerQRCodes", motivo));
    }();
    if (!ler) erro = QStringLiteral("O leitor de QRCode do Corvalen não pôde ser carregado (%1).").arg(motivo);
    return ler;
}

} // namespace

QStringList LerQRCodes(const QImage &figura, QString *erro) {
    QString motivo;
    const Ler ler = Leitor(motivo);
    // `motivo` is set only when the reader is missing, so `*erro` is cleared on success.
    if (erro) *erro = motivo;
    QStringList textos;
    if (ler) ler(&figura, &textos);
    return textos;
}

QString LeitorQRIndisponivel() {
    QString motivo;
    Leitor(motivo);
    return motivo;
}

// value(0) gives an empty string when no code was read.
QString LerQRCode(const QImage &figura) { return LerQRCodes(figura).value(0); }
