// Pages that keep the keyboard, and Return on focused buttons.
#include "PaginaModal.h"

#include "Aparencia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

PaginaModal::PaginaModal(const QString &nome) {
    setObjectName(nome);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    setPalette(paleta);
    setFocusPolicy(Qt::ClickFocus); // takes the focus when shown, yet is no stop for Tab elsewhere
    hide();
}

bool PaginaModal::focusNextPrevChild(bool proximo) {
    // Round its own controls only; with none, the focus stays on the page.
    QList<QWidget *> paradas;
    for (QWidget *w : findChildren<QWidget *>())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) paradas << w;
    if (paradas.isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype atual = paradas.indexOf(focusWidget());
    const qsizetype n = paradas.size();
    const qsizetype seguinte = atual < 0 ? (proximo ? 0 : n - 1) : (atual + (proximo ? 1 : n - 1)) % n;
    paradas.at(seguinte)->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PaginaModal::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape && aoEscape) aoEscape();
    else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && aoEnter) aoEnter();
    e->accept(); // whatever it was, it goes no further
}

namespace {

class EnterNosBotoes : public QObject {
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        if (!botao || !botao->hasFocus() || !botao->isEnabled() || tecla->isAutoRepeat()) return false;
        botao->click();
        return true;
    }
};

} // namespace

void InstalarEnterNosBotoes() {
    static EnterNosBotoes *filtro = nullptr;
    if (filtro) return;
    filtro = new EnterNosBotoes;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
