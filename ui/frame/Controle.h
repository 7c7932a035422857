// A control of a screen by its name (the objectName every control carries), found on any of the
// screen's pages, shown or detached, or among the screen's own objects (timers, menus). For
// whoever drives the screens from outside: the tests and the screenshot tool.
#pragma once
#include <QList>
#include <QWidget>

// The pages a screen has; a window with pages of its own overloads this.
template <typename Tela>
QList<QWidget *> PaginasDe(const Tela &tela) {
    return tela.paginas();
}

template <typename W = QWidget, typename Tela>
W *Controle(const Tela &tela, const QString &nome) {
    if (W *w = tela.template findChild<W *>(nome)) return w;
    for (QWidget *pagina : PaginasDe(tela)) {
        if (auto *w = qobject_cast<W *>(pagina); w && pagina->objectName() == nome) return w;
        if (W *w = pagina->template findChild<W *>(nome)) return w;
    }
    qFatal("Controle \"%s\" não encontrado", qPrintable(nome));
}
