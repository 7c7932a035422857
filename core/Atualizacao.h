// The version check on the versions server and the installation of a downloaded new version.
#pragma once
#include "platform/FtpClient.h"

#include <QString>

#include <functional>

// The name of the newest published executable matching `mascara`, whose "*" stands for a version
// number (the last non-empty entry of the listing, in the server's order), or `atual` when nothing is found or no connection opens.
// An error after the connection is reported in `erro`.
QString VerificarVersao(FtpClient &ftp, const QString &mascara, const QString &atual, const QString &pasta, QString *erro = nullptr);

// The running program's version ("1.3"), from the build.
QString VersaoDoPrograma();
// The published executable of a version: the settings' name pattern with the platform's
// executable suffix ("Corvalenv1.3" here, "Corvalenv1.3.exe" on Windows).
QString NomeExecutavel(const QString &versao);
// The listing mask of every published version ("Corvalenv*").
QString MascaraVersoes();

// A newer version exists when the version number in its name is greater, compared number by
// number ("1.10" after "1.9", "1.3.1" after "1.3"). A name without a version number is never
// newer.
bool VersaoMaisNova(const QString &encontrada, const QString &atual);

// The size of the published `nome` in `pasta` (0 when it is not listed), then `nome` and its
// signature `nome` + ".sig" downloaded into `destino` and `destino` + ".sig". `progresso`
// receives the bytes of the executable received so far.
NetResult BaixarVersao(FtpClient &ftp, const QString &pasta, const QString &nome, const QString &destino, qint64 *tamanho = nullptr,
                       const std::function<void(qint64 recebidos)> &progresso = {});

// True when `assinatura` is a valid Ed25519 signature of `conteudo` by `chavePublica` (base64
// of the 32-byte key).
bool AssinaturaValida(const QByteArray &conteudo, const QByteArray &assinatura, const QString &chavePublica);

// The version marked inside a program's bytes ("1.4"), or empty when they carry no marker.
QString VersaoMarcada(const QByteArray &programa);
// The version number in a published executable's name ("Corvalenv1.4" gives "1.4").
QString VersaoDoNome(const QString &nome);

// A downloaded version made ready to take the installed program's place.
struct AtualizacaoPreparada {
    QString preparado; // the checked bytes, beside the installed program, with its mode
    QString erro;      // why it may not be installed; empty when it may
};

// Where a checked new version waits beside the installed program for the swap.
QString ArquivoPreparado(const QString &instalado);

// On a worker: reads the downloaded `baixado` and accepts it only when a public key is
// configured, its signature (`baixado` + ".sig") verifies, and the version marked inside equals
// `versaoOferecida` and is newer than `versaoAtual` (a validly signed older build published under
// a newer name is refused). The bytes that were checked are written beside `instalado` (a full
// path) with the installed file's mode, so that the install is a rename on the same disk.
AtualizacaoPreparada PrepararAtualizacao(const QString &baixado, const QString &instalado, const QString &versaoOferecida,
                                         const QString &versaoAtual, const QString &chavePublica);

struct ResultadoInstalacao {
    bool instalado = false;
    QString erro;
};

// Puts `preparado` in place of `instalado`, keeping the old one as "__" + its name, starts it and
// calls `encerrar`. When the swap fails the old program is put back; when even that fails, the
// message names where the old program was kept.
ResultadoInstalacao InstalarAtualizacao(const QString &instalado, const QString &preparado,
                                        const std::function<bool(const QString &programa)> &iniciar, const std::function<void()> &encerrar);
