// This machine's record of the member's receipts as the screens reach it: a store that had to be
// set aside, or one that cannot be opened or written, is told in a message.
#pragma once
#include "core/ArquivoDeNotas.h"

#include <QList>
#include <QString>

#include <memory>

class CamadaMensagem;

std::unique_ptr<ArquivoDeNotas> AbrirRegistroDeNotas(CamadaMensagem &mensagens);
// All written, or none (and the member told why).
bool RegistrarNotas(CamadaMensagem &mensagens, const QList<NotaRegistrada> &notas);
// What the member is told when a write cannot be made.
QString FalhaAoGuardar(const QString &erro);
