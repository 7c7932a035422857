// The member record and its postal address.
#include "Amigo.h"

#include "util/Documentos.h"

// A failed lookup (nullopt) gives a default TCEP with every field empty.
void TAmigo::TrocarCEP(const std::optional<TCEP> &novo) { CEP = novo.value_or(TCEP{}); }

void TAmigo::DefinirDocumento(const QString &digitos) {
    CpfCnpj = digitos;
    // Tipo changes only when TipoDoDocumento names a kind; for unrecognised digits the previous
    // kind stays.
    if (const QString tipo = TipoDoDocumento(digitos); !tipo.isEmpty()) Tipo = tipo;
}

void TAmigo::DefinirCelular(const QString &digitos) {
    // For "91987654321" this gives DDD "91" and Fone "987654321". Shorter input just gives shorter
    // parts.
    DDD = digitos.left(2);
    Fone = digitos.mid(2);
}

void IniciarAmigo(TAmigo &amigo, const QString &emailProvisorio) {
    // Resetting to TAmigo{} first leaves nothing from a previous member in any field not set
    // below.
    amigo = TAmigo{};
    amigo.Ident = QStringLiteral("00000000000000");
    amigo.Tipo = QStringLiteral("1");
    amigo.CpfCnpj = QStringLiteral("00000000000000");
    amigo.Nascimento = QStringLiteral("19700000");
    amigo.Sexo = QStringLiteral("Masculino");
    amigo.Pais = QStringLiteral("55");
    amigo.Fone = QStringLiteral("00000000000");
    amigo.Email = emailProvisorio;
    amigo.CEP.Cep = QStringLiteral("0");
    amigo.CEP.Ddd = QStringLiteral("00");
    amigo.CEP.Ibge = QStringLiteral("00000000");
    amigo.CEP.Localidade = QStringLiteral("Belém");
    amigo.CEP.Uf = QStringLiteral("PA");
}
