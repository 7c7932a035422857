// The main window: it makes the frame (the content area's page stack, the exchanges, the
// message layer and the overlays), makes each screen when first opened and wires the hand-offs
// between them, and holds its own two pages, the login page and the main menu.
#pragma once
#include "core/TarefaDeAtualizacao.h"
#include "platform/FtpClient.h"
#include "ui/frame/Moldura.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QLabel;
class QRadioButton;
class QScrollArea;
class QLineEdit;
class QPushButton;
class Rotulo;
class AvisoPagamento;
class CamadaMensagem;
class JanelaAtualizacao;
class AvisoConfiguracao;
class Sobreposicoes;
class TelaCadastro;
class TelaCarteirinha;
class TelaExtrato;
class TelaFaleConosco;
class TelaNota;
class TelaParceiros;
class TelaPerfil;
class TelaConfirmaTelefone;
class TelaSenha;
class TelaTexto;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    JanelaPrincipal();
    ~JanelaPrincipal() override;
    // The one main window of the process, or null before the splash created it.
    static JanelaPrincipal *atual();

    // The frame the screens stand in, made with the window.
    PilhaDePaginas &paginas() { return *pilha_; }
    Trocas &trocas() { return *trocas_; }
    CamadaMensagem &camadaMensagem() { return *camadaMensagem_; }
    Sobreposicoes &sobreposicoes() { return *sobreposicoes_; }

    // The screens, each made and wired when first opened.
    TelaTexto &texto();
    TelaCadastro &cadastro();
    TelaConfirmaTelefone &confirmacao();
    TelaSenha &senha();
    TelaCarteirinha &carteirinha();
    TelaParceiros &parceiros();
    TelaPerfil &perfil();
    TelaFaleConosco &faleConosco();
    TelaExtrato &extrato();
    TelaNota &nota();
    AvisoPagamento &avisoPagamento();
    AvisoConfiguracao &avisoConfiguracao();
    JanelaAtualizacao *frmUpdate() const { return frmUpdate_.get(); } // from the first offer, for the run
    QPointer<QWidget> frmVelmoraAoVivo;                               // the live window, until it is closed

    // Content area and the versions connection.
    QWidget *RecPrincipal;
    QScrollArea *ScrollBox;
    QWidget *LayPrincipal;
    std::unique_ptr<FtpClient> conexaoVersoes;
    std::unique_ptr<FtpClient> conexaoFoto; // the login's photo comes on its own connection
    QTimer *relogioDaVersao;
    void VerificarVersaoNova();
    // The running program; tests put a copy of their own here.
    ProgramaInstalado programaInstalado = ProgramaEmExecucao();
    bool avisoDeVersaoDado = false; // the package manager's notice is given once a run

    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtCpfCnpjKeyDown();
    void edtSenhaKeyDown();
    void rbCnpjChange();
    void olhoSenhaClick();
    void btEntrarClick();
    void recCadTorcedorClick();
    void lbEsqueceuSenhaClick();
    // After a registration: the new member logs in with the document and password just typed;
    // should that fail, the login page shows the document and asks for the password.
    void EntrarAposCadastro();

    // Shows the menu; false (and nothing shown) in the limited mode without a member summary file.
    bool btMenuClick();
    void lbAvisosClick();
    void lbParceiroClick();
    void lbContribuicaoClick();
    void lbInformarNotaClick();
    void lbFinanceiroClick();
    void lbVelmoraAoVivoClick();
    void abrirAoVivo(const QString &status, bool noAr); // the live access's answer, the window made if it could be
    void lbFaleClick();
    void lbPerfilClick();
    void lbInforClick();
    void lbPrivacidadeClick();
    void btSairClick();
    // The window's own pages, shown or not.
    QList<QWidget *> paginasProprias() const { return {LayLogin, LayInicial}; }

Q_SIGNALS:
    // The login's answer has been acted on (for whoever waits on it, tests included).
    void loginConcluido(const QString &status);
    // The login's photo fetch has ended, with or without a photo.
    void fotoConcluida(bool recebida);
    // The live row's exchange has ended: the back office's status and whether the stream was on.
    void aoVivoConcluido(const QString &status, bool noAr);
    // The version check has ended; `oferecida` when the update window shows a newer version.
    void verificacaoConcluida(bool oferecida);

protected:
    void showEvent(QShowEvent *e) override;
    // Tab goes round the controls of the page on top only, not those of the pages it covers.
    bool focusNextPrevChild(bool proximo) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *btPromocoes, *btParceiro, *btContribuicao, *btInformarNota, *btVelmoraAoVivo, *btFinanceiro, *btPerfil, *btFaleComAgente,
        *btInfor, *btPrivacidade, *btSair, *btVersao;
    // Login page.
    QWidget *LayLogin;
    QRadioButton *rbCpf;
    QRadioButton *rbCnpj;
    QLineEdit *edtCpfCnpj;
    QLineEdit *edtSenha;
    Rotulo *olhoSenha;
    QPushButton *btEntrar;
    QPushButton *recCadTorcedor;
    Rotulo *lbEsqueceuSenha;
    // Main menu page.
    QWidget *LayInicial;
    QWidget *myToolBar;
    QLabel *MyTitle;
    struct RespostaLogin {
        QString status;
        QString base;
        bool conectou = false;
    };
    void FormShow();
    void criarPaginaLogin();
    void criarPaginaInicial();
    void iniciarLogin(bool aposCadastro);
    void resultadoLogin(const RespostaLogin &resposta, bool pedirFoto, bool aposCadastro);
    void baixarFoto(const QString &base);
    void abrirTexto(const QString &arquivo, const QString &titulo);
    void cancelarConexoes(); // every connection of the window: nothing new starts
    void encerrar();
    bool mostrada_ = false;

    std::unique_ptr<PilhaDePaginas> pilha_;
    std::unique_ptr<CamadaMensagem> camadaMensagem_;
    std::unique_ptr<Sobreposicoes> sobreposicoes_;
    std::unique_ptr<Trocas> trocas_;
    Moldura moldura() { return {*this, *pilha_, *trocas_}; }
    std::unique_ptr<TelaTexto> telaTexto_;
    std::unique_ptr<TelaCadastro> telaCadastro_;
    std::unique_ptr<TelaConfirmaTelefone> telaConfirmaTelefone_;
    std::unique_ptr<TelaSenha> telaSenha_;
    std::unique_ptr<TelaCarteirinha> telaCarteirinha_;
    std::unique_ptr<TelaParceiros> telaParceiros_;
    std::unique_ptr<TelaPerfil> telaPerfil_;
    std::unique_ptr<TelaFaleConosco> telaFaleConosco_;
    std::unique_ptr<TelaExtrato> telaExtrato_;
    std::unique_ptr<TelaNota> telaNota_;
    std::unique_ptr<AvisoPagamento> avisoPagamento_;
    std::unique_ptr<AvisoConfiguracao> avisoConfiguracao_;
    std::unique_ptr<JanelaAtualizacao> frmUpdate_;
};

// The main window's own pages, for Controle (ui/frame/Controle.h).
inline QList<QWidget *> PaginasDe(const JanelaPrincipal &janela) { return janela.paginasProprias(); }
