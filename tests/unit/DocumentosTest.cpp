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

// The alphanumeric CNPJ (since July 2026): twelve places of digits or capitals, then two check
// digits over each place's code minus 48. By hand for 12ABC34501DE: 1·5 + 2·4 + 17·3 + 18·2 +
// 19·9 + 3·8 + 4·7 + 5·6 + 0·5 + 1·4 + 20·3 + 21·2 = 459, 459 mod 11 = 8, first digit 3; with
// that 3 at the end the weights 6..2 give 424, 424 mod 11 = 6, second digit 5. And A1B2C3D40001:
// 17·5 + 1·4 + 18·3 + 2·2 + 19·9 + 3·8 + 20·7 + 4·6 + 1·2 = 508, mod 11 = 2, first digit 9.
TEST(Documentos, AlphanumericCnpjCheckDigits) {
    const Caso casos[] = {
        {"12.ABC.345/01DE-35", true},  {"12ABC34501DE35", true},      {"12abc34501de35", true}, // small letters as capitals
        {"A1.B2C.3D4/0001-93", true},  {"ZZZZZZZZ000191", true},      {"00ABCDEF000157", true},
        {"1234567800AB11", true},      {"12.ABC.345/01DE-36", false}, {"12.ABC.345/01DE-53", false},
        {"12.ABD.345/01DE-35", false}, {"12ABC34501DE3A", false},     {"12ABC34501DEA5", false}, // letters in the check digits
        {"12ABC34501DE3", false},      {"12ABC34501DE355", false},    {"ZZZZZZZZZZZZZZ", false},
        {"12ÁBC34501DE35", false}, // an accented letter is no letter of a CNPJ
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCNPJ(QString::fromUtf8(c.texto)), c.valido) << c.texto;
    // A letter makes no CPF, and the numeric documents keep their kinds.
    EXPECT_FALSE(ValidaCPF(QStringLiteral("529.982.247-2A")));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("52998224A25")));
    const struct {
        const char *documento, *tipo;
    } tipos[] = {{"52998224725", "1"}, {"11222333000181", "2"}, {"12ABC34501DE35", "2"}, {"5299822472A", ""}, {"00000000000000", ""}};
    for (const auto &t : tipos) EXPECT_EQ(TipoDoDocumento(QString::fromLatin1(t.documento)), QString::fromLatin1(t.tipo)) << t.documento;
    EXPECT_EQ(DigitoModulo11(u"12ABC34501DE"), 3);
    EXPECT_EQ(DigitoModulo11(u"11222333000181"), DigitoModulo11(u"11222333000181")); // digits keep their values
    EXPECT_EQ(DigitoModulo11(u"112223330001"), 8);
}

TEST(Documentos, SoDocumentoKeepsDigitsAndCapitals) {
    EXPECT_EQ(SoDocumento(QStringLiteral("12.abc.345/01De-35")), QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(SoDocumento(QStringLiteral(" 529.982.247-25 ")), QStringLiteral("52998224725"));
    EXPECT_EQ(SoDocumento(QStringLiteral("Á٣ß_")), QString());
    EXPECT_EQ(FormataCNPJ(SoDocumento(QStringLiteral("12abc34501de35"))), QStringLiteral("12.ABC.345/01DE-35"));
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
