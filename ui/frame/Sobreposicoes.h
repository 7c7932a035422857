// The wait overlay (with "Cancelar" once a wait grows long) and the exit question (the payment
// notice has a class of its own).
#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

class QFrame;
class QPushButton;
class QTimer;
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
    // Offered once the wait has lasted `esperaAteCancelarMs`; also Escape.
    QPushButton *btCancelarAguarde = nullptr;
    std::function<void()> aoCancelarEspera;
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
    static constexpr int esperaAteCancelarMs = 3000;

private:
    void criarEspera();
    void oferecerCancelar();
    void cancelarEspera();
    QFrame *cartaoEspera_ = nullptr;
    QTimer *relogioCancelar_ = nullptr;
    void criarPergunta();
    QWidget &janela_;
    PilhaDePaginas &paginas_;
    QPointer<QWidget> focoAntesDaEspera_;
    QPointer<QWidget> focoAntesDaPergunta_;
};
