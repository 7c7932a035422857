// "Fale com a gente": a message to the programme's agents, sent as e-mail with the chosen
// category as its subject.
#pragma once
#include <QObject>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class JanelaPrincipal;

class TelaFaleConosco : public QObject {
    Q_OBJECT
public:
    explicit TelaFaleConosco(JanelaPrincipal &janela);
    ~TelaFaleConosco() override;

    QWidget *LayFaleComAgente;
    QToolButton *btBack3;
    QComboBox *cbFaleComAgente;
    QPlainTextEdit *mTexto;
    QPushButton *btFaleComAgente;

    void LimpaCampos();
    void btFaleComAgenteClick();
    void btBack3Click();

Q_SIGNALS:
    void envioConcluido(bool enviado); // tests wait on it

private:
    JanelaPrincipal &janela_;
};
