// The status texts that the exchanges return, and the server folders they use.
#pragma once
#include <QString>

namespace Status {
inline const QString Aceito = QStringLiteral("00");
inline const QString ErroDesconhecido = QStringLiteral("Erro desconhecido, tente novamente...");
inline const QString SemResposta = QStringLiteral("Sem resposta, tente novamente...");
inline const QString ErroNaResposta = QStringLiteral("Erro na resposta, tente novamente");
inline const QString ServidorInacessivel = QStringLiteral("Não foi possível consultar o servidor, tente novamente...");
} // namespace Status

namespace Pastas {
inline const QString Pedidos = QStringLiteral("/prod2/vmftp/vminp");
inline const QString Respostas = QStringLiteral("/prod2/vmftp/vmout");
inline const QString Publica = QStringLiteral("/prod2/vmftp/avelmora");
} // namespace Pastas
