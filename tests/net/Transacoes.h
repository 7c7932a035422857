// Each transaction as one callable, so that a table of cases can run them all alike.
#pragma once
#include "core/Amigo.h"
#include "core/Transacoes.h"

#include <QString>

#include <functional>
#include <vector>

// Each entry pairs a display name and a code with a callable that runs one transaction on the
// given client and member and returns the QString passed as that call's last argument.
struct TransacaoDeTeste {
    const char *nome;
    const char *codigo;
    std::function<QString(FtpClient &, TAmigo &)> executar;
};

inline std::vector<TransacaoDeTeste> TodasAsTransacoes() {
    // The period is captured by value only in the two lambdas marked [=], so it outlives this
    // function; the other lambdas capture nothing.
    const QDateTime inicio(QDate(2023, 3, 1), QTime(10, 0)), fim(QDate(2024, 2, 29), QTime(10, 0));
    return {
        {"GravarAmigo", "0801",
         [](FtpClient &f, TAmigo &a) {
             QString s;
             GravarAmigo(f, u'A', a, s);
             return s;
         }},
        {"ConsultarAmigo", "0802",
         [](FtpClient &f, TAmigo &a) {
             QString s;
             ConsultarAmigo(f, a, false, s);
             return s;
         }},
        {"ConsultarExtrato", "0805",
         [=](FtpClient &f, TAmigo &a) {
             QString s;
             ConsultarExtrato(f, a, QString(), inicio, fim, QString(), s);
             return s;
         }},
        {"ConsultarUtilizacoes", "0809",
         [=](FtpClient &f, TAmigo &a) {
             QString s;
             ConsultarUtilizacoes(f, a, QString(), inicio, fim, QString(), s);
             return s;
         }},
        {"EnviarNota", "0811",
         [](FtpClient &f, TAmigo &a) {
             QString s;
             // The first text argument is 44 copies of the character '1'.
             EnviarNota(f, a, QString(44, u'1'), QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)), 1.0, 12.34, s);
             return s;
         }},
        {"ConsultarAoVivo", "0812",
         [](FtpClient &f, TAmigo &a) {
             QString s;
             // The address given here is the same one NetEnvironment installs as the MAC source.
             ConsultarAoVivo(f, a.CpfCnpj, QStringLiteral("0A-1B-2C-3D-4E-5F"), s);
             return s;
         }},
        {"EnviarCodigoSMS", "1810",
         [](FtpClient &f, TAmigo &) {
             QString s;
             EnviarCodigoSMS(f, QStringLiteral("5591987654321"), QStringLiteral("0427"), s);
             return s;
         }},
    };
}

// The fields are set after IniciarAmigo, so these are the values the test member carries whatever
// IniciarAmigo put there.
inline TAmigo MembroDeTeste() {
    TAmigo a;
    IniciarAmigo(a, QStringLiteral("amigo@example.org"));
    a.CpfCnpj = QStringLiteral("52998224725");
    a.Senha = QStringLiteral("abc123");
    a.Nome = QStringLiteral("Ana Maria Souza");
    return a;
}
