// The password recovery (document, e-mail and phone; GravarAmigo "s", then an SMS code and the
// phone confirmation) and the new password page (GravarAmigo "S"), also reached from the profile.
// Each request goes out on a copy; the session takes a new password only once accepted.
#pragma once
#include "TelaConfirmaTelefone.h"
#include "core/Amigo.h"
#include "ui/frame/Moldura.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class ParDeSenhas;
class Rotulo;

class TelaSenha : public QObject {
    Q_OBJECT
public:
    explicit TelaSenha(const Moldura &moldura);
    ~TelaSenha() override;

    ParDeSenhas *senhas;

    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtEmailTyping();
    void edtFoneTyping();
    void btRecuperarSenhaClick();
    void btConfirmarClick();
    // The profile's "Trocar senha": the current password, then the new one, without any SMS.
    void AbrirTrocaDeSenha();
    void AbrirRecuperacao();

    // The phone confirmation, wired by the main window (as TelaCadastro::aoConfirmarTelefone).
    std::function<void(const QString &fone, TelaConfirmaTelefone::Envio envio, std::function<void()> aoConfirmar,
                       std::function<void()> aoVoltar)>
        aoConfirmarTelefone;
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayRecuperarSenha, LayCadSenha}; }

Q_SIGNALS:
    // A step of the recovery or the change has been acted on (tests wait on it).
    void etapaConcluida(const QString &etapa, const QString &status);

private:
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
    QLabel *lbMsg;
    QLineEdit *edtSenha;
    QLineEdit *edtSenha2;
    QPushButton *btenviar;
    void criarRecuperacao();
    void criarNovaSenha();
    bool conferirTelefone();
    void confirmarTelefone();
    void enviarNovaSenha(TAmigo registro);
    QLineEdit *edtSenhaAtual;
    QWidget *caixaSenhaAtual;
    // The record the recovery sent, for the new password that follows it; none when the page was
    // opened from the profile (the session's record then).
    std::optional<TAmigo> recuperado_;
    Moldura moldura_;
};
