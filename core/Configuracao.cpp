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

namespace {

FtpOptions Opcoes(const FtpServerSettings &s) {
    FtpOptions o;
    o.host = s.host;
    o.port = s.port;
    o.user = s.user;
    o.password = s.password;
    o.explicitTls = s.security == FtpSecurity::ExplicitTls;
    o.caFile = Configuracao().caFile;
    return o;
}

} // namespace

FtpOptions OpcoesFtpTransacoes() { return Opcoes(Configuracao().ftp); }

FtpOptions OpcoesFtpVersoes() {
    FtpOptions o = Opcoes(Configuracao().versions);
    o.transferTimeoutMs = 30000;
    return o;
}
