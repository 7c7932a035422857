// Scanning of web pages (the receipt's consumer page) by 1-based positions.
#pragma once
#include <QString>

// Next position from `inicio` where `procurado` stands (exact case), or 0. The last position of
// the text is never tried, and a start of 0 compares the text's first characters.
qsizetype ProximaPosicao(const QString &texto, const QString &procurado, qsizetype inicio);

// The text between a start marker and the next end marker (both compared ignoring case),
// scanning positions `primeira` .. `ultima` - 1 (`ultima` 0 = the text's length). Empty when
// either marker is missing; an end marker right after the start marker is skipped.
QString ExtrairEntre(const QString &texto, const QString &marcaInicio, const QString &marcaFim, qsizetype primeira, qsizetype ultima);
