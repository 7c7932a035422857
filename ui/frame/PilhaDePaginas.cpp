// The page stack: slide effects, detaching, the page on top and its Tab ring.
#include "PilhaDePaginas.h"

#include <QApplication>
#include <QEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

#include <algorithm>

PilhaDePaginas::PilhaDePaginas(QWidget *area) : area_(area) { area_->installEventFilter(this); }

PilhaDePaginas::~PilhaDePaginas() { area_->removeEventFilter(this); }

void PilhaDePaginas::devolverPaginas(const QList<QWidget *> &proprias) {
    area_->removeEventFilter(this); // pages leaving resize nothing any more
    for (QWidget *pagina : area_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!proprias.contains(pagina)) pagina->setParent(nullptr);
}

QWidget *PilhaDePaginas::paginaNoTopo(const QWidget *exceto) const {
    // The last attached page that is visible: it covers those before it.
    QWidget *topo = nullptr;
    // A page sliding away is no longer there for the keyboard.
    for (QObject *filho : area_->children())
        if (auto *pagina = qobject_cast<QWidget *>(filho);
            pagina && pagina != exceto && pagina->isVisible() && !desligamentos_.contains(pagina))
            topo = pagina;
    return topo;
}

QList<QWidget *> PilhaDePaginas::paradasDe(QWidget *pagina) {
    QList<QWidget *> paradas;
    for (QWidget *w = pagina->nextInFocusChain(); w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            // The text box inside a date box is the date box's stop, not one of its own.
            std::none_of(paradas.cbegin(), paradas.cend(), [w](const QWidget *p) { return p->isAncestorOf(w); }))
            paradas << w;
    return paradas;
}

void PilhaDePaginas::focarEntrada(QWidget *pagina) {
    // A page names where the keyboard starts (its focus proxy), or takes it itself (a message);
    // else its first stop: a screen reader then reads the page's name and that control, never
    // an unnamed page alone.
    const QList<QWidget *> paradas = paradasDe(pagina);
    if (pagina->focusProxy() || pagina->focusPolicy() != Qt::NoFocus || paradas.isEmpty()) pagina->setFocus();
    else paradas.front()->setFocus(Qt::TabFocusReason);
}

bool PilhaDePaginas::focarSeguinte(bool proximo) {
    QWidget *topo = paginaNoTopo();
    if (!topo) return false;
    const QList<QWidget *> paradas = paradasDe(topo);
    if (paradas.isEmpty()) return true;
    // The focus may be inside a stop: the text box of a date box is the date box's.
    QWidget *foco = area_->window()->focusWidget();
    qsizetype atual = paradas.indexOf(foco);
    for (qsizetype i = 0; atual < 0 && i < paradas.size(); ++i)
        if (paradas.at(i)->isAncestorOf(foco)) atual = i;
    const qsizetype n = paradas.size();
    const qsizetype seguinte = atual < 0 ? (proximo ? 0 : n - 1) : (atual + (proximo ? 1 : n - 1)) % n;
    paradas.at(seguinte)->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool PilhaDePaginas::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == area_ && evento->type() == QEvent::Resize)
        for (const QPointer<QWidget> &p : std::as_const(acompanham_))
            if (p) p->resize(area_->size());
    return QObject::eventFilter(objeto, evento);
}

void PilhaDePaginas::ShowLayoutEfeito(QWidget *aLay, double PosY, bool comFoco) {
    // A new show cancels a detach still pending from an earlier animated hide.
    if (QPointer<QTimer> pendente = desligamentos_.take(aLay)) pendente->deleteLater();
    if (QPointer<QPropertyAnimation> a = animacoes_.value(aLay)) a->stop();

    if (QWidget *foco = QApplication::focusWidget(); foco && foco != aLay && !aLay->isAncestorOf(foco) && area_->isAncestorOf(foco))
        focoAntes_.insert(aLay, foco);
    aLay->setParent(area_);
    aLay->setVisible(true);
    ultima_ = aLay;
    const int y = int(PosY);
    acompanham_.removeAll(aLay);
    if (y == 0) {
        acompanham_.append(aLay);
        aLay->resize(area_->size());
    } else {
        aLay->resize(area_->width(), area_->height() - y);
    }
    if (comFoco) focarEntrada(aLay);
    aLay->move(-aLay->width(), y);
    aLay->raise();

    auto *animacao = new QPropertyAnimation(aLay, "pos", aLay);
    animacao->setDuration(deslizamentoMs);
    animacao->setEasingCurve(QEasingCurve::Linear);
    animacao->setStartValue(QPoint(-aLay->width(), y));
    animacao->setEndValue(QPoint(0, y));
    animacoes_.insert(aLay, animacao);
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

void PilhaDePaginas::HideLayoutEfeito(QWidget *aLay, bool Efeito) {
    acompanham_.removeAll(aLay);
    // The keyboard goes on with the page beneath, not with the one leaving: with the control
    // that had it before.
    const QPointer<QWidget> antes = focoAntes_.take(aLay);
    if (QWidget *foco = QApplication::focusWidget(); (!foco || aLay->isAncestorOf(foco) || foco == aLay) && area_->window()->isVisible())
        if (QWidget *abaixo = paginaNoTopo(aLay)) {
            if (antes && antes->isVisible() && abaixo->isAncestorOf(antes)) antes->setFocus(Qt::OtherFocusReason);
            else abaixo->setFocus(Qt::OtherFocusReason);
        }
    if (QPointer<QPropertyAnimation> a = animacoes_.take(aLay)) a->stop();
    if (QPointer<QTimer> pendente = desligamentos_.take(aLay)) pendente->deleteLater();
    auto desligar = [aLay] {
        aLay->lower();
        aLay->setVisible(false);
        aLay->setParent(nullptr);
    };
    if (!Efeito) {
        desligar();
        return;
    }
    auto *animacao = new QPropertyAnimation(aLay, "pos", aLay);
    animacao->setDuration(deslizamentoMs);
    animacao->setEasingCurve(QEasingCurve::Linear);
    animacao->setEndValue(QPoint(-aLay->width(), aLay->y()));
    animacoes_.insert(aLay, animacao);
    animacao->start(QAbstractAnimation::DeleteWhenStopped);

    auto *relogio = new QTimer(this);
    relogio->setSingleShot(true);
    relogio->setTimerType(Qt::PreciseTimer);
    relogio->setInterval(desligamentoMs);
    connect(relogio, &QTimer::timeout, this, [this, aLay, relogio, desligar] {
        if (desligamentos_.value(aLay) != relogio) return;
        desligamentos_.remove(aLay);
        relogio->deleteLater();
        desligar();
    });
    desligamentos_.insert(aLay, relogio);
    relogio->start();
}
