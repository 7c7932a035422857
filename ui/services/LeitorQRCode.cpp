// QR reading with ZXing-C++.
#define ZX_USE_UTF8
#include "LeitorQRCode.h"

#include <ZXing/ReadBarcode.h>

QString LerQRCode(const QImage &figura) {
    if (figura.isNull()) return {};
    const QImage cinza = figura.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView imagem(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum,
                                  int(cinza.bytesPerLine()));
    ZXing::DecodeHints dicas;
    dicas.setFormats(ZXing::BarcodeFormat::QRCode);
    dicas.setTryHarder(true);
    dicas.setTryRotate(true);
    const ZXing::Result r = ZXing::ReadBarcode(imagem, dicas);
    if (!r.isValid()) return {};
    return QString::fromStdString(r.text()).trimmed();
}
