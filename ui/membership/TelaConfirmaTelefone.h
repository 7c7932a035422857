// The phone confirmation: a 4-digit code drawn here is sent by SMS; the member types it into
// four one-character boxes and "Validar" compares it locally (it is sent nowhere else). A right
// code runs the continuation of the flow that opened the page (the registration's password page
// or the new password page).
#pragma once
#include "ui/frame/Moldura.h"
#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class Rotulo;

class TelaConfirmaTelefone : public QObject {
    Q_OBJECT
public:
    explicit TelaConfirmaTelefone(const Moldura &moldura);
    ~TelaConfirmaTelefone() override;

    // Opens the page for `fone` (shown after "+55 ") with empty boxes; with `enviarSms` the code
    // goes by SMS at once. A right code runs `aoConfirmar`, "Voltar" runs `aoVoltar`, each after
    // the page has gone.
    void Abrir(const QString &fone, bool enviarSms, std::function<void()> aoConfirmar, std::function<void()> aoVoltar);

    void LimparCaixas();
    void lbReenviarSMSClick();
    void VerificarDigitos();
    void btValidarClick();
    void btVoltarClick();
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayConfirmaTelefone}; }

Q_SIGNALS:
    // The SMS request's answer has been acted on (for whoever waits on it, tests included).
    void smsConcluido(const QString &status);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *LayConfirmaTelefone;
    QToolButton *btVoltar;
    QLabel *lbInstrucao;
    QLabel *lbTelefone;
    QLineEdit *edtNum1, *edtNum2, *edtNum3, *edtNum4;
    QPushButton *btValidar;
    Rotulo *lbReenviarSMS;
    void digitado(int n);
    QLineEdit *caixa(int n) const;
    std::function<void()> aoConfirmar_, aoVoltar_;
    Moldura moldura_;
};
