// The settings in force for the exchanges of this process.
#include "Configuracao.h"

#include "platform/EnderecoMac.h"

namespace {

Settings &Atual() {
    static Settings s;
    return s;
}

std::function<QString()> &Fonte() {
    static std::function<QString()> f = EnderecoMAC;
    return f;
}

} // namespace

void DefinirConfiguracao(const Settings &settings) { Atual() = settings; }
const Settings &Configuracao() { return Atual(); }

void DefinirFonteEnderecoMAC(std::function<QString()> fonte) { Fonte() = fonte ? std::move(fonte) : EnderecoMAC; }
QString EnderecoMACAtual() { return Fonte()(); }
