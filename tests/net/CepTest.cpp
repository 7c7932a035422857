// The postal-code lookup against a real HTTPS server with a certificate made for the test.
#include "core/Cep.h"
#include "core/Configuracao.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestCertificates.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets fresh certificates, a data folder and a local HTTPS server that answers from
// ceps.json. The lookup is pointed at that server through the global settings.
class Cep : public ::testing::Test {
protected:
    void SetUp() override {
        // Without certificates the server cannot start, so the test stops here.
        ASSERT_TRUE(certificados.ok());
        WriteAll(dados.filePath(QStringLiteral("ceps.json")),
                 R"({"66010020": {"cep": "66010-020", "logradouro": "Rua Dr. Malcher", "complemento": "",
                     "bairro": "Cidade Velha", "localidade": "Belém", "uf": "PA", "ibge": "1501402",
                     "gia": "", "ddd": "91", "siafi": "0427", "regiao": "Norte"}})");
        // Passes the server its certificate, its key and the code table as arguments.
        servidor = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                                  QStringList{QStringLiteral("--certfile"), certificados.serverCert(),
                                                              QStringLiteral("--keyfile"), certificados.serverKey(),
                                                              QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
        ASSERT_TRUE(servidor->start());
        // The port is only known after start.
        configurar(servidor->port());
    }
    void configurar(int porta, const QString &caminho = {}) {
        Settings s;
        s.cepBaseUrl = QStringLiteral("https://127.0.0.1:%1%2").arg(porta).arg(caminho);
        s.caFile = certificados.caFile();
        s.cepTimeoutMs = 1500;
        DefinirConfiguracao(s);
    }
    // Members are destroyed in reverse order, so servidor goes first, before the folder and
    // certificates it uses.
    TestCertificates certificados;
    QTemporaryDir dados;
    std::unique_ptr<PythonServer> servidor;
};

TEST_F(Cep, AddressOfAKnownCode) {
    // Starts non-empty so the test shows that a success clears it.
    QString erro = QStringLiteral("velho");
    // Punctuated, bare and padded with spaces: all three forms must reach the same record.
    for (const char *digitado : {"66.010-020", "66010020", " 66010-020 "}) {
        const std::optional<TCEP> c = ConsultarCEP(QString::fromUtf8(digitado), erro);
        ASSERT_TRUE(c) << digitado;
        EXPECT_TRUE(erro.isEmpty());
        EXPECT_EQ(c->Cep, QStringLiteral("66010-020"));
        EXPECT_EQ(c->Logradouro, QStringLiteral("Rua Dr. Malcher"));
        EXPECT_EQ(c->Bairro, QStringLiteral("Cidade Velha"));
        EXPECT_EQ(c->Localidade, QStringLiteral("Belém"));
        EXPECT_EQ(c->Uf, QStringLiteral("PA"));
        EXPECT_EQ(c->Ibge, QStringLiteral("1501402"));
        EXPECT_EQ(c->Ddd, QStringLiteral("91"));
        EXPECT_EQ(c->Siafi, QStringLiteral("0427"));
        // The service record carries no house number, so Numero stays empty.
        EXPECT_TRUE(c->Numero.isEmpty());
    }
}

TEST_F(Cep, UnknownAndMalformedCodesAreNoAddress) {
    // The service's {"erro": true} for an unknown code, 400 for a malformed one (an empty one
    // included): never an empty record that would blank the member's address.
    for (const char *digitado : {"99999-999", "123", ""}) {
        // A fresh error text for each case.
        QString erro;
        EXPECT_FALSE(ConsultarCEP(QString::fromUtf8(digitado), erro)) << digitado;
        EXPECT_EQ(erro, QStringLiteral("CEP não encontrado.")) << digitado;
    }
}

TEST_F(Cep, FailuresBecomeAnErrorText) {
    QString erro;
    // A server whose certificate nobody here trusts.
    PythonServer estranho(SupportScript(QStringLiteral("web_server.py")), {QStringLiteral("--certfile"), certificados.untrustedCert(),
                                                                           QStringLiteral("--keyfile"), certificados.untrustedKey()});
    ASSERT_TRUE(estranho.start());
    configurar(estranho.port());
    // The handshake fails because the server's certificate is not one caFile vouches for.
    EXPECT_FALSE(ConsultarCEP(QStringLiteral("66010020"), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: ErroCertificado - "))) << erro.toStdString();

    // A server that never answers: the bounded wait ends in an error, not a hang.
    configurar(servidor->port(), QStringLiteral("/silent"));
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(ConsultarCEP(QStringLiteral("66010020"), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: ErroTempoEsgotado - "))) << erro.toStdString();
    // The bound is well above the 1500 ms timeout but far below a hang.
    EXPECT_LT(relogio.elapsed(), 10000);

    // A body that never ends: cut at the cap, long before the time-out, memory bounded.
    configurar(servidor->port(), QStringLiteral("/endless"));
    // Read back after configurar, so only the cap and the timeout change. The cap is 262144 bytes,
    // and the 20000 ms timeout is twice the 10000 ms bound below, so an early end can only come
    // from the cap.
    Settings comTeto = Configuracao();
    comTeto.httpMaxBytes = 256 * 1024;
    comTeto.cepTimeoutMs = 20000;
    DefinirConfiguracao(comTeto);
    relogio.restart();
    EXPECT_FALSE(ConsultarCEP(QStringLiteral("66010020"), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: ErroTamanho - "))) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 10000);

    // Nobody listening.
    const int porta = servidor->port();
    servidor->stop();
    configurar(porta);
    EXPECT_FALSE(ConsultarCEP(QStringLiteral("66010020"), erro));
    // Only the common prefix is checked for this case.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: "))) << erro.toStdString();
}

} // namespace
