// Choosing a file to save or to open, through one door that tests can answer without a window.
#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The path the member chose, or empty when the dialog was cancelled. A suggested bare name
// starts in the member's Pictures folder.
QString EscolherArquivoParaSalvar(QWidget *pai, const QString &titulo, const QString &sugestao, const QString &filtro);

// The file the member chose to open, or empty when the dialog was cancelled. The dialog opens in
// `pasta`, by default the member's Pictures folder (where pictures of receipts are).
QString EscolherArquivoParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro, const QString &pasta = {});

// The files the member chose to open (several at once), or none when the dialog was cancelled.
QStringList EscolherArquivosParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro);
// The folder the member chose, or empty when the dialog was cancelled.
QString EscolherPasta(QWidget *pai, const QString &titulo);

// Where a dialog of the member's starts: the Pictures folder, else the home.
QString PastaDeFiguras();

// For tests: the next dialog returns `caminho` at once, without a window (for several files,
// the paths joined by new lines).
void DefinirProximoArquivo(const QString &caminho);
