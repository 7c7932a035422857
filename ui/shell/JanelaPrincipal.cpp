// The main window: the content area, the frame, the session, and the screens' hand-offs.
#include "JanelaPrincipal.h"

#include "AcessoAoVivo.h"
#include "AvisoConfiguracao.h"
#include "TelaLogin.h"
#include "VerificacaoDeVersao.h"
#include "core/Configuracao.h"
#include "platform/SistemaOperacional.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/look/Aparencia.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/AvisoPagamento.h"
#include "ui/services/EnvioDasGuardadas.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaMinhasNotas.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaNotasLidas.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The one window that atual() returns: it is null before the constructor runs and again after the
// destructor.
JanelaPrincipal *unica = nullptr;
} // namespace

JanelaPrincipal *JanelaPrincipal::atual() { return unica; }

JanelaPrincipal::JanelaPrincipal(AvisosDeInicio avisos) : avisosDeInicio_(std::move(avisos)) {
    // It is set first, so code run by the members built below can already reach the window through
    // atual().
    unica = this;
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(QStringLiteral("Corvalen"));
    criarAreaDasPaginas();

    // The page area has to exist first, because the stack is built on LayPrincipal.
    pilha_ = std::make_unique<PilhaDePaginas>(LayPrincipal);
    camadaMensagem_ = std::make_unique<CamadaMensagem>(*this, *pilha_);
    sobreposicoes_ = std::make_unique<Sobreposicoes>(*this, *pilha_);
    // Trocas takes the overlays and the message layer by reference, so both are made before it.
    trocas_ = std::make_unique<Trocas>(*this, *sobreposicoes_, *camadaMensagem_);
    sessao_ = std::make_unique<Sessao>(Configuracao().placeholderEmail);

    versao_ = std::make_unique<VerificacaoDeVersao>(moldura());
    aoVivo_ = std::make_unique<AcessoAoVivo>(moldura());
    guardadas_ = std::make_unique<EnvioDasGuardadas>(moldura());
    telaMenu_ = std::make_unique<TelaMenu>(moldura(), acoesDoMenu());
    telaLogin_ = std::make_unique<TelaLogin>(moldura());
    telaLogin_->aoQuererCadastro = [this] { cadastro().Abrir(); };
    telaLogin_->aoEsquecerSenha = [this] { senha().AbrirRecuperacao(); };
    // Whatever menu().Mostrar() returns goes back to the login screen.
    telaLogin_->aoEntrar = [this] { return menu().Mostrar(); };
    telaLogin_->aoEntrarOnline = [this] {
        // A login that reaches the back office sends the kept receipts first. It then schedules a
        // version check only when the settings ask for one.
        guardadas().Enviar(); // the receipts kept while the back office was out of reach
        if (Configuracao().updateCheck) versao().Agendar();
    };
    telaLogin_->aoConcluirCadastro = [this] { cadastro().Fechar(); };
    telaLogin_->aoPedirConfiguracao = [this] { avisoConfiguracao().Abrir(); };
}

JanelaPrincipal::~JanelaPrincipal() {
    // Exchanges are cancelled and their workers waited for before any page or screen goes.
    encerrarTrocas();
    // Pages of the screens and the frame belong to them: hand them back before this window goes.
    pilha_->devolverPaginas({});
    // The pointer is cleared only if it still points here.
    if (unica == this) unica = nullptr;
}

void JanelaPrincipal::criarAreaDasPaginas() {
    auto *fundo = new QWidget;
    fundo->setObjectName(QStringLiteral("RecPrincipal"));
    fundo->setAutoFillBackground(true);
    QPalette paleta = fundo->palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    fundo->setPalette(paleta);
    auto *camada = new QVBoxLayout(fundo);
    camada->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("ScrollBox"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // A resizable widget with no horizontal bar keeps LayPrincipal as wide as the view, so pages
    // scroll only vertically. NoFocus keeps Tab from stopping on the scroll area.
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFocusPolicy(Qt::NoFocus);
    LayPrincipal = new QWidget;
    LayPrincipal->setObjectName(QStringLiteral("LayPrincipal"));
    rolagem->setWidget(LayPrincipal);
    camada->addWidget(rolagem);
    setCentralWidget(fundo);
}

// Only the login and the menu are made with the window. Every other screen's pages come when that
// screen is first opened.
QList<QWidget *> JanelaPrincipal::paginasProprias() const { return telaLogin_->paginas() + telaMenu_->paginas(); }

void JanelaPrincipal::cancelarConexoes() {
    trocas_->Cancelar();
    telaLogin_->PararFoto();
    // This only asks the work to stop; waiting for it is left to encerrarTrocas.
    versao_->Parar();
}

void JanelaPrincipal::encerrarTrocas() {
    // Running exchanges end within a few milliseconds once their connections are cancelled; the
    // workers are waited for before the connections they use and the screens they answer go.
    cancelarConexoes();
    trocas_->AguardarTrabalhos();
}

void JanelaPrincipal::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    // showEvent comes on every show, and the login and the notices belong to the first show only.
    if (mostrada_) return;
    mostrada_ = true;
    resize(440, 640);
    // The login opens before the notices, so they appear over it.
    login().Abrir();
    mostrarAvisosDeInicio();
}

void JanelaPrincipal::mostrarAvisosDeInicio() {
    if (avisosDeInicio_.conferirConfiguracao && AvisoConfiguracao::ConfiguracaoIncompleta()) avisoConfiguracao().Abrir();
    // The notices are joined with carriage returns, one per line.
    if (!avisosDeInicio_.avisos.isEmpty()) camadaMensagem_->MostrarAviso(QStringLiteral("Atenção"), avisosDeInicio_.avisos.join(u'\r'));
    // Resetting here makes a later call show nothing.
    avisosDeInicio_ = {}; // once
    // The name is upper-cased first, so the comparison ignores case.
    if (NomeProdutoSistema().toUpper() == QStringLiteral("WINDOWS XP"))
        camadaMensagem_->MostrarFalha(DescricaoSistema() + QStringLiteral("\rSistema Operacional não compativel.\r"
                                                                          "Algumas funções podem não funcionar corretamente."));
}

bool JanelaPrincipal::focusNextPrevChild(bool proximo) {
    // The page stack moves the focus first; Qt's own chain is used only when the stack does not.
    return pilha_->focarSeguinte(proximo) || QMainWindow::focusNextPrevChild(proximo);
}

void JanelaPrincipal::closeEvent(QCloseEvent *e) {
    // The window goes at once; a running exchange is cancelled, and no new one starts.
    cancelarConexoes();
    QMainWindow::closeEvent(e);
    qApp->quit(); // closing the main window ends the program
}

// The menu's rows and where each leads.
TelaMenu::Acoes JanelaPrincipal::acoesDoMenu() {
    TelaMenu::Acoes a;
    a.promocoes = [this] { abrirTexto(QStringLiteral("infoprom.txt"), QStringLiteral("Promoções")); };
    a.parceiros = [this] { parceiros().Abrir(false); };
    // Each row reads the session when it is clicked, so it gets the member signed in at that
    // moment and not at menu creation.
    a.mensalidade = [this] { avisoPagamento().Abrir(sessao_->amigo().Email); };
    a.informarNota = [this] { parceiros().Abrir(true); };
    a.minhasNotas = [this] { minhasNotas().Abrir(); };
    a.aoVivo = [this] { aoVivo().Abrir(); };
    // Only the first name goes to the statement.
    a.demonstrativo = [this] { extrato().Abrir(PrimeiroNome(sessao_->amigo().Nome)); };
    a.perfil = [this] { perfil().Abrir(sessao_->online()); };
    a.faleConosco = [this] { faleConosco().Abrir(); };
    a.informacoes = [this] { abrirTexto(QStringLiteral("infoamigo.txt"), QStringLiteral("Informações")); };
    a.privacidade = [this] { abrirTexto(QStringLiteral("infopriv.txt"), QStringLiteral("Política de Privacidade")); };
    a.sair = [this] { sobreposicoes_->MostrarSair(); };
    return a;
}

// The file name becomes a path through CaminhoArquivo before the text screen opens it.
void JanelaPrincipal::abrirTexto(const QString &arquivo, const QString &titulo) { texto().Abrir(CaminhoArquivo(arquivo), titulo); }

// Each screen is made when first opened, with the frame, and its hand-offs wired here.

TelaTexto &JanelaPrincipal::texto() {
    // Each accessor makes its screen on first use and returns the same one from then on.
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
    // The window is captured by reference. The screens holding this callback are the window's own
    // members, so the window outlives them.
    tela.aoConfirmarTelefone = [&janela](const QString &fone, TelaConfirmaTelefone::Envio envio, std::function<void()> aoConfirmar,
                                         std::function<void()> aoVoltar) {
        janela.confirmacao().Abrir(fone, envio, std::move(aoConfirmar), std::move(aoVoltar));
    };
}
} // namespace

TelaCadastro &JanelaPrincipal::cadastro() {
    if (!telaCadastro_) {
        telaCadastro_ = std::make_unique<TelaCadastro>(moldura());
        ConfirmarTelefonePor(*telaCadastro_, *this);
        // A finished registration goes straight to the login with the new member.
        telaCadastro_->aoCadastrar = [this](const TAmigo &novo) { login().EntrarAposCadastro(novo); };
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
        // The text screen's return value is handed back to the partner list.
        telaParceiros_->aoAbrirTexto = [this](const QString &caminho, const QString &titulo) { return texto().Abrir(caminho, titulo); };
    }
    return *telaParceiros_;
}

TelaPerfil &JanelaPrincipal::perfil() {
    if (!telaPerfil_) {
        telaPerfil_ = std::make_unique<TelaPerfil>(moldura());
        telaPerfil_->aoTrocarSenha = [this] { senha().AbrirTrocaDeSenha(); };
        telaPerfil_->aoAbrirCarteirinha = [this] { carteirinha().RecCarteirinhaClick(); };
        // A changed name also changes the menu's greeting.
        telaPerfil_->aoAlterarNome = [this](const QString &nome) { menu().Saudar(nome); };
    }
    return *telaPerfil_;
}

TelaFaleConosco &JanelaPrincipal::faleConosco() {
    if (!telaFaleConosco_) {
        telaFaleConosco_ = std::make_unique<TelaFaleConosco>(moldura());
        // After a message is sent, the menu comes back.
        telaFaleConosco_->aoEnviar = [this] { menu().Mostrar(); };
    }
    return *telaFaleConosco_;
}

TelaExtrato &JanelaPrincipal::extrato() {
    if (!telaExtrato_) telaExtrato_ = std::make_unique<TelaExtrato>(moldura());
    return *telaExtrato_;
}

TelaMinhasNotas &JanelaPrincipal::minhasNotas() {
    if (!telaMinhasNotas_) {
        telaMinhasNotas_ = std::make_unique<TelaMinhasNotas>(moldura());
        telaMinhasNotas_->aoLerNotas = [this] { nota().LerNotasParaGuardar(); };
    }
    return *telaMinhasNotas_;
}

TelaNota &JanelaPrincipal::nota() {
    if (!telaNota_) {
        telaNota_ = std::make_unique<TelaNota>(moldura());
        // "Minhas notas", when open, shows what the list has just written.
        connect(&telaNota_->notasLidas(), &TelaNotasLidas::registroMudou, this, [this] {
            // The list is refreshed only if "Minhas notas" was already made; this handler never
            // makes it.
            if (telaMinhasNotas_) telaMinhasNotas_->Atualizar();
        });
    }
    return *telaNota_;
}

AvisoConfiguracao &JanelaPrincipal::avisoConfiguracao() {
    // The notice is made on first use, whether at start-up or from the login.
    if (!avisoConfiguracao_) avisoConfiguracao_ = std::make_unique<AvisoConfiguracao>(moldura());
    return *avisoConfiguracao_;
}

AvisoPagamento &JanelaPrincipal::avisoPagamento() {
    if (!avisoPagamento_) avisoPagamento_ = std::make_unique<AvisoPagamento>(moldura());
    return *avisoPagamento_;
}
