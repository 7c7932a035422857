// Drop-down pickers that report the closing of their list.
#include "Seletor.h"

#include "Aparencia.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

Seletor::Seletor(const QString &nome, const QStringList &itens, QWidget *pai) : QComboBox(pai) {
    setObjectName(nome);
    addItems(itens);
    setFont(FonteArredondada(16));
    setMinimumHeight(40);
    setFocusPolicy(Qt::StrongFocus); // the wheel alone gives no focus (see wheelEvent)
    setStyleSheet(QStringLiteral("QComboBox { color: %1; background: white; border: 1px solid %1; border-radius: 5px; padding: 2px 8px; }"
                                 "QComboBox:focus { border: 2px solid %1; }")
                      .arg(Css(Cores::Navy)));
}

void Seletor::showPopup() {
    // The list lives inside this picker, so the page's Escape (a shortcut of the page and its
    // children) would otherwise see the key first and leave the page.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

void Seletor::hidePopup() {
    const bool aberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    // The list closes before the picked entry becomes the current one: the signal waits for it.
    if (aberta) QTimer::singleShot(0, this, &Seletor::listaFechada);
}

bool Seletor::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == view() && evento->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        evento->accept();
        hidePopup();
        return true;
    }
    return QComboBox::eventFilter(objeto, evento);
}

void Seletor::wheelEvent(QWheelEvent *evento) {
    if (!hasFocus()) {
        evento->ignore(); // to the page's scroll area
        return;
    }
    QComboBox::wheelEvent(evento);
}
