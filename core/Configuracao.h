// The settings in force for the exchanges of this process, set once at start (or by a test)
// before any exchange runs.
#pragma once
#include "core/Settings.h"

#include <QString>

#include <functional>

void DefinirConfiguracao(const Settings &settings);
const Settings &Configuracao();

// Where the machine identifier comes from; a test may stand in for the network adapters.
void DefinirFonteEnderecoMAC(std::function<QString()> fonte);
QString EnderecoMACAtual();

#include "platform/FtpClient.h"

// The shared transaction connection's options, and the version server's (with its 30 s
// transfer time-out).
FtpOptions OpcoesFtpTransacoes();
FtpOptions OpcoesFtpVersoes();
