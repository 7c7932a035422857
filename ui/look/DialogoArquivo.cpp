// Choosing a file to save or to open.
#include "DialogoArquivo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {
// One queued path shared by all four choosers: whichever asks first takes it and clears it.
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
    // A bare name such as "recibo.png" starts in the Pictures folder; an empty or absolute
    // suggestion is passed on unchanged.
    const QString inicio = sugestao.isEmpty() || QFileInfo(sugestao).isAbsolute() ? sugestao : QDir(PastaDeFiguras()).filePath(sugestao);
    return QFileDialog::getSaveFileName(pai, titulo, inicio, filtro);
}

QString PastaDeFiguras() {
    const QString figuras = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the Pictures location is not an existing directory.
    return QFileInfo(figuras).isDir() ? figuras : QDir::homePath();
}

QString EscolherArquivoParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro, const QString &pasta) {
    if (Proximo()) {
        const QString caminho = *Proximo();
        Proximo().reset();
        return caminho;
    }
    return QFileDialog::getOpenFileName(pai, titulo, pasta.isEmpty() ? PastaDeFiguras() : pasta, filtro);
}

QStringList EscolherArquivosParaAbrir(QWidget *pai, const QString &titulo, const QString &filtro) {
    if (Proximo()) {
        const QString caminhos = *Proximo();
        Proximo().reset();
        // Each line is one path; empty lines are skipped, so "a\n\nb" gives two paths and a single
        // path gives a list of one.
        return caminhos.split(u'\n', Qt::SkipEmptyParts);
    }
    return QFileDialog::getOpenFileNames(pai, titulo, PastaDeFiguras(), filtro);
}

QString EscolherPasta(QWidget *pai, const QString &titulo) {
    if (Proximo()) {
        const QString caminho = *Proximo();
        Proximo().reset();
        return caminho;
    }
    // Unlike the file choosers, this one always starts in the Pictures folder, with no starting
    // folder of the caller's.
    return QFileDialog::getExistingDirectory(pai, titulo, PastaDeFiguras());
}
