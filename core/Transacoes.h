// The transactions with the back office. Each takes the FTP client first and returns its status
// text in the last argument ("00" accepted; see core/Status.h). They block for the whole
// exchange and run on worker threads.
#pragma once
#include "core/Amigo.h"
#include "core/Status.h"
#include "platform/FtpClient.h"

#include <QDateTime>
#include <QString>

// "0802": checks document and password; on success fills the record, writes the member summary
// file and keeps the answer as "parceiros.txt". With `pedirFoto` the back office is asked for
// the photo, which comes under the request's base name (`base`) and is fetched apart, with
// BaixarFotoLogin, so that a member without a photo never waits for it.
// The password is kept out of the log from then on.
void ConsultarAmigo(FtpClient &ftp, TAmigo &amigo, bool pedirFoto, QString &status, QString *base = nullptr);
// Polls the response folder for the photo of the login `base` into `destino`; true once it came.
// A photo that never comes leaves `destino` as it was.
bool BaixarFotoLogin(FtpClient &ftp, const QString &base, const QString &destino);

// "0801": operation "I" register, "A" update, "S" change password, "s" reset password.
// The password sent is kept out of the log from then on.
void GravarAmigo(FtpClient &ftp, QChar operacao, const TAmigo &amigo, QString &status);
QString GravarAmigo(FtpClient &ftp, QChar operacao, const TAmigo &amigo);
// "1810": asks the back office to send `codigo` by SMS to `fone`.
void EnviarCodigoSMS(FtpClient &ftp, const QString &fone, const QString &codigo, QString &status);

// "0805" into "extrato.txt" and "0809" into "extrato2.txt".
void ConsultarExtrato(FtpClient &ftp, const TAmigo &amigo, const QString &filtroDocumento, const QDateTime &inicio, const QDateTime &fim,
                      const QString &filtroCodigo, QString &status);
void ConsultarUtilizacoes(FtpClient &ftp, const TAmigo &amigo, const QString &filtroDocumento, const QDateTime &inicio,
                          const QDateTime &fim, const QString &filtroCodigo, QString &status);
// "0811": a purchase receipt by its 44-digit access key; `desfecho` tells what became of it.
void EnviarNota(FtpClient &ftp, const TAmigo &amigo, const QString &chave, const QDateTime &emissao, double desconto, double valor,
                QString &status, DesfechoDoEnvio *desfecho = nullptr);
// "0812": may the member watch the live broadcast? Empty status for every failure to get an answer.
void ConsultarAoVivo(FtpClient &ftp, const QString &cpfCnpj, const QString &enderecoMac, QString &status);
