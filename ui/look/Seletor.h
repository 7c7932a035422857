// A drop-down picker whose value is taken when its list closes, as the member makes a choice
// with the mouse or with the keyboard in the open list. A choice made without opening the list
// (arrow keys on the closed picker) is not a choice: listaFechada is not sent for it.
#pragma once
#include <QComboBox>

class Seletor : public QComboBox {
    Q_OBJECT
public:
    explicit Seletor(const QString &nome, const QStringList &itens = {}, QWidget *pai = nullptr);
    void hidePopup() override;

Q_SIGNALS:
    void listaFechada();
};
