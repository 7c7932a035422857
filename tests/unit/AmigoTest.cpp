// The member record before any login, and the replacement of its address.
#include "core/Amigo.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Amigo, InitialValues) {
    TAmigo a;
    IniciarAmigo(a, QStringLiteral("amigo@example.org"));
    // Only the e-mail comes from the argument. Every other field is a fixed default: identifiers
    // filled with zeros, a date with zero day and month, and an address already filled in.
    EXPECT_EQ(a.Ident, QStringLiteral("00000000000000"));
    EXPECT_EQ(a.Tipo, QStringLiteral("1"));
    EXPECT_EQ(a.CpfCnpj, QStringLiteral("00000000000000"));
    EXPECT_EQ(a.Nascimento, QStringLiteral("19700000"));
    EXPECT_EQ(a.Sexo, QStringLiteral("Masculino"));
    EXPECT_EQ(a.Pais, QStringLiteral("55"));
    EXPECT_EQ(a.Fone, QStringLiteral("00000000000"));
    EXPECT_EQ(a.Email, QStringLiteral("amigo@example.org"));
    EXPECT_TRUE(a.Nome.isEmpty());
    EXPECT_TRUE(a.Senha.isEmpty());
    EXPECT_EQ(a.Percentual, 0);
    EXPECT_EQ(a.ValorMax, 0);
    EXPECT_EQ(a.CEP.Cep, QStringLiteral("0"));
    EXPECT_EQ(a.CEP.Ddd, QStringLiteral("00"));
    EXPECT_EQ(a.CEP.Ibge, QStringLiteral("00000000"));
    EXPECT_EQ(a.CEP.Localidade, QStringLiteral("Belém"));
    EXPECT_EQ(a.CEP.Uf, QStringLiteral("PA"));
    EXPECT_TRUE(a.CEP.Numero.isEmpty());
}

TEST(Amigo, ReplacingTheAddressNeverLeavesItMissing) {
    TAmigo a;
    // An empty e-mail is accepted.
    IniciarAmigo(a, {});
    TCEP achado;
    achado.Cep = QStringLiteral("01001-000");
    achado.Localidade = QStringLiteral("São Paulo");
    // A found address replaces the whole record, so its Localidade wins over the default.
    a.TrocarCEP(achado);
    EXPECT_EQ(a.CEP.Localidade, QStringLiteral("São Paulo"));
    a.TrocarCEP(std::nullopt); // a failed lookup: an empty, usable address
    // After nullopt, both Cep and Localidade are empty. Nothing is left over from the previous
    // address.
    EXPECT_TRUE(a.CEP.Cep.isEmpty());
    EXPECT_TRUE(a.CEP.Localidade.isEmpty());
}

} // namespace
