// The emulator's reading of requests: well-formed records, and malformed files that must get a
// refusal rather than a crash.
#include "backoffice/Pedido.h"
#include "backoffice/Banco.h"
#include "backoffice/Processador.h"
#include "tests/support/QtPrinters.h"
#include "util/TextoWire.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a request file: a header of "0000", the four-character code, a fixed machine field and a
// timestamp, then one CRLF-ended line per record, in wire encoding. For example, code "0802" gives
// the header "0000080212345678901  20240709084205".
QByteArray Pedido(const QString &codigo, const QStringList &registro) {
    QString t = QStringLiteral("0000") + codigo + QStringLiteral("12345678901  20240709084205\r\n");
    for (const QString &l : registro) t += l + QStringLiteral("\r\n");
    return ParaWire(t);
}

TEST(PedidoDoBackOffice, ReadsEachRecord) {
    // A login record is the 14-digit document, an 8-character space-padded password and a trailing
    // "*" that asks for the photo; the padding is trimmed from the password.
    const PedidoLido login = LerPedido(Pedido(QStringLiteral("0802"), {QStringLiteral("00052998224725abc123  *")}));
    ASSERT_TRUE(login.erro.isEmpty()) << login.erro.toStdString();
    const auto &l = std::get<PedidoLogin>(login.corpo);
    EXPECT_EQ(l.documento, QStringLiteral("00052998224725"));
    EXPECT_EQ(l.senha, QStringLiteral("abc123"));
    EXPECT_TRUE(l.foto);

    // Fields laid end to end: member document, issuer, series, number, issue timestamp, then
    // discount and value as 11-digit cent amounts, so "00000000100" reads as 100 cents.
    const PedidoLido nota = LerPedido(Pedido(QStringLiteral("0811"), {QStringLiteral("00052998224725"
                                                                                     "11222333000181"
                                                                                     "001"
                                                                                     "000001234"
                                                                                     "20240203090507"
                                                                                     "00000000100"
                                                                                     "00000001234")}));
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

    // A fixed-width member record with each text field padded with spaces. The phone
    // "5591987654321" must come back split into area code 91 and number 987654321, and the padded
    // name, city and password must come back trimmed.
    const QString amigo = QStringLiteral("A100052998224725") + QStringLiteral("José").leftJustified(60) + QStringLiteral("M") +
                          QStringLiteral("jose@example.org").leftJustified(60) + QStringLiteral("19850412") + QStringLiteral("66010020PA") +
                          QStringLiteral("Belém").leftJustified(40) + QStringLiteral("1501402") +
                          QStringLiteral("Campina").leftJustified(30) + QStringLiteral("5591987654321") + QStringLiteral("12A   ") +
                          QStringLiteral("s3nha   ") + QString(20, u' ');
    const PedidoLido a = LerPedido(Pedido(QStringLiteral("0801"), {amigo}));
    ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    const auto &m = std::get<PedidoAmigo>(a.corpo);
    EXPECT_EQ(m.nome, QStringLiteral("José"));
    EXPECT_EQ(m.cidade, QStringLiteral("Belém"));
    EXPECT_EQ(m.ddd, QStringLiteral("91"));
    EXPECT_EQ(m.fone, QStringLiteral("987654321"));
    EXPECT_EQ(m.senha, QStringLiteral("s3nha"));
}

// Each malformed input must give a read error and a 14-character document, even when nothing
// readable was sent, so the answer has something to echo. It must also produce a two-line refusal
// whose lines start with "01" and "Requisição inválida".
TEST(PedidoDoBackOffice, MalformedRequestsAreRefusedNeverCrash) {
    QTemporaryDir dir;
    Banco banco;
    QString erro;
    ASSERT_TRUE(banco.abrir(dir.filePath(QStringLiteral("t.db")), erro));
    // The processor runs with default options over an empty database.
    Processador processador(banco, {});
    const QByteArray casos[] = {
        QByteArray(),
        QByteArray("\x00\xff\xfe garbage", 12),
        "0000080212345678901  20240709084205\r\n",                                 // no record
        "0000099912345678901  20240709084205\r\n00052998224725abc\r\n",            // unknown code
        "0000080212345678901  2024\r\n00052998224725abc123   \r\n",                // short header
        "0000080212345678901  20240709084205\r\n00052998224725abc\r\n",            // short record
        "0000080212345678901  20240709084205\r\n0005299822472Xabc123   \r\n",      // letter in the document
        "0000080512345678901  20241399084205\r\n" + QByteArray(122, '9') + "\r\n", // impossible date
        "0000081112345678901  20240709084205\r\n" + QByteArray(76, 'x') + "\r\n",
        "0000180112345678901  20240709084205\r\n../../etc/passwd\r\n",
        "0000080112345678901  20240709084205\r\n" + QByteArray(100000, 'A') + "\r\n",
        // A ";" would shift the fields of the answers that repeat what was sent.
        Pedido(QStringLiteral("0801"), {QStringLiteral("A100052998224725") + QStringLiteral("Ana;91;987654321").leftJustified(263)}),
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

// A new password alone, and a statement, only for the machine that logged in (or asked for the
// reset) a moment ago.
TEST(PedidoDoBackOffice, NewPasswordsAndStatementsOnlyForTheMachineOfTheLogin) {
    QTemporaryDir dir;
    Banco banco;
    QString erro;
    ASSERT_TRUE(banco.abrir(dir.filePath(QStringLiteral("t.db")), erro));
    Membro ana;
    ana.documento = QStringLiteral("00052998224725");
    ana.nome = QStringLiteral("Ana");
    ana.email = QStringLiteral("ana@example.org");
    ana.ddd = QStringLiteral("91");
    ana.fone = QStringLiteral("987654321");
    ASSERT_TRUE(banco.inserirMembro(ana, QStringLiteral("velha")));
    Processador processador(banco, {});
    const QString minha = QStringLiteral("0A-1B-2C-3D-4E"), outra = QStringLiteral("66-77-88-99-AA");
    // Sends one record from the given machine and returns only the status code, the first two
    // characters of the first answer line.
    auto responder = [&](const QString &codigo, const QString &registro, const QString &maquina) {
        return processador.responder(LerPedido(Pedido(codigo, {registro})), maquina).linhas.value(0).left(2);
    };
    // Positions 146-153 (postal code) are digits; the new password is at 252-259.
    const QString trocar = QStringLiteral("S100052998224725") + QString(129, u' ') + QStringLiteral("00000000") + QString(98, u' ') +
                           QStringLiteral("nova    ") + QString(20, u' ');
    // A statement request: the period 2024-01-01 to 2024-12-31, the document, a blank 60-character
    // field, the phone with its 55 prefix, then zero-filled fields.
    const QString extrato = QStringLiteral("2024010120241231") + ana.documento + QString(60, u' ') + QStringLiteral("55") +
                            QStringLiteral("91987654321") + QString(14, u'0') + QString(5, u'0');
    const QString login = ana.documento + QStringLiteral("velha    ");

    // Before any login, both the password change and the statement are refused, even from the
    // right machine.
    EXPECT_EQ(responder(QStringLiteral("0801"), trocar, minha), QStringLiteral("01")); // nobody logged in yet
    EXPECT_EQ(responder(QStringLiteral("0805"), extrato, minha), QStringLiteral("01"));
    EXPECT_EQ(responder(QStringLiteral("0802"), login, minha), QStringLiteral("00"));
    // After the login, another machine is still refused both, while the logged-in machine gets the
    // statement, code 0809 with the same record, and then the password change.
    EXPECT_EQ(responder(QStringLiteral("0805"), extrato, outra), QStringLiteral("01"));
    EXPECT_EQ(responder(QStringLiteral("0801"), trocar, outra), QStringLiteral("01"));
    EXPECT_EQ(responder(QStringLiteral("0805"), extrato, minha), QStringLiteral("00"));
    EXPECT_EQ(responder(QStringLiteral("0809"), extrato, minha), QStringLiteral("00"));
    EXPECT_EQ(responder(QStringLiteral("0801"), trocar, minha), QStringLiteral("00"));
}

// The statement's summary tells one story with its entries: what came in, what went out (its
// figure is the one the statement page shows as "Utilizações") and the balance they add up to;
// every entry carries its sign and its description is cut between words.
TEST(Processador, TheStatementSummaryAgreesWithItsEntries) {
    QTemporaryDir dir;
    Banco banco;
    QString erro;
    ASSERT_TRUE(banco.abrir(dir.filePath(QStringLiteral("t.db")), erro));
    Membro ana;
    ana.documento = QStringLiteral("00052998224725");
    ana.nome = QStringLiteral("Ana");
    ASSERT_TRUE(banco.inserirMembro(ana, QStringLiteral("velha")));
    // All four entries fall on one day inside the requested period, so all count towards the
    // summary.
    const QDate dia(2024, 3, 10);
    banco.inserirLancamento(ana.documento, {dia, TipoLancamento::Credito, QStringLiteral("Mensalidade 03/2024"), 4990});
    banco.inserirLancamento(ana.documento, {dia, TipoLancamento::Bonus, QStringLiteral("Bônus fidelidade"), 1000});
    banco.inserirLancamento(ana.documento, {dia, TipoLancamento::Utilizacao, QStringLiteral("Supermercado Ver-o-Peso"), 2000});
    banco.inserirLancamento(ana.documento, {dia, TipoLancamento::Desconto, QStringLiteral("Desconto Supermercado Ver-o-Peso"), 300});
    Processador processador(banco, {});
    const QString maquina = QStringLiteral("0A-1B-2C-3D-4E");
    // The login from this machine is what allows the statement request below.
    processador.responder(LerPedido(Pedido(QStringLiteral("0802"), {ana.documento + QStringLiteral("velha    ")})), maquina);
    const QString extrato = QStringLiteral("2024010120241231") + ana.documento + QString(60, u' ') + QStringLiteral("55") +
                            QStringLiteral("91987654321") + QString(14, u'0') + QString(5, u'0');
    const QStringList linhas = processador.responder(LerPedido(Pedido(QStringLiteral("0805"), {extrato})), maquina).linhas;
    // In 4990 + 1000, out 2000 + 300, balance 3690.
    EXPECT_EQ(linhas.value(1), QStringLiteral("R;5990;0;0;3690;2300"));
    const QString detalhes = linhas.mid(2).join(u'\n');
    EXPECT_TRUE(detalhes.contains(QStringLiteral("+49,90"))) << detalhes.toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("+10,00"))) << detalhes.toStdString();
    // The discount is listed as a deduction: its figure appears only with a minus sign.
    EXPECT_TRUE(detalhes.contains(QStringLiteral("-3,00"))) << detalhes.toStdString();
    EXPECT_FALSE(detalhes.contains(QStringLiteral("+3,00"))) << detalhes.toStdString();
    // The long description is cut after "Supermercado" and padded with spaces; the absence of
    // "Ver-o" shows that the cut did not fall inside a word.
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Desconto Supermercado     "))) << detalhes.toStdString();
    EXPECT_FALSE(detalhes.contains(QStringLiteral("Ver-o"))) << detalhes.toStdString();
}

} // namespace
