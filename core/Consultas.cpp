// The statement "0805", usage "0809", receipt "0811" and live-access "0812" transactions.
#include "core/Registros.h"
#include "core/Transacao.h"
#include "core/Transacoes.h"

namespace {

// All four transactions share this: one record and LeituraPadrao bound to the member's key
// document, so an answer is read against that document.
DefinicaoTransacao Padrao(const QString &codigo, const QString &registro, const QString &documento) {
    DefinicaoTransacao t;
    t.codigo = codigo;
    t.registro = {registro};
    t.leitor = [documento](const QStringList &linhas, const QString &s) { return LeituraPadrao(linhas, s, documento); };
    return t;
}

} // namespace

void ConsultarExtrato(FtpClient &ftp, const TAmigo &amigo, const QString &filtroDocumento, const QDateTime &inicio, const QDateTime &fim,
                      const QString &filtroCodigo, QString &status) {
    // 0805 and 0809 send the same RegistroExtrato record. They differ only in their code and in
    // the file the answer is copied to.
    DefinicaoTransacao t =
        Padrao(QStringLiteral("0805"), RegistroExtrato(inicio, fim, amigo, filtroDocumento, filtroCodigo), DocumentoChave(amigo));
    t.copiarPara = QStringLiteral("extrato.txt");
    status = ExecutarTransacao(ftp, t);
}

void ConsultarUtilizacoes(FtpClient &ftp, const TAmigo &amigo, const QString &filtroDocumento, const QDateTime &inicio,
                          const QDateTime &fim, const QString &filtroCodigo, QString &status) {
    DefinicaoTransacao t =
        Padrao(QStringLiteral("0809"), RegistroExtrato(inicio, fim, amigo, filtroDocumento, filtroCodigo), DocumentoChave(amigo));
    t.copiarPara = QStringLiteral("extrato2.txt");
    status = ExecutarTransacao(ftp, t);
}

void EnviarNota(FtpClient &ftp, const TAmigo &amigo, const QString &chave, const QDateTime &emissao, double desconto, double valor,
                QString &status, DesfechoDoEnvio *desfecho) {
    // A value that cannot be transmitted stops here with ValorInvalido, before any record is built
    // or any connection made.
    if (!ValorTransmissivel(desconto) || !ValorTransmissivel(valor)) {
        status = Status::ValorInvalido;
        if (desfecho) *desfecho = DesfechoDoEnvio::Recusada; // never to go as it is
        return;
    }
    DefinicaoTransacao t = Padrao(QStringLiteral("0811"), RegistroNota(amigo, chave, emissao, desconto, valor), DocumentoChave(amigo));
    t.alteraDados = true;
    // percurso records how far the exchange got, and it decides the outcome below.
    PercursoDaTroca percurso;
    status = ExecutarTransacao(ftp, t, nullptr, &percurso);
    if (!desfecho) return;
    // There are four outcomes. Answered and accepted gives Recebida, and answered otherwise gives
    // Recusada. Delivered but unanswered gives SemResposta, and not delivered gives NaoEnviada. A
    // caller can thus tell a receipt that may have reached the back office from one that never
    // left.
    if (percurso.respondida) *desfecho = status == Status::Aceito ? DesfechoDoEnvio::Recebida : DesfechoDoEnvio::Recusada;
    else *desfecho = percurso.entregue ? DesfechoDoEnvio::SemResposta : DesfechoDoEnvio::NaoEnviada;
}

void ConsultarAoVivo(FtpClient &ftp, const QString &cpfCnpj, const QString &enderecoMac, QString &status) {
    // Only the document is set on this TAmigo, enough for DocumentoChave to derive the key
    // document.
    TAmigo chave;
    chave.CpfCnpj = cpfCnpj;
    DefinicaoTransacao t = Padrao(QStringLiteral("0812"), RegistroAoVivo(cpfCnpj, enderecoMac), DocumentoChave(chave));
    // Every failure to get an answer is the same empty status here.
    t.statusInicial.clear();
    t.statusSemResposta.clear();
    t.erroDeixaVazio = true;
    t.resetDeixaVazio = true;
    status = ExecutarTransacao(ftp, t);
}
