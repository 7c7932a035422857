// The postal-code (CEP) lookup in the public address service.
#pragma once
#include "core/Amigo.h"

#include <QString>

#include <optional>

// The address of a postal code (any punctuation), or none. An answer other than 200 gives none
// and an empty `erro`; a network, certificate, time-out or JSON failure gives none and
// `erro` = "Erro: " kind " - " message.
std::optional<TCEP> ConsultarCEP(const QString &texto, QString &erro);
