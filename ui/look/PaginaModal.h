// A page that keeps the keyboard while it lies over the others (messages, the wait overlay,
// the exit question): Tab stays among its own controls, Escape and Return go to its handlers,
// and no other key reaches the pages beneath.
#pragma once
#include <QWidget>

#include <functional>

class PaginaModal : public QWidget {
    Q_OBJECT
public:
    explicit PaginaModal(const QString &nome);

    std::function<void()> aoEscape; // Escape; nothing when empty
    std::function<void()> aoEnter;  // Return or Enter not taken by a focused button

protected:
    bool focusNextPrevChild(bool proximo) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// Once per application: Return or Enter on a focused button presses it, as Space does.
void InstalarEnterNosBotoes();
