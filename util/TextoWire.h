// Text on the wire: requests and answers travel in Windows-1252, the back office's code page;
// inside the client everything is Unicode.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// One byte per character; a character the code page lacks becomes "?". Decomposed accents are
// composed first, so "e" + combining acute travels as one "é".
QByteArray ParaWire(const QString &texto);
QString DeWire(const QByteArray &bytes);
// What a text becomes after a trip over the wire: one character per byte, so fixed widths
// counted on it are the widths on the wire.
QString NoCodigoDaWire(const QString &texto);
// Lines of an answer file, ended by CR LF or by LF alone; no empty last line for a final break.
QStringList LinhasDaWire(const QByteArray &bytes);
