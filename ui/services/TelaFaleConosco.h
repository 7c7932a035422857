// "Fale com a gente": a message to the programme's agents, sent as e-mail with the chosen
// category as its subject.
#pragma once
#include "ui/frame/Moldura.h"
#include <QObject>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

class TelaFaleConosco : public QObject {
    Q_OBJECT
public:
    explicit TelaFaleConosco(const Moldura &moldura);
    ~TelaFaleConosco() override;

    void LimpaCampos();
    void Abrir(); // emptied, under the menu's bar
    void btFaleComAgenteClick();
    void btVoltarClick();

    // A sent message leads back to the menu through this.
    std::function<void()> aoEnviar;
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayFaleComAgente}; }

Q_SIGNALS:
    void envioConcluido(bool enviado); // tests wait on it

private:
    QWidget *LayFaleComAgente;
    QToolButton *btVoltar;
    QComboBox *cbFaleComAgente;
    QPlainTextEdit *mTexto;
    QPushButton *btFaleComAgente;
    Moldura moldura_;
};
