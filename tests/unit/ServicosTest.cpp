// What the service screens read from the working files: the partner items and the statement's
// summary and detail lines.
#include "core/Extrato.h"
#include "core/Parceiros.h"
#include "tests/support/QtPrinters.h"
#include "util/TextoWire.h"

#include <gtest/gtest.h>

namespace {

// Here only the lines starting "@;" become items. The header, the "1;" line, the blank line and
// the "#" note are skipped. Fields after "@" are CNPJ, name, percent, value, street, neighborhood,
// city and state; the name is trimmed.
TEST(Parceiros, ItemsFromThePartnerLines) {
    const QByteArray arquivo = ParaWire(QStringLiteral("00000529982247251.3.0 \r\n"
                                                       "1;00052998224725;Ana\r\n"
                                                       "\r\n"
                                                       "@;10452371000168; Farmácia Boa Saúde ;10;1500;Rua A, 10;Campina;Belém;PA\r\n"
                                                       "# a note\r\n"
                                                       "@;11222333000181;Padaria;5;99,9;;;;\r\n"
                                                       "@;1;Curto;1;2\r\n"));
    const ListaParceiros l = LerParceiros(arquivo);
    EXPECT_TRUE(l.erro.isEmpty()) << l.erro.toStdString();
    ASSERT_EQ(l.itens.size(), 3);
    const ItemParceiro &a = l.itens[0];
    EXPECT_EQ(a.Parceiro(), QStringLiteral("Farmácia Boa Saúde"));
    // Shown as formatted: CNPJ punctuated, percent in two digits with "%", value as "R$" with
    // thousands dot and two decimals.
    EXPECT_EQ(a.CpfCnpj(), QStringLiteral("10.452.371/0001-68"));
    EXPECT_EQ(a.Percent(), QStringLiteral("10%"));
    EXPECT_EQ(a.Valor(), QStringLiteral("R$ 1.500,00"));
    EXPECT_EQ(a.Logradouro(), QStringLiteral("Rua A, 10"));
    EXPECT_EQ(a.Localidade(), QStringLiteral("Belém"));
    EXPECT_EQ(a.UF(), QStringLiteral("PA"));
    EXPECT_EQ(l.itens[1].Percent(), QStringLiteral("05%"));
    EXPECT_EQ(l.itens[1].Valor(), QStringLiteral("R$ 99,90"));
    EXPECT_EQ(l.itens[2].Parceiro(), QStringLiteral("Curto"));
    EXPECT_EQ(l.itens[2].UF(), QString()); // missing address fields read as empty
}

// Dot groups thousands and comma marks decimals; blanks around the number and a minus sign are
// allowed. "1500.5" and "1.50" are refused because a dot must separate groups of three. "0,00005"
// gives 0.0001, so results are rounded to four places. 999.999.999,99 is accepted, while one
// billion is refused.
TEST(Parceiros, BrazilianNumbers) {
    const struct {
        const char *texto;
        bool ok;
        double valor;
    } casos[] = {{"10", true, 10},
                 {"1.500,50", true, 1500.5},
                 {" 99,9 ", true, 99.9},
                 {"-3,25", true, -3.25},
                 {"1.234.567", true, 1234567},
                 {"0,00005", true, 0.0001},
                 {"", false, 0},
                 {"dez", false, 0},
                 {"1500.5", false, 0},
                 {"1,2,3", false, 0},
                 {"1.50", false, 0},
                 {",", false, 0},
                 // Beyond what an amount field holds: once overflowed a conversion.
                 {"999.999.999,99", true, 999999999.99},
                 {"10000000000000000000", false, 0},
                 {"1000000000", false, 0},
                 {"1e19", false, 0}};
    for (const auto &c : casos) {
        // Starts at -1 so a failed parse cannot pass for a zero. The value is checked only when
        // the parse succeeds.
        double v = -1;
        EXPECT_EQ(NumeroBrasileiro(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
}

TEST(Parceiros, ANumberThatIsNotOneStopsTheReading) {
    // The second line's "dez" ends the reading: the item before it is kept, the third line is
    // never read, and the error quotes the text.
    const ListaParceiros l = LerParceiros("@;1;A;10;100;;;;\r\n@;2;B;dez;100;;;;\r\n@;3;C;1;1;;;;\r\n");
    EXPECT_EQ(l.itens.size(), 1);
    EXPECT_TRUE(l.erro.contains(QStringLiteral("'dez'"))) << l.erro.toStdString();
}

TEST(Extrato, SummaryFromLineTwo) {
    // Only the second line is read. After the first ";" each field is divided by 100: 12345 gives
    // 123.45 and 100000 gives 1000.
    const auto v = LerResumoExtrato("00052998224725\r\nx;12345;500;0;100000;2500\r\n");
    EXPECT_DOUBLE_EQ(v[0], 123.45);
    EXPECT_DOUBLE_EQ(v[1], 5.0);
    EXPECT_DOUBLE_EQ(v[2], 0.0);
    EXPECT_DOUBLE_EQ(v[3], 1000.0);
    EXPECT_DOUBLE_EQ(v[4], 25.0);
    // Letters, a decimal comma, fewer than six fields, a file of one line: nothing read past the end.
    const auto curta = LerResumoExtrato("1\r\nx;abc;12,5\r\n");
    EXPECT_DOUBLE_EQ(curta[0], 0.0);
    // "12,5" is read with a decimal comma, then divided by 100: 0.125. Letters give 0, missing
    // fields stay 0, and a file of one line gives all zeros.
    EXPECT_DOUBLE_EQ(curta[1], 0.125);
    EXPECT_DOUBLE_EQ(curta[4], 0.0);
    for (double x : LerResumoExtrato("so uma linha\r\n")) EXPECT_DOUBLE_EQ(x, 0.0);
}

TEST(Extrato, AnAmountNoRecordCanHoldStopsTheSummary) {
    // Any of these fails the whole summary: the error names the text and every value, the good
    // ones too, comes back 0.
    for (const char *ruim : {"1e308", "1e400", "100000000000", "-1e12"}) {
        QString erro;
        const auto v = LerResumoExtrato(QByteArray("0\r\nx;100;") + ruim + ";3;4;5\r\n", &erro);
        EXPECT_EQ(erro, QStringLiteral("'%1' não é um valor numérico válido").arg(QLatin1String(ruim))) << ruim;
        for (double x : v) EXPECT_DOUBLE_EQ(x, 0.0) << ruim;
    }
    QString erro;
    // 99999999999 is accepted while 100000000000 is refused, so this is the bound.
    LerResumoExtrato("0\r\nx;99999999999;1;1;1;1\r\n", &erro); // the largest that fits
    EXPECT_TRUE(erro.isEmpty());
}

TEST(Extrato, DetailLines) {
    // Only lines starting "*" are kept, so "00Compra" and the blank line give nothing. The third
    // character decides the highlight ("1" highlights: *01, *x1, * 1; *00 does not). The text is
    // what follows, inner blanks kept.
    const QVector<LinhaExtrato> l = LerDetalheExtrato("*01Compra\r\n*00Compra\r\n00Compra\r\n\r\n*x1\r\n* 1Data  Valor\r\n");
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].texto, QStringLiteral("Compra"));
    EXPECT_TRUE(l[0].destaque);
    EXPECT_FALSE(l[1].destaque);
    EXPECT_EQ(l[2].texto, QString()); // three characters: an empty, highlighted line
    EXPECT_TRUE(l[2].destaque);
    EXPECT_EQ(l[3].texto, QStringLiteral("Data  Valor"));
}

} // namespace
