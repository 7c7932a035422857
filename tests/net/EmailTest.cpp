// The contact e-mail against a real SMTP server with STARTTLS and AUTH LOGIN.
#include "core/Email.h"
#include "core/Configuracao.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestCertificates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Each test gets its own SMTP server process that writes accepted mail into the temporary folder
// caixa, with the global configuration pointed at that server before the test body runs.
class Email : public ::testing::Test {
protected:
    // The order matters: the certificates must exist before their paths are given to the server,
    // the port is known only after start, and DefinirConfiguracao comes last so EnviarEmail sees
    // the host, port, credentials and CA together.
    void SetUp() override {
        ASSERT_TRUE(certificados.ok());
        // The control folder lets a test change the server's behaviour by creating a file in it,
        // as the fail-data case does.
        servidor = std::make_unique<PythonServer>(
            SupportScript(QStringLiteral("smtp_server.py")),
            QStringList{QStringLiteral("--maildir"), caixa.path(), QStringLiteral("--user"), QStringLiteral("contato@example.org"),
                        QStringLiteral("--password"), QStringLiteral("senha-smtp"), QStringLiteral("--certfile"), certificados.serverCert(),
                        QStringLiteral("--keyfile"), certificados.serverKey(), QStringLiteral("--control"), controle.path()});
        ASSERT_TRUE(servidor->start());
        settings.smtpHost = QStringLiteral("127.0.0.1");
        settings.smtpPort = servidor->port();
        settings.smtpMailbox = QStringLiteral("contato@example.org");
        settings.smtpPassword = QStringLiteral("senha-smtp");
        settings.caFile = certificados.caFile();
        DefinirConfiguracao(settings);
    }
    // Each delivered message is a separate .eml file in the mailbox folder, so the count of files
    // is the count of messages.
    QStringList mensagens() const { return QDir(caixa.path()).entryList({QStringLiteral("*.eml")}, QDir::Files); }

    // Members are destroyed in reverse order, so servidor goes before the folders and certificates
    // whose paths it was given.
    TestCertificates certificados;
    QTemporaryDir caixa, controle;
    std::unique_ptr<PythonServer> servidor;
    Settings settings;
};

TEST_F(Email, SentAsUtf8TextWithAnAttachment) {
    QTemporaryDir dir;
    const QString anexo = dir.filePath(QStringLiteral("recibo.txt"));
    WriteAll(anexo, "conteúdo do anexo");
    int avisos = 0;
    // The two recipients are separated by a comma and a space, yet the envelope expected below has
    // no space, so the list is split and re-joined.
    EXPECT_TRUE(EnviarEmail(QStringLiteral("Sugestões"), QStringLiteral("contato@example.org, outro@example.org"), anexo,
                            {QStringLiteral("Olá, sou a Conceição."), QStringLiteral("Ação e emoção!")},
                            [&](const QString &, const QString &) { ++avisos; }));
    EXPECT_EQ(avisos, 0);
    ASSERT_EQ(mensagens().size(), 1);
    const QByteArray m = ReadAll(QDir(caixa.path()).filePath(mensagens().front()));
    EXPECT_TRUE(m.contains("X-Envelope-To: contato@example.org,outro@example.org"));
    EXPECT_TRUE(m.contains("From: \"Corvalen\" <contato@example.org>"));
    // A subject with non-ASCII letters is expected as an encoded word: UTF-8 bytes in Base64
    // between =?UTF-8?B? and ?=.
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + QStringLiteral("Sugestões").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(m.contains("text/plain; charset=utf-8"));
    // The body lines are joined with CRLF and sent as Base64 of their UTF-8 bytes.
    EXPECT_TRUE(m.contains(QStringLiteral("Olá, sou a Conceição.\r\nAção e emoção!").toUtf8().toBase64()));
    EXPECT_TRUE(m.contains(QByteArray("conteúdo do anexo").toBase64()));
}

// A refused login gives false, but the notice callback is not called.
TEST_F(Email, WrongPasswordIsFalseWithoutAMessage) {
    settings.smtpPassword = QStringLiteral("errada");
    DefinirConfiguracao(settings);
    int avisos = 0;
    EXPECT_FALSE(EnviarEmail(QStringLiteral("Outros"), settings.smtpMailbox, QString(), {QStringLiteral("x")},
                             [&](const QString &, const QString &) { ++avisos; }));
    EXPECT_EQ(avisos, 0);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(Email, FailureWhileSendingIsReported) {
    // Only the file's presence matters. Unlike the login and connection failures, this failure
    // reaches the callback with a title and a text.
    WriteAll(controle.filePath(QStringLiteral("fail-data")), "");
    QString titulo, texto;
    EXPECT_FALSE(EnviarEmail(QStringLiteral("Reclamações"), settings.smtpMailbox, QString(), {QStringLiteral("x")},
                             [&](const QString &t, const QString &m) {
                                 titulo = t;
                                 texto = m;
                             }));
    EXPECT_EQ(titulo, QStringLiteral("Ops!"));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível enviar e-mail, tente novamente. Erro interno: "))) << texto.toStdString();
}

TEST_F(Email, NoServerIsFalseWithoutAMessage) {
    // With the server stopped, nothing listens on the configured port.
    servidor->stop();
    int avisos = 0;
    EXPECT_FALSE(EnviarEmail(QStringLiteral("Outros"), settings.smtpMailbox, QString(), {QStringLiteral("x")},
                             [&](const QString &, const QString &) { ++avisos; }));
    EXPECT_EQ(avisos, 0);
}

// Given up on a server that takes the connection and never greets: false at once (its own limit
// is a minute), and no message for the member, who asked for it.
TEST_F(Email, GivenUpOnASilentServerEndsQuietly) {
    // The socket listens but never accepts, so the kernel completes the handshake from its backlog
    // and the client waits for a greeting that never comes.
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is zero from value-initialization, so bind picks a free port, and getsockname reads
    // it back into endereco.
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco), 0);
    ASSERT_EQ(::listen(mudo, 4), 0); // the system takes the connection; nobody answers it
    ASSERT_EQ(::getsockname(mudo, reinterpret_cast<sockaddr *>(&endereco), &tamanho), 0);
    settings.smtpPort = ntohs(endereco.sin_port);
    DefinirConfiguracao(settings);

    // A helper thread raises the cancel flag after 300 ms; EnviarEmail must notice it and return
    // false long before any protocol timeout.
    std::atomic<bool> cancelar{false};
    std::thread amigo([&cancelar] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelar = true;
    });
    QElapsedTimer relogio;
    relogio.start();
    int avisos = 0;
    EXPECT_FALSE(EnviarEmail(
        QStringLiteral("Outros"), settings.smtpMailbox, QString(), {QStringLiteral("x")},
        [&](const QString &, const QString &) { ++avisos; }, {}, &cancelar));
    // The join comes before the checks, so the thread never outlives cancelar, which it captures
    // by reference.
    amigo.join();
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(avisos, 0);
    ::close(mudo);
}

// The member's address answers the message, but only as one bare address: nothing that could
// add a header or a recipient.
TEST(MensagemDeContato, ReplyToOnlyForABareAddress) {
    // MontarEmail only builds the raw message, so its headers can be checked without a server.
    const auto montar = [](const QString &responder) {
        return MontarEmail(QStringLiteral("contato@example.org"), QStringLiteral("contato@example.org"), QStringLiteral("Outros"),
                           QString(), {QStringLiteral("x")}, responder);
    };
    EXPECT_TRUE(montar(QStringLiteral("ana.souza@example.org")).contains("\r\nReply-To: ana.souza@example.org\r\n"));
    // The bad cases are empty, no @, a CRLF followed by a Bcc header, two addresses, angle
    // brackets and an inner space; none of them may produce Reply-To or Bcc.
    for (const char *ruim : {"", "amigo", "a@b.com\r\nBcc: x@y.z", "a@b.com, c@d.com", "<a@b.com>", "a b@c.com"}) {
        const QByteArray m = montar(QString::fromLatin1(ruim));
        EXPECT_FALSE(m.contains("Reply-To")) << ruim;
        EXPECT_FALSE(m.contains("Bcc")) << ruim;
    }
}

} // namespace
