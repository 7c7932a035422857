// The pieces both ways of giving a receipt share.
#include "CamposDaNota.h"

#include "core/Registros.h"
#include "core/Status.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/look/Formatar.h"
#include "util/Documentos.h"
#include "util/Numeros.h"

#include <algorithm>

// The caption goes in column 0 and the box's outer frame (`c.caixa`) in column 1 of row `linha`.
// The inner line edit is what gets returned, so callers read and connect to the edit, not its
// frame. Every such box is capped at 20 characters.
QLineEdit *NovaCaixaDaNota(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &prompt,
                           bool aDireita) {
    const CaixaEdicao c = NovaCaixaEdicao(nome, prompt, 16);
    grade->addWidget(NovaLegenda(legenda, c.edit), linha, 0);
    c.edit->setMaxLength(20);
    if (aDireita) c.edit->setAlignment(Qt::AlignRight);
    grade->addWidget(c.caixa, linha, 1);
    return c.edit;
}

// textEdited fires only for the member's own typing, not for setText or clear, so clearing a box
// (as LimpaNota does) does not reformat it.
void ComoValor(QLineEdit *caixa) {
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa] { Formatar(caixa, TFormato::Valor); });
}

// A box with no digits counts as 0.0, so an empty discount means no discount. Digits that are all
// zeros ("0,00") read as 0 and pass. Any nonzero digit that still reads as 0 is unreadable and
// gives no value. So does an amount ValorTransmissivel refuses.
std::optional<double> ValorDaCaixa(const QString &texto) {
    const QString digitos = SoNumeros(texto);
    if (digitos.isEmpty()) return 0.0;
    const double valor = ValorDoTexto(texto);
    const bool algumDigito = std::any_of(digitos.begin(), digitos.end(), [](QChar c) { return c != u'0'; });
    if (valor == 0 && algumDigito) return std::nullopt; // digits that read as no number
    if (!ValorTransmissivel(valor)) return std::nullopt;
    return valor;
}

// The first failing check shows its message and stops the rest. For example, discount 10 with
// value 5 fails the second check. Two empty boxes read as 0 and 0, pass the first two checks, and
// fail only on the zero value.
bool ValoresAceitos(std::optional<double> lidoDesconto, std::optional<double> lidoValor, CamadaMensagem &mensagens) {
    if (!lidoDesconto || !lidoValor) {
        mensagens.MostrarFalha(Status::ValorInvalido);
        return false;
    }
    const double desconto = *lidoDesconto, valor = *lidoValor;
    if (valor < desconto) {
        mensagens.MostrarFalha(QStringLiteral("O desconto não pode ser maior que o valor nota."));
        return false;
    }
    if (valor == 0) {
        mensagens.MostrarFalha(QStringLiteral("Valor da Nota não informado."));
        return false;
    }
    return true;
}
