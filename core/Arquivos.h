// Sizes of working files, and writing them where only their owner can read them.
#pragma once
#include <QByteArray>
#include <QString>

// The file's size in bytes, 0 when it does not exist.
qint64 TamanhoArquivo(const QString &caminho);

// Writes the whole file readable by its owner only (0600), through a temporary file in the same
// folder renamed over it: a failed write leaves the previous file as it was. False, with the
// reason, when it could not be written.
bool GravarArquivoPrivado(const QString &caminho, const QByteArray &conteudo, QString *erro = nullptr);

// Makes the working folder, and each parent it has to make, closed to other users (0700); an
// existing folder is left as it is. False, with the reason in Portuguese, when the folder cannot
// be made or used.
bool CriarPastaPrivada(const QString &pasta, QString *erro = nullptr);
