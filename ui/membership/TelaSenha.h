// The password recovery (document, e-mail and phone; GravarAmigo "s", then an SMS code and the
// phone confirmation) and the new password page (GravarAmigo "S"), also reached from the profile.
#pragma once
#include <QObject>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class JanelaPrincipal;
class ParDeSenhas;
class Rotulo;

class TelaSenha : public QObject {
    Q_OBJECT
public:
    explicit TelaSenha(JanelaPrincipal &janela);
    ~TelaSenha() override;

    // Recovery page.
    QWidget *LayRecuperarSenha;
    QToolButton *btVoltarRecuperar;
    QRadioButton *rbCpf;
    QRadioButton *rbCnpj;
    QLineEdit *edtCpfCnpj;
    QLineEdit *edtEmail;
    QLineEdit *edtPais;
    QLineEdit *edtFone;
    QPushButton *btRecuperarSenha;

    // New password page.
    QWidget *LayCadSenha;
    QToolButton *btVoltarCadSenha;
    ParDeSenhas *senhas;
    QLabel *lbMsg;
    QLineEdit *edtSenha;
    QLineEdit *edtSenha2;
    QPushButton *btenviar;

    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtEmailTyping();
    void edtFoneTyping();
    void edtFoneExit();
    void btRecuperarSenhaClick();
    void btConfirmarClick();
    // The profile's "Trocar senha": the new password page without any SMS.
    void AbrirTrocaDeSenha();

Q_SIGNALS:
    // A step of the recovery or the change has been acted on (tests wait on it).
    void etapaConcluida(const QString &etapa, const QString &status);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criarRecuperacao();
    void criarNovaSenha();
    void enviarCodigo();
    JanelaPrincipal &janela_;
};
