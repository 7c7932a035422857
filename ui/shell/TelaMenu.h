// The main menu: the greeting and the rows. Each row opens a screen through the hand-off the
// main window wired; the rows that need the back office are off in the limited mode.
#pragma once
#include "ui/frame/Moldura.h"

#include <QObject>

#include <functional>

class QLabel;
class QWidget;

class TelaMenu : public QObject {
    Q_OBJECT
public:
    // What each row opens.
    struct Acoes {
        std::function<void()> promocoes, parceiros, mensalidade, informarNota, minhasNotas, aoVivo, demonstrativo, perfil, faleConosco,
            informacoes, privacidade, sair;
    };
    TelaMenu(const Moldura &moldura, Acoes acoes);
    ~TelaMenu() override;

    // Shows the menu for the session, with the member summary file's situation; false (and
    // nothing shown) in the limited mode without one.
    bool Mostrar();
    // The greeting: the first name when the menu shows, the whole name the profile saved.
    void Saudar(const QString &nome);

    QList<QWidget *> paginas() const { return {LayInicial}; }

private:
    void criarPagina();
    QWidget *LayInicial;
    QLabel *MyTitle;
    QList<QWidget *> linhasDoServidor_; // off in the limited mode
    Acoes acoes_;
    Moldura moldura_;
};
