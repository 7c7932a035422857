// What a screen reader is told of the client's own clickable pieces: a clickable text or
// picture (Rotulo) that takes the focus is a link or a button with a press action, and any
// widget marked with TornarBotaoAcessivel (the menu rows) is a button. Installed once with the
// look.
#pragma once
#include <QAccessible>
#include <QString>

class QLineEdit;
class QWidget;

void InstalarAcessibilidade();

// The box's grey prompt, which is also its name for a listener ("CPF", "Senha").
void DefinirDica(QLineEdit *caixa, const QString &dica);

// A clickable text or picture reached with Tab, named for a listener ("Mostrar senha").
void TornarClicavel(QWidget *rotulo, const QString &nome = {});

// A widget that acts on Return or Space (a menu row), told as a button named `nome`.
void TornarBotaoAcessivel(QWidget *widget, const QString &nome);

// A widget told as what it is (the wait overlay's spinner a progress bar, the message page an
// alert), named `nome`.
void DefinirPapelAcessivel(QWidget *widget, QAccessible::Role papel, const QString &nome);

// Announces `widget` (a message just shown) to a screen reader: its accessible name and
// description are read out.
void Anunciar(QWidget *widget, const QString &nome, const QString &descricao);
