// The splash window: the programme's picture growing, a spinning indicator, and after two
// seconds the hand-over to the main window.
#pragma once
#include "ui/shell/JanelaPrincipal.h"

#include <QWidget>

class QLabel;
class QTimer;
class IndicadorAtividade;

class JanelaAbertura : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int larguraImagem READ larguraImagem WRITE setLarguraImagem)
public:
    // `avisos` go to the main window it hands over to.
    explicit JanelaAbertura(AvisosDeInicio avisos = {});
    ~JanelaAbertura() override;
    // The splash while it exists (it frees itself when it closes).
    static JanelaAbertura *atual();

    QLabel *imgSplash;
    IndicadorAtividade *indicador;
    QTimer *relogio;
    static constexpr int esperaMs = 2000;

    void Entregar();
    int larguraImagem() const;
    void setLarguraImagem(int largura);

Q_SIGNALS:
    void exibida(); // first shown on screen

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool entregue_ = false;
    AvisosDeInicio avisos_;
};
