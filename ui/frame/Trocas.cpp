// One exchange at a time: the input block behind the wait overlay, the keep-alive, the workers.
#include "Trocas.h"

#include "Sobreposicoes.h"
#include "core/Configuracao.h"
#include "platform/Falhas.h"
#include "platform/Registro.h"

#include <QThread>
#include <QTimer>
#include <QWidget>

Trocas::Trocas(QWidget &janela, Sobreposicoes &sobreposicoes, CamadaMensagem &mensagem)
    : janela_(janela), sobreposicoes_(sobreposicoes), mensagem_(mensagem) {
    conexao_ = std::make_unique<FtpClient>(OpcoesFtpTransacoes());
    relogioDaManutencao = new QTimer(this);
    relogioDaManutencao->setObjectName(QStringLiteral("TimerFtpX"));
    relogioDaManutencao->setInterval(30000);
    connect(relogioDaManutencao, &QTimer::timeout, this, &Trocas::ManterConexao);
    sobreposicoes_.aoCancelarEspera = [this] { Desistir(); };
}

Trocas::~Trocas() {
    Cancelar();
    AguardarTrabalhos();
    qApp->removeEventFilter(this);
}

void Trocas::Cancelar() {
    encerrando_ = true;
    cancelamentoWeb_ = true;
    relogioDaManutencao->stop();
    conexao_->cancel();
}

void Trocas::AguardarTrabalhos() {
    // Running exchanges end within a few milliseconds; their workers are waited for before the
    // connections they use go.
    for (const QPointer<QThread> &t : std::as_const(trabalhadores_)) {
        if (!t) continue;
        t->wait();
        delete t.data();
    }
    trabalhadores_.clear();
}

void Trocas::acompanhar(QThread *trabalhador) {
    trabalhadores_.removeAll(nullptr);
    trabalhadores_.append(trabalhador);
}

bool Trocas::ComecarTroca(bool usaFtp) {
    if (trocaEmCurso_ || encerrando_) return false;
    trocaEmCurso_ = true;
    // A cancelled exchange before this one has ended: its connections may work again.
    desistiu_ = false;
    pedidoEntregue_ = false;
    cancelamentoWeb_ = false;
    conexao_->resume();
    mensagem_.AnotarMotivo(std::nullopt); // what went wrong before belongs to an exchange already told
    manutencaoParada_ = usaFtp;
    if (usaFtp) relogioDaManutencao->stop();
    sobreposicoes_.ShowAguarde();
    // The overlay slides in over 0.2 s: until it ends, and after, nothing beneath it may take a
    // key, a click or the focus.
    qApp->installEventFilter(this);
    return true;
}

void Trocas::Desistir() {
    if (!trocaEmCurso_ || desistiu_) return;
    qCInfo(lcUi, "troca cancelada pelo amigo");
    desistiu_ = true;
    cancelamentoWeb_ = true;
    conexao_->cancel();
}

bool Trocas::TerminarTroca(const std::optional<Falha> &motivo) {
    qApp->removeEventFilter(this);
    mensagem_.AnotarMotivo(motivo);
    trocaEmCurso_ = false;
    sobreposicoes_.HideAguarde();
    if (manutencaoParada_ && !encerrando_) relogioDaManutencao->start();
    if (!desistiu_) return true;
    if (pedidoEntregue_ && !encerrando_)
        mensagem_.MostrarAviso(
            QStringLiteral("Cancelado"),
            QStringLiteral("O pedido já tinha chegado ao servidor e ainda pode ser atendido. Confira antes de enviar de novo."));
    return false;
}

bool Trocas::eventFilter(QObject *objeto, QEvent *evento) {
    if (!trocaEmCurso_) return false;
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn: break;
    default: return false;
    }
    auto *alvo = qobject_cast<QWidget *>(objeto);
    if (!alvo || alvo->window() != &janela_) return false;
    QWidget *espera = sobreposicoes_.LayAguarde;
    for (QWidget *acima : {espera, static_cast<QWidget *>(mensagem_.LayMsg)})
        if (acima && (alvo == acima || acima->isAncestorOf(alvo))) return false;
    if (evento->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, espera, [espera] {
            if (espera->isVisible()) espera->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    espera->setFocus(Qt::OtherFocusReason);
    return true;
}

void Trocas::ManterConexao() {
    relogioDaManutencao->stop();
    if (encerrando_) return;
    FtpClient *ftp = conexao_.get();
    EmSegundoPlano(
        [ftp] {
            // A transaction holds the session for its whole exchange: then there is nothing to keep alive.
            std::unique_lock<std::recursive_mutex> sessao{ftp->session(), std::try_to_lock};
            if (!sessao.owns_lock() || !ftp->connected()) return true;
            if (ftp->noop().ok) return true;
            ftp->disconnect(); // dead: the next exchange opens a new one instead of failing on it
            return false;
        },
        [this](bool viva) {
            // The keep-alive runs through every kind of work (a receipt page's reading too); only an
            // exchange on this connection stops it, and re-arms it when it ends. A dead connection
            // has nothing left to keep: the next exchange's end re-arms it.
            const bool paradaPorTroca = trocaEmCurso_ && manutencaoParada_;
            if (viva && !paradaPorTroca && !encerrando_) relogioDaManutencao->start();
        });
}
