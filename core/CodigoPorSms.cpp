// The phone confirmation's code.
#include "CodigoPorSms.h"

#include "core/Status.h"
#include "core/Transacoes.h"
#include "util/Codigo.h"

// The country code 55 goes in front of whatever `celular` holds, and GerarCodigo(4) gives the
// code.
CodigoPorSms NovoCodigoPorSms(const QString &celular) { return {QStringLiteral("55") + celular, GerarCodigo(4)}; }

QString EnviarCodigo(FtpClient &ftp, const CodigoPorSms &codigo) {
    QString status;
    EnviarCodigoSMS(ftp, codigo.destino, codigo.codigo, status);
    return status;
}

// Only the first two characters are compared, so a status shorter than two never counts as sent.
bool CodigoEnviado(const QString &status) { return status.left(2) == Status::Aceito; }
