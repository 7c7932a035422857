// The login page: the document and the password, the login exchange and its three outcomes
// (the menu online, the limited mode with what an earlier login left, a refusal), and the
// member's photo fetched afterwards on a connection of its own.
#pragma once
#include "platform/FtpClient.h"
#include "ui/frame/Moldura.h"

#include <QObject>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class Rotulo;

class TelaLogin : public QObject {
    Q_OBJECT
public:
    explicit TelaLogin(const Moldura &moldura);
    ~TelaLogin() override;

    void Abrir();
    // After a registration: the new member logs in with the document and password just sent;
    // should that fail, the page shows the document and asks for the password.
    void EntrarAposCadastro(const TAmigo &novo);
    // Stops the photo fetch at once (the window is closing).
    void PararFoto();

    // Hand-offs, wired by the main window: "Ainda não sou amigo", "Esqueceu a senha ?", and the
    // menu once the session has begun (false when the limited mode has nothing to show).
    std::function<void()> aoQuererCadastro;
    std::function<void()> aoEsquecerSenha;
    std::function<bool()> aoEntrar;
    // An online login, after the menu: what follows it in the background (the version check).
    std::function<void()> aoEntrarOnline;
    // Without settings: the page that takes the programme's settings file.
    std::function<void()> aoPedirConfiguracao;
    // The registration's pages go once its login has an answer.
    std::function<void()> aoConcluirCadastro;

    QList<QWidget *> paginas() const { return {LayLogin}; }

Q_SIGNALS:
    // The login's answer has been acted on (for whoever waits on it, tests included).
    void loginConcluido(const QString &status);
    // The login's photo fetch has ended, with or without a photo.
    void fotoConcluida(bool recebida);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct RespostaLogin {
        TAmigo amigo;
        QString status;
        QString base;
        bool conectou = false;
    };
    void criarPagina();
    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtCpfCnpjKeyDown();
    void edtSenhaKeyDown();
    void rbCnpjChange();
    void olhoSenhaClick();
    void btEntrarClick();
    void iniciarLogin(const TAmigo &registro, bool aposCadastro);
    void resultadoLogin(const RespostaLogin &resposta, bool pedirFoto, bool aposCadastro);
    void baixarFoto(const QString &documento, const QString &base);
    // The limited mode, with what an earlier login left on this machine; false when it left nothing.
    bool entrarLimitado(const QString &documento);

    QWidget *LayLogin;
    QRadioButton *rbCpf;
    QRadioButton *rbCnpj;
    QLineEdit *edtCpfCnpj;
    QLineEdit *edtSenha;
    Rotulo *olhoSenha;
    QPushButton *btEntrar;
    QPushButton *recCadTorcedor;
    Rotulo *lbEsqueceuSenha;
    std::unique_ptr<FtpClient> conexaoFoto_; // the login's photo comes on its own connection
    Moldura moldura_;
};
