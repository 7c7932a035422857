// The member record checked against its request layout.
#include "ConferenciaAmigo.h"

#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QRegularExpression>

namespace {

bool Casa(const QString &padrao, const QString &valor) {
    // anchoredPattern makes the whole value match, not just a part of it: "[0-9]{8}" refuses
    // "199001011". The expression is built at every call.
    return QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(valor).hasMatch();
}

// Widths count the characters that will travel, blanks at the ends trimmed as the layout does.
bool Cabe(const QString &valor, int largura) { return NoCodigoDaWire(valor).trimmed().size() <= largura; }

// For example, Longo("Nome", 60) gives "Nome longo demais: até 60 caracteres.".
QString Longo(const QString &campo, int largura) { return QStringLiteral("%1 longo demais: até %2 caracteres.").arg(campo).arg(largura); }

} // namespace

QString ConferirRegistroAmigo(const TAmigo &a) {
    // The checks run in this order, and the first failing field is the message. The document must
    // already be 1 to 14 digits or capitals, with no punctuation.
    if (!Casa(QStringLiteral("[0-9A-Z]{1,14}"), a.CpfCnpj)) return QStringLiteral("Documento inválido: CPF ou CNPJ.");
    // A person type is required only when TipoDoDocumento cannot tell it from the document, and
    // then it must be '1' or '2'.
    if (TipoDoDocumento(a.CpfCnpj).isEmpty() && a.Tipo != u'1' && a.Tipo != u'2') return QStringLiteral("Tipo de pessoa inválido.");
    if (!Cabe(a.Nome, 60)) return Longo(QStringLiteral("Nome"), 60);
    // Only the first wire character counts, so a blank first character means "not informed" even
    // if text follows it.
    if (NoCodigoDaWire(a.Sexo).left(1).trimmed().isEmpty()) return QStringLiteral("Sexo não informado.");
    if (!Cabe(a.Email, 60)) return Longo(QStringLiteral("Email"), 60);
    if (!Casa(QStringLiteral("[0-9]{8}"), a.Nascimento)) return QStringLiteral("Data de nascimento inválida: ano, mês e dia em 8 dígitos.");
    if (SoNumeros(a.CEP.Cep).size() > 8) return QStringLiteral("CEP inválido: até 8 dígitos.");
    // An empty UF passes because the group is optional. Otherwise it must be exactly two letters,
    // of either case.
    if (!Casa(QStringLiteral("([A-Za-z]{2})?"), a.CEP.Uf.trimmed())) return QStringLiteral("UF inválida: 2 letras.");
    // Leading zeros are free: "0003550308" passes, as 0* takes "000" and leaves seven digits.
    if (!Casa(QStringLiteral("0*[0-9]{0,7}"), a.CEP.Ibge.trimmed())) return QStringLiteral("Código IBGE inválido: até 7 dígitos.");
    if (!Casa(QStringLiteral("[0-9]{1,2}"), a.Pais)) return QStringLiteral("Código do país inválido: 1 ou 2 dígitos.");
    // DDD and phone are joined before the check, so the 11-digit limit is on both together. For
    // example, "11" + "987654321" passes.
    if (!Casa(QStringLiteral("[0-9]{0,11}"), a.DDD + a.Fone)) return QStringLiteral("Telefone inválido: DDD e número, até 11 dígitos.");
    if (!Cabe(a.CEP.Numero, 6)) return Longo(QStringLiteral("Número do endereço"), 6);
    if (!Cabe(a.Senha, 8)) return Longo(QStringLiteral("Senha"), 8);
    if (!Cabe(a.CodCaptacao, 20)) return Longo(QStringLiteral("Código de captação"), 20);
    return {};
}
