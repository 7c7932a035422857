// The same exchange over explicit FTPS: only the setting changes.
#include "Transacoes.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

namespace {

TEST(Ftps, TransactionOverExplicitTls) {
    TestCertificates certificados;
    ASSERT_TRUE(certificados.ok());
    NetEnvironment env(40, certificados.serverBundle());
    ASSERT_TRUE(env.ok());
    env.settings().ftp.security = FtpSecurity::ExplicitTls;
    env.settings().caFile = certificados.caFile();
    env.apply();
    BackOfficeDouble backOffice(env.ftp().requests(), env.ftp().responses(), [](const PedidoRecebido &) {
        return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("0000052998224725")}), 0, {}, 0});
    });
    auto ftp = env.newClient();
    TAmigo a = MembroDeTeste();
    QString status;
    GravarAmigo(*ftp, u'A', a, status);
    EXPECT_EQ(status, QStringLiteral("00"));

    // Without the test CA the server's certificate is not trusted and nothing is sent.
    env.settings().caFile.clear();
    env.apply();
    auto desconfiado = env.newClient();
    GravarAmigo(*desconfiado, u'A', a, status);
    EXPECT_EQ(status, QStringLiteral("Erro desconhecido, tente novamente..."));
    EXPECT_EQ(backOffice.pedidos().size(), 1u);
}

} // namespace
