// The platform's plain message dialog, through one door that tests can answer without a window.
#pragma once
#include <QString>

#include <functional>

class QWidget;

// A modal box with the text and an OK button.
void DialogoSimples(QWidget *pai, const QString &texto);

// For tests: while set, dialogs are not shown and each text goes to `observador` instead.
void DefinirObservadorDeDialogos(std::function<void(const QString &texto)> observador);
