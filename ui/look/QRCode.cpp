// The QR code drawing routine on libqrencode.
#include "QRCode.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

bool GerarQRCode(const QString &AText, ImagemQR &img, QString *erro) {
    const QByteArray texto = (u' ' + AText).toUtf8();
    // Case-sensitive automatic segmentation: digits, the alphanumeric set or bytes, as the text allows.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> simbolo(QRcode_encodeString(texto.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                                            QRcode_free);
    if (!simbolo) {
        if (erro) *erro = QStringLiteral("QR Code could not be made");
        return false;
    }
    const int n = simbolo->width + 4; // two modules of quiet zone on each side
    // Example: a 21-module symbol gives n = 25; on a 200x150 control, s = 150/25 = 6 pixels per
    // module. A control smaller than n gives s = 0, and then no modules are drawn.
    int s = n < 1 ? 0 : qMin(img.tamanho.width(), img.tamanho.height()) / n;
    QSize tamanho = img.figura.isNull() ? img.tamanho : img.figura.size();
    switch (img.encaixe) {
    case Encaixe::Esticar:
        if (erro) *erro = QStringLiteral("Not a good idea to stretch the QR Code");
        return false;
    case Encaixe::Ajustar:
        if (s >= 1) {
            // Ajustar doubles the scale: in the example the picture becomes 300x300 with 12-pixel
            // modules. Outro keeps the old picture's size, or the control's size when there is
            // none.
            tamanho = QSize(n * s * 2, n * s * 2);
            s *= 2;
        }
        break;
    case Encaixe::Natural:
    case Encaixe::Ladrilho:
    case Encaixe::Centro:
        if (s >= 1) tamanho = QSize(n * s, n * s);
        break;
    case Encaixe::Outro: break;
    }
    // An empty size still yields a 1x1 white image, so figura is never null after success.
    QImage figura(tamanho.isEmpty() ? QSize(1, 1) : tamanho, QImage::Format_RGB32);
    figura.fill(Qt::white);
    if (s >= 1) {
        QPainter p(&figura);
        const int w = simbolo->width;
        for (int r = 0; r < w; ++r)
            for (int c = 0; c < w; ++c)
                if (simbolo->data[r * w + c] & 1) p.fillRect((c + 2) * s, (r + 2) * s, s, s, Qt::black);
    }
    img.figura = figura;
    return true;
}
