// Draws a text as a QR code into a PNG file, with the routine the membership card uses.
//   corvalen-qrcode TEXT FILE.png [PIXELS]
#include "ui/look/QRCode.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "uso: corvalen-qrcode TEXTO ARQUIVO.png [PIXELS]\n");
        return 2;
    }
    ImagemQR qr;
    const int lado = args.size() > 3 ? args.at(3).toInt() : 400;
    qr.tamanho = QSize(lado, lado);
    QString erro;
    if (!GerarQRCode(args.at(1), qr, &erro) || !qr.figura.save(args.at(2), "PNG")) {
        std::fprintf(stderr, "corvalen-qrcode: %s\n",
                     qUtf8Printable(erro.isEmpty() ? QStringLiteral("não foi possível gravar ") + args.at(2) : erro));
        return 1;
    }
    return 0;
}
