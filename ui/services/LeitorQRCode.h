// Reading QR codes from a picture: a photo or a screenshot of a receipt, a picture on the
// clipboard or dropped on the page, a frame from the webcam. The reader (ZXing-C++) is a module
// loaded on first use.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

// Every QR code of the picture (a photo of several receipts), trimmed, in reading order,
// without repeats; empty when it holds none. `erro` says so when the reader cannot be loaded.
QStringList LerQRCodes(const QImage &figura, QString *erro = nullptr);
// Why the reader cannot be loaded; empty when it can (it is loaded then).
QString LeitorQRIndisponivel();
// The first code's text; empty when the picture holds no readable QR code.
QString LerQRCode(const QImage &figura);
