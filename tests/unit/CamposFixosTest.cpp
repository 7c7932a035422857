// Fixed-width fields and the small text clean-ups.
#include "util/CamposFixos.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Fields per case: pad, side, width, value, expected result. The value is trimmed of spaces and
// control characters at both ends, then cut to its first characters or padded. "D" puts the
// padding after the text; "E" and any other side put it before.
TEST(CamposFixos, PreencheFillsCutsAndTrims) {
    struct {
        const char *pad, *lado;
        int largura;
        const char *valor, *esperado;
    } casos[] = {
        {"0", "E", 14, "52998224725", "00052998224725"},
        {" ", "D", 8, "abc", "abc     "},
        {" ", "d", 3, "  abcdef  ", "abc"},
        {"0", "E", 4, "12345", "1234"},          // cut keeps the first characters, even for numbers
        {" ", "D", 6, "\t\r\nab\x01", "ab    "}, // control characters trimmed at both ends
        {"0", "x", 3, "7", "007"},               // any side other than D is the left
        {"0", "E", 3, "", "000"},
        {"ab", "D", 3, "x", "xabab"}, // the pad is repeated, not cut
    };
    for (const auto &c : casos)
        EXPECT_EQ(Preenche(QString::fromUtf8(c.pad), QString::fromUtf8(c.lado), c.largura, QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.esperado))
            << c.valor;
}

TEST(CamposFixos, PreencheEsquerdaNeverTrims) {
    // Pads on the left up to the width. Longer text is cut to its first characters, and spaces
    // inside the text are kept.
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("123"), 5, u'0'), QStringLiteral("00123"));
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("123456"), 5, u'0'), QStringLiteral("12345"));
    EXPECT_EQ(PreencheEsquerda(QStringLiteral(" 1 "), 5, u'0'), QStringLiteral("00 1 "));
}

TEST(CamposFixos, SmallCleanUps) {
    // Drops the dots and the outer spaces and keeps the decimal comma.
    EXPECT_EQ(RemovePontos(QStringLiteral(" 1.234,56 ")), QStringLiteral("1234,56"));
    // Each carriage return is removed wherever it is, while the line feeds stay.
    EXPECT_EQ(RemoveCR(QStringLiteral("a\rb\r\n")), QStringLiteral("ab\n"));
    // The first word after trimming. A single word comes back whole, and empty stays empty.
    EXPECT_EQ(PrimeiroNome(QStringLiteral("  Ana Maria Souza ")), QStringLiteral("Ana"));
    EXPECT_EQ(PrimeiroNome(QStringLiteral("Joaquim")), QStringLiteral("Joaquim"));
    EXPECT_EQ(PrimeiroNome(QString()), QString());
}

TEST(CamposFixos, SemControlesKeepsTheWidth) {
    // Each control character (\r, \n, \t, \x7f) becomes one space. The length never changes, so
    // fixed positions still line up.
    const QString sujo = QStringLiteral("Rua A\r\n0805\tX\x7f");
    EXPECT_EQ(SemControles(sujo), QStringLiteral("Rua A  0805 X "));
    EXPECT_EQ(SemControles(sujo).size(), sujo.size());
}

} // namespace
