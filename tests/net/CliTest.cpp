// corvalen-cli end to end: every command against real servers, its JSON and its exit status.
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Saida {
    int status = -1;
    QJsonObject json;
    QString erro;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        QDir(env.ftp().root()).mkpath(QStringLiteral("site/web/downloads/versoes"));
        WriteAll(QDir(env.ftp().root()).filePath(QStringLiteral("site/web/downloads/versoes/Corvalenv1.4")), "nova");
        WriteAll(QDir(env.ftp().publicFolder()).filePath(QStringLiteral("11222333000181.txt")), "parceiro");
        for (const char *n : {"infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt"})
            WriteAll(QDir(env.ftp().publicFolder()).filePath(QString::fromLatin1(n)), "texto");
        WriteAll(dados.filePath(QStringLiteral("ceps.json")), R"({"01001000": {"cep": "01001-000", "localidade": "São Paulo"}})");
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
        ASSERT_TRUE(web->start());
        smtp = std::make_unique<PythonServer>(SupportScript(QStringLiteral("smtp_server.py")),
                                              QStringList{QStringLiteral("--maildir"), dados.filePath(QStringLiteral("mail")),
                                                          QStringLiteral("--user"), QStringLiteral("contato@example.org"),
                                                          QStringLiteral("--password"), QStringLiteral("pw")});
        ASSERT_TRUE(smtp->start());
        config = dados.filePath(QStringLiteral("corvalen.ini"));
        WriteAll(config,
                 QStringLiteral("[ftp]\nhost = 127.0.0.1\nport = %1\nuser = vmftp\npassword = %2\n"
                                "[versions]\nhost = 127.0.0.1\nport = %1\nuser = vmftp\npassword = %2\nsite_folder = /site\n"
                                "[exchange]\nidentification = 12345678901\npoll_interval_ms = 30\n"
                                "[cep]\nbase_url = http://127.0.0.1:%3\n"
                                "[smtp]\nhost = 127.0.0.1\nport = %4\nmailbox = contato@example.org\npassword = pw\nsecurity = none\n")
                     .arg(env.ftp().port())
                     .arg(QLatin1String(FtpTestServer::password))
                     .arg(web->port())
                     .arg(smtp->port())
                     .toUtf8());
    }

    Saida Rodar(const QStringList &args, const QByteArray &entrada = {}, const QStringList &ambiente = {}) {
        QProcess p;
        if (!ambiente.isEmpty()) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            for (const QString &par : ambiente) e.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
            p.setProcessEnvironment(e);
        }
        p.start(QStringLiteral(CORVALEN_CLI),
                QStringList{QStringLiteral("--config"), config, QStringLiteral("--workdir"), dados.filePath(QStringLiteral("work"))} +
                    args);
        if (!entrada.isEmpty()) p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        Saida s;
        s.status = p.exitCode();
        s.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        s.erro = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    NetEnvironment env;
    QTemporaryDir dados;
    QString config;
    std::unique_ptr<PythonServer> web, smtp;
};

TEST_F(Cli, EveryCommandReachesItsServer) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        const QString doc = p.linhas.value(1).mid(p.codigo() == QStringLiteral("0801")                                           ? 2
                                                  : p.codigo() == QStringLiteral("0805") || p.codigo() == QStringLiteral("0809") ? 16
                                                                                                                                 : 0,
                                                  14);
        QStringList linhas{QStringLiteral("00") + doc + QStringLiteral("v1.3.0")};
        if (p.codigo() == QStringLiteral("1810")) linhas = QStringList{QStringLiteral("00 enviado")};
        if (p.codigo() == QStringLiteral("0802"))
            linhas << QStringLiteral("1;") + doc +
                          QStringLiteral(";Ana Souza;F;ana@example.org;19850412;01001000;SP;São Paulo;3550308;Sé;55;11;987654321;10;4711")
                   << QStringLiteral("0;20240105;1355");
        return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
    });
    struct {
        QStringList args;
        QJsonValue status;
    } casos[] = {
        {{QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("529.982.247-25"), QStringLiteral("--senha"),
          QStringLiteral("abc")},
         QStringLiteral("00")},
        {{QStringLiteral("gravar"), QStringLiteral("--op"), QStringLiteral("A"), QStringLiteral("--doc"), QStringLiteral("52998224725"),
          QStringLiteral("--nome"), QStringLiteral("Ana")},
         QStringLiteral("00")},
        {{QStringLiteral("sms"), QStringLiteral("--fone"), QStringLiteral("5511987654321"), QStringLiteral("--codigo"),
          QStringLiteral("1234")},
         QStringLiteral("00 enviado")},
        {{QStringLiteral("extrato"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--inicio"),
          QStringLiteral("20240101"), QStringLiteral("--fim"), QStringLiteral("20241231")},
         QStringLiteral("00")},
        {{QStringLiteral("utilizacoes"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--inicio"),
          QStringLiteral("20240101"), QStringLiteral("--fim"), QStringLiteral("20241231")},
         QStringLiteral("00")},
        {{QStringLiteral("nota"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--chave"), QString(44, u'1'),
          QStringLiteral("--emissao"), QStringLiteral("20240203090507"), QStringLiteral("--desconto"), QStringLiteral("1,00"),
          QStringLiteral("--valor"), QStringLiteral("12.34")},
         QStringLiteral("00")},
        {{QStringLiteral("aovivo"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--mac"),
          QStringLiteral("0A-1B-2C-3D-4E-5F")},
         QStringLiteral("00")},
        {{QStringLiteral("informacoes")}, QStringLiteral("00")},
        {{QStringLiteral("arquivo"), QStringLiteral("11222333000181.txt")}, true},
        {{QStringLiteral("versao")}, QStringLiteral("Corvalenv1.4")},
        {{QStringLiteral("cep"), QStringLiteral("01001-000")}, true},
        {{QStringLiteral("email"), QStringLiteral("--assunto"), QStringLiteral("Outros"), QStringLiteral("--para"),
          QStringLiteral("contato@example.org"), QStringLiteral("--linha"), QStringLiteral("Olá")},
         true},
    };
    for (const auto &c : casos) {
        const Saida s = Rodar(c.args);
        EXPECT_EQ(s.status, 0) << c.args.join(u' ').toStdString() << "\n" << s.erro.toStdString();
        EXPECT_EQ(s.json.value(QStringLiteral("status")), c.status)
            << c.args.join(u' ').toStdString() << " printed " << QJsonDocument(s.json).toJson().toStdString();
    }

    const Saida login = Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--senha"),
                               QStringLiteral("abc")});
    const QJsonObject amigo = login.json.value(QStringLiteral("amigo")).toObject();
    EXPECT_EQ(amigo.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(amigo.value(QStringLiteral("CEP")).toObject().value(QStringLiteral("Localidade")).toString(), QStringLiteral("São Paulo"));
    EXPECT_FALSE(amigo.contains(QStringLiteral("Senha"))); // a secret is never printed
    const QJsonArray arquivos = login.json.value(QStringLiteral("arquivos")).toArray();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("52998224725.txt")));
    EXPECT_TRUE(arquivos.contains(QStringLiteral("parceiros.txt")));
}

TEST_F(Cli, RefusalsAndUsageErrors) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        return std::optional<RespostaRoteirizada>(
            {Resposta({QStringLiteral("01") + p.linhas.value(1).left(14), QStringLiteral("Senha inválida")}), 0, {}, 0});
    });
    const Saida recusa = Rodar(
        {QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--senha"), QStringLiteral("x")});
    EXPECT_EQ(recusa.status, 1);
    EXPECT_EQ(recusa.json.value(QStringLiteral("status")).toString(), QStringLiteral("Senha inválida"));

    const QStringList usos[] = {
        {},
        {QStringLiteral("voar")},
        {QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("1")},
        {QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("1"), QStringLiteral("--senha"), QStringLiteral("x"),
         QStringLiteral("--cor"), QStringLiteral("azul")},
        {QStringLiteral("gravar"), QStringLiteral("--op"), QStringLiteral("X"), QStringLiteral("--doc"), QStringLiteral("1")},
        {QStringLiteral("extrato"), QStringLiteral("--doc"), QStringLiteral("1"), QStringLiteral("--inicio"), QStringLiteral("2024-01-01"),
         QStringLiteral("--fim"), QStringLiteral("20240101")},
        {QStringLiteral("nota"), QStringLiteral("--doc"), QStringLiteral("1"), QStringLiteral("--chave"), QStringLiteral("k"),
         QStringLiteral("--emissao"), QStringLiteral("20240101000000"), QStringLiteral("--desconto"), QStringLiteral("x"),
         QStringLiteral("--valor"), QStringLiteral("1")},
        {QStringLiteral("arquivo")},
        {QStringLiteral("cep")},
    };
    // Amounts that cannot travel in their field.
    for (const char *valor : {"nan", "inf", "1e20", "-1"}) {
        const Saida s = Rodar({QStringLiteral("nota"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--chave"),
                               QString(44, u'1'), QStringLiteral("--emissao"), QStringLiteral("20240101000000"),
                               QStringLiteral("--desconto"), QStringLiteral("0"), QStringLiteral("--valor"), QString::fromLatin1(valor)});
        EXPECT_EQ(s.status, 2) << valor;
        EXPECT_TRUE(s.erro.contains(QStringLiteral("--valor"))) << s.erro.toStdString();
    }
    for (const QStringList &u : usos) {
        const Saida s = Rodar(u);
        EXPECT_EQ(s.status, 2) << u.join(u' ').toStdString();
        EXPECT_TRUE(s.json.isEmpty());
        EXPECT_TRUE(s.erro.contains(QStringLiteral("usage:"))) << s.erro.toStdString();
    }

    WriteAll(config, "[ftp]\nport = vinte e um\n");
    const Saida ruim = Rodar({QStringLiteral("informacoes")});
    EXPECT_EQ(ruim.status, 2);
    EXPECT_TRUE(ruim.erro.contains(QStringLiteral("ftp/port"))) << ruim.erro.toStdString();
}

TEST_F(Cli, APasswordNeedNotBeOnTheCommandLine) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("01") + p.linhas.value(1).left(14),
                                                             QStringLiteral("senha recebida: ") + p.linhas.value(1).mid(14, 8).trimmed()}),
                                                   0,
                                                   {},
                                                   0});
    });
    const QStringList login{QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725")};
    EXPECT_EQ(Rodar(login + QStringList{QStringLiteral("--senha"), QStringLiteral("-")}, "daentrada\n")
                  .json.value(QStringLiteral("status"))
                  .toString(),
              QStringLiteral("senha recebida: daentrad"));
    EXPECT_EQ(Rodar(login, {}, {QStringLiteral("CORVALEN_SENHA=doambiente")}).json.value(QStringLiteral("status")).toString(),
              QStringLiteral("senha recebida: doambien"));
}

TEST_F(Cli, HelpSaysHowToGiveThePassword) {
    QProcess p;
    p.start(QStringLiteral(CORVALEN_CLI), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString ajuda = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(ajuda.contains(QStringLiteral("--senha -"))) << ajuda.toStdString();
    EXPECT_TRUE(ajuda.contains(QStringLiteral("CORVALEN_SENHA")));
}

TEST_F(Cli, AVersionServerOutOfReachIsAnError) {
    env.ftp().stop();
    const Saida s = Rodar({QStringLiteral("versao")});
    EXPECT_EQ(s.status, 1);
    EXPECT_FALSE(s.json.value(QStringLiteral("erro")).toString().isEmpty()) << QJsonDocument(s.json).toJson().toStdString();
}

TEST_F(Cli, SigtermLeavesNoPasswordBehind) {
    env.ftp().setHostile(QStringLiteral("silent-stor")); // the upload hangs: the request waits on disk
    QProcess p;
    const QString trabalho = dados.filePath(QStringLiteral("work"));
    p.start(QStringLiteral(CORVALEN_CLI),
            {QStringLiteral("--config"), config, QStringLiteral("--workdir"), trabalho, QStringLiteral("login"), QStringLiteral("--doc"),
             QStringLiteral("52998224725"), QStringLiteral("--senha"), QStringLiteral("-")});
    p.write("segredo\n");
    p.waitForBytesWritten(5000);
    p.closeWriteChannel();
    QElapsedTimer relogio;
    relogio.start();
    auto pedidos = [&] { return QDir(trabalho).entryList({QStringLiteral("*.tmp")}, QDir::Files); };
    while (pedidos().isEmpty() && relogio.elapsed() < 20000) QThread::msleep(20);
    ASSERT_FALSE(pedidos().isEmpty()) << "the request never reached the disk";
    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
    EXPECT_TRUE(pedidos().isEmpty()) << pedidos().join(u' ').toStdString();
}

} // namespace
