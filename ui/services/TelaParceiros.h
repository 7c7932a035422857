// The partners: the list read from "parceiros.txt" (browsing, or choosing the partner of a
// receipt), one partner's details, and the partner's text from the public folder.
#pragma once
#include "ui/frame/Moldura.h"
#include <QObject>

#include <functional>

class QLabel;
class QListView;
class QModelIndex;
class QToolButton;
class QWidget;
class ModeloParceiros;
class Rotulo;

class TelaParceiros : public QObject {
    Q_OBJECT
public:
    explicit TelaParceiros(const Moldura &moldura);
    ~TelaParceiros() override;

    ModeloParceiros *modelo;

    // Opened for a receipt, the partner picked (now the session's) goes to the receipt screen
    // through this.
    std::function<void()> aoEscolherParaNota;
    // The partner's extra text goes to the text page through this: false when it could not be shown.
    std::function<bool(const QString &caminho, const QString &titulo)> aoAbrirTexto;

    // The list of the partners the last login brought; `paraNota`: the member picks the partner of
    // a receipt, else a partner's details open.
    void Abrir(bool paraNota);
    // A click on an item; only one on its detail accessory (or Return) picks the partner.
    void listaParceirosItemClick(const QModelIndex &indice, bool noAcessorio);
    void btVoltarListaClick();
    void btVoltarDetalheClick();
    void lbMaisClick();
    // The screen's pages, shown or not.
    QList<QWidget *> paginas() const { return {LayParceiros, LayParceiroDetail}; }

Q_SIGNALS:
    void textoMostrado(); // the partner's text page is up (tests wait on it)

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *lbTituloParceiro, *lbCpfCnpjParceiro, *lbParceiro, *lbPercent, *lbValor, *lbLogradouro, *lbBairroParceiro, *lbLocalidade, *lbUF;
    // List page.
    QWidget *LayParceiros;
    QToolButton *btVoltarLista;
    QListView *listaParceiros;
    // Details page.
    QWidget *LayParceiroDetail;
    QToolButton *btVoltarDetalhe;
    Rotulo *lbMais;
    void mostrarTexto(const QString &caminho);
    bool paraNota_ = false;
    Moldura moldura_;
};
