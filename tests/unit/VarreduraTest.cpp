// Scanning web pages by positions, with the quirks that callers rely on.
#include "util/Varredura.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Varredura, ProximaPosicao) {
    struct {
        const char *texto, *procurado;
        int inicio, esperado;
    } casos[] = {
        {"abcabc", "bc", 1, 2}, {"abcabc", "bc", 3, 5}, {"abcabc", "BC", 1, 0}, // exact case
        {"abcd", "d", 1, 0},                                                    // the last position is never tried
        {"abcd", "cd", 1, 3},   {"abcd", "ab", 0, 0},                           // a match at position 0 answers 0 too
        {"xabcd", "ab", 0, 2},  {"", "a", 1, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ProximaPosicao(QString::fromUtf8(c.texto), QString::fromUtf8(c.procurado), c.inicio), c.esperado)
            << c.texto << " / " << c.procurado << " from " << c.inicio;
}

TEST(Varredura, ExtrairEntreOnAConsumerPageFragment) {
    const QString pagina = QStringLiteral("<td>CNPJ: 11.222.333/0001-81</td><td>Total</td>");
    const qsizetype cnpj = pagina.indexOf(QStringLiteral("CNPJ:")) + 1; // 1-based
    EXPECT_EQ(ExtrairEntre(pagina, QStringLiteral(":"), QStringLiteral("</td>"), cnpj + 5, 0), QStringLiteral(" 11.222.333/0001-81"));
}

TEST(Varredura, ExtrairEntreQuirks) {
    struct {
        const char *texto, *ini, *fim;
        int primeira, ultima;
        const char *esperado;
    } casos[] = {
        {"<B>valor</b>", "<b>", "</B>", 4, 0, "valor"},  // markers ignore case
        {"x<b></b>y</b>", "<b>", "</b>", 1, 0, "</b>y"}, // an immediate end marker is skipped
        {"<b>abc", "<b>", "</b>", 1, 0, ""},             // no end marker
        {"abc</b>", "<b>", "</b>", 1, 0, ""},            // no start marker
        {"<b>abc</b>", "<b>", "</b>", 1, 5, ""},         // the end lies past the last position
        // Fewer than L characters before p compare the text's first L: a text that begins with
        // the start marker starts the content at `primeira` itself.
        {"<b>abc</b>", "<b>", "</b>", 1, 0, "<b>abc"},
        {"<b>abc</b>", "<b>", "</b>", 2, 0, "b>abc"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExtrairEntre(QString::fromUtf8(c.texto), QString::fromUtf8(c.ini), QString::fromUtf8(c.fim), c.primeira, c.ultima),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

} // namespace
