// Choosing a file to save or to open, through one door that tests can answer without a window.
#pragma once
#include <QString>

class QWidget;

// The path the member chose, or empty when the dialog was cancelled. A suggested bare name
// starts in the member's Pictures folder.
QString EscolherArquivoParaSalvar(QWidget *pai, const QString &titulo, const QString &sugestao, const QString &filtro);

// The file the member chose to open, or empty when the dialog was cancelled. The dialog opens in
// `pasta`, by default the member's Pictures folder (where pictures of receipts are).
QString EscolherArquivoParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro, const QString &pasta = {});

// Where a dialog of the member's starts: the Pictures folder, else the home.
QString PastaDeFiguras();

// For tests: the next dialog returns `caminho` at once, without a window.
void DefinirProximoArquivo(const QString &caminho);
