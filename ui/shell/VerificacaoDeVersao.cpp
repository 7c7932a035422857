// The version check.
#include "VerificacaoDeVersao.h"

#include "JanelaAtualizacao.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"

#include <QTimer>

// The versions connection is made once and kept for the object's life; the timer is single-shot,
// so each Agendar yields at most one check, and a second Agendar before it fires starts the half
// second over.
VerificacaoDeVersao::VerificacaoDeVersao(const Moldura &moldura)
    : conexao_(std::make_unique<FtpClient>(OpcoesFtpVersoes())), moldura_(moldura) {
    setObjectName(QStringLiteral("VerificacaoDeVersao"));
    relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("TimerVerApp"));
    relogio->setInterval(500);
    relogio->setSingleShot(true);
    connect(relogio, &QTimer::timeout, this, &VerificacaoDeVersao::verificar);
}

VerificacaoDeVersao::~VerificacaoDeVersao() = default;

void VerificacaoDeVersao::Agendar() { relogio->start(); }

void VerificacaoDeVersao::Parar() {
    relogio->stop();
    // Stopping the timer alone would leave a query already running, so the connection is cancelled
    // as well.
    conexao_->cancel();
}

void VerificacaoDeVersao::verificar() {
    relogio->stop();
    const Atualizacoes modo = ComoAtualizar(programaInstalado);
    // Without a key nothing downloaded could be trusted; a notice already given is not repeated.
    if (modo == Atualizacoes::Nenhuma || (modo == Atualizacoes::Aviso && avisoDado_)) {
        Q_EMIT concluida(false);
        return;
    }
    FtpClient *ftp = conexao_.get();
    // The query runs through `moldura_.trocas` and not ExecutarTroca, so there is no one-at-a-time
    // check and no wait overlay here.
    moldura_.trocas.EmSegundoPlano([ftp] { return ConsultarVersoes(*ftp); },
                                   [this, modo](const VersoesDoPrograma &v) {
                                       const bool nova = VersaoMaisNova(v.nova, v.atual);
                                       if (nova && modo == Atualizacoes::Aviso) {
                                           avisoDado_ = true;
                                           moldura_.mensagens.MostrarAviso(
                                               QStringLiteral("Atualização"),
                                               QStringLiteral("Nova versão disponível. Atualize pelo gerenciador de pacotes."));
                                       }
                                       // Only the Oferta mode opens the window; the Aviso mode
                                       // gives the notice, and `concluida` reports whether an
                                       // offer was shown.
                                       const bool oferecer = nova && modo == Atualizacoes::Oferta;
                                       if (oferecer) {
                                           // Made at the first offer and reused, so a later check
                                           // updates and raises the same window.
                                           if (!janela_) janela_ = std::make_unique<JanelaAtualizacao>(programaInstalado.caminho);
                                           janela_->Oferecer(v);
                                           // Takes the main window's geometry on each offer,
                                           // covering it exactly.
                                           janela_->setGeometry(moldura_.janela.geometry());
                                           if (janela_->isVisible()) janela_->raise();
                                           else janela_->show();
                                       }
                                       Q_EMIT concluida(oferecer);
                                   });
}
