// Typing masks: what an edit box shows for the digits typed into it.
#include "uFormat.h"

#include "Documentos.h"
#include "Numeros.h"

#include <QDate>
#include <QHash>

// Each mask character is copied as is, except "#", which takes the next digit. For example, the
// mask "(##) ####-####" with the digits "119" gives "(11) 9". An empty digit string gives an empty
// result, even when the mask starts with a literal.
QString AplicarMascara(const QString &mascara, const QString &digitos) {
    QString r;
    qsizetype usado = 0;
    for (QChar c : mascara) {
        // This check runs before every mask character. So literals after the last typed digit are
        // left off, and digits beyond the mask's "#" slots are dropped.
        if (usado >= digitos.size()) break;
        r += c == u'#' ? digitos.at(usado++) : c;
    }
    return r;
}

QString MascaraInscricaoEstadual(const QString &uf) {
    // The table is built on the first call only. An unknown or lower-case code yields an empty
    // mask, and AplicarMascara then turns any digits into empty text.
    static const QHash<QString, QString> mascaras{
        {QStringLiteral("AC"), QStringLiteral("##.###.###/###-##")},  {QStringLiteral("AL"), QStringLiteral("#########")},
        {QStringLiteral("AP"), QStringLiteral("#########")},          {QStringLiteral("AM"), QStringLiteral("##.###.###-#")},
        {QStringLiteral("BA"), QStringLiteral("######-##")},          {QStringLiteral("CE"), QStringLiteral("########-#")},
        {QStringLiteral("DF"), QStringLiteral("###########-##")},     {QStringLiteral("ES"), QStringLiteral("#########")},
        {QStringLiteral("GO"), QStringLiteral("##.###.###-#")},       {QStringLiteral("MA"), QStringLiteral("#########")},
        {QStringLiteral("MT"), QStringLiteral("##########-#")},       {QStringLiteral("MS"), QStringLiteral("#########")},
        {QStringLiteral("MG"), QStringLiteral("###.###.###/####")},   {QStringLiteral("PA"), QStringLiteral("##-######-#")},
        {QStringLiteral("PB"), QStringLiteral("########-#")},         {QStringLiteral("PR"), QStringLiteral("########-##")},
        {QStringLiteral("PE"), QStringLiteral("##.#.###.#######-#")}, {QStringLiteral("PI"), QStringLiteral("#########")},
        {QStringLiteral("RJ"), QStringLiteral("##.###.##-#")},        {QStringLiteral("RN"), QStringLiteral("##.###.###-#")},
        {QStringLiteral("RS"), QStringLiteral("###/#######")},        {QStringLiteral("RO"), QStringLiteral("###.#####-#")},
        {QStringLiteral("RR"), QStringLiteral("########-#")},         {QStringLiteral("SC"), QStringLiteral("###.###.###")},
        {QStringLiteral("SP"), QStringLiteral("###.###.###.###")},    {QStringLiteral("SE"), QStringLiteral("#########-#")},
        {QStringLiteral("TO"), QStringLiteral("###########")},
    };
    return mascaras.value(uf);
}

namespace {

// Digits read as a whole number of the smallest unit; a reading that fails counts as zero.
QString NumeroDaDireita(const QString &digitos, int casas) {
    bool ok = false;
    // An empty input is read as "0". A digit run too long for qint64 makes the reading fail, so it
    // shows as zero instead of wrapping.
    const qint64 unidades = (digitos.isEmpty() ? QStringLiteral("0") : digitos).toLongLong(&ok);
    return FormataInteiroFixo(ok ? unidades : 0, casas);
}

QString Data(const QString &digitos) {
    // Only the first eight digits, day, month and year, are kept, so any further typing is
    // ignored.
    const QString d = digitos.left(8);
    const QString texto = AplicarMascara(QStringLiteral("##/##/####"), d);
    // A partial date is shown without validation. Only a complete one is checked, and an
    // impossible date such as day 31 of month 02 gives empty text.
    if (d.size() < 8) return texto;
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid() ? texto : QString();
}

} // namespace

QString FormatarTexto(TFormato formato, const QString &texto, const QString &extra) {
    // Every case except CNPJ uses these digits only. CNPJ and CNPJorCPF work from SoDocumento's
    // result instead.
    const QString d = SoNumeros(texto);
    switch (formato) {
    case TFormato::CNPJ: return AplicarMascara(QStringLiteral("##.###.###/####-##"), SoDocumento(texto));
    case TFormato::CPF: return AplicarMascara(QStringLiteral("###.###.###-##"), d);
    case TFormato::InscricaoEstadual: return AplicarMascara(MascaraInscricaoEstadual(extra), d);
    case TFormato::CNPJorCPF: {
        // Letters can only be a CNPJ's.
        const QString documento = SoDocumento(texto);
        // Twelve or more characters, or any character that is not a digit, selects the CNPJ mask.
        // For example, eleven plain digits get the CPF mask and twelve get the CNPJ mask.
        return documento.size() > 11 || documento != d ? FormatarTexto(TFormato::CNPJ, documento) : FormatarTexto(TFormato::CPF, d);
    }
    case TFormato::TelefoneFixo: return AplicarMascara(QStringLiteral("(##) ####-####"), d);
    case TFormato::Celular: return AplicarMascara(QStringLiteral("(##) #####-####"), d);
    case TFormato::Personalizado: return AplicarMascara(extra, d);
    case TFormato::Valor: return NumeroDaDireita(d, 2);
    case TFormato::Money: return (extra.isEmpty() ? QStringLiteral("R$") : extra) + u' ' + NumeroDaDireita(d, 2);
    case TFormato::CEP: return AplicarMascara(QStringLiteral("##.###-###"), d);
    case TFormato::Dt: return Data(d);
    case TFormato::Peso: return NumeroDaDireita(d, 3);
    }
    // Every enumerator returns inside the switch, so this is reached only for a value outside the
    // enumeration.
    return {};
}
