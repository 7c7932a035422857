// The statements: the summary of the last year ("Resumo": credits, usages, balance) and the
// detail lines of the statement or of the usages.
#pragma once
#include "ui/frame/Moldura.h"
#include <QDateTime>
#include <QObject>

#include <array>
#include <functional>

class QLabel;
class QListView;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class ModeloExtrato;
class Rotulo;

class TelaExtrato : public QObject {
    Q_OBJECT
public:
    explicit TelaExtrato(const Moldura &moldura);
    ~TelaExtrato() override;

    ModeloExtrato *modelo;

    QDateTime dtInicio, dtFim;

    void btExtratoClick();
    // Greets the member by `primeiroNome` and asks for the statement.
    void Abrir(const QString &primeiroNome);
    void btUtilizacoesClick();
    void lbGeralDebitosClick();
    void btVoltarDemonstrativoClick();
    void btVoltarDetalheClick();
    bool LerResumo();
    void CarregarDetalhe(const QString &arquivo, bool linhaFinal);
    // The memo's text. The memo lies under the list and takes its text only when it is shown or
    // asked for: laying out thousands of lines would delay the page for nothing.
    QString TextoDoMemo();
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayDemonstrativo, LayDetalhe}; }

Q_SIGNALS:
    void consultaConcluida(const QString &status); // either request (tests wait on it)

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Summary page.
    QWidget *LayDemonstrativo;
    QToolButton *btVoltarDemonstrativo;
    QLabel *vCreditos, *vBonus, *vUtilizacoes, *vSaldo, *vDescontos;
    Rotulo *lbUtilizacoes;  // the visible "Utilizações" caption
    Rotulo *lbGeralDebitos; // "Detalhes"
    // Detail page.
    QWidget *LayDetalhe;
    QLabel *MyTitle;
    QToolButton *btVoltarDetalhe;
    QLabel *lbTituloView;
    QPlainTextEdit *Memo1;
    QListView *ListView1;
    // The statement (or the usages) of the last year as an exchange; `aoTerminar` acts on the status.
    void consultar(bool utilizacoes, std::function<void(const QString &status)> aoTerminar);
    QString memoPendente_;
    bool memoEmDia_ = true;
    std::array<double, 5> valores_{};
    Moldura moldura_;
};
