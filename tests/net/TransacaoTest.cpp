// The file-drop exchange against a real FTP server and a scripted back office: statuses of every
// transaction, polling, refused deletions, a stopped server, a reset connection, and what is left
// in the working folder.
#include "Transacoes.h"

#include "core/Configuracao.h"
#include "core/Transacao.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResetProxy.h"
#include "util/Documentos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <set>

namespace {

const QString recusa = QStringLiteral("Cadastro não encontrado");
const QString documento = QStringLiteral("00052998224725");

BackOfficeDouble::Roteiro Responder(const QStringList &linhas, int atrasoMs = 0) {
    return [=](const PedidoRecebido &) { return RespostaRoteirizada{Resposta(linhas), atrasoMs, {}, 0}; };
}

QStringList ArquivosDe(const QString &pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }

struct Caso {
    QStringList resposta;
    // Expected status per transaction code.
    std::map<QString, QString> esperado;
};

TEST(Transacao, StatusOfEveryTransactionForEachKindOfAnswer) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    const QString outro = QStringLiteral("00011122233344");
    const Caso casos[] = {
        // "00" alone: success, except where the echo is required.
        {{QStringLiteral("00")},
         {{"0801", Status::ErroNaResposta},
          {"0802", Status::ErroNaResposta},
          {"0805", "00"},
          {"0809", "00"},
          {"0811", "00"},
          {"0812", "00"},
          {"1810", "00"}}},
        // A refusal echoing the member's document: line 2, whatever it says.
        {{QStringLiteral("01") + documento, recusa},
         {{"0801", recusa}, {"0802", recusa}, {"0805", recusa}, {"0809", recusa}, {"0811", recusa}, {"0812", recusa}, {"1810", recusa}}},
        // A refusal for somebody else: no answer for this member (the SMS code checks no echo).
        {{QStringLiteral("01") + outro, recusa},
         {{"0801", Status::SemResposta},
          {"0802", Status::SemResposta},
          {"0805", Status::SemResposta},
          {"0809", Status::SemResposta},
          {"0811", Status::SemResposta},
          {"0812", QString()},
          {"1810", recusa}}},
    };
    for (const Caso &c : casos) {
        BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder(c.resposta));
        auto ftp = env.newClient();
        for (const TransacaoDeTeste &t : TodasAsTransacoes()) {
            TAmigo a = MembroDeTeste();
            EXPECT_EQ(t.executar(*ftp, a), c.esperado.at(QString::fromLatin1(t.codigo)))
                << t.nome << " answered " << c.resposta.join(u'|').toStdString();
        }
        // Nothing of the exchange is left behind: no request (it holds the password), no answer.
        for (const QString &f : ArquivosDe(env.workdir()))
            EXPECT_FALSE(f.endsWith(QStringLiteral(".tmp")) || f.endsWith(QStringLiteral(".rsp"))) << f.toStdString();
        EXPECT_TRUE(ArquivosDe(env.ftp().responses()).isEmpty());
    }
}

TEST(Transacao, SmsSuccessIsTheWholeFirstLine) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00 enviado às 10h")}));
    auto ftp = env.newClient();
    QString status;
    EnviarCodigoSMS(*ftp, QStringLiteral("5591987654321"), QStringLiteral("0427"), status);
    EXPECT_EQ(status, QStringLiteral("00 enviado às 10h"));
}

TEST(Transacao, NoAnswerWithinThePolling) {
    NetEnvironment env(20);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(),
                                [](const PedidoRecebido &) { return std::optional<RespostaRoteirizada>(); });
    auto ftp = env.newClient();
    const std::map<QString, QString> esperado{{"0801", Status::SemResposta},
                                              {"0802", Status::SemResposta},
                                              {"0805", Status::SemResposta},
                                              {"0809", Status::SemResposta},
                                              {"0811", Status::SemResposta},
                                              {"0812", QString()},
                                              {"1810", QString()}};
    for (const char *guardado : {"parceiros.txt", "extrato.txt", "extrato2.txt"})
        WriteAll(env.workFile(QString::fromLatin1(guardado)), "@;velho\r\n");
    for (const TransacaoDeTeste &t : TodasAsTransacoes()) {
        TAmigo a = MembroDeTeste();
        EXPECT_EQ(t.executar(*ftp, a), esperado.at(QString::fromLatin1(t.codigo))) << t.nome;
    }
    // No answer keeps the copies of the last answer (the limited mode lists those partners).
    for (const char *guardado : {"parceiros.txt", "extrato.txt", "extrato2.txt"})
        EXPECT_EQ(ReadAll(env.workFile(QString::fromLatin1(guardado))), QByteArray("@;velho\r\n")) << guardado;
}

// The answer is looked for soon, then at the one-second pace: the early attempts shorter than the
// interval come first, in order.
TEST(Transacao, TheAnswerIsLookedForSoonThenEverySecond) {
    struct {
        int intervalo, tentativas;
        QList<int> cedo, horarios;
    } casos[] = {
        {1000, 9, {150, 400}, {150, 400, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}},
        {1000, 2, {400, 150}, {150, 400, 1000, 2000}},
        {200, 3, {150, 400}, {150, 200, 400, 600}}, // 400 is not early at this pace
        {30, 3, {150, 400}, {30, 60, 90}},          // the tests' quick pace is left as it was
        {1000, 3, {}, {1000, 2000, 3000}},
    };
    for (const auto &c : casos) {
        Settings s;
        s.pollIntervalMs = c.intervalo;
        s.pollAttempts = c.tentativas;
        s.pollEarlyMs = c.cedo;
        EXPECT_EQ(HorariosDeSondagem(s), c.horarios) << c.intervalo << " ms";
    }
}

// At the real pace: an answer the back office has at once is fetched by the first early attempt.
TEST(Transacao, RealTimingAnAnswerThereAtOnceIsFetchedAtOnce) {
    NetEnvironment env(1000);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    EnviarNota(*ftp, a, QString(44, u'1'), QDateTime::currentDateTime(), 0, 10, status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_LE(env.ftp().commandCount(QStringLiteral("RETR")), 2); // the 0.15 s attempt (0.4 s on a slow machine)
}

// At the real one-second polling: the ninth attempt, about 9 s after the rename, still fetches an
// answer written at 8.5 s; one written at 10 s is never fetched.
TEST(Transacao, RealTimingNinthAttemptFetchesALateAnswer) {
    NetEnvironment env(1000);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}, 8500));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QElapsedTimer relogio;
    relogio.start();
    QString status;
    ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime().addDays(-365), QDateTime::currentDateTime(), QString(), status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_GE(relogio.elapsed(), 8500);
}

TEST(Transacao, RealTimingAnswerAfterTenSecondsIsNotFetched) {
    NetEnvironment env(1000);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}, 10000));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    EnviarNota(*ftp, a, QString(44, u'1'), QDateTime::currentDateTime(), 0, 10, status);
    EXPECT_EQ(status, Status::SemResposta);
    EXPECT_EQ(env.ftp().commandCount(QStringLiteral("RETR")), 11); // the nine of the one-second pace and two early ones
}

TEST(Transacao, RefusedDeleteMakesTheNextAttemptDownloadAgain) {
    NetEnvironment env(30);
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();

    // Two refusals: the third attempt downloads and deletes.
    env.ftp().refuseDeletes(2);
    QElapsedTimer relogio;
    relogio.start();
    QString status;
    EnviarNota(*ftp, a, QString(44, u'1'), QDateTime::currentDateTime(), 0, 10, status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_GE(relogio.elapsed(), 3 * 30);
    EXPECT_TRUE(ArquivosDe(env.ftp().responses()).isEmpty());

    // Every deletion refused: the local copy of the last attempt is read normally.
    env.ftp().refuseDeletes(100);
    EnviarNota(*ftp, a, QString(44, u'1'), QDateTime::currentDateTime(), 0, 10, status);
    EXPECT_EQ(status, Status::Aceito);
    EXPECT_EQ(ArquivosDe(env.ftp().responses()).size(), 1);
    env.ftp().refuseDeletes(0);
}

TEST(Transacao, ServerStoppedLeavesTheInitialStatusAndNoRequestFile) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    GravarAmigo(*ftp, u'A', a, status);
    ASSERT_EQ(status, Status::Aceito);

    env.ftp().stop();
    const std::map<QString, QString> esperado{{"0801", Status::ErroDesconhecido}, {"0802", Status::ErroDesconhecido},
                                              {"0805", Status::ErroDesconhecido}, {"0809", Status::ErroDesconhecido},
                                              {"0811", Status::ErroDesconhecido}, {"0812", QString()},
                                              {"1810", Status::ErroDesconhecido}};
    for (const TransacaoDeTeste &t : TodasAsTransacoes()) {
        TAmigo m = MembroDeTeste();
        EXPECT_EQ(t.executar(*ftp, m), esperado.at(QString::fromLatin1(t.codigo))) << t.nome;
        EXPECT_FALSE(ftp->connected());
    }
    for (const QString &f : ArquivosDe(env.workdir())) EXPECT_FALSE(f.endsWith(QStringLiteral(".tmp"))) << f.toStdString();
}

TEST(Transacao, ConnectionResetIsReportedAndTheNextTransactionReconnects) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    ResetProxy proxy(env.ftp().port());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    auto ftp = env.newClient(proxy.port());
    TAmigo a = MembroDeTeste();

    QString status;
    ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), status);
    ASSERT_EQ(status, Status::Aceito);
    ASSERT_TRUE(ftp->connected());

    // The connection dies under the upload.
    proxy.resetOnNext("STOR");
    ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), status);
    EXPECT_EQ(proxy.resets(), 1);
    EXPECT_EQ(status, Status::ServidorInacessivel);
    EXPECT_FALSE(ftp->connected());

    ConsultarExtrato(*ftp, a, QString(), QDateTime::currentDateTime(), QDateTime::currentDateTime(), QString(), status);
    EXPECT_EQ(status, Status::Aceito);

    // The live access leaves its status empty after a reset too.
    proxy.resetOnNext("STOR");
    ConsultarAoVivo(*ftp, a.CpfCnpj, QString(), status);
    EXPECT_EQ(status, QString());
    EXPECT_EQ(proxy.resets(), 2);
}

TEST(Transacao, FtpErrorAfterConnectingIsTheStatus) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    QDir(env.ftp().requests()).removeRecursively(); // the request folder is missing
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    GravarAmigo(*ftp, u'A', a, status);
    EXPECT_TRUE(status.startsWith(QStringLiteral("550"))) << status.toStdString();
    for (const QString &f : ArquivosDe(env.workdir())) EXPECT_FALSE(f.endsWith(QStringLiteral(".tmp"))) << f.toStdString();
    // The login leaves an empty status for such errors, the screen's cue for the limited mode.
    ConsultarAmigo(*ftp, a, false, status);
    EXPECT_EQ(status, QString());
}

TEST(Transacao, RequestFileIsGoneOnceUploadedAndKeptFilesArePrivate) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    bool visto = false;
    backOffice.aoReceber([&](const PedidoRecebido &p) { visto = QFileInfo::exists(env.workFile(p.base + QStringLiteral(".tmp"))); });
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    ConsultarAmigo(*ftp, a, false, status);
    EXPECT_FALSE(visto); // it holds the password: deleted as soon as the server had it
    const auto paraOutros = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    for (const char *nome : {"parceiros.txt"})
        EXPECT_EQ(QFileInfo(env.workFile(QString::fromLatin1(nome))).permissions() & paraOutros, QFileDevice::Permissions()) << nome;
}

TEST(Transacao, FileNamesAreUniqueAndCarryTheMachine) {
    NetEnvironment env;
    std::set<QString> nomes;
    for (int i = 0; i < 50; ++i) {
        const QString n = NomeArquivoTransacao();
        EXPECT_EQ(n.size(), 29);
        EXPECT_TRUE(n.startsWith(QStringLiteral("0A-1B-2C-3D-4E")));
        nomes.insert(n);
    }
    EXPECT_EQ(nomes.size(), 50u);
    DefinirFonteEnderecoMAC([] { return QString(); });
    EXPECT_TRUE(NomeArquivoTransacao().startsWith(QStringLiteral("00000000000000")));
    const QString hora = NomeArquivoTransacao().mid(14);
    EXPECT_EQ(hora.left(6), QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd")));
}

} // namespace

namespace {

// What reaches the server: the header's positions and the record in Windows-1252.
TEST(Transacao, RequestAsItArrivesOnTheServer) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("00") + documento}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    a.Nome = QStringLiteral("José da Conceição");
    a.CEP.Localidade = QStringLiteral("Belém");
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QString status;
    GravarAmigo(*ftp, u'I', a, status);
    ASSERT_EQ(status, Status::Aceito);
    ASSERT_EQ(backOffice.pedidos().size(), 1u);
    const PedidoRecebido p = backOffice.pedidos().front();

    const QString cabecalho = p.linhas.value(0);
    ASSERT_EQ(cabecalho.size(), 35);
    EXPECT_EQ(cabecalho.left(19), QStringLiteral("0000080112345678901"));
    EXPECT_EQ(cabecalho.mid(19, 2), QStringLiteral("  "));
    const QDateTime enviado = QDateTime::fromString(cabecalho.mid(21), QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_TRUE(enviado >= antes && enviado <= QDateTime::currentDateTime()) << cabecalho.toStdString();
    EXPECT_EQ(p.base.size(), 29);

    ASSERT_EQ(p.linhas.size(), 2);
    EXPECT_EQ(p.linhas[1].size(), 279);
    EXPECT_TRUE(p.bytes.contains("I100052998224725Jos\xe9 da Concei\xe7\xe3o")) << p.bytes.left(80).toStdString();
    EXPECT_TRUE(p.bytes.contains("PABel\xe9m"));
}

// A company with an alphanumeric CNPJ: kind "2" from its document, the document in capitals in
// its 14 places of the "I" record.
TEST(Transacao, AlphanumericCnpjInTheRegistration) {
    NetEnvironment env;
    ASSERT_TRUE(env.ok());
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Responder({QStringLiteral("0012ABC34501DE35")}));
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    a.DefinirDocumento(SoDocumento(QStringLiteral("12.abc.345/01de-35")));
    EXPECT_EQ(a.Tipo, QStringLiteral("2"));
    QString status;
    GravarAmigo(*ftp, u'I', a, status);
    ASSERT_EQ(status, Status::Aceito);
    ASSERT_EQ(backOffice.pedidos().size(), 1u);
    EXPECT_TRUE(backOffice.pedidos().front().bytes.contains("I212ABC34501DE35"))
        << backOffice.pedidos().front().bytes.left(80).toStdString();
}

} // namespace
