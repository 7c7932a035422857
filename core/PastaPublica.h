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

// Downloads one file of the public folder under the same name; true when it then has content.
// Only a plain file name is accepted.
bool BaixarArquivo(FtpClient &ftp, const QString &nome);
