// The main window composes: it makes the frame (the content area's page stack, the exchanges,
// the message layer, the overlays) and the member's session, makes each screen when first
// opened (the login and the menu at once), and wires the hand-offs between them. What a screen
// does lives in the screen.
#pragma once
#include "TelaMenu.h"
#include "ui/frame/Moldura.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QScrollArea;
class AcessoAoVivo;
class AvisoConfiguracao;
class AvisoPagamento;
class Sobreposicoes;
class TelaCadastro;
class TelaCarteirinha;
class TelaConfirmaTelefone;
class TelaExtrato;
class TelaFaleConosco;
class TelaLogin;
class TelaMenu;
class TelaNota;
class TelaParceiros;
class TelaPerfil;
class TelaSenha;
class TelaTexto;
class VerificacaoDeVersao;
class EnvioDasGuardadas;
class TelaMinhasNotas;

// What the program's start found in the settings, told by the login page once the window shows.
struct AvisosDeInicio {
    bool conferirConfiguracao = false; // offer the settings page when the settings are missing
    QStringList avisos;                // the settings' warnings
};

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipal(AvisosDeInicio avisos = {});
    ~JanelaPrincipal() override;
    // The one main window of the process, or null before the splash created it.
    static JanelaPrincipal *atual();

    // The frame and the session, made with the window.
    PilhaDePaginas &paginas() { return *pilha_; }
    Trocas &trocas() { return *trocas_; }
    CamadaMensagem &camadaMensagem() { return *camadaMensagem_; }
    Sobreposicoes &sobreposicoes() { return *sobreposicoes_; }
    Sessao &sessao() { return *sessao_; }
    QWidget *areaDasPaginas() const { return LayPrincipal; }

    // The screens: the login and the menu from the start, the others made when first opened.
    TelaLogin &login() { return *telaLogin_; }
    TelaMenu &menu() { return *telaMenu_; }
    TelaTexto &texto();
    TelaCadastro &cadastro();
    TelaConfirmaTelefone &confirmacao();
    TelaSenha &senha();
    TelaCarteirinha &carteirinha();
    TelaParceiros &parceiros();
    TelaPerfil &perfil();
    TelaFaleConosco &faleConosco();
    TelaExtrato &extrato();
    TelaMinhasNotas &minhasNotas();
    TelaNota &nota();
    AvisoPagamento &avisoPagamento();
    AvisoConfiguracao &avisoConfiguracao();
    AcessoAoVivo &aoVivo() { return *aoVivo_; }
    VerificacaoDeVersao &versao() { return *versao_; }
    EnvioDasGuardadas &guardadas() { return *guardadas_; }

    // The login and menu pages, shown or not.
    QList<QWidget *> paginasProprias() const;

protected:
    void showEvent(QShowEvent *e) override;
    // Tab goes round the controls of the page on top only, not those of the pages it covers.
    bool focusNextPrevChild(bool proximo) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void criarAreaDasPaginas();
    Moldura moldura() { return {*this, *pilha_, *trocas_, *camadaMensagem_, *sessao_}; }
    TelaMenu::Acoes acoesDoMenu();
    void abrirTexto(const QString &arquivo, const QString &titulo);
    void mostrarAvisosDeInicio();
    void cancelarConexoes(); // every connection of the window: nothing new starts
    void encerrarTrocas();

    QWidget *LayPrincipal;
    AvisosDeInicio avisosDeInicio_;
    bool mostrada_ = false;
    std::unique_ptr<PilhaDePaginas> pilha_;
    std::unique_ptr<CamadaMensagem> camadaMensagem_;
    std::unique_ptr<Sobreposicoes> sobreposicoes_;
    std::unique_ptr<Trocas> trocas_;
    std::unique_ptr<Sessao> sessao_;
    std::unique_ptr<TelaLogin> telaLogin_;
    std::unique_ptr<TelaMenu> telaMenu_;
    std::unique_ptr<AcessoAoVivo> aoVivo_;
    std::unique_ptr<VerificacaoDeVersao> versao_;
    std::unique_ptr<EnvioDasGuardadas> guardadas_;
    std::unique_ptr<TelaTexto> telaTexto_;
    std::unique_ptr<TelaCadastro> telaCadastro_;
    std::unique_ptr<TelaConfirmaTelefone> telaConfirmaTelefone_;
    std::unique_ptr<TelaSenha> telaSenha_;
    std::unique_ptr<TelaCarteirinha> telaCarteirinha_;
    std::unique_ptr<TelaParceiros> telaParceiros_;
    std::unique_ptr<TelaPerfil> telaPerfil_;
    std::unique_ptr<TelaFaleConosco> telaFaleConosco_;
    std::unique_ptr<TelaExtrato> telaExtrato_;
    std::unique_ptr<TelaMinhasNotas> telaMinhasNotas_;
    std::unique_ptr<TelaNota> telaNota_;
    std::unique_ptr<AvisoPagamento> avisoPagamento_;
    std::unique_ptr<AvisoConfiguracao> avisoConfiguracao_;
};

// The main window's own pages, for Controle (ui/frame/Controle.h).
inline QList<QWidget *> PaginasDe(const JanelaPrincipal &janela) { return janela.paginasProprias(); }
