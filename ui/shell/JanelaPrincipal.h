// The main window: the content area with its page stack, the shared FTP connection and its
// keep-alive, the screens it owns, and its own two pages, the login page and the main menu.
#pragma once
#include "platform/FtpClient.h"
#include "platform/SegundoPlano.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>

class QLabel;
class QPropertyAnimation;
class QRadioButton;
class QScrollArea;
class QLineEdit;
class QPushButton;
class QThread;
class Rotulo;
class AvisoPagamento;
class CamadaMensagem;
class JanelaAtualizacao;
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

    // The screens, owned here: the message layer from the start, the others from the first show.
    std::unique_ptr<CamadaMensagem> camadaMensagem;
    std::unique_ptr<Sobreposicoes> sobreposicoes;
    std::unique_ptr<AvisoPagamento> avisoPagamento;
    std::unique_ptr<TelaTexto> telaTexto;
    std::unique_ptr<TelaCadastro> telaCadastro;
    std::unique_ptr<TelaConfirmaTelefone> telaConfirmaTelefone;
    std::unique_ptr<TelaSenha> telaSenha;
    std::unique_ptr<TelaCarteirinha> telaCarteirinha;
    std::unique_ptr<TelaParceiros> telaParceiros;
    std::unique_ptr<TelaPerfil> telaPerfil;
    std::unique_ptr<TelaFaleConosco> telaFaleConosco;
    std::unique_ptr<TelaExtrato> telaExtrato;
    std::unique_ptr<TelaNota> telaNota;
    std::unique_ptr<JanelaAtualizacao> frmUpdate; // from the first offer, for the run
    QPointer<QWidget> frmVelmoraAoVivo;           // the live window, until it is closed

    // Page stack.
    void ShowLayoutEfeito(QWidget *aLay, double PosY);
    void HideLayoutEfeito(QWidget *aLay, bool Efeito);
    QWidget *ultimaPagina() const { return ultima_; }
    // The visible page on top of the content area (leaving `exceto` out), or null.
    QWidget *paginaNoTopo(const QWidget *exceto = nullptr) const;
    static constexpr int deslizamentoMs = 200;
    static constexpr int desligamentoMs = 400;

    // Background work tied to this window: its result is delivered here, and the window waits
    // for it before its connections go.
    template <typename Trabalho, typename AoTerminar>
    void EmSegundoPlano(Trabalho trabalho, AoTerminar aoTerminar) {
        acompanhar(ExecutarEmSegundoPlano(this, std::move(trabalho), std::move(aoTerminar)));
    }
    // One exchange of the screens at a time (see Troca.h): false while one runs or once the
    // window is closing; otherwise the wait overlay shows and, for work on the shared FTP
    // connection, the keep-alive stops until TerminarTroca.
    bool ComecarTroca(bool usaFtp = true);
    void TerminarTroca();
    bool trocaEmCurso() const { return trocaEmCurso_; }
    bool encerrando() const { return encerrando_; }
    // Set once the window closes: web requests of the screens give up on it.
    const std::atomic<bool> *cancelamentoWeb() const { return &cancelamentoWeb_; }

    // Content area and connections.
    QWidget *RecPrincipal;
    QScrollArea *ScrollBox;
    QWidget *LayPrincipal;
    std::unique_ptr<FtpClient> IdFtpX;
    std::unique_ptr<FtpClient> IdFTPapk;
    std::unique_ptr<FtpClient> conexaoFoto; // the login's photo comes on its own connection
    QTimer *TimerFtpX;
    QTimer *TimerVerApp;
    void TimerVerAppTimer();
    void TimerFtpXTimer();

    // Login page.
    QWidget *LayLogin;
    QRadioButton *rbCpf;
    QRadioButton *rbCnpj;
    QLineEdit *edtCpfCnpj;
    QLineEdit *edtSenha;
    Rotulo *Image16;
    QPushButton *btEntrar;
    QPushButton *recCadTorcedor;
    Rotulo *lbEsqueceuSenha;
    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtCpfCnpjKeyDown();
    void edtSenhaKeyDown();
    void rbCnpjChange();
    void Image16Click();
    void btEntrarClick();
    void recCadTorcedorClick();
    void lbEsqueceuSenhaClick();
    // After a registration: the new member logs in with the document and password just typed;
    // should that fail, the login page shows the document and asks for the password.
    void EntrarAposCadastro();

    // Main menu page.
    QWidget *LayInicial;
    QWidget *myToolBar;
    QLabel *MyTitle;
    QWidget *btPromocoes, *btParceiro, *btContribuicao, *btInformarNota, *btVelmoraAoVivo, *btFinanceiro, *btPerfil,
        *btFaleComAgente, *btInfor, *btPrivacidade, *btSair, *btVersao;
    // Shows the menu; false (and nothing shown) in the limited mode without a member summary file.
    bool btMenuClick();
    void lbAvisosClick();
    void lbParceiroClick();
    void lbContribuicaoClick();
    void lbCarteirinhaClick();
    void lbFinanceiroClick();
    void lbVelmoraAoVivoClick();
    void lbFaleClick();
    void lbPerfilClick();
    void lbInforClick();
    void lbPrivacidadeClick();
    void btSairClick();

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
    void acompanhar(QThread *trabalhador);
    bool bloqueadoPelaEspera(QObject *objeto, QEvent *evento);
    void encerrar();

    QPointer<QWidget> ultima_;
    QHash<QWidget *, QPointer<QPropertyAnimation>> animacoes_;
    QHash<QWidget *, QPointer<QTimer>> desligamentos_;
    QList<QPointer<QWidget>> acompanham_; // pages that follow the content area's size
    QList<QPointer<QThread>> trabalhadores_;
    bool mostrada_ = false;
    bool trocaEmCurso_ = false;
    bool manutencaoParada_ = false; // the running exchange stopped the keep-alive
    bool encerrando_ = false;
    std::atomic<bool> cancelamentoWeb_{false};
};

// Shows the message layer over every page, on the user-interface thread only.
void MostrarMensagem(const QString &titulo, const QString &texto);
