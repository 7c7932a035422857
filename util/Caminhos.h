// Where the working files live: the process's current working folder.
#pragma once
#include <QString>

QString CaminhoArquivo(const QString &nome);
// True for a bare file name that stays inside the working folder (no folder parts, no "..").
bool NomeSimples(const QString &nome);
