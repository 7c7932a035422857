// The main window: content area, page stack, keep-alive, and the show step.
#include "JanelaPrincipal.h"

#include "AvisoConfiguracao.h"
#include "JanelaAtualizacao.h"
#include "core/Amigo.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/TarefaDeAtualizacao.h"
#include "platform/SistemaOperacional.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Globais.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/look/Aparencia.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/AvisoPagamento.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
JanelaPrincipal *unica = nullptr;
} // namespace

JanelaPrincipal *JanelaPrincipal::atual() { return unica; }

JanelaPrincipal::JanelaPrincipal() {
    unica = this;
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(QStringLiteral("Corvalen"));
    IniciarAmigo(Amigo, Configuracao().placeholderEmail);
    Parceiro = TAmigo{};

    RecPrincipal = new QWidget;
    RecPrincipal->setObjectName(QStringLiteral("RecPrincipal"));
    RecPrincipal->setAutoFillBackground(true);
    QPalette paleta = RecPrincipal->palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    RecPrincipal->setPalette(paleta);
    auto *camada = new QVBoxLayout(RecPrincipal);
    camada->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    LayPrincipal = new QWidget;
    LayPrincipal->setObjectName(QStringLiteral("LayPrincipal"));
    ScrollBox->setWidget(LayPrincipal);
    camada->addWidget(ScrollBox);
    setCentralWidget(RecPrincipal);

    pilha_ = std::make_unique<PilhaDePaginas>(LayPrincipal);
    camadaMensagem_ = std::make_unique<CamadaMensagem>(*this, *pilha_);
    sobreposicoes_ = std::make_unique<Sobreposicoes>(*this, *pilha_);
    trocas_ = std::make_unique<Trocas>(*this, *sobreposicoes_, *camadaMensagem_);
    conexaoVersoes = std::make_unique<FtpClient>(OpcoesFtpVersoes());
    relogioDaVersao = new QTimer(this); // the version check, armed by each online login
    relogioDaVersao->setObjectName(QStringLiteral("TimerVerApp"));
    relogioDaVersao->setInterval(500);
    relogioDaVersao->setSingleShot(true);
    connect(relogioDaVersao, &QTimer::timeout, this, &JanelaPrincipal::VerificarVersaoNova);

    criarPaginaLogin();
    criarPaginaInicial();
    LayInicial->move(-LayPrincipal->width(), 0); // parked out of view
}

JanelaPrincipal::~JanelaPrincipal() {
    encerrar();
    delete frmVelmoraAoVivo.data(); // a window of its own: it goes with this one
    // Widgets being destroyed lose focus and resize: nothing of that may reach the handlers.
    edtCpfCnpj->removeEventFilter(this);
    // Pages of the screens and the frame belong to them: hand them back before this window goes.
    pilha_->devolverPaginas({LayLogin, LayInicial});
    delete LayLogin;
    delete LayInicial;
    if (unica == this) unica = nullptr;
}

void JanelaPrincipal::cancelarConexoes() {
    trocas_->Cancelar();
    for (FtpClient *ftp : {conexaoVersoes.get(), conexaoFoto.get()})
        if (ftp) ftp->cancel();
}

void JanelaPrincipal::encerrar() {
    // Running exchanges end within a few milliseconds once their connections are cancelled; the
    // workers are waited for before the connections they use go.
    cancelarConexoes();
    trocas_->AguardarTrabalhos();
}

void JanelaPrincipal::VerificarVersaoNova() {
    relogioDaVersao->stop();
    const Atualizacoes modo = ComoAtualizar(programaInstalado);
    // Without a key nothing downloaded could be trusted; a notice already given is not repeated.
    if (modo == Atualizacoes::Nenhuma || (modo == Atualizacoes::Aviso && avisoDeVersaoDado)) {
        Q_EMIT verificacaoConcluida(false);
        return;
    }
    // On the versions connection, in the background: the member never waits for it.
    FtpClient *ftp = conexaoVersoes.get();
    trocas_->EmSegundoPlano([ftp] { return ConsultarVersoes(*ftp); },
                            [this, modo](const VersoesDoPrograma &v) {
                                VersaoAtual = v.atual;
                                VersaoNova = v.nova;
                                const bool nova = VersaoMaisNova(VersaoNova, VersaoAtual);
                                if (nova && modo == Atualizacoes::Aviso) {
                                    avisoDeVersaoDado = true;
                                    MostrarAviso(QStringLiteral("Atualização"),
                                                 QStringLiteral("Nova versão disponível. Atualize pelo gerenciador de pacotes."));
                                }
                                const bool oferecer = nova && modo == Atualizacoes::Oferta;
                                if (oferecer) {
                                    if (!frmUpdate_) frmUpdate_ = std::make_unique<JanelaAtualizacao>(programaInstalado.caminho);
                                    frmUpdate_->setGeometry(geometry());
                                    if (frmUpdate_->isVisible()) frmUpdate_->raise();
                                    else frmUpdate_->show();
                                }
                                Q_EMIT verificacaoConcluida(oferecer);
                            });
}

void JanelaPrincipal::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void JanelaPrincipal::FormShow() {
    flgOnline = false;
    MacLocal.clear(); // read by the first exchange that sends it
    EmTransacao = false;
    resize(440, 640);
    pilha_->ShowLayoutEfeito(LayLogin, 0);
    if (ConferirConfiguracao && AvisoConfiguracao::ConfiguracaoIncompleta()) avisoConfiguracao().Abrir();
    if (!AvisosDaConfiguracao.isEmpty()) MostrarAviso(QStringLiteral("Atenção"), AvisosDaConfiguracao.join(u'\r'));
    AvisosDaConfiguracao.clear(); // once
    if (NomeProdutoSistema().toUpper() == QStringLiteral("WINDOWS XP"))
        MostrarFalha(DescricaoSistema() + QStringLiteral("\rSistema Operacional não compativel.\r"
                                                         "Algumas funções podem não funcionar corretamente."));
}

bool JanelaPrincipal::focusNextPrevChild(bool proximo) {
    return pilha_->focarSeguinte(proximo) || QMainWindow::focusNextPrevChild(proximo);
}

void JanelaPrincipal::closeEvent(QCloseEvent *e) {
    // The window goes at once; a running exchange is cancelled, and no new one starts.
    cancelarConexoes();
    QMainWindow::closeEvent(e);
    qApp->quit(); // closing the main window ends the program
}

bool JanelaPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    // Reformatted when the focus moves on inside the window, not when another window or a
    // context menu takes it for a while.
    if (objeto == edtCpfCnpj && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) edtCpfCnpjExit();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Each screen is made when first opened, with the frame, and its hand-offs wired here.

TelaTexto &JanelaPrincipal::texto() {
    if (!telaTexto_) telaTexto_ = std::make_unique<TelaTexto>(moldura());
    return *telaTexto_;
}

TelaConfirmaTelefone &JanelaPrincipal::confirmacao() {
    if (!telaConfirmaTelefone_) telaConfirmaTelefone_ = std::make_unique<TelaConfirmaTelefone>(moldura());
    return *telaConfirmaTelefone_;
}

namespace {
// The phone confirmation as the registration and the recovery hand over to it.
template <typename Tela>
void ConfirmarTelefonePor(Tela &tela, JanelaPrincipal &janela) {
    tela.aoConfirmarTelefone = [&janela](const QString &fone, bool enviarSms, std::function<void()> aoConfirmar,
                                         std::function<void()> aoVoltar) {
        janela.confirmacao().Abrir(fone, enviarSms, std::move(aoConfirmar), std::move(aoVoltar));
    };
}
} // namespace

TelaCadastro &JanelaPrincipal::cadastro() {
    if (!telaCadastro_) {
        telaCadastro_ = std::make_unique<TelaCadastro>(moldura());
        ConfirmarTelefonePor(*telaCadastro_, *this);
        telaCadastro_->aoCadastrar = [this] { EntrarAposCadastro(); };
    }
    return *telaCadastro_;
}

TelaSenha &JanelaPrincipal::senha() {
    if (!telaSenha_) {
        telaSenha_ = std::make_unique<TelaSenha>(moldura());
        ConfirmarTelefonePor(*telaSenha_, *this);
    }
    return *telaSenha_;
}

TelaCarteirinha &JanelaPrincipal::carteirinha() {
    if (!telaCarteirinha_) telaCarteirinha_ = std::make_unique<TelaCarteirinha>(moldura());
    return *telaCarteirinha_;
}

TelaParceiros &JanelaPrincipal::parceiros() {
    if (!telaParceiros_) {
        telaParceiros_ = std::make_unique<TelaParceiros>(moldura());
        telaParceiros_->aoEscolherParaNota = [this] { nota().AbrirParaParceiro(); };
        telaParceiros_->aoAbrirTexto = [this](const QString &caminho, const QString &titulo) { return texto().Abrir(caminho, titulo); };
    }
    return *telaParceiros_;
}

TelaPerfil &JanelaPrincipal::perfil() {
    if (!telaPerfil_) {
        telaPerfil_ = std::make_unique<TelaPerfil>(moldura());
        telaPerfil_->aoTrocarSenha = [this] { senha().AbrirTrocaDeSenha(); };
        telaPerfil_->aoAbrirCarteirinha = [this] { carteirinha().RecCarteirinhaClick(); };
        telaPerfil_->aoAlterarNome = [this](const QString &nome) { MyTitle->setText(QStringLiteral("Olá amigo ") + nome); };
    }
    return *telaPerfil_;
}

TelaFaleConosco &JanelaPrincipal::faleConosco() {
    if (!telaFaleConosco_) {
        telaFaleConosco_ = std::make_unique<TelaFaleConosco>(moldura());
        telaFaleConosco_->aoEnviar = [this] { btMenuClick(); };
    }
    return *telaFaleConosco_;
}

TelaExtrato &JanelaPrincipal::extrato() {
    if (!telaExtrato_) telaExtrato_ = std::make_unique<TelaExtrato>(moldura());
    return *telaExtrato_;
}

TelaNota &JanelaPrincipal::nota() {
    if (!telaNota_) telaNota_ = std::make_unique<TelaNota>(moldura());
    return *telaNota_;
}

AvisoConfiguracao &JanelaPrincipal::avisoConfiguracao() {
    if (!avisoConfiguracao_) avisoConfiguracao_ = std::make_unique<AvisoConfiguracao>(moldura());
    return *avisoConfiguracao_;
}

AvisoPagamento &JanelaPrincipal::avisoPagamento() {
    if (!avisoPagamento_) avisoPagamento_ = std::make_unique<AvisoPagamento>(moldura());
    return *avisoPagamento_;
}
