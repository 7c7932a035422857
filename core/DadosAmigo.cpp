// The member-data transaction "0801" and the SMS-code transaction "1810".
#include "core/ConferenciaAmigo.h"
#include "core/Registros.h"
#include "core/Transacao.h"
#include "core/Transacoes.h"
#include "platform/Registro.h"
#include "util/Posicoes.h"

void GravarAmigo(FtpClient &ftp, QChar operacao, const TAmigo &amigo, QString &status) {
    RegistrarSegredo(amigo.Senha);
    // A field that does not fit would shift the record: refused here, nothing sent.
    if (status = ConferirRegistroAmigo(amigo); !status.isEmpty()) return;
    const QString documento = DocumentoChave(amigo);
    DefinicaoTransacao t;
    t.codigo = QStringLiteral("0801");
    t.registro = {RegistroAmigo(operacao, amigo)};
    t.alteraDados = true;
    // Success must echo the member's document: a stray answer must not pass for this one.
    t.leitor = [documento](const QStringList &linhas, const QString &s) {
        const QString linha1 = linhas.value(0);
        if (linha1.left(2) == Status::Aceito) return Copia(linha1, 3, 14) == documento ? Status::Aceito : Status::ErroNaResposta;
        return LeituraPadrao(linhas, s, documento);
    };
    status = ExecutarTransacao(ftp, t);
}

QString GravarAmigo(FtpClient &ftp, QChar operacao, const TAmigo &amigo) {
    QString status;
    GravarAmigo(ftp, operacao, amigo, status);
    return status;
}

void EnviarCodigoSMS(FtpClient &ftp, const QString &fone, const QString &codigo, QString &status) {
    DefinicaoTransacao t;
    t.codigo = QStringLiteral("1810");
    t.registro = RegistroSMS(fone, codigo);
    t.fechamentoComoReset = true;
    t.statusSemResposta.clear(); // no answer: an empty status, as an empty answer would give
    // No echo to check: success is the whole first line, anything else the second.
    t.leitor = [](const QStringList &linhas, const QString &) {
        const QString linha1 = linhas.value(0);
        return linha1.left(2) == Status::Aceito ? linha1 : linhas.value(1);
    };
    status = ExecutarTransacao(ftp, t);
}
