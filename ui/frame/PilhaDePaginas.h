// The page stack of the content area: pages slide in from the left over the ones before and
// slide out again; the last shown is on top, and Tab goes round its controls only.
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class QTimer;
class QWidget;

class PilhaDePaginas : public QObject {
    Q_OBJECT
public:
    // `area` is the content area the pages are attached to while they are shown.
    explicit PilhaDePaginas(QWidget *area);
    ~PilhaDePaginas() override;

    // Attaches `aLay` at height `PosY`, slides it in and gives it the focus (its focus proxy, else
    // its first control; not with `comFoco` false, for a page that takes it itself a moment
    // later). At 0 the page follows the area's size.
    void ShowLayoutEfeito(QWidget *aLay, double PosY, bool comFoco = true);
    // Slides `aLay` out (or at once without `Efeito`) and detaches it; the keyboard goes back to
    // the control of the page beneath that had it when `aLay` came (the menu row that opened
    // it), else to that page.
    void HideLayoutEfeito(QWidget *aLay, bool Efeito);

    QWidget *area() const { return area_; }
    QWidget *ultimaPagina() const { return ultima_; }
    // The visible page on top of the content area (leaving `exceto` out, and any page sliding
    // away), or null.
    QWidget *paginaNoTopo(const QWidget *exceto = nullptr) const;
    // Moves the focus to the next (or previous) control of the page on top; false when no page
    // is shown, for the window to do as usual.
    bool focarSeguinte(bool proximo);
    // Detaches every page that is not the window's own, before the screens that own them go.
    void devolverPaginas(const QList<QWidget *> &proprias);

    static constexpr int deslizamentoMs = 200;
    static constexpr int desligamentoMs = 400;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The controls Tab stops at on `pagina`, in order.
    static QList<QWidget *> paradasDe(QWidget *pagina);
    void focarEntrada(QWidget *pagina);
    QWidget *area_;
    QPointer<QWidget> ultima_;
    QHash<QWidget *, QPointer<QPropertyAnimation>> animacoes_;
    QHash<QWidget *, QPointer<QTimer>> desligamentos_;
    QList<QPointer<QWidget>> acompanham_;           // pages that follow the area's size
    QHash<QWidget *, QPointer<QWidget>> focoAntes_; // per shown page, the control that had the keyboard
};
