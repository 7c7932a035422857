// Reading a QR code from a picture (ZXing-C++): a photo or a screenshot of a receipt, a picture
// on the clipboard, a frame from the webcam.
#pragma once
#include <QImage>
#include <QString>

// The code's text, trimmed; empty when the picture holds no readable QR code.
QString LerQRCode(const QImage &figura);
