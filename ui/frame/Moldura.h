// What a screen is built with: the window its dialogs belong to, the page stack its pages
// slide in, the exchanges it runs with the back office, the messages it tells the member and the
// member's session. The main window makes the frame once and hands it to every screen; a screen
// never sees the main window itself.
#pragma once
#include "CamadaMensagem.h"
#include "PilhaDePaginas.h"
#include "Sessao.h"
#include "Trocas.h"

class QWidget;

struct Moldura {
    QWidget &janela;
    PilhaDePaginas &paginas;
    Trocas &trocas;
    CamadaMensagem &mensagens;
    Sessao &sessao;
};
