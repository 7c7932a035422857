// The live broadcast's access.
#include "AcessoAoVivo.h"

#include "core/AoVivo.h"
#include "core/Configuracao.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "platform/EnderecoMac.h"
#include "ui/services/ModuloAoVivo.h"

#include <QTimer>
#include <QUrl>

AcessoAoVivo::AcessoAoVivo(const Moldura &moldura) : moldura_(moldura) { setObjectName(QStringLiteral("AcessoAoVivo")); }

AcessoAoVivo::~AcessoAoVivo() { delete janela_.data(); } // a window of its own: it goes with the client's

void AcessoAoVivo::Abrir() {
    FtpClient *ftp = &moldura_.trocas.ftp();
    if (enderecoMac_.isEmpty()) enderecoMac_ = EnderecoMACAtual();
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
            if (r.status == Status::Aceito) r.noAr = TransmissaoDisponivel(cancelar);
            return r;
        },
        [this](const Resposta &r) {
            if (r.status != Status::Aceito || janela_ || !moldura_.trocas.ComecarTroca(false)) {
                mostrar(r.status, r.noAr);
                return;
            }
            // The browser engine loads on this thread and holds the window for a moment: the wait
            // is up (slid in and painted) before it starts, and goes when the window is made.
            QTimer::singleShot(PilhaDePaginas::deslizamentoMs + 50, this, [this, r] {
                if (moldura_.trocas.encerrando()) return;
                QString erro;
                janela_ = CriarJanelaAoVivo(QUrl(Configuracao().livePlayerUrl), Configuracao().caFile, erro);
                moldura_.trocas.TerminarTroca();
                if (!janela_) moldura_.mensagens.MostrarFalha(QStringLiteral("Não foi possível abrir a transmissão: ") + erro);
                mostrar(r.status, r.noAr);
            });
        });
}

void AcessoAoVivo::mostrar(const QString &status, bool noAr) {
    if (status == Status::Aceito) {
        if (janela_ && noAr) {
            janela_->show();
            janela_->raise();
            janela_->activateWindow();
        } else if (janela_) {
            moldura_.mensagens.MostrarFalha(QStringLiteral("Desculpe!\rTransmissão em Offline"));
        }
    } else if (status.isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Algo deu errado, tente mais tarde..."));
    } else {
        moldura_.mensagens.MostrarFalha(status);
    }
    Q_EMIT concluido(status, noAr);
}
