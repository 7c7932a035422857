// Typing masks: what an edit box shows for the digits typed into it.
#pragma once
#include <QString>

enum class TFormato {
    CNPJ,
    CPF,
    InscricaoEstadual,
    CNPJorCPF,
    TelefoneFixo,
    Celular,
    Personalizado,
    Valor,
    Money,
    CEP,
    Dt,
    Peso,
};

// Lays the digits into the mask ("#" = one digit); stops right after the last digit.
QString AplicarMascara(const QString &mascara, const QString &digitos);
// The state-registration mask of a two-letter state code (exact upper case), or empty.
QString MascaraInscricaoEstadual(const QString &uf);
// The text an edit box of kind `formato` shows after typing made it `texto`. Only the digits of
// `texto` count; `extra` is the state (InscricaoEstadual), the mask (Personalizado) or the
// currency symbol (Money, "R$" when empty).
QString FormatarTexto(TFormato formato, const QString &texto, const QString &extra = {});
