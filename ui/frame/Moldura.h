// What a screen is built with: the window its dialogs belong to, the page stack its pages
// slide in, and the exchanges it runs with the back office. The main window makes the frame
// once and hands it to every screen; a screen never sees the main window itself.
#pragma once
#include "PilhaDePaginas.h"
#include "Trocas.h"

class QWidget;

struct Moldura {
    QWidget &janela;
    PilhaDePaginas &paginas;
    Trocas &trocas;
};
