// The document pair every entry page has (login, registration, recovery): the CPF/CNPJ radio
// buttons with the document box, switching the kind, and the check of the check digits.
#pragma once
#include "ui/look/Pecas.h"

class CamadaMensagem;
class QRadioButton;
class QHBoxLayout;

struct EscolhaDeDocumento {
    QRadioButton *rbCpf = nullptr;
    QRadioButton *rbCnpj = nullptr;
    QHBoxLayout *tipos = nullptr; // the two radio buttons, side by side
    CaixaEdicao documento;        // the box "edtCpfCnpj", prompt "CPF"
};
// `dono` keeps the radio buttons' group.
EscolhaDeDocumento NovaEscolhaDeDocumento(QWidget *dono, int pontos);

// The kind changed: the box is emptied, the prompt follows the kind, and the box takes the focus.
// The member's kind is not touched here: it follows the document when one is taken
// (TAmigo::DefinirDocumento), so a switch left on another page cannot change it.
void TrocarTipoDeDocumento(const QRadioButton *rbCpf, QLineEdit *documento);

// "CPF inválido..." or "CNPJ inválido..." under "Ops!" with the focus back in the box, and false,
// when the check digits fail.
bool ConferirDocumento(const QRadioButton *rbCpf, QLineEdit *documento, CamadaMensagem &mensagens);

// The box's document as the kind chosen shows it: "529.982.247-25", or "12.ABC.345/01DE-35" (a
// CNPJ's letters as capitals).
QString DocumentoFormatado(const QRadioButton *rbCpf, const QString &texto);
