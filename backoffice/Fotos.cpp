// Members' photos, drawn by the program itself.
#include "Fotos.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

// Draws a 240 by 240 portrait on the background colour and returns it PNG-encoded; the hair is the
// clothing colour darkened.
QByteArray DesenharRetrato(const QColor &fundo, const QColor &roupa, const QColor &pele) {
    QImage imagem(240, 240, QImage::Format_ARGB32);
    imagem.fill(fundo);
    {
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(roupa); // shoulders
        QPainterPath ombros;
        ombros.addRoundedRect(QRectF(40, 160, 160, 120), 70, 70);
        p.drawPath(ombros);
        p.setBrush(pele); // neck and head
        p.drawRect(QRectF(105, 130, 30, 40));
        p.drawEllipse(QRectF(75, 45, 90, 100));
        p.setBrush(roupa.darker(160)); // hair
        // Angles are in sixteenths of a degree, so 0 to 180 degrees fills the upper half of the
        // rectangle as hair.
        p.drawChord(QRectF(72, 38, 96, 70), 0, 180 * 16);
        p.setBrush(QColor(40, 40, 40)); // eyes
        p.drawEllipse(QRectF(100, 88, 9, 9));
        p.drawEllipse(QRectF(131, 88, 9, 9));
        p.setPen(QPen(QColor(120, 50, 50), 3));
        p.setBrush(Qt::NoBrush);
        // The arc starts at 200 degrees and sweeps 140, tracing the lower part of the ellipse.
        p.drawArc(QRectF(104, 100, 32, 22), 200 * 16, 140 * 16); // smile
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}
