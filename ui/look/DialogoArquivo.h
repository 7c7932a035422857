// Choosing a file to save or to open, through one door that tests can answer without a window.
#pragma once
#include <QString>

class QWidget;

// The path the member chose, or empty when the dialog was cancelled.
QString EscolherArquivoParaSalvar(QWidget *pai, const QString &titulo, const QString &sugestao, const QString &filtro);

// The picture file the member chose to open, or empty when the dialog was cancelled.
QString EscolherArquivoParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro);

// For tests: the next dialog returns `caminho` at once, without a window.
void DefinirProximoArquivo(const QString &caminho);
