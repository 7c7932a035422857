// A password and its confirmation, as the registration's last page and the new password page
// have them: equal texts enable the page's button, different ones say "As senhas não coincidem";
// Return moves from the first box to the second and from the second presses the button (only
// while it is enabled); the eye icon shows or masks both. Whatever the button's state, nothing is
// sent unless both boxes hold the same, non-empty password at that moment.
#pragma once
#include <QObject>

#include <functional>

class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class Rotulo;

class ParDeSenhas : public QObject {
    Q_OBJECT
public:
    // `botao`: the page's button ("Enviar", "Confirmar"), disabled at start.
    ParDeSenhas(const QString &textoBotao, QObject *pai);

    Rotulo *olhoSenha;
    QLabel *lbMsg;
    QLineEdit *edtSenha;
    QLineEdit *edtSenha2;
    QPushButton *btenviar;
    std::function<void()> aoEnviar;                 // the button's action
    std::function<void(const QString &)> aoRecusar; // why the pair cannot be sent, for the member

    // Empty when the pair can be sent; otherwise why not.
    QString Conferir() const;

    // Lays the pair out on a page: the heading with the eye icon, the message line, the two boxes
    // and the button.
    void Dispor(QVBoxLayout *coluna, const QString &titulo);

    void edtSenhaTyping();
    void olhoSenhaClick();

private:
    void enviar();
};
