// The settings in force for the exchanges of this process.
#include "Configuracao.h"

#include "platform/EnderecoMac.h"

namespace {

// The function-local static is built on first use, so calling Configuracao() before
// DefinirConfiguracao gives a default-built Settings.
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

namespace {
QStringList &Arquivos() {
    static QStringList a;
    return a;
}
} // namespace

void DefinirArquivosDaConfiguracao(const QStringList &arquivos) { Arquivos() = arquivos; }
const QStringList &ArquivosDaConfiguracao() { return Arquivos(); }

// An empty function brings back EnderecoMAC, so EnderecoMACAtual never calls an empty
// std::function.
void DefinirFonteEnderecoMAC(std::function<QString()> fonte) { Fonte() = fonte ? std::move(fonte) : EnderecoMAC; }
QString EnderecoMACAtual() { return Fonte()(); }

namespace {

// Host, port, user, password and security come from the given server section. The CA file,
// time-outs and size caps come from the settings in force, shared by both servers.
FtpOptions Opcoes(const FtpServerSettings &s) {
    FtpOptions o;
    o.host = s.host;
    o.port = s.port;
    o.user = s.user;
    o.password = s.password;
    o.explicitTls = s.security == FtpSecurity::ExplicitTls;
    const Settings &c = Configuracao();
    o.caFile = c.caFile;
    o.transferTimeoutMs = c.transferStallMs;
    o.operationTimeoutMs = c.operationTimeoutMs;
    // qMin keeps FtpOptions' own connect and response limits unless the operation time-out is
    // shorter, so neither wait can outlast the whole operation.
    o.connectTimeoutMs = qMin(o.connectTimeoutMs, c.operationTimeoutMs);
    o.responseTimeoutMs = qMin(o.responseTimeoutMs, c.operationTimeoutMs);
    o.maxDownloadBytes = c.answerMaxBytes;
    o.maxListingBytes = c.listingMaxBytes;
    return o;
}

} // namespace

FtpOptions OpcoesFtpTransacoes() { return Opcoes(Configuracao().ftp); }

FtpOptions OpcoesFtpVersoes() {
    FtpOptions o = Opcoes(Configuracao().versions);
    // These lines replace what Opcoes copied from the settings. The connect and response limits
    // stay as Opcoes capped them.
    o.transferTimeoutMs = 30000;
    o.operationTimeoutMs = 30 * 60 * 1000; // the update's executable may take long on a slow line
    o.maxDownloadBytes = Configuracao().updateMaxBytes;
    return o;
}

HttpOptions OpcoesHttp(int tempoLimiteMs) {
    const Settings &s = Configuracao();
    HttpOptions o;
    // TLS is held to 1.2–1.3 whatever the settings say. Only the CA file and the size cap come
    // from them.
    o.minTls = TlsVersion::V1_2;
    o.maxTls = TlsVersion::V1_3;
    o.caFile = s.caFile;
    o.timeoutMs = tempoLimiteMs;
    o.maxBytes = s.httpMaxBytes;
    return o;
}
