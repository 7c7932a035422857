// A drop-down picker in the programme's look. Whatever changes its entry (a pick in the open
// list by mouse or keyboard, arrow keys on the closed picker, the mouse wheel) changes its
// current index at once; listaFechada says the open list has just closed. Escape in the open
// list closes the list only, never the page beneath. The wheel turns only a picker that has the
// focus: over any other it scrolls the page, so scrolling never changes a value by surprise.
#pragma once
#include <QComboBox>

class Seletor : public QComboBox {
    Q_OBJECT
public:
    explicit Seletor(const QString &nome, const QStringList &itens = {}, QWidget *pai = nullptr);
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void listaFechada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;
};
