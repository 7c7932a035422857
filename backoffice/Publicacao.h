// The back office's public folder (information texts and partner descriptions) and versions folder.
#pragma once
#include "Banco.h"

#include <QString>

// Writes the four information texts and one description file per partner, in Windows-1252.
bool PublicarPastaPublica(Banco &banco, const QString &pastaPublica, QString &erro);
// Makes the versions folder and, when `executavel` is given, publishes it as `nome`.
bool PublicarVersao(const QString &pastaVersoes, const QString &nome, const QString &executavel, QString &erro);
