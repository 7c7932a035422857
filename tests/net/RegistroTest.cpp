// The log and the reasons of failures, against a real FTP server: the detailed log is a 0600
// file that holds the dialogue but none of the secrets fed to it (the settings' passwords, the
// member's password, a request's lines), and grows into kept copies; each kind of connection
// failure keeps its own reason, and only inside an exchange the member started.
#include "platform/Registro.h"
#include "platform/Falhas.h"

#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestCertificates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

class Registro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok());
        arquivo = pasta.filePath(QStringLiteral("estado/corvalen/corvalen.log"));
        ASSERT_TRUE(InstalarRegistro(true, arquivo));
    }
    void TearDown() override {
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules({});
    }
    // A login of its own, with this password.
    NetResult Entrar(const QString &senha) {
        FtpOptions opcoes;
        opcoes.host = env.settings().ftp.host;
        opcoes.port = env.settings().ftp.port;
        opcoes.user = env.settings().ftp.user;
        opcoes.password = senha;
        FtpClient ftp(opcoes);
        return ftp.connect();
    }
    NetEnvironment env;
    QTemporaryDir pasta;
    QString arquivo;
};

TEST_F(Registro, TheDetailedLogHoldsTheDialogueButNoSecret) {
    const QString senhaFtp = env.settings().ftp.password, senhaDoAmigo = QStringLiteral("amiga-1234"),
                  linhaDoPedido = QStringLiteral("00052998224725Ana Maria Souza     amiga-1234  20261213");
    ASSERT_FALSE(senhaFtp.isEmpty());
    RegistrarSegredo(senhaFtp);
    RegistrarSegredo(senhaDoAmigo);
    RegistrarSegredo(linhaDoPedido);

    ASSERT_TRUE(Entrar(senhaFtp).ok);
    EXPECT_FALSE(Entrar(QStringLiteral("errada-987")).ok); // a password nobody registered
    qCInfo(lcUi, "o amigo digitou %s", qPrintable(senhaDoAmigo));
    qCDebug(lcFtp, "pedido: %s", qPrintable(linhaDoPedido));
    qCWarning(lcSmtp, "> AUTH PLAIN AGNvbnRhdG8AZXNjb25kaWRh");

    const QString registro = QString::fromUtf8(ReadAll(arquivo));
    for (const QString &segredo :
         {senhaFtp, senhaDoAmigo, linhaDoPedido, QStringLiteral("errada-987"), QStringLiteral("AGNvbnRhdG8AZXNjb25kaWRh")})
        EXPECT_FALSE(registro.contains(segredo)) << segredo.toStdString();
    EXPECT_TRUE(registro.contains(QStringLiteral("corvalen.ftp debug: > USER ")));
    EXPECT_TRUE(registro.contains(QStringLiteral("> PASS ****")));
    EXPECT_TRUE(registro.contains(QStringLiteral("corvalen.ftp aviso: FTP 127.0.0.1:%1, PASS ****: 530").arg(env.settings().ftp.port)))
        << registro.toStdString();
    EXPECT_TRUE(registro.contains(QStringLiteral("o amigo digitou ****")));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFileInfo(QFileInfo(arquivo).absolutePath()).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

TEST_F(Registro, ALongLogIsKeptInCopies) {
    const QString linha(200, u'x');
    for (int i = 0; i < 12000; ++i) qCDebug(lcUi, "%s", qPrintable(linha));
    EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral(".1")));
    EXPECT_LE(QFileInfo(arquivo).size(), 1024 * 1024);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".4")));
    EXPECT_EQ(QFileInfo(arquivo + QStringLiteral(".1")).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

TEST_F(Registro, EachConnectionFailureKeepsItsOwnReasonInsideAnExchange) {
    TestCertificates certificados;
    ASSERT_TRUE(certificados.ok());
    NetEnvironment tls(40, certificados.serverBundle());
    ASSERT_TRUE(tls.ok());
    struct Caso {
        const char *caso;
        FtpOptions opcoes;
        QString motivo;
    };
    FtpOptions base;
    base.host = env.settings().ftp.host;
    base.port = env.settings().ftp.port;
    base.user = env.settings().ftp.user;
    base.password = env.settings().ftp.password;
    FtpOptions senhaErrada = base, semNome = base, fechado = base, certificado = base;
    senhaErrada.password = QStringLiteral("errada-987");
    semNome.host = QStringLiteral("nao-existe.invalid");
    fechado.port = 1;
    certificado.port = tls.settings().ftp.port;
    certificado.explicitTls = true; // the test CA is not given: the certificate is not trusted
    const Caso casos[] = {
        {"wrong password", senhaErrada, QStringLiteral("530")},
        {"unknown host", semNome, QStringLiteral("nao-existe.invalid")},
        {"refused", fechado, QStringLiteral("127.0.0.1")},
        {"untrusted certificate", certificado, QStringLiteral("certificate")},
    };
    for (const Caso &c : casos) {
        std::optional<Falha> falha;
        {
            FtpClient ftp(c.opcoes);
            const EscopoDeTroca troca;
            EXPECT_FALSE(ftp.connect().ok) << c.caso;
            falha = troca.falha();
        }
        ASSERT_TRUE(falha) << c.caso;
        EXPECT_EQ(falha->servidor, QStringLiteral("FTP %1:%2").arg(c.opcoes.host).arg(c.opcoes.port)) << c.caso;
        EXPECT_TRUE(falha->motivo.contains(c.motivo, Qt::CaseInsensitive)) << c.caso << ": " << falha->motivo.toStdString();
        EXPECT_FALSE(falha->texto().contains(QStringLiteral("errada-987"))) << c.caso;
        EXPECT_TRUE(falha->semServidor) << c.caso; // not a refusal of one request
    }
    // Background work (no exchange of the member's) is logged, not kept; an exchange keeps its
    // own failures, not those of another thread.
    const EscopoDeTroca desteFio;
    std::thread([&] {
        FtpClient ftp(senhaErrada);
        EXPECT_FALSE(ftp.connect().ok);
    }).join();
    EXPECT_FALSE(desteFio.falha());
}

} // namespace
