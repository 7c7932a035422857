// QR reading with ZXing-C++.
#define ZX_USE_UTF8
#include "LeitorQRCode.h"

#include <ZXing/ReadBarcode.h>

QStringList LerQRCodes(const QImage &figura) {
    if (figura.isNull()) return {};
    const QImage cinza = figura.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView imagem(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum, int(cinza.bytesPerLine()));
    ZXing::DecodeHints dicas;
    dicas.setFormats(ZXing::BarcodeFormat::QRCode);
    dicas.setTryHarder(true);
    dicas.setTryRotate(true);
    QStringList textos;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(imagem, dicas)) {
        const QString t = QString::fromStdString(r.text()).trimmed();
        if (r.isValid() && !t.isEmpty() && !textos.contains(t)) textos << t;
    }
    return textos;
}

QString LerQRCode(const QImage &figura) { return LerQRCodes(figura).value(0); }
