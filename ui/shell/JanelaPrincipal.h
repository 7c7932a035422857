// The main window: the content area with its page stack, the shared FTP connection and its
// keep-alive, and its own two pages, the login page and the main menu.
#pragma once
#include "platform/FtpClient.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QLabel;
class QPropertyAnimation;
class QRadioButton;
class QScrollArea;
class QLineEdit;
class QPushButton;
class Rotulo;

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    JanelaPrincipal();
    ~JanelaPrincipal() override;

    // Page stack.
    void ShowLayoutEfeito(QWidget *aLay, double PosY);
    void HideLayoutEfeito(QWidget *aLay, bool Efeito);
    QWidget *ultimaPagina() const { return ultima_; }
    static constexpr int deslizamentoMs = 200;
    static constexpr int desligamentoMs = 400;

    // Content area and connections.
    QWidget *RecPrincipal;
    QScrollArea *ScrollBox;
    QWidget *LayPrincipal;
    std::unique_ptr<FtpClient> IdFtpX;
    std::unique_ptr<FtpClient> IdFTPapk;
    QTimer *TimerFtpX;
    QTimer *TimerVerApp;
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

    // Main menu page.
    QWidget *LayInicial;
    QWidget *myToolBar;
    QLabel *MyTitle;
    QWidget *btPromocoes, *btParceiro, *btContribuicao, *btInformarNota, *btVelmoraAoVivo, *btFinanceiro, *btPerfil,
        *btFaleComAgente, *btInfor, *btPrivacidade, *btSair, *btVersao;
    void btMenuClick();
    void lbAvisosClick();
    void lbInforClick();
    void lbPrivacidadeClick();
    void btSairClick();

Q_SIGNALS:
    // The login's answer has been acted on (for whoever waits on it, tests included).
    void loginConcluido(const QString &status);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void criarPaginaLogin();
    void criarPaginaInicial();
    void resultadoLogin(const QString &status);
    void abrirTexto(const QString &arquivo, const QString &titulo);

    QPointer<QWidget> ultima_;
    QHash<QWidget *, QPointer<QPropertyAnimation>> animacoes_;
    QHash<QWidget *, QPointer<QTimer>> desligamentos_;
    QList<QPointer<QWidget>> acompanham_; // pages that follow the content area's size
    bool mostrada_ = false;
};
