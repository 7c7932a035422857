// The pieces both ways of giving a receipt share.
#include "CamposDaNota.h"

#include "ui/frame/CamadaMensagem.h"
#include "ui/look/Formatar.h"

QLineEdit *NovaCaixaDaNota(QGridLayout *grade, int linha, const QString &legenda, const QString &nome, const QString &prompt,
                           bool aDireita) {
    grade->addWidget(NovaLegenda(legenda), linha, 0);
    const CaixaEdicao c = NovaCaixaEdicao(nome, prompt, 16);
    c.edit->setMaxLength(20);
    if (aDireita) c.edit->setAlignment(Qt::AlignRight);
    grade->addWidget(c.caixa, linha, 1);
    return c.edit;
}

void ComoValor(QLineEdit *caixa) {
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa] { Formatar(caixa, TFormato::Valor); });
}

bool ValoresAceitos(double desconto, double valor, CamadaMensagem &mensagens) {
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
