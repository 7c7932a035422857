// The emulator end to end: corvalen-cli against a real FTP server and corvalen-backoffice.
#include "tests/support/FtpTestServer.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "util/TextoWire.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One client run: its exit code, its standard output parsed as a JSON object (an empty object when
// it is not JSON), and its standard error kept for failure messages.
struct Saida {
    int status = -1;
    QJsonObject json;
    QString erro;
};

class Emulador : public ::testing::Test {
protected:
    // Starts the FTP server first, because the back office is pointed at its root folder. Its
    // database and SMS outbox go in the test's temporary folder, and it polls every 10 ms. Merged
    // channels let any first output count as the sign that it is up.
    void SetUp() override {
        ASSERT_TRUE(ftp.start());
        backOffice.setProcessChannelMode(QProcess::MergedChannels);
        backOffice.start(QStringLiteral(CORVALEN_BACKOFFICE),
                         {QStringLiteral("--root"), ftp.root(), QStringLiteral("--db"), dados.filePath(QStringLiteral("bo.db")),
                          QStringLiteral("--outbox"), dados.filePath(QStringLiteral("sms.txt")), QStringLiteral("--poll-ms"),
                          QStringLiteral("10")});
        // Waits up to 30 s for that first output; the assertion ends the test if none comes.
        ASSERT_TRUE(backOffice.waitForReadyRead(30000)) << "the emulator did not start";
        config = dados.filePath(QStringLiteral("corvalen.ini"));
        // A 250 ms answer polling interval keeps the sequential tests quick; the concurrent test
        // rewrites the file with a longer one.
        EscreverConfig(250);
    }
    // Settings for the command-line clients, with their answer polling interval.
    void EscreverConfig(int intervaloMs) {
        // The clients reach the test FTP server on its actual port with its fixed user and
        // password.
        WriteAll(config, QStringLiteral("[ftp]\nhost = 127.0.0.1\nport = %1\nuser = vmftp\npassword = %2\n"
                                        "[exchange]\npoll_interval_ms = %3\n")
                             .arg(ftp.port())
                             .arg(QLatin1String(FtpTestServer::password))
                             .arg(intervaloMs)
                             .toUtf8());
    }
    // Asks the back office to stop and gives it up to 5 s to exit before the fixture is torn down.
    void TearDown() override {
        backOffice.terminate();
        backOffice.waitForFinished(5000);
    }

    // Starts the command-line client without waiting for it. Each run gets the shared settings
    // file and its own work folder under the temporary folder. The caller owns the process and
    // must later pass it to Terminar.
    std::unique_ptr<QProcess> Iniciar(const QStringList &args, const QString &workdir) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(CORVALEN_CLI),
                 QStringList{QStringLiteral("--config"), config, QStringLiteral("--workdir"), dados.filePath(workdir)} + args);
        return p;
    }
    // Waits up to 60 s and only then reads the output. A run that prints no JSON object yields an
    // empty object, so Status returns an empty string for it.
    Saida Terminar(QProcess &p) {
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object(), QString::fromUtf8(p.readAllStandardError())};
    }
    // Runs in the shared "work" folder and waits for the result. The temporary process lives until
    // Terminar has read it.
    Saida Rodar(const QStringList &args) { return Terminar(*Iniciar(args, QStringLiteral("work"))); }
    // The "status" field as text: "00" for success, otherwise the refusal message. A missing or
    // non-string field gives an empty string.
    static QString Status(const Saida &s) { return s.json.value(QStringLiteral("status")).toString(); }

    FtpTestServer ftp;
    QTemporaryDir dados;
    QProcess backOffice;
    QString config;
};

// The steps share one back-office database and run in order. Later ones rely on earlier ones: the
// member registered here logs in, then has a password reset and a change.
TEST_F(Emulador, EveryCodeWithItsAnswer) {
    const Saida login = Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("529.982.247-25"),
                               QStringLiteral("--senha"), QStringLiteral("1234"), QStringLiteral("--foto")});
    // On failure the client's standard error is printed, since the JSON alone would not explain
    // it.
    ASSERT_EQ(Status(login), QStringLiteral("00")) << login.erro.toStdString();
    const QJsonObject amigo = login.json.value(QStringLiteral("amigo")).toObject();
    EXPECT_EQ(amigo.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Maria Souza"));
    // The trailing space is part of the expected value.
    EXPECT_EQ(amigo.value(QStringLiteral("Versao")).toString(), QStringLiteral("1.3.0 "));
    EXPECT_EQ(amigo.value(QStringLiteral("CEP")).toObject().value(QStringLiteral("Localidade")).toString(), QStringLiteral("Belém"));
    const QString work = dados.filePath(QStringLiteral("work"));
    // The punctuated document typed at login comes back as bare digits in the photo's file name.
    EXPECT_GT(QFileInfo(QDir(work).filePath(QStringLiteral("52998224725.png"))).size(), 100); // the drawn photo
    const QByteArray parceiros = ReadAll(QDir(work).filePath(QStringLiteral("parceiros.txt")));
    // Each line that starts with "@;" counts as one partner record, so at least 30 records are
    // expected.
    EXPECT_GE(parceiros.count("\n@;"), 30);

    // Registration, then the same document again.
    const QStringList cadastro{QStringLiteral("gravar"),    QStringLiteral("--op"),        QStringLiteral("I"),
                               QStringLiteral("--doc"),     QStringLiteral("10000000108"), QStringLiteral("--nome"),
                               QStringLiteral("Zé Novo"),   QStringLiteral("--email"),     QStringLiteral("ze@example.org"),
                               QStringLiteral("--ddd"),     QStringLiteral("11"),          QStringLiteral("--fone"),
                               QStringLiteral("987650000"), QStringLiteral("--senha"),     QStringLiteral("nova")};
    EXPECT_EQ(Status(Rodar(cadastro)), QStringLiteral("00"));
    // An identical second registration is refused, and the refusal text itself arrives as the
    // status.
    EXPECT_EQ(Status(Rodar(cadastro)), QStringLiteral("Documento já cadastrado."));
    EXPECT_EQ(Status(Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("10000000108"), QStringLiteral("--senha"),
                            QStringLiteral("nova")})),
              QStringLiteral("00"));

    // Password reset: refused unless document, e-mail and phone match.
    QStringList reset{QStringLiteral("gravar"),
                      QStringLiteral("--op"),
                      QStringLiteral("s"),
                      QStringLiteral("--doc"),
                      QStringLiteral("10000000108"),
                      QStringLiteral("--email"),
                      QStringLiteral("ze@example.org"),
                      QStringLiteral("--ddd"),
                      QStringLiteral("11"),
                      QStringLiteral("--fone"),
                      QStringLiteral("987650001"),
                      QStringLiteral("--senha"),
                      QStringLiteral("4321")};
    // The phone differs from the registered one only in its last digit, and that is enough for a
    // refusal.
    EXPECT_EQ(Status(Rodar(reset)), QStringLiteral("Dados não conferem com o cadastro."));
    // Index 10 is the value after "--fone" (0 "gravar", 1 "--op", 2 "s", … 9 "--fone").
    reset[10] = QStringLiteral("987650000");
    EXPECT_EQ(Status(Rodar(reset)), QStringLiteral("00"));
    // Operation "S", in capitals, takes only the document and the new password, unlike the reset
    // "s" above. The login that follows proves the change took effect.
    EXPECT_EQ(Status(Rodar({QStringLiteral("gravar"), QStringLiteral("--op"), QStringLiteral("S"), QStringLiteral("--doc"),
                            QStringLiteral("10000000108"), QStringLiteral("--senha"), QStringLiteral("trocada")})),
              QStringLiteral("00"));
    EXPECT_EQ(Status(Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("10000000108"), QStringLiteral("--senha"),
                            QStringLiteral("trocada")})),
              QStringLiteral("00"));

    // SMS: accepted and put in the outbox.
    const Saida sms = Rodar({QStringLiteral("sms"), QStringLiteral("--fone"), QStringLiteral("5511987650000"), QStringLiteral("--codigo"),
                             QStringLiteral("0427")});
    EXPECT_EQ(Status(sms), QStringLiteral("00"));
    // The outbox line is compared as raw UTF-8 bytes, with the number in international form and
    // the code at the end.
    EXPECT_TRUE(ReadAll(dados.filePath(QStringLiteral("sms.txt")))
                    .contains("+5511987650000: Corvalen: seu c\xc3\xb3"
                              "digo de confirma\xc3\xa7\xc3\xa3o \xc3\xa9 0427"));

    // Statement and usages: a summary line and detail lines.
    const QStringList periodo{QStringLiteral("--doc"),    QStringLiteral("52998224725"),
                              QStringLiteral("--inicio"), QDate::currentDate().addDays(-365).toString(QStringLiteral("yyyyMMdd")),
                              QStringLiteral("--fim"),    QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))};
    // The period is the last 365 days up to today, both ends written as yyyyMMdd.
    EXPECT_EQ(Status(Rodar(QStringList{QStringLiteral("extrato")} + periodo)), QStringLiteral("00"));
    const QStringList extrato = DeWire(ReadAll(QDir(work).filePath(QStringLiteral("extrato.txt")))).split(u'\n');
    EXPECT_EQ(extrato.value(1).count(u';'), 5);
    // Detail lines begin with "*", any one character, then 0 or 1; there must be at least twelve
    // of them.
    EXPECT_GE(extrato.filter(QRegularExpression(QStringLiteral("^\\*.[01]"))).size(), 12);
    EXPECT_EQ(Status(Rodar(QStringList{QStringLiteral("utilizacoes")} + periodo)), QStringLiteral("00"));

    // A receipt is credited once.
    const QStringList nota{QStringLiteral("nota"),
                           QStringLiteral("--doc"),
                           QStringLiteral("52998224725"),
                           QStringLiteral("--chave"),
                           QStringLiteral("15240211222333000181650010000012341000012345"),
                           QStringLiteral("--emissao"),
                           QStringLiteral("20240203090507"),
                           QStringLiteral("--desconto"),
                           QStringLiteral("1,00"),
                           QStringLiteral("--valor"),
                           QStringLiteral("12,34")};
    EXPECT_EQ(Status(Rodar(nota)), QStringLiteral("00"));
    const Saida repetida = Rodar(nota);
    // A repeated receipt also makes the client exit with status 1, not only carry a refusal
    // message.
    EXPECT_EQ(repetida.status, 1);
    EXPECT_EQ(Status(repetida), QStringLiteral("Esta nota já foi informada."));

    // Live access: members in good standing only.
    EXPECT_EQ(Status(Rodar({QStringLiteral("aovivo"), QStringLiteral("--doc"), QStringLiteral("52998224725")})), QStringLiteral("00"));
    // The member with this document is seeded as not in good standing; only the start of the
    // refusal text is checked.
    EXPECT_TRUE(Status(Rodar({QStringLiteral("aovivo"), QStringLiteral("--doc"), QStringLiteral("16899535009")}))
                    .startsWith(QStringLiteral("Acesso disponível apenas")));

    // Refusals echo the document and carry a message.
    EXPECT_EQ(Status(Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--senha"),
                            QStringLiteral("errada")})),
              QStringLiteral("CPF/CNPJ ou senha inválidos."));
    EXPECT_EQ(Status(Rodar({QStringLiteral("informacoes")})), QStringLiteral("00"));
    // The downloaded privacy text is in wire encoding as well and is decoded before the search.
    EXPECT_TRUE(DeWire(ReadAll(QDir(work).filePath(QStringLiteral("infopriv.txt")))).contains(QStringLiteral("POLÍTICA DE PRIVACIDADE")));
    // For the "arquivo" command, status is a JSON boolean, not the text codes of the other
    // commands.
    EXPECT_EQ(Rodar({QStringLiteral("arquivo"), QStringLiteral("10452371000168.txt")}).json.value(QStringLiteral("status")), true);
}

// The company seeded with an alphanumeric CNPJ logs in, typed in small letters, and hands in a
// receipt of the partner whose CNPJ is alphanumeric too; the statement shows it.
TEST_F(Emulador, AlphanumericCnpjMemberAndPartner) {
    // The document is typed with punctuation and lower-case letters, yet the login must match the
    // seeded company.
    const Saida login = Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("12.abc.345/01de-35"),
                               QStringLiteral("--senha"), QStringLiteral("novo2026")});
    EXPECT_EQ(Status(login), QStringLiteral("00")) << login.erro.toStdString();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Here the document is given bare and in capitals. The receipt is issued today at 10:15:00, so
    // the 30-day statement below covers it.
    const QStringList nota{QStringLiteral("nota"),
                           QStringLiteral("--doc"),
                           QStringLiteral("12ABC34501DE35"),
                           QStringLiteral("--chave"),
                           QStringLiteral("152612A1B2C3D4000193650010000045221000045225"),
                           QStringLiteral("--emissao"),
                           hoje + QStringLiteral("101500"),
                           QStringLiteral("--desconto"),
                           QStringLiteral("0,00"),
                           QStringLiteral("--valor"),
                           QStringLiteral("87,40")};
    EXPECT_EQ(Status(Rodar(nota)), QStringLiteral("00"));
    EXPECT_EQ(Status(Rodar(nota)), QStringLiteral("Esta nota já foi informada."));
    EXPECT_EQ(
        Status(Rodar({QStringLiteral("extrato"), QStringLiteral("--doc"), QStringLiteral("12ABC34501DE35"), QStringLiteral("--inicio"),
                      QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyyMMdd")), QStringLiteral("--fim"), hoje})),
        QStringLiteral("00"));
    const QString extrato = DeWire(ReadAll(QDir(dados.filePath(QStringLiteral("work"))).filePath(QStringLiteral("extrato.txt"))));
    // The statement starts with the success code "00" followed by the member's bare, upper-case
    // document.
    EXPECT_TRUE(extrato.startsWith(QStringLiteral("0012ABC34501DE35"))) << extrato.toStdString();
    EXPECT_TRUE(extrato.contains(QStringLiteral("Nota 004522"))) << extrato.toStdString();
}

// Twenty clients log in at the same moment, each in its own work folder, and every answer must
// name its own member. A swapped or shared answer would show up as the wrong name.
TEST_F(Emulador, TwentyClientsAtOnceEachGetTheirOwnAnswer) {
    // The settings file is rewritten before any client starts, so all twenty read the 1000 ms
    // interval.
    EscreverConfig(1000); // the real interval: twenty clients at once may keep the emulator busy
    // i % 4 picks a document and its password at the same position of the two arrays; for example,
    // client 5 logs in with the second document and "amigo10".
    const std::pair<const char *, const char *> membros[] = {{"52998224725", "Ana Maria Souza"},
                                                             {"39053344705", "João Pedro Lima"},
                                                             {"16899535009", "Conceição Ribeiro"},
                                                             {"11222333000181", "Padaria Pão Quente Ltda"}};
    const char *senhas[] = {"1234", "amigo10", "senha", "empresa"};
    std::vector<std::unique_ptr<QProcess>> clientes;
    // All twenty are started before any is waited on, so their requests overlap on the server.
    for (int i = 0; i < 20; ++i)
        clientes.push_back(Iniciar({QStringLiteral("login"), QStringLiteral("--doc"), QString::fromLatin1(membros[i % 4].first),
                                    QStringLiteral("--senha"), QString::fromLatin1(senhas[i % 4])},
                                   QStringLiteral("cliente%1").arg(i)));
    // Results are collected in start order; a slow client only delays the wait, it does not fail
    // the check.
    for (int i = 0; i < 20; ++i) {
        const Saida s = Terminar(*clientes[i]);
        EXPECT_EQ(Status(s), QStringLiteral("00")) << "client " << i << ": " << s.erro.toStdString();
        EXPECT_EQ(s.json.value(QStringLiteral("amigo")).toObject().value(QStringLiteral("Nome")).toString(),
                  QString::fromUtf8(membros[i % 4].second))
            << "client " << i;
    }
}

} // namespace
