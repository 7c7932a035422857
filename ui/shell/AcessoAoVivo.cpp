// The live broadcast's access.
#include "AcessoAoVivo.h"

#include "core/AoVivo.h"
#include "core/Configuracao.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "platform/EnderecoMac.h"

#include <QUrl>

AcessoAoVivo::AcessoAoVivo(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("AcessoAoVivo"));
    // A fault of the browser engine ends its program, never the client: the member is told.
    connect(&programa_, &ProgramaAoVivo::encerrado, this, [this](bool porFalha) {
        // While the exchanges are shutting down, the program's ending is expected and is not
        // reported.
        if (porFalha && !moldura_.trocas.encerrando())
            moldura_.mensagens.MostrarFalha(QStringLiteral("A janela da transmissão ao vivo foi encerrada por uma falha."));
    });
}

void AcessoAoVivo::Abrir() {
    FtpClient *ftp = &moldura_.trocas.ftp();
    // The MAC address is read on the first access and reused afterwards.
    if (enderecoMac_.isEmpty()) enderecoMac_ = EnderecoMACAtual();
    // Copied into locals so the work function captures plain values, not the session.
    const QString documento = moldura_.sessao.amigo().CpfCnpj, mac = enderecoMac_;
    const std::atomic<bool> *cancelar = moldura_.trocas.cancelamentoWeb();
    struct Resposta {
        QString status;
        bool noAr = false;
    };
    // The access is registered, then the stream checked, both behind the wait overlay and
    // within their time limits.
    ExecutarTroca(
        moldura_.trocas,
        [ftp, documento, mac, cancelar] {
            Resposta r;
            ConsultarAoVivo(*ftp, documento, mac, r.status);
            // The stream is checked only after the back office accepts; otherwise `noAr` stays
            // false.
            if (r.status == Status::Aceito) r.noAr = TransmissaoDisponivel(cancelar);
            return r;
        },
        [this](const Resposta &r) { mostrar(r.status, r.noAr); });
}

void AcessoAoVivo::mostrar(const QString &status, bool noAr) {
    QString erro;
    // Four outcomes: accepted and on air opens the live program; accepted but off air, an empty
    // status and any other status each give a failure message, the last one shown as it came.
    // concluido is emitted after every outcome.
    if (status == Status::Aceito && noAr) {
        if (!programa_.Abrir(QUrl(Configuracao().livePlayerUrl), Configuracao().caFile, moldura_.sessao.amigo().Nome.trimmed(), erro))
            moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível abrir a transmissão: ") + erro);
    } else if (status == Status::Aceito) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Desculpe!\rTransmissão em Offline"));
    } else if (status.isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Algo deu errado, tente mais tarde..."));
    } else {
        moldura_.mensagens.MostrarFalha(status);
    }
    Q_EMIT concluido(status, noAr);
}
