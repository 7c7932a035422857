// Choosing a file to save or to open.
#include "DialogoArquivo.h"

#include <QFileDialog>

#include <optional>

namespace {
std::optional<QString> &Proximo() {
    static std::optional<QString> p;
    return p;
}
} // namespace

void DefinirProximoArquivo(const QString &caminho) { Proximo() = caminho; }

QString EscolherArquivoParaSalvar(QWidget *pai, const QString &titulo, const QString &sugestao, const QString &filtro) {
    if (Proximo()) {
        const QString caminho = *Proximo();
        Proximo().reset();
        return caminho;
    }
    return QFileDialog::getSaveFileName(pai, titulo, sugestao, filtro);
}

QString EscolherArquivoParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro) {
    if (Proximo()) {
        const QString caminho = *Proximo();
        Proximo().reset();
        return caminho;
    }
    return QFileDialog::getOpenFileName(pai, titulo, QString(), filtro);
}
