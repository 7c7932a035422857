// The version check on the versions server and the installation of a downloaded new version.
#pragma once
#include "platform/FtpClient.h"

#include <QString>

#include <functional>

// The name of the newest published executable matching `mascara` (the last non-empty entry of
// the listing, in the server's order), or `atual` when nothing is found or no connection opens.
// An error after the connection is reported in `erro`.
QString VerificarVersao(FtpClient &ftp, const QString &mascara, const QString &atual, const QString &pasta,
                        QString *erro = nullptr);

// A newer version exists when its name is greater in plain ordinal comparison.
bool VersaoMaisNova(const QString &encontrada, const QString &atual);

// Downloads `nome` and its signature `nome` + ".sig" from `pasta` into `destino` and
// `destino` + ".sig".
NetResult BaixarVersao(FtpClient &ftp, const QString &pasta, const QString &nome, const QString &destino);

// True when `assinatura` is a valid Ed25519 signature of `conteudo` by `chavePublica` (base64
// of the 32-byte key).
bool AssinaturaValida(const QByteArray &conteudo, const QByteArray &assinatura, const QString &chavePublica);

struct ResultadoInstalacao {
    bool instalado = false;
    QString erro;
};

// Puts the downloaded executable in place of `instalado` (in the downloaded file's folder),
// keeping the old one as "__" + its name, starts it and calls `encerrar`. Refuses a file
// whose signature (`baixado` + ".sig") does not verify against `chavePublica`.
ResultadoInstalacao InstalarAtualizacao(const QString &instalado, const QString &baixado, const QString &chavePublica,
                                        const std::function<bool(const QString &programa)> &iniciar,
                                        const std::function<void()> &encerrar);
