// The settings in force for the exchanges of this process, set once at start (or by a test)
// before any exchange runs.
#pragma once
#include "core/Settings.h"

#include <QString>

#include <functional>

void DefinirConfiguracao(const Settings &settings);
const Settings &Configuracao();
// The files the settings in force were read from (none: the defaults), for what the program
// tells about them.
void DefinirArquivosDaConfiguracao(const QStringList &arquivos);
const QStringList &ArquivosDaConfiguracao();

// Where the machine identifier comes from; a test may stand in for the network adapters.
void DefinirFonteEnderecoMAC(std::function<QString()> fonte);
QString EnderecoMACAtual();

#include "platform/FtpClient.h"
#include "platform/HttpClient.h"

// The shared transaction connection's options, and the version server's (with its 30 s
// transfer time-out).
FtpOptions OpcoesFtpTransacoes();
FtpOptions OpcoesFtpVersoes();

// A web request's options from the settings: TLS 1.2 or later with the extra CA bundle, the
// size cap of web answers, and this time limit.
HttpOptions OpcoesHttp(int tempoLimiteMs);
