// Plain files the back office publishes in its public folder: the information texts and the
// partners' description files.
#pragma once
#include "platform/FtpClient.h"

#include <QString>
#include <QStringList>

// "infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt", in that order.
QStringList ArquivosInformacao();

// Downloads the four texts into the working folder; stops at the first that fails (left empty).
// The status is "00" when all four came down.
void BaixarInformacoes(FtpClient &ftp, QString &status);

// What fetching one published file came to: it came with content; the back office has none
// (no such file, an empty one, a name that is not a plain file name); or the connection failed
// (the reason kept by the exchange, for "Detalhes").
enum class ArquivoPublicado { Baixado, Ausente, Falhou };

// Downloads one file of the public folder under the same name. Only a plain file name is
// accepted. A connection the server dropped while it sat idle is opened anew once, here as for
// the texts, before the download counts as failed.
ArquivoPublicado BaixarArquivo(FtpClient &ftp, const QString &nome);
