// The emulator's reading of requests: well-formed records, and malformed files that must get a
// refusal rather than a crash.
#include "backoffice/Banco.h"
#include "backoffice/Pedido.h"
#include "backoffice/Processador.h"
#include "tests/support/QtPrinters.h"
#include "util/TextoWire.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Pedido(const QString &codigo, const QStringList &registro) {
    QString t = QStringLiteral("0000") + codigo + QStringLiteral("12345678901  20240709084205\r\n");
    for (const QString &l : registro) t += l + QStringLiteral("\r\n");
    return ParaWire(t);
}

TEST(PedidoDoBackOffice, ReadsEachRecord) {
    const PedidoLido login = LerPedido(Pedido(QStringLiteral("0802"), {QStringLiteral("00052998224725abc123  *")}));
    ASSERT_TRUE(login.erro.isEmpty()) << login.erro.toStdString();
    const auto &l = std::get<PedidoLogin>(login.corpo);
    EXPECT_EQ(l.documento, QStringLiteral("00052998224725"));
    EXPECT_EQ(l.senha, QStringLiteral("abc123"));
    EXPECT_TRUE(l.foto);

    const PedidoLido nota = LerPedido(Pedido(
        QStringLiteral("0811"), {QStringLiteral("00052998224725" "11222333000181" "001" "000001234" "20240203090507" "00000000100" "00000001234")}));
    ASSERT_TRUE(nota.erro.isEmpty()) << nota.erro.toStdString();
    const auto &n = std::get<PedidoNota>(nota.corpo);
    EXPECT_EQ(n.emitente, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.serie, QStringLiteral("001"));
    EXPECT_EQ(n.numero, QStringLiteral("000001234"));
    EXPECT_EQ(n.descontoCentavos, 100);
    EXPECT_EQ(n.valorCentavos, 1234);

    // Line endings as an ASCII transfer leaves them on a Unix server.
    const PedidoLido sms = LerPedido("0000181012345678901  20240709084205\n55919876543210427\n\n");
    ASSERT_TRUE(sms.erro.isEmpty()) << sms.erro.toStdString();
    EXPECT_EQ(std::get<PedidoSMS>(sms.corpo).fone, QStringLiteral("5591987654321"));
    EXPECT_EQ(std::get<PedidoSMS>(sms.corpo).codigo, QStringLiteral("0427"));

    const QString amigo = QStringLiteral("A100052998224725") + QStringLiteral("José").leftJustified(60) + QStringLiteral("M") +
                          QStringLiteral("jose@example.org").leftJustified(60) + QStringLiteral("19850412") +
                          QStringLiteral("66010020PA") + QStringLiteral("Belém").leftJustified(40) + QStringLiteral("1501402") +
                          QStringLiteral("Campina").leftJustified(30) + QStringLiteral("5591987654321") +
                          QStringLiteral("12A   ") + QStringLiteral("s3nha   ") + QString(20, u' ');
    const PedidoLido a = LerPedido(Pedido(QStringLiteral("0801"), {amigo}));
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    const auto &m = std::get<PedidoAmigo>(a.corpo);
    EXPECT_EQ(m.nome, QStringLiteral("José"));
    EXPECT_EQ(m.cidade, QStringLiteral("Belém"));
    EXPECT_EQ(m.ddd, QStringLiteral("91"));
    EXPECT_EQ(m.fone, QStringLiteral("987654321"));
    EXPECT_EQ(m.senha, QStringLiteral("s3nha"));
}

TEST(PedidoDoBackOffice, MalformedRequestsAreRefusedNeverCrash) {
    QTemporaryDir dir;
    Banco banco;
    QString erro;
    ASSERT_TRUE(banco.abrir(dir.filePath(QStringLiteral("t.db")), erro));
    Processador processador(banco, {});
    const QByteArray casos[] = {
        QByteArray(),
        QByteArray("\x00\xff\xfe garbage", 12),
        "0000080212345678901  20240709084205\r\n",                            // no record
        "0000099912345678901  20240709084205\r\n00052998224725abc\r\n",        // unknown code
        "0000080212345678901  2024\r\n00052998224725abc123   \r\n",            // short header
        "0000080212345678901  20240709084205\r\n00052998224725abc\r\n",        // short record
        "0000080212345678901  20240709084205\r\n0005299822472Xabc123   \r\n", // letter in the document
        "0000080512345678901  20241399084205\r\n" + QByteArray(122, '9') + "\r\n", // impossible date
        "0000081112345678901  20240709084205\r\n" + QByteArray(76, 'x') + "\r\n",
        "0000180112345678901  20240709084205\r\n../../etc/passwd\r\n",
        "0000080112345678901  20240709084205\r\n" + QByteArray(100000, 'A') + "\r\n",
    };
    for (const QByteArray &c : casos) {
        const PedidoLido p = LerPedido(c);
        EXPECT_FALSE(p.erro.isEmpty()) << c.left(60).toStdString();
        EXPECT_EQ(p.documento.size(), 14);
        const RespostaBackOffice r = processador.responder(p);
        ASSERT_EQ(r.linhas.size(), 2);
        EXPECT_TRUE(r.linhas[0].startsWith(QStringLiteral("01")));
        EXPECT_TRUE(r.linhas[1].startsWith(QStringLiteral("Requisição inválida")));
    }
}

} // namespace
