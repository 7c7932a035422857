// What a screen reader is told of the client's own pieces: a clickable text or picture (Rotulo)
// that takes the focus is a link or a button with a press action (a check box with its state
// when it turns something on and off), any widget marked with TornarBotaoAcessivel (the menu
// rows) is a button, a page is a pane named by its title, the wait's indicator is busy while it
// turns. Installed once with the look.
#pragma once
#include <QAccessible>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

void InstalarAcessibilidade();

// The box's grey prompt, which is also its name for a listener ("CPF", "Senha") unless a caption
// names it (Legendar).
void DefinirDica(QLineEdit *caixa, const QString &dica);

// The caption above or before `controle` names it for a listener, without the "*" that marks a
// required field ("Email *" → "Email"); a box's grey prompt stays its description.
void Legendar(QLabel *legenda, QWidget *controle);
void Legendar(const QString &legenda, QWidget *controle);

// A page of the stack told as a pane named `nome` (its title), read out when the focus enters it;
// named again whenever its title changes (a screen reader keeps a name until told it changed).
void NomearPagina(QWidget *pagina, const QString &nome);

// A clickable text or picture reached with Tab, named for a listener ("Mostrar senha").
void TornarClicavel(QWidget *rotulo, const QString &nome = {});

// A clickable picture that turns something on and off (the password's eye): told as a check box,
// the toggle whose state a screen reader reads ("marcada"); MarcarLigado tells each change.
void TornarAlternavel(QWidget *rotulo, const QString &nome);
void MarcarLigado(QWidget *rotulo, bool ligado);

// A widget that acts on Return or Space (a menu row), told as a button named `nome`.
void TornarBotaoAcessivel(QWidget *widget, const QString &nome);

// A widget told as what it is (the wait overlay's spinner a progress bar, the message page an
// alert), named `nome`.
void DefinirPapelAcessivel(QWidget *widget, QAccessible::Role papel, const QString &nome);

// The wait's indicator is busy while `ocupado`; the change is told.
void MarcarOcupado(QWidget *indicador, bool ocupado);

// Announces `widget` (a message just shown) to a screen reader: its accessible name and
// description are read out.
void Anunciar(QWidget *widget, const QString &nome, const QString &descricao);
