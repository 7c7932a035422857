// Security codes: form and distribution.
#include "util/Codigo.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(Codigo, FourDigitsAlwaysFourCharacters) {
    for (int i = 0; i < 2000; ++i) {
        const QString c = GerarCodigo(4);
        ASSERT_EQ(c.size(), 4);
        for (QChar ch : c) ASSERT_TRUE(ch.isDigit());
    }
}

TEST(Codigo, OtherCountsFollowTheNumberForm) {
    EXPECT_EQ(GerarCodigo(2).size(), 4); // a two-digit draw is written with four digits
    EXPECT_LE(GerarCodigo(9).size(), 9);
    EXPECT_TRUE(GerarCodigo(0).isEmpty());
    EXPECT_TRUE(GerarCodigo(10).isEmpty());
}

// Every digit of every position equally likely: a chi-square test over 40 000 codes. The bound
// is the 99.99th percentile of chi-square with 9 degrees of freedom, so a sound generator fails
// once in ten thousand runs per position.
TEST(Codigo, DigitsAreUniformInEveryPosition) {
    constexpr int amostras = 40000;
    std::array<std::array<int, 10>, 4> contagem{};
    std::array<int, 10000> valores{};
    for (int i = 0; i < amostras; ++i) {
        const QString c = GerarCodigo(4);
        for (int p = 0; p < 4; ++p) ++contagem[p][c.at(p).digitValue()];
        ++valores[c.toInt()];
    }
    const double esperado = amostras / 10.0;
    for (int p = 0; p < 4; ++p) {
        double chi2 = 0;
        for (int d = 0; d < 10; ++d) chi2 += std::pow(contagem[p][d] - esperado, 2) / esperado;
        EXPECT_LT(chi2, 33.7) << "position " << p;
    }
    // "0000" and "9999" are reachable values like any other.
    int vistos = 0;
    for (int v : valores) vistos += v > 0;
    EXPECT_GT(vistos, 9000);
}

} // namespace
