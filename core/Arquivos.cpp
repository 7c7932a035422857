// Sizes of working files, and writing them where only their owner can read them.
#include "Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

// A missing path and an empty file both give 0, so callers cannot tell them apart.
qint64 TamanhoArquivo(const QString &caminho) {
    const QFileInfo info(caminho);
    return info.exists() ? info.size() : 0;
}

bool GravarArquivoPrivado(const QString &caminho, const QByteArray &conteudo, QString *erro) {
    const QFileInfo destino(caminho);
    // The temporary file sits in the destination's own folder under a hidden name, so the later
    // rename stays on one filesystem and replaces the file in a single step.
    QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    const auto falhou = [&](const QString &motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    if (!temporario.open()) return falhou(temporario.errorString()); // QTemporaryFile creates it 0600
    // A short write or failed flush returns here while auto-removal is still on, so the temporary
    // file is deleted and the destination is untouched.
    if (temporario.write(conteudo) != conteudo.size() || !temporario.flush()) return falhou(temporario.errorString());
    temporario.close();
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
        return falhou(QStringLiteral("Não foi possível gravar ") + caminho);
    // Auto-removal is turned off only once the temporary name has been moved onto the destination.
    temporario.setAutoRemove(false);
    return true;
}

bool CriarPastaPrivada(const QString &pasta, QString *erro) {
    const auto falhou = [erro](const QString &motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    const QString caminho = QDir::cleanPath(QDir(pasta).absolutePath());
    // The folders to make, from the first missing one down to the working folder.
    QStringList faltam;
    QFileInfo atual(caminho);
    // Walks upward, collecting each missing level in front: for /a/b/c with only /a present,
    // faltam ends as /a/b then /a/b/c, so parents are made before children.
    while (!atual.exists() && !atual.isSymLink()) {
        faltam.prepend(atual.absoluteFilePath());
        const QString acima = atual.absolutePath();
        // At the root the parent equals the path itself, which ends the walk.
        if (acima == atual.absoluteFilePath()) break;
        atual.setFile(acima);
    }
    // The first existing ancestor must be a folder; anything else fails before a folder is made.
    if (!atual.isDir()) return falhou(atual.absoluteFilePath() + QStringLiteral(" existe e não é uma pasta"));
    for (const QString &nova : faltam) {
        const QFileInfo acima(QFileInfo(nova).absolutePath());
        if (!acima.isWritable()) return falhou(QStringLiteral("sem permissão para criar pastas em ") + acima.absoluteFilePath());
        if (!QDir().mkdir(nova, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return falhou(QStringLiteral("não foi possível criar ") + nova);
    }
    // A folder the member chose keeps its permissions, but must be usable.
    const QFileInfo final(caminho);
    if (!final.isReadable() || !final.isWritable() || !final.isExecutable())
        return falhou(QStringLiteral("sem permissão de leitura e escrita em ") + caminho);
    return true;
}
