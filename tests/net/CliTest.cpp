// corvalen-cli end to end: every command against real servers, its JSON (schema 2) and its exit
// status: a refusal, a server out of reach, a usage error and an output that cannot be written
// each have their own; options as "--name value", "--name=value" and after "--"; a password
// typed at a terminal is not shown.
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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The back office accepting every request, with what each answer carries.
std::optional<RespostaRoteirizada> Aceitar(const PedidoRecebido &p) {
    // The document is 14 characters of the second request line. They start at offset 2 for code
    // 0801, at 16 for 0805 and 0809, and at 0 for any other code. For 0801 and the line
    // "XX00052998224725", the result is "00052998224725".
    const QString doc = p.linhas.value(1).mid(p.codigo() == QStringLiteral("0801")                                           ? 2
                                              : p.codigo() == QStringLiteral("0805") || p.codigo() == QStringLiteral("0809") ? 16
                                                                                                                             : 0,
                                              14);
    // The first line holds status "00", then the document, then a version text.
    QStringList linhas{QStringLiteral("00") + doc + QStringLiteral("v1.3.0")};
    // Code 1810 answers with this line alone, which is the status the sms case expects.
    if (p.codigo() == QStringLiteral("1810")) linhas = QStringList{QStringLiteral("00 enviado")};
    // Code 0802 also gets a member record and one more line.
    if (p.codigo() == QStringLiteral("0802"))
        linhas << QStringLiteral("1;") + doc +
                      QStringLiteral(";Ana Souza;F;ana@example.org;19850412;01001000;SP;São Paulo;3550308;Sé;55;11;987654321;10;4711")
               << QStringLiteral("0;20240105;1355");
    return RespostaRoteirizada{Resposta(linhas), 0, {}, 0};
}

// Holds what a run leaves: the exit code, standard output as a JSON object and standard error as
// text. status stays -1 until a run sets it.
struct Saida {
    int status = -1;
    QJsonObject json;
    QString erro;
};

// Each test gets an FTP environment with the back-office queues, a plain HTTP server for postal
// codes, an SMTP server and a settings file naming all of them.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        // The versions folder holds one file, whose name is what the versao case expects.
        QDir(env.ftp().root()).mkpath(QStringLiteral("site/web/downloads/versoes"));
        WriteAll(QDir(env.ftp().root()).filePath(QStringLiteral("site/web/downloads/versoes/Corvalenv1.4")), "nova");
        // The partner file that the arquivo case fetches.
        WriteAll(QDir(env.ftp().publicFolder()).filePath(QStringLiteral("11222333000181.txt")), "parceiro");
        for (const char *n : {"infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt"})
            WriteAll(QDir(env.ftp().publicFolder()).filePath(QString::fromLatin1(n)), "texto");
        // Holds only one postal code: the one the cep case asks for, which is also the login
        // member's Localidade.
        WriteAll(dados.filePath(QStringLiteral("ceps.json")), R"({"01001000": {"cep": "01001-000", "localidade": "São Paulo"}})");
        // Without a certificate the web server speaks plain HTTP, which is why the settings use
        // http.
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
        ASSERT_TRUE(web->start());
        smtp = std::make_unique<PythonServer>(SupportScript(QStringLiteral("smtp_server.py")),
                                              QStringList{QStringLiteral("--maildir"), dados.filePath(QStringLiteral("mail")),
                                                          QStringLiteral("--user"), QStringLiteral("contato@example.org"),
                                                          QStringLiteral("--password"), QStringLiteral("pw")});
        ASSERT_TRUE(smtp->start());
        // %1 serves both the ftp and the versions groups, and the web and SMTP ports fill %3 and
        // %4.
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

    // Runs the built client with the fixture's settings and work folder ahead of args, feeds it
    // entrada, and collects its results.
    Saida Rodar(const QStringList &args, const QByteArray &entrada = {}, const QStringList &ambiente = {}) {
        QProcess p;
        // Only when asked, the system environment is copied and each "NAME=value" is added, split
        // at the first '='. So "A=b=c" gives A the value "b=c".
        if (!ambiente.isEmpty()) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            for (const QString &par : ambiente) e.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
            p.setProcessEnvironment(e);
        }
        p.start(QStringLiteral(CORVALEN_CLI),
                QStringList{QStringLiteral("--config"), config, QStringLiteral("--workdir"), dados.filePath(QStringLiteral("work"))} +
                    args);
        if (!entrada.isEmpty()) p.write(entrada);
        // Input is always closed, so a command reading its password from standard input sees an
        // end instead of waiting.
        p.closeWriteChannel();
        // A timeout here fails the check, but the run goes on and reads whatever is there.
        EXPECT_TRUE(p.waitForFinished(60000));
        Saida s;
        s.status = p.exitCode();
        // Output that is not a JSON object becomes an empty object, which the usage tests check
        // for.
        s.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        s.erro = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    // Declared first, so it is destroyed last.
    NetEnvironment env;
    QTemporaryDir dados;
    QString config;
    std::unique_ptr<PythonServer> web, smtp;
};

TEST_F(Cli, EveryCommandReachesItsServer) {
    // Lives until the end of the test and answers each request through Aceitar.
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Aceitar);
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
    // Every case must exit 0, print the expected status, schema 2 and aceito true, and carry no
    // erro. codigo repeats a text status and must be a null value when the status is true.
    for (const auto &c : casos) {
        const Saida s = Rodar(c.args);
        EXPECT_EQ(s.status, 0) << c.args.join(u' ').toStdString() << "\n" << s.erro.toStdString();
        EXPECT_EQ(s.json.value(QStringLiteral("status")), c.status)
            << c.args.join(u' ').toStdString() << " printed " << QJsonDocument(s.json).toJson().toStdString();
        EXPECT_EQ(s.json.value(QStringLiteral("versao_esquema")).toInt(), 2);
        EXPECT_EQ(s.json.value(QStringLiteral("aceito")), QJsonValue(true));
        EXPECT_EQ(s.json.value(QStringLiteral("codigo")), c.status.isString() ? c.status : QJsonValue());
        EXPECT_FALSE(s.json.contains(QStringLiteral("erro")));
    }

    // A second login, made to read the member and the file list it prints.
    const Saida login = Rodar({QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--senha"),
                               QStringLiteral("abc")});
    const QJsonObject amigo = login.json.value(QStringLiteral("amigo")).toObject();
    EXPECT_EQ(amigo.value(QStringLiteral("Nome")).toString(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(amigo.value(QStringLiteral("CEP")).toObject().value(QStringLiteral("Localidade")).toString(), QStringLiteral("São Paulo"));
    EXPECT_FALSE(amigo.contains(QStringLiteral("Senha"))); // a secret is never printed
    const QJsonArray arquivos = login.json.value(QStringLiteral("arquivos")).toArray();
    // The downloaded files must include the one named after the document and the partner list.
    EXPECT_TRUE(arquivos.contains(QStringLiteral("52998224725.txt")));
    EXPECT_TRUE(arquivos.contains(QStringLiteral("parceiros.txt")));
}

TEST_F(Cli, RefusalsAndUsageErrors) {
    // Refuses every request with "01", the document and a reason.
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        return std::optional<RespostaRoteirizada>(
            {Resposta({QStringLiteral("01") + p.linhas.value(1).left(14), QStringLiteral("Senha inválida")}), 0, {}, 0});
    });
    const Saida recusa = Rodar(
        {QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"), QStringLiteral("--senha"), QStringLiteral("x")});
    // A refusal exits 1 and still prints JSON.
    EXPECT_EQ(recusa.status, 1);
    EXPECT_EQ(recusa.json.value(QStringLiteral("status")).toString(), QStringLiteral("Senha inválida"));
    EXPECT_EQ(recusa.json.value(QStringLiteral("aceito")), QJsonValue(false));
    EXPECT_EQ(recusa.json.value(QStringLiteral("codigo")).toString(), QStringLiteral("Senha inválida"));
    EXPECT_EQ(
        recusa.json.value(QStringLiteral("erro")).toObject(),
        (QJsonObject{{QStringLiteral("tipo"), QStringLiteral("recusa")}, {QStringLiteral("mensagem"), QStringLiteral("Senha inválida")}}));
    EXPECT_FALSE(recusa.json.contains(QStringLiteral("amigo"))); // no member the back office never sent

    // The usage errors: no command, an unknown one, a missing password, an unknown option, a bad
    // operation, a dashed date, a bad discount, missing arguments to arquivo and cep, an extra
    // argument, and an option before the command.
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
        {QStringLiteral("login"), QStringLiteral("--doc=1"), QStringLiteral("--senha=x"), QStringLiteral("a mais")},
        {QStringLiteral("--cor"), QStringLiteral("azul"), QStringLiteral("informacoes")},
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
        // A usage error exits 2, prints no JSON and says "uso:" on standard error.
        EXPECT_EQ(s.status, 2) << u.join(u' ').toStdString();
        EXPECT_TRUE(s.json.isEmpty());
        EXPECT_TRUE(s.erro.contains(QStringLiteral("uso:"))) << s.erro.toStdString();
    }

    // Runs last because it breaks the settings file. A port that is not a number must be a usage
    // error naming the key.
    WriteAll(config, "[ftp]\nport = vinte e um\n");
    const Saida ruim = Rodar({QStringLiteral("informacoes")});
    EXPECT_EQ(ruim.status, 2);
    EXPECT_TRUE(ruim.erro.contains(QStringLiteral("ftp/port"))) << ruim.erro.toStdString();
}

TEST_F(Cli, APasswordNeedNotBeOnTheCommandLine) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &p) {
        // The double echoes back eight characters of the request from position 14, trimmed, so
        // "daentrada" comes back as "daentrad".
        return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("01") + p.linhas.value(1).left(14),
                                                             QStringLiteral("senha recebida: ") + p.linhas.value(1).mid(14, 8).trimmed()}),
                                                   0,
                                                   {},
                                                   0});
    });
    const QStringList login{QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725")};
    // "--senha -" reads the password from standard input.
    EXPECT_EQ(Rodar(login + QStringList{QStringLiteral("--senha"), QStringLiteral("-")}, "daentrada\n")
                  .json.value(QStringLiteral("status"))
                  .toString(),
              QStringLiteral("senha recebida: daentrad"));
    // With no --senha given, the password comes from CORVALEN_SENHA.
    EXPECT_EQ(Rodar(login, {}, {QStringLiteral("CORVALEN_SENHA=doambiente")}).json.value(QStringLiteral("status")).toString(),
              QStringLiteral("senha recebida: doambien"));
}

// A document the client would refuse never leaves: no request is written, exit 2 with the reason.
TEST_F(Cli, OnlyAValidCpfOrCnpjIsSent) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Aceitar);
    const struct {
        const char *doc;
        bool valido;
    } casos[] = {
        {"abc", false},
        {"1", false},
        {"529.982.247-24", false},
        {"111.111.111-11", false},
        {"11.222.333/0001-80", false},
        {"5299822472A", false},
        {"529982247250", false},
        {"529.982.247-25", true},
        {"11.222.333/0001-81", true},
        {"12.ABC.345/01DE-35", true}, // the alphanumeric CNPJ
    };
    for (const auto &c : casos) {
        // Requests are counted before each run, so each case sees only its own.
        const size_t antes = backOffice.pedidos().size();
        const Saida s = Rodar(
            {QStringLiteral("login"), QStringLiteral("--doc"), QString::fromLatin1(c.doc), QStringLiteral("--senha"), QStringLiteral("x")});
        // A valid document is sent once and exits 0. An invalid one exits 2, prints no JSON and
        // adds no request.
        if (c.valido) {
            EXPECT_EQ(s.status, 0) << c.doc << s.erro.toStdString();
            EXPECT_EQ(backOffice.pedidos().size(), antes + 1) << c.doc;
        } else {
            EXPECT_EQ(s.status, 2) << c.doc;
            EXPECT_TRUE(s.erro.contains(QStringLiteral("não é um CPF nem um CNPJ válido"))) << s.erro.toStdString();
            EXPECT_TRUE(s.json.isEmpty()) << c.doc;
            EXPECT_EQ(backOffice.pedidos().size(), antes) << c.doc;
        }
    }
}

// The machine's settings file kept to one group (root-owned, mode 640), as the warning advises:
// a user in that group reads it and works; a user outside it is told which group to ask for.
// The users are numbers only (setpriv), so the machine's accounts are left as they are.
TEST_F(Cli, ASystemWideFileKeptToOneGroupServesItsMembersAndTellsOthersWhy) {
    // Acting as another user needs root and setpriv; otherwise the test is skipped.
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "needs root and setpriv to act as a second user";
    // Numeric ids with no account behind them.
    constexpr uid_t usuario = 4242;
    constexpr gid_t grupo = 4343;
    QTemporaryDir raiz;
    // The temporary folder must be enterable by the second user.
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0755), 0);
    // A copy of the program where the second user can reach it.
    const QString programa = raiz.filePath(QStringLiteral("corvalen-cli"));
    // A copy inside the folder, where the second user can run it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_CLI), programa));
    const QString sistema = raiz.filePath(QStringLiteral("etc/corvalen/corvalen.ini"));
    QDir(raiz.path()).mkpath(QStringLiteral("etc/corvalen"));
    ASSERT_TRUE(QFile::copy(config, sistema));
    // The file is owned by root and the group, and only the group may read it.
    ASSERT_EQ(::chown(QFile::encodeName(sistema).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sistema).constData(), 0640), 0);
    // Each folder on the way must be enterable too.
    for (const char *pasta : {"etc", "etc/corvalen"})
        ::chmod(QFile::encodeName(raiz.filePath(QString::fromLatin1(pasta))).constData(), 0755);
    const QString casa = raiz.filePath(QStringLiteral("casa"));
    QDir(raiz.path()).mkdir(QStringLiteral("casa"));
    // The home belongs to the second user, so it can write its own files there.
    ASSERT_EQ(::chown(QFile::encodeName(casa).constData(), usuario, usuario), 0);

    // Runs the copy as the second user with no --config, so it has to find the file through
    // XDG_CONFIG_DIRS. CORVALEN_CONFIG is removed so it cannot point elsewhere. An empty group
    // list clears all supplementary groups.
    const auto comoOutroUsuario = [&](const QStringList &grupos) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), casa);
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share"));
        e.insert(QStringLiteral("XDG_CONFIG_DIRS"), raiz.filePath(QStringLiteral("etc")));
        e.remove(QStringLiteral("CORVALEN_CONFIG"));
        p.setProcessEnvironment(e);
        QStringList args{QStringLiteral("--reuid=%1").arg(usuario), QStringLiteral("--regid=%1").arg(usuario)};
        args << (grupos.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + grupos.join(u','));
        p.start(QStringLiteral("setpriv"), args + QStringList{QStringLiteral("--"), programa, QStringLiteral("informacoes")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };
    // With the group, the file is read and the command succeeds.
    const auto [noGrupo, avisosNoGrupo] = comoOutroUsuario({QString::number(grupo)});
    EXPECT_EQ(noGrupo, 0) << avisosNoGrupo.toStdString();
    EXPECT_FALSE(avisosNoGrupo.contains(QStringLiteral("chmod"))) << avisosNoGrupo.toStdString(); // nothing to mend
    const auto [foraDoGrupo, motivo] = comoOutroUsuario({});
    // Without the group, the exit is 2 and the message names the file and the group to join.
    EXPECT_EQ(foraDoGrupo, 2);
    EXPECT_TRUE(motivo.contains(sistema) && motivo.contains(QStringLiteral("incluí-lo no grupo %1").arg(grupo))) << motivo.toStdString();
}

TEST_F(Cli, HelpSaysHowToGiveThePassword) {
    QProcess p;
    p.start(QStringLiteral(CORVALEN_CLI), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString ajuda = QString::fromUtf8(p.readAllStandardOutput());
    // The help must show both ways to give the password.
    EXPECT_TRUE(ajuda.contains(QStringLiteral("--senha -"))) << ajuda.toStdString();
    EXPECT_TRUE(ajuda.contains(QStringLiteral("CORVALEN_SENHA")));
    EXPECT_TRUE(ajuda.startsWith(QStringLiteral("uso: corvalen-cli"))) << ajuda.toStdString(); // as the client and its manual speak
}

TEST_F(Cli, AServerOutOfReachIsNoRefusal) {
    // With the FTP server stopped, each command below that needs it must count as unreachable, not
    // refused.
    env.ftp().stop();
    for (const QStringList &args : {QStringList{QStringLiteral("versao")}, QStringList{QStringLiteral("informacoes")},
                                    QStringList{QStringLiteral("login"), QStringLiteral("--doc"), QStringLiteral("52998224725"),
                                                QStringLiteral("--senha"), QStringLiteral("x")}}) {
        const Saida s = Rodar(args);
        // Unreachable exits 3, which keeps it apart from refusal (1) and usage (2).
        EXPECT_EQ(s.status, 3) << args.join(u' ').toStdString();
        const QJsonObject erro = s.json.value(QStringLiteral("erro")).toObject();
        EXPECT_EQ(erro.value(QStringLiteral("tipo")).toString(), QStringLiteral("inacessivel")) << args.join(u' ').toStdString();
        EXPECT_TRUE(erro.value(QStringLiteral("mensagem")).toString().contains(QStringLiteral("FTP 127.0.0.1:%1").arg(env.ftp().port())))
            << QJsonDocument(s.json).toJson().toStdString();
        // A missing aceito also reads as false here.
        EXPECT_FALSE(s.json.value(QStringLiteral("aceito")).toBool());
    }
}

TEST_F(Cli, OptionsAsQtWritesThemVersionAndEachCommandsHelp) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Aceitar);
    // The "--name=value" form must work like the spaced one.
    EXPECT_EQ(Rodar({QStringLiteral("login"), QStringLiteral("--doc=52998224725"), QStringLiteral("--senha=abc")}).status, 0);
    // After "--" a name that starts with a dash is the argument, not an option.
    const Saida arquivo = Rodar({QStringLiteral("arquivo"), QStringLiteral("--"), QStringLiteral("-nao-existe.txt")});
    // Exit 1, a refusal for a file not found rather than 2, shows the name was taken as the
    // argument.
    EXPECT_EQ(arquivo.status, 1) << arquivo.erro.toStdString();

    QProcess p;
    p.start(QStringLiteral(CORVALEN_CLI), {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    // Expects exactly the version line, ending in a newline.
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("corvalen-cli " CORVALEN_VERSION "\n"));
    // The same process object runs again once the last run has finished.
    p.start(QStringLiteral(CORVALEN_CLI), {QStringLiteral("nota"), QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString ajuda = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *opcao : {"--doc", "--chave", "--emissao", "--desconto", "--valor"})
        EXPECT_TRUE(ajuda.contains(QString::fromLatin1(opcao))) << ajuda.toStdString();
}

TEST_F(Cli, AResultThatCannotBeWrittenIsAnError) {
    QProcess p;
    // Writes to /dev/full fail as if the disk were full, so printing the result fails.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(CORVALEN_CLI),
            {QStringLiteral("--config"), config, QStringLiteral("--workdir"), dados.filePath(QStringLiteral("work")),
             QStringLiteral("arquivo"), QStringLiteral("11222333000181.txt")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("não foi possível escrever o resultado"));
}

// At a terminal (a pseudo-terminal here) the password is asked for and not shown.
TEST_F(Cli, APasswordTypedAtATerminalIsNotShown) {
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), Aceitar);
    // Runs the client on a pseudo-terminal and waits for the "Senha: " prompt before typing the
    // password. It reads until the terminal closes (an OSError or end of data), then prints all it
    // saw and exits with the client's code.
    const char *terminal = R"(
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
visto = b""
while b"Senha: " not in visto:
    visto += os.read(fd, 1024)
os.write(fd, b"tecla-secreta\n")
while True:
    try:
        pedaco = os.read(fd, 4096)
    except OSError:
        break
    if not pedaco:
        break
    visto += pedaco
_, estado = os.waitpid(pid, 0)
sys.stdout.write(visto.decode("utf-8", "replace"))
sys.exit(os.waitstatus_to_exitcode(estado))
)";
    QProcess p;
    // After -c, the script's sys.argv[1] is the client's path and the rest are its arguments.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(terminal), QStringLiteral(CORVALEN_CLI), QStringLiteral("--config"), config,
             QStringLiteral("--workdir"), dados.filePath(QStringLiteral("work")), QStringLiteral("login"), QStringLiteral("--doc"),
             QStringLiteral("52998224725"), QStringLiteral("--senha"), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray tela = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << tela.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(tela.contains("Senha: "));
    // The typed password must not appear in what the terminal showed.
    EXPECT_FALSE(tela.contains("tecla-secreta")) << tela.toStdString();
    EXPECT_TRUE(tela.contains("\"aceito\": true")) << tela.toStdString();
}

TEST_F(Cli, SigtermLeavesNoPasswordBehind) {
    env.ftp().setHostile(QStringLiteral("silent-stor")); // the upload hangs: the request waits on disk
    QProcess p;
    // The work folder, where the request file waits while the upload hangs.
    const QString trabalho = dados.filePath(QStringLiteral("work"));
    p.start(QStringLiteral(CORVALEN_CLI),
            {QStringLiteral("--config"), config, QStringLiteral("--workdir"), trabalho, QStringLiteral("login"), QStringLiteral("--doc"),
             QStringLiteral("52998224725"), QStringLiteral("--senha"), QStringLiteral("-")});
    p.write("segredo\n");
    p.waitForBytesWritten(5000);
    p.closeWriteChannel();
    QElapsedTimer relogio;
    relogio.start();
    // Request files waiting in the work folder end in .tmp.
    auto pedidos = [&] { return QDir(trabalho).entryList({QStringLiteral("*.tmp")}, QDir::Files); };
    while (pedidos().isEmpty() && relogio.elapsed() < 20000) QThread::msleep(20);
    ASSERT_FALSE(pedidos().isEmpty()) << "the request never reached the disk";
    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
    // After the signal, no request file may remain in the work folder.
    EXPECT_TRUE(pedidos().isEmpty()) << pedidos().join(u' ').toStdString();
}

} // namespace
