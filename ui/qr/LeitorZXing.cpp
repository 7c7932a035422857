// The QR reader as a module loaded on first use: ZXing-C++ comes into the process only when the
// member first reads a receipt's picture. Its one entry is a plain C routine.
#define ZX_USE_UTF8
#include <QImage>
#include <QStringList>

#include <ZXing/ReadBarcode.h>

// Every QR code of `figura`, trimmed, in reading order, without repeats, into `textos`.
extern "C" Q_DECL_EXPORT void CorvalenLerQRCodes(const QImage *figura, QStringList *textos) {
    textos->clear();
    if (figura->isNull()) return;
    const QImage cinza = figura->convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView imagem(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum, int(cinza.bytesPerLine()));
    ZXing::DecodeHints dicas;
    dicas.setFormats(ZXing::BarcodeFormat::QRCode);
    dicas.setTryHarder(true);
    dicas.setTryRotate(true);
    for (const ZXing::Result &r : ZXing::ReadBarcodes(imagem, dicas)) {
        const QString t = QString::fromStdString(r.text()).trimmed();
        if (r.isValid() && !t.isEmpty() && !textos->contains(t)) *textos << t;
    }
}
