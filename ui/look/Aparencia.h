// The shared look: the named colours, the rounded font, the pictures.
#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QWidget;

namespace Cores {
inline const QColor Beige(0xF5, 0xF5, 0xDC);
inline const QColor Navy(0x00, 0x00, 0x80);
inline const QColor Khaki(0xF0, 0xE6, 0x8C);
inline const QColor Teal(0x00, 0x80, 0x80);
inline const QColor DarkBlue(0x00, 0x00, 0x8B);
} // namespace Cores

// The style sheet form of a colour, "#rrggbb".
inline QString Css(const QColor &c) { return c.name(); }

// "Arial Rounded MT", standing in with a free rounded font where it is missing; `pontos` as the
// pages were drawn, grown by EscalaDoTexto.
QFont FonteArredondada(int pontos, bool negrito = false);
// How much larger than the pages were drawn for the desktop sets its text (1 to 1.25).
qreal EscalaDoTexto();
// The pages' usual text: the rounded font in navy.
void EmNavy(QWidget *controle, int pontos, bool negrito = false);
// A picture of assets/ by name (without ".svg"), `tamanho` pixels on the page, drawn at the
// screen's density (sharp at 2x).
QPixmap Figura(const QString &nome, QSize tamanho);
QIcon Icone(const QString &nome);
// The same, drawn once: no icon engine is loaded for it.
QIcon IconeDesenhado(const QString &nome);
// Once at start: font substitutions, the resources, and a complete light palette and style of
// the client's own, so that a dark desktop leaves every control as the pages draw it.
void InstalarAparencia();
QPalette PaletaDoCliente();
