// Sizes of working files, and writing them where only their owner can read them.
#include "Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

qint64 TamanhoArquivo(const QString &caminho) {
    const QFileInfo info(caminho);
    return info.exists() ? info.size() : 0;
}

bool GravarArquivoPrivado(const QString &caminho, const QByteArray &conteudo, QString *erro) {
    const QFileInfo destino(caminho);
    QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    const auto falhou = [&](const QString &motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    if (!temporario.open()) return falhou(temporario.errorString()); // QTemporaryFile creates it 0600
    if (temporario.write(conteudo) != conteudo.size() || !temporario.flush()) return falhou(temporario.errorString());
    temporario.close();
    if (std::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
        return falhou(QStringLiteral("Não foi possível gravar ") + caminho);
    temporario.setAutoRemove(false);
    return true;
}

bool CriarPastaPrivada(const QString &pasta) {
    if (QFileInfo(pasta).isDir()) return true; // a folder the user chose keeps its permissions
    if (!QDir().mkpath(pasta)) return false;
    return QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
