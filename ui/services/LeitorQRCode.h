// Reading QR codes from a picture (ZXing-C++): a photo or a screenshot of a receipt, a picture
// on the clipboard or dropped on the page, a frame from the webcam.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

// The code's text, trimmed; empty when the picture holds no readable QR code.
QString LerQRCode(const QImage &figura);
// Every QR code of the picture (a photo of several receipts), trimmed, in reading order,
// without repeats.
QStringList LerQRCodes(const QImage &figura);
