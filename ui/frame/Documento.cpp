// The document pair of the entry pages.
#include "Documento.h"

#include "CamadaMensagem.h"
#include "core/Amigo.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "util/Documentos.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

// Builds the CPF/CNPJ radio pair and its document box, masks the box's text for the chosen kind,
// resets the box when the kind switches, and checks the check digits. Every function reads the
// kind only from whether rbCpf is checked, and the exclusive button group keeps one of the two
// checked.
EscolhaDeDocumento NovaEscolhaDeDocumento(QWidget *dono, int pontos) {
    EscolhaDeDocumento e;
    e.tipos = new QHBoxLayout;
    e.rbCpf = new QRadioButton(QStringLiteral("CPF"));
    e.rbCpf->setObjectName(QStringLiteral("rbCpf"));
    e.rbCnpj = new QRadioButton(QStringLiteral("CNPJ"));
    e.rbCnpj->setObjectName(QStringLiteral("rbCnpj"));
    // The group is parented to `dono`, which deletes it; the struct keeps no pointer to it.
    auto *grupo = new QButtonGroup(dono);
    for (QRadioButton *r : {e.rbCpf, e.rbCnpj}) {
        EmNavy(r, pontos);
        grupo->addButton(r);
        e.tipos->addWidget(r);
    }
    // CPF starts checked, matching the box's "CPF" prompt.
    e.rbCpf->setChecked(true);
    e.documento = NovaCaixaEdicao(QStringLiteral("edtCpfCnpj"), QStringLiteral("CPF"));
    e.documento.edit->setInputMethodHints(Qt::ImhDigitsOnly);
    return e;
}

QString DocumentoFormatado(const QRadioButton *rbCpf, const QString &texto) {
    if (SoDocumento(texto).isEmpty()) return {}; // an empty box keeps its prompt, not the mask's punctuation
    // A CPF is masked from its digits alone; a CNPJ from SoDocumento's text, the same text tested
    // for emptiness above.
    return rbCpf->isChecked() ? FormataCPF(SoNumeros(texto)) : FormataCNPJ(SoDocumento(texto));
}

void TrocarTipoDeDocumento(const QRadioButton *rbCpf, QLineEdit *documento) {
    // Cleared first, so text typed for one kind never reaches the other's mask.
    documento->clear();
    const bool cpf = rbCpf->isChecked();
    // A CNPJ may hold letters since 2026; a CPF is digits only.
    documento->setInputMethodHints(cpf ? Qt::ImhDigitsOnly : Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    DefinirDica(documento, cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    documento->setFocus(Qt::OtherFocusReason);
}

bool ConferirDocumento(const QRadioButton *rbCpf, QLineEdit *documento, CamadaMensagem &mensagens) {
    const bool cpf = rbCpf->isChecked();
    // The raw box text is validated, whatever mask it currently shows.
    if (cpf ? ValidaCPF(documento->text()) : ValidaCNPJ(documento->text())) return true;
    mensagens.MostrarFalha(cpf ? QStringLiteral("CPF inválido...") : QStringLiteral("CNPJ inválido..."));
    documento->setFocus();
    return false;
}
