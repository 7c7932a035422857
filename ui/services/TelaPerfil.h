// The profile: the member's data from the session, corrected and saved with GravarAmigo "A"; the photo
// picked from a picture file; the ways to the password change and to the membership card.
#pragma once
#include "core/Amigo.h"
#include "ui/frame/Moldura.h"
#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class DataDeNascimento;
class Seletor;

class TelaPerfil : public QObject {
    Q_OBJECT
public:
    explicit TelaPerfil(const Moldura &moldura);
    ~TelaPerfil() override;

    DataDeNascimento *data;

    void PreencheCampos();
    // The profile filled from the session; changes need the back office: offline, the card opens instead.
    void Abrir(bool online);
    void btAlterarClick();
    void btSenhaClick();
    void RecCarteirinhaClick();
    void btVoltarClick();
    void edtCEPExit();
    void btnFotosClick();
    void btnCameraClick();
    // A picture made a portrait of 300 × 360: cut to that shape around its centre, then scaled.
    static QImage Retrato(const QImage &figura);

    // Hand-offs, wired by the main window: the password change, the card, and the name the menu
    // greets once a change was accepted.
    std::function<void()> aoTrocarSenha;
    std::function<void()> aoAbrirCarteirinha;
    std::function<void(const QString &nome)> aoAlterarNome;
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayPerfil}; }

Q_SIGNALS:
    void alteracaoConcluida(const QString &status); // tests wait on these
    void cepConsultado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *LayPerfil;
    QToolButton *btVoltar;
    QLabel *ImgFoto;
    QPushButton *btnCamera, *btnFotos;
    QLabel *lbIdent;
    QPushButton *RecCarteirinha;
    QLineEdit *edtNome;
    Seletor *cbSexo;
    QLineEdit *edtPais, *edtFone, *edtEmail, *edtCEP, *edtNumero;
    QLabel *lbCidadeUF, *lbBairro;
    QPushButton *btAlterar, *btSenha;
    // Looks the postal code up unless the address held is that code's; `depois` runs once it is.
    void consultarCEP(std::function<void()> depois);
    void gravar();    // "Alterar dados" once the address is the one shown
    QImage fotoNova_; // a picture the member chose since the page was filled; empty otherwise
    // The address found for a code the member typed since the page was filled: the member's
    // record takes it only with the rest of the changes, once the back office accepted them.
    std::optional<TCEP> cepEncontrado_;
    const TCEP &enderecoMostrado() const { return cepEncontrado_ ? *cepEncontrado_ : moldura_.sessao.amigo().CEP; }
    Moldura moldura_;
};
