// Drawing a QR code (level L, the smallest version, the mode the content allows) into an image
// control's picture, with a quiet zone of two modules and whole-pixel modules.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// How an image control places its picture.
enum class Encaixe { Ajustar, Esticar, Natural, Ladrilho, Centro, Outro };

struct ImagemQR {
    QSize tamanho; // the control's size
    Encaixe encaixe = Encaixe::Ajustar;
    QImage figura; // the picture drawn
};

// Draws a blank followed by `AText` into `AImgQRCode`. False, with "Not a good idea to stretch
// the QR Code" (or the encoder's reason), when nothing could be drawn.
bool GerarQRCode(const QString &AText, ImagemQR &AImgQRCode, QString *erro = nullptr);
