// The statement files as the screens show them: the summary of "extrato.txt" (five amounts of
// line 2) and the detail lines of either file.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

// Credits, bonus, usages, balance, discounts, in reais: fields 2 to 6 of line 2, in cents. A
// field that is missing or not a number reads as 0; a number no amount can be (infinite, or
// beyond the 11 digits of cents a record holds) stops the reading: all five read 0 and `erro`
// says which.
std::array<double, 5> LerResumoExtrato(const QByteArray &conteudo, QString *erro = nullptr);

struct LinhaExtrato {
    QString texto;
    bool destaque = false;
};

// The lines that start with "*": the text from the fourth character on, highlighted when the
// third is "1". Every other line is skipped.
QVector<LinhaExtrato> LerDetalheExtrato(const QByteArray &conteudo);
