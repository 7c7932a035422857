// The status texts that the exchanges return, and the server folders they use.
#pragma once
#include <QString>

namespace Status {
inline const QString Aceito = QStringLiteral("00");
inline const QString ErroDesconhecido = QStringLiteral("Erro desconhecido, tente novamente...");
inline const QString SemResposta = QStringLiteral("Sem resposta, tente novamente...");
inline const QString ErroNaResposta = QStringLiteral("Erro na resposta, tente novamente");
inline const QString ServidorInacessivel = QStringLiteral("Não foi possível consultar o servidor, tente novamente...");
// Our own: an amount that cannot travel in its 11-digit field (never sent).
inline const QString ValorInvalido = QStringLiteral("Valor inválido: informe um valor entre 0,00 e 999.999.999,99.");
// Our own: an answer past the settings' cap (limits/answer_bytes), never read.
inline const QString RespostaGrandeDemais = QStringLiteral("Resposta do servidor grande demais.");
} // namespace Status

// What became of a receipt sent: the back office's answer, or how far the request went without
// one. Only one that never reached the back office may be kept to go again: one that reached
// it may still be credited, and sent again it would be refused as already handed in.
enum class DesfechoDoEnvio { Recebida, Recusada, NaoEnviada, SemResposta };

namespace Pastas {
inline const QString Pedidos = QStringLiteral("/prod2/vmftp/vminp");
inline const QString Respostas = QStringLiteral("/prod2/vmftp/vmout");
inline const QString Publica = QStringLiteral("/prod2/vmftp/avelmora");
} // namespace Pastas
