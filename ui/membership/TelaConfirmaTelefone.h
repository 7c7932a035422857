// The phone confirmation: a 4-digit code drawn here is sent by SMS; the member types it into
// four one-character boxes and "Validar" compares it locally (it is sent nowhere else). A right
// code leads to the registration's password page or to the new password page.
#pragma once
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class JanelaPrincipal;
class Rotulo;

class TelaConfirmaTelefone : public QObject {
    Q_OBJECT
public:
    explicit TelaConfirmaTelefone(JanelaPrincipal &janela);
    ~TelaConfirmaTelefone() override;

    QWidget *LayConfirmaTelefone;
    QToolButton *SpeedButton1;
    QLabel *Label2;
    QLabel *lbTelefone;
    QLineEdit *edtNum1, *edtNum2, *edtNum3, *edtNum4;
    QPushButton *btValidar;
    Rotulo *lbReenviarSMS;

    // Where a right code leads: 0 the registration, 1 the password recovery.
    int TipoConfirmacao = 0;

    void LimparCaixas();
    void lbReenviarSMSClick();
    void VerificarDigitos();
    void btValidarClick();
    void SpeedButton1Click();

Q_SIGNALS:
    // The SMS request's answer has been acted on (for whoever waits on it, tests included).
    void smsConcluido(const QString &status);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void digitado(int n);
    QLineEdit *caixa(int n) const;
    JanelaPrincipal &janela_;
};
