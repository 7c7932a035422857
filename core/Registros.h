// The request records of each transaction, laid out to the character as the back office reads them.
#pragma once
#include "core/Amigo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The member's document as every request keys it: zero-filled to 14 digits.
QString DocumentoChave(const TAmigo &amigo);

// Line 1 of every request: "0000", the code, the identification, two blanks, the date and time.
QString CabecalhoPedido(const QString &codigo, const QString &identificacao, const QDateTime &agora);

QString RegistroLogin(const TAmigo &amigo, bool pedirFoto);          // "0802"
QString RegistroAmigo(QChar operacao, const TAmigo &amigo);          // "0801"
QStringList RegistroSMS(const QString &fone, const QString &codigo); // "1810"
QString RegistroExtrato(const QDateTime &inicio, const QDateTime &fim, const TAmigo &amigo, const QString &filtroDocumento,
                        const QString &filtroCodigo); // "0805", "0809"
QString RegistroNota(const TAmigo &amigo, const QString &chave, const QDateTime &emissao, double desconto,
                     double valor);                                         // "0811"
QString RegistroAoVivo(const QString &cpfCnpj, const QString &enderecoMac); // "0812"

// True for an amount in reais that its 11-digit cents field can carry: finite, not negative,
// at most 999 999 999,99.
bool ValorTransmissivel(double reais);

// The whole request file: each line ended by CR LF, in the wire's code page.
QByteArray ConteudoPedido(const QString &cabecalho, const QStringList &registro);
