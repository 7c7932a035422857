// The postal-code (CEP) lookup in the public address service.
#pragma once
#include "core/Amigo.h"

#include <QString>

#include <atomic>
#include <optional>

// The address of a postal code (any punctuation), or none with the reason in `erro`: "CEP não
// encontrado." for a code the service does not know or cannot read (400, {"erro": true}, an
// answer without a postal code), otherwise "Erro: " kind " - " message (network, certificate,
// time-out, another status, JSON). An address is never empty: `erro` is empty only with one.
// Setting `cancelar` gives up within a second.
std::optional<TCEP> ConsultarCEP(const QString &texto, QString &erro, const std::atomic<bool> *cancelar = nullptr);

// The lookup as a screen runs it on a worker: the address found (or none) and the reason.
struct ResultadoCEP {
    std::optional<TCEP> endereco;
    QString erro;
};
ResultadoCEP ConsultarEndereco(const QString &texto, const std::atomic<bool> *cancelar);
