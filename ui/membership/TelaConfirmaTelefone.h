// The phone confirmation: a 4-digit code drawn here is sent by SMS (the one place that sends
// it); the member types it into four one-character boxes and "Validar" compares it locally (it
// is sent nowhere else). A right code runs the continuation of the flow that opened the page (the
// registration's password page or the new password page).
#pragma once
#include "core/CodigoPorSms.h"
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

    // When the page opens for a phone: at once, the code following it by SMS (the registration),
    // or once the code went (the recovery; a refused sending is told and runs `aoVoltar`).
    enum class Envio { DepoisDeAbrir, AntesDeAbrir };
    // Draws a new code for `fone` (as typed, shown after "+55 ") and sends it; the page opens with
    // empty boxes. A right code runs `aoConfirmar`, "Voltar" runs `aoVoltar`, each after the page
    // has gone.
    void Abrir(const QString &fone, Envio envio, std::function<void()> aoConfirmar, std::function<void()> aoVoltar);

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
    void enviar(std::function<void(bool enviado)> depois);
    void mostrarPagina();
    QLineEdit *caixa(int n) const;
    std::function<void()> aoConfirmar_, aoVoltar_;
    CodigoPorSms codigo_;
    Moldura moldura_;
};
