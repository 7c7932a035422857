// 1-based text positions as the back office's layouts count them.
#pragma once
#include <QString>

// The characters of `s` from 1-based position `indice`, at most `quantos` of them.
// A position below 1 counts as 1 and a range past the end is cut short, so the result is
// never an error, only shorter.
inline QString Copia(const QString &s, qsizetype indice, qsizetype quantos) {
    if (indice < 1) indice = 1;
    if (quantos <= 0 || indice > s.size()) return {};
    return s.mid(indice - 1, quantos);
}
