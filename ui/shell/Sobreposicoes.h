// The wait overlay and the exit question (and, later, the payment notice).
#pragma once
#include <QObject>

class QPushButton;
class QWidget;
class IndicadorAtividade;

class Sobreposicoes : public QObject {
    Q_OBJECT
public:
    Sobreposicoes();
    ~Sobreposicoes() override;

    QWidget *LayAguarde;
    IndicadorAtividade *AniIndicator1;
    QWidget *LaySair;
    QPushButton *btSim;
    QPushButton *btNao;

    void ShowAguarde();
    void HideAguarde();
    void btSimClick();
    void btNaoClick();

    // How long after "Sim" the program ends.
    static constexpr int atrasoSaidaMs = 500;
};
