// The wait overlay and the exit question (the payment notice has a class of its own).
#pragma once
#include <QObject>
#include <QPointer>

class QPushButton;
class QWidget;
class IndicadorAtividade;
class PilhaDePaginas;
#include "ui/look/PaginaModal.h"

class Sobreposicoes : public QObject {
    Q_OBJECT
public:
    Sobreposicoes(QWidget &janela, PilhaDePaginas &paginas);
    ~Sobreposicoes() override;

    // Made when first shown.
    PaginaModal *LayAguarde = nullptr; // takes the mouse and the keyboard while an exchange runs
    IndicadorAtividade *indicadorEspera = nullptr;
    PaginaModal *LaySair = nullptr; // Return answers "Sim", Escape "Não"
    QPushButton *btSim = nullptr;
    QPushButton *btNao = nullptr;

    void ShowAguarde();
    void HideAguarde();
    void MostrarSair();
    void btSimClick();
    void btNaoClick();

    // How long after "Sim" the program ends.
    static constexpr int atrasoSaidaMs = 500;

private:
    void criarEspera();
    void criarPergunta();
    QWidget &janela_;
    PilhaDePaginas &paginas_;
    QPointer<QWidget> focoAntesDaEspera_;
    QPointer<QWidget> focoAntesDaPergunta_;
};
