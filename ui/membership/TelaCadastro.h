// The registration wizard: personal data (LayCad1), contact and address (LayCad2) and the
// password (LayCad3), with the phone confirmed by SMS between pages 2 and 3. What is typed goes
// into a draft record of its own and is sent with GravarAmigo "I"; the new member then logs in.
#pragma once
#include "TelaConfirmaTelefone.h"
#include "core/Amigo.h"
#include "ui/frame/Moldura.h"

#include <QObject>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class DataDeNascimento;
class ParDeSenhas;
class Rotulo;
class Seletor;

class TelaCadastro : public QObject {
    Q_OBJECT
public:
    explicit TelaCadastro(const Moldura &moldura);
    ~TelaCadastro() override;

    DataDeNascimento *data;

    ParDeSenhas *senhas;

    // Page 1 handlers.
    void rbCnpjChange();
    void edtCpfCnpjTyping();
    void edtCpfCnpjExit();
    void edtNomeTyping();
    void cbSexoChange();
    void btContinuarClick();
    // Page 2 handlers.
    void edtPaisEnter();
    void edtPaisExit();
    void edtFoneTyping();
    void edtEmailTyping();
    void edtCEPTyping();
    void edtNumeroTyping();
    void edtCEPExit();
    void btContinuar2Click();
    // Page 3.
    void btenviarClick();

    // The wizard from its first page; Fechar takes all its pages away at once.
    void Abrir();
    void Fechar();

    // Hand-offs, wired by the main window: the phone confirmation (the phone as shown, whether the
    // SMS goes now, what a right code leads to, what "Voltar" does) and the login once registered.
    std::function<void(const QString &fone, TelaConfirmaTelefone::Envio envio, std::function<void()> aoConfirmar,
                       std::function<void()> aoVoltar)>
        aoConfirmarTelefone;
    // The record the back office registered, password included.
    std::function<void(const TAmigo &novo)> aoCadastrar;
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayCad1, LayCad2, LayCad3}; }
    // The new member as the pages filled it so far.
    const TAmigo &novo() const { return novo_; }

Q_SIGNALS:
    // The postal-code lookup's result has been acted on (for whoever waits on it, tests included).
    void cepConsultado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Page 1.
    QWidget *LayCad1;
    QToolButton *btVoltarCad1;
    QRadioButton *rbCpf;
    QRadioButton *rbCnpj;
    QLineEdit *edtCpfCnpj;
    QLineEdit *edtNome;
    Seletor *cbAno, *cbMes, *cbDia;
    QLabel *lbAno, *lbMes, *lbDia;
    Seletor *cbSexo;
    QPushButton *btContinuar;
    // Page 2.
    QWidget *LayCad2;
    QToolButton *btVoltarCad2;
    QLineEdit *edtPais;
    QLineEdit *edtFone;
    QLineEdit *edtEmail;
    QLineEdit *edtCEP;
    QLineEdit *edtNumero;
    Seletor *cb_captacao;
    QPushButton *btContinuar2;
    // Page 3.
    QWidget *LayCad3;
    QToolButton *btVoltarCad3;
    QLabel *lbMsg;
    QLineEdit *edtSenha;
    QLineEdit *edtSenha2;
    QPushButton *btenviar;
    void criarPagina1();
    void criarPagina2();
    void criarPagina3();
    // Looks the postal code up unless the address held is that code's; `depois` runs once it is.
    void consultarCEP(std::function<void()> depois);
    void confirmarTelefone(); // page 2 accepted: the phone goes to the SMS confirmation
    Moldura moldura_;
    TAmigo novo_; // the new member, as the pages fill it
};
