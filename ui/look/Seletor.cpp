// Drop-down pickers that report the closing of their list.
#include "Seletor.h"

#include "Aparencia.h"

#include <QAbstractItemView>

Seletor::Seletor(const QString &nome, const QStringList &itens, QWidget *pai) : QComboBox(pai) {
    setObjectName(nome);
    addItems(itens);
    setFont(FonteArredondada(16));
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral("QComboBox { color: %1; background: white; border: 1px solid %1; border-radius: 5px; padding: 2px 8px; }"
                                 "QComboBox:focus { border: 2px solid %1; }")
                      .arg(Css(Cores::Navy)));
}

void Seletor::hidePopup() {
    const bool aberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (aberta) Q_EMIT listaFechada();
}
