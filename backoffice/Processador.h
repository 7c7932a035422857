// What the back office answers to each request.
#pragma once
#include "Banco.h"
#include "Pedido.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

struct RespostaBackOffice {
    QStringList linhas;
    std::optional<QByteArray> foto; // written as <base>.png for a login that asks for it
};

class Processador {
public:
    // `avisarSMS` is told each SMS the programme would send (the demo prints it).
    Processador(Banco &banco, std::function<void(const QString &fone, const QString &texto)> avisarSMS);
    // `maquina` is the machine part of the request's name (its first 14 characters).
    RespostaBackOffice responder(const PedidoLido &pedido, const QString &maquina = {});

    // The version text the login answer carries (six characters).
    static constexpr const char *versao = "1.3.0 ";

private:
    RespostaBackOffice login(const PedidoLido &p, const PedidoLogin &l, const QString &maquina);
    RespostaBackOffice amigo(const PedidoLido &p, const PedidoAmigo &a, const QString &maquina);
    RespostaBackOffice sms(const PedidoSMS &s);
    RespostaBackOffice extrato(const PedidoLido &p, const PedidoExtrato &e, const QString &maquina);
    RespostaBackOffice nota(const PedidoLido &p, const PedidoNota &n);
    RespostaBackOffice aoVivo(const PedidoLido &p, const PedidoAoVivo &a);

    // Which machine a member last logged in from, or asked for a reset from, and when: a new
    // password alone, or a statement, is answered only to that machine for a while.
    struct Vinculo {
        QString maquina;
        QDateTime quando;
    };
    static bool Recente(const Vinculo &v, const QString &maquina, qint64 segundos);
    QHash<QString, Vinculo> loginDe_, redefinicaoDe_;

    Banco &banco_;
    std::function<void(const QString &, const QString &)> avisarSMS_;
};

// A statement line laid out in columns for a fixed-width font.
QString LinhaDeExtrato(const Lancamento &l);
QString Centavos(qint64 centavos); // "1.234,56"
