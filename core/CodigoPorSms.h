// The code a member confirms a mobile phone with: four random digits, sent by SMS ("1810") to
// Brazil's code and the phone's 11 digits, whatever country code the member typed.
#pragma once
#include "platform/FtpClient.h"

#include <QString>

struct CodigoPorSms {
    QString destino; // "55" and the phone's digits
    QString codigo;
};

CodigoPorSms NovoCodigoPorSms(const QString &celular);
// The request to send it; its status.
QString EnviarCodigo(FtpClient &ftp, const CodigoPorSms &codigo);
// Whether the back office took the request (its answer's first line starts with "00").
bool CodigoEnviado(const QString &status);
