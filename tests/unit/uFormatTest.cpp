// Typing masks: the text an edit box shows for what was typed into it.
#include "util/uFormat.h"
#include "tests/support/QtPrinters.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <gtest/gtest.h>

namespace {

// FormatarTexto takes the format, the typed text and an extra argument. The extra argument is the
// mask for Personalizado, the state code for InscricaoEstadual, or the prefix for Money.
TEST(uFormat, MasksGrowWithTheTyping) {
    struct {
        TFormato f;
        const char *texto, *extra, *esperado;
    } casos[] = {
        {TFormato::CPF, "123", "", "123"},
        {TFormato::CPF, "1234", "", "123.4"},
        {TFormato::CPF, "52998224725", "", "529.982.247-25"},
        {TFormato::CPF, "5299822472599", "", "529.982.247-25"}, // digits past the mask dropped
        {TFormato::CNPJ, "11222333000181", "", "11.222.333/0001-81"},
        {TFormato::CNPJ, "12a", "", "12.A"},
        {TFormato::CNPJ, "12abc34501de35", "", "12.ABC.345/01DE-35"},
        {TFormato::CNPJorCPF, "12ABC", "", "12.ABC"}, // a letter is a CNPJ's
        {TFormato::CPF, "529a982", "", "529.982"},    // a CPF drops it
        {TFormato::CNPJorCPF, "52998224725", "", "529.982.247-25"},
        {TFormato::CNPJorCPF, "529982247251", "", "52.998.224/7251"},
        {TFormato::CEP, "CEP 66a010-020x", "", "66.010-020"},
        {TFormato::TelefoneFixo, "9132224444", "", "(91) 3222-4444"},
        {TFormato::Celular, "91987654321", "", "(91) 98765-4321"},
        {TFormato::Celular, "", "", ""},
        {TFormato::Personalizado, "123456", "##-##/##", "12-34/56"},
        {TFormato::InscricaoEstadual, "110042490114", "SP", "110.042.490.114"},
        {TFormato::InscricaoEstadual, "110042490114", "sp", ""}, // exact upper case only
        {TFormato::InscricaoEstadual, "123", "XX", ""},
        {TFormato::Dt, "2902", "", "29/02"},
        {TFormato::Dt, "29022024", "", "29/02/2024"},
        {TFormato::Dt, "29022023", "", ""},
        {TFormato::Dt, "31022024", "", ""},
        {TFormato::Dt, "0101202499", "", "01/01/2024"},
    };
    // From the cases: CPF drops letters and any digits beyond its mask. CNPJ uppercases letters.
    // CNPJorCPF switches to the CNPJ mask on a letter or a twelfth digit. InscricaoEstadual needs
    // an exact uppercase state and gives empty for an unknown one. Dt returns empty for a complete
    // date that does not exist, such as 29/02/2023 or 31/02/2024, and drops digits beyond the
    // date.
    for (const auto &c : casos)
        EXPECT_EQ(FormatarTexto(c.f, QString::fromUtf8(c.texto), QString::fromUtf8(c.extra)), QString::fromUtf8(c.esperado))
            << int(c.f) << " " << c.texto;
}

// Amounts type from the right: the shown text's digits are read again at every keystroke.
TEST(uFormat, AmountsTypeFromTheRight) {
    QString caixa;
    const char *esperados[] = {"0,01", "0,12", "1,23", "12,34", "123,45", "1.234,56"};
    for (int i = 0; i < 6; ++i) {
        // Each pass feeds back the shown text plus one new digit, as a keystroke would. For
        // example, "0,12" plus '3' gives the digits 0123, read as 123 cents, which shows "1,23".
        caixa = FormatarTexto(TFormato::Valor, caixa + QChar(u'1' + i));
        EXPECT_EQ(caixa, QString::fromUtf8(esperados[i]));
    }
    EXPECT_EQ(FormatarTexto(TFormato::Valor, QString()), QStringLiteral("0,00"));
    // "0,005" holds the digits 0005, which read as 5 cents, so it shows "0,05".
    EXPECT_EQ(FormatarTexto(TFormato::Valor, QStringLiteral("0,005")), QStringLiteral("0,05"));
    // The prefix is kept and only the digits are shifted: "R$ 12,345" reads 12345 and shows "R$
    // 123,45".
    EXPECT_EQ(FormatarTexto(TFormato::Money, QStringLiteral("R$ 12,345")), QStringLiteral("R$ 123,45"));
    EXPECT_EQ(FormatarTexto(TFormato::Money, QStringLiteral("5"), QStringLiteral("US$")), QStringLiteral("US$ 0,05"));
    // Peso uses three decimals, so 1234567 shows as "1.234,567".
    EXPECT_EQ(FormatarTexto(TFormato::Peso, QStringLiteral("1234567")), QStringLiteral("1.234,567"));
    // A number too long to read shows zero rather than garbage.
    EXPECT_EQ(FormatarTexto(TFormato::Valor, QString(30, u'9')), QStringLiteral("0,00"));
}

TEST(uFormat, BrazilianWhateverTheMachineLocale) {
    const QLocale antes = QLocale();
    // The default locale is switched to US English, yet the output keeps '.' for thousands and ','
    // for decimals. The old default is restored afterwards so later tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatarTexto(TFormato::Valor, QStringLiteral("123456789")), QStringLiteral("1.234.567,89"));
    QLocale::setDefault(antes);
}

TEST(uFormat, EveryStateHasItsMask) {
    const char *estados[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                             "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    // All 27 state codes must have a non-empty mask.
    for (const char *uf : estados) EXPECT_FALSE(MascaraInscricaoEstadual(QString::fromLatin1(uf)).isEmpty()) << uf;
    EXPECT_EQ(MascaraInscricaoEstadual(QStringLiteral("PE")), QStringLiteral("##.#.###.#######-#"));
}

} // namespace
