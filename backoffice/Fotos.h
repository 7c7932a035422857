// Members' photos, drawn by the program itself: a simple portrait in the member's colours.
#pragma once
#include <QByteArray>
#include <QColor>

QByteArray DesenharRetrato(const QColor &fundo, const QColor &roupa, const QColor &pele);
