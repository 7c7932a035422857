// Runs one corvalen-cli command against the configured servers.
#pragma once
#include "Argumentos.h"

#include <QJsonObject>

struct Resultado {
    int saida = 0;    // 0 accepted, 1 any other outcome, 2 usage error
    QJsonObject json; // printed on stdout (unless a usage error)
    QString erro;     // for stderr, on a usage error
    QString codigo;   // the routine's raw status, when it has one
    QString mensagem; // what went wrong, in the routine's words, when it says
};

// The settings are already in force and the working folder is current.
Resultado ExecutarComando(const Argumentos &a);
