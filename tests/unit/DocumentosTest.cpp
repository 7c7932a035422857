// CPF and CNPJ check digits, digit filtering and the display formats.
#include "util/Documentos.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *texto;
    bool valido;
};

TEST(Documentos, CpfCheckDigits) {
    const Caso casos[] = {
        {"529.982.247-25", true}, {"52998224725", true},    {"529.982.247-24", false}, {"111.111.111-11", false},
        {"00000000000", false},   {"5299822472", false},    {"529982247250", false},   {"", false},
        {"abc", false},           {"390.533.447-05", true}, {"39053344715", false}, // second digit wrong
        {"168.995.350-09", true},                                                   // first check digit 0 from a remainder of 1
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCPF(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(Documentos, CnpjCheckDigits) {
    const Caso casos[] = {
        {"11.222.333/0001-81", true},  {"11222333000181", true},      {"11.222.333/0001-80", false},
        {"11.222.333/0001-91", false}, {"11.222.333/0001-18", false}, {"00000000000000", false},
        {"99999999999999", false},     {"1122233300018", false},      {"", false},
        {"45.997.418/0001-53", true},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCNPJ(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(Documentos, EveryOtherFinalPairOfAValidCnpjIsRejected) {
    for (int par = 0; par < 100; ++par) {
        const QString cnpj = QStringLiteral("112223330001%1").arg(par, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(ValidaCNPJ(cnpj), par == 81) << cnpj.toStdString();
    }
}

TEST(Documentos, SoNumerosKeepsOnlyAsciiDigits) {
    EXPECT_EQ(SoNumeros(QStringLiteral("a1b2-3.4 ٣5")), QStringLiteral("12345"));
    EXPECT_EQ(SoNumeros(QString()), QString());
}

TEST(Documentos, FormatsTakeFixedRanges) {
    struct {
        QString (*f)(const QString &);
        const char *entrada, *saida;
    } casos[] = {
        {FormataCPF, "52998224725", "529.982.247-25"},
        {FormataCPF, "", "..-"},
        {FormataCPF, "1234", "123.4.-"},
        {FormataCPF, "529982247251234", "529.982.247-25"},
        {FormataCNPJ, "11222333000181", "11.222.333/0001-81"},
        {FormataCNPJ, "112", "11.2./-"},
        {FormataCEP, "66010020", "66.010-020"},
        {FormataFone, "91987654321", "(91) 98765-4321"},
        {FormataFone, "9198", "(91) 98-"},
    };
    for (const auto &c : casos) EXPECT_EQ(c.f(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}

} // namespace
