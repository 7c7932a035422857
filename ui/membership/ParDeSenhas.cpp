// The password pair of the registration and of the new password page.
#include "ParDeSenhas.h"

#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ParDeSenhas::ParDeSenhas(const QString &textoBotao, QObject *pai) : QObject(pai) {
    // The eye icon starts closed to match the masked echo mode both boxes get below.
    // olhoSenhaClick decides by the first box's echo mode, so the icon and the boxes must start in
    // step.
    olhoSenha = new Rotulo;
    olhoSenha->setObjectName(QStringLiteral("Image16"));
    olhoSenha->setPixmap(Figura(QStringLiteral("olho_fechado"), QSize(26, 26)));
    TornarAlternavel(olhoSenha, QStringLiteral("Mostrar senhas"));
    olhoSenha->setToolTip(QStringLiteral("Mostrar ou ocultar as senhas"));
    lbMsg = new QLabel;
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setTextFormat(Qt::PlainText);
    lbMsg->setAlignment(Qt::AlignCenter);
    lbMsg->setFont(FonteArredondada(14, true));
    lbMsg->setStyleSheet(QStringLiteral("color: #c00000;"));
    // NovaCaixaEdicao returns the edit with its surrounding box. Dispor places each edit's parent
    // widget, so the edits must stay inside those boxes.
    const CaixaEdicao senha = NovaCaixaEdicao(QStringLiteral("edtSenha"), QStringLiteral("Senha"));
    const CaixaEdicao confirma = NovaCaixaEdicao(QStringLiteral("edtSenha2"), QStringLiteral("Confirme senha"));
    edtSenha = senha.edit;
    edtSenha2 = confirma.edit;
    // Both boxes share one typing handler, so editing either one compares the pair again. Each box
    // holds at most eight characters.
    for (QLineEdit *e : {edtSenha, edtSenha2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(8);
        connect(e, &QLineEdit::textEdited, this, &ParDeSenhas::edtSenhaTyping);
    }
    btenviar = NovoBotaoPilula(QStringLiteral("btenviar"), textoBotao, Cores::Navy, Cores::Khaki);
    // The button stays disabled until edtSenhaTyping first sees two equal, non-empty texts.
    btenviar->setEnabled(false);

    connect(edtSenha, &QLineEdit::returnPressed, this, [this] {
        edtSenha2->setFocus();
        edtSenha2->setCursorPosition(int(edtSenha2->text().size()));
    });
    connect(edtSenha2, &QLineEdit::returnPressed, this, [this] {
        // Return on the second box sends only while the button is enabled, the same gate a click
        // passes.
        if (btenviar->isEnabled()) enviar();
    });
    connect(btenviar, &QPushButton::clicked, this, &ParDeSenhas::enviar);
    connect(olhoSenha, &Rotulo::clicado, this, &ParDeSenhas::olhoSenhaClick);
}

void ParDeSenhas::Dispor(QVBoxLayout *coluna, const QString &titulo) {
    auto *cabecalho = new QHBoxLayout;
    auto *rotulo = new QLabel(titulo);
    EmNavy(rotulo, 20, true);
    cabecalho->addWidget(rotulo, 1);
    cabecalho->addWidget(olhoSenha);
    coluna->addLayout(cabecalho);
    coluna->addWidget(lbMsg);
    coluna->addWidget(edtSenha->parentWidget());
    coluna->addWidget(edtSenha2->parentWidget());
    coluna->addSpacing(8);
    coluna->addWidget(btenviar);
    coluna->addStretch(1);
}

void ParDeSenhas::edtSenhaTyping() {
    // Every keystroke clears the message. It is written again only when both boxes are filled and
    // differ.
    lbMsg->clear();
    if (edtSenha->text().isEmpty() || edtSenha2->text().isEmpty()) return; // the button keeps its state
    const bool iguais = edtSenha->text() == edtSenha2->text();
    btenviar->setEnabled(iguais);
    if (!iguais) lbMsg->setText(QStringLiteral("As senhas não coincidem"));
}

QString ParDeSenhas::Conferir() const {
    // Emptiness is tested first, so an empty pair reports the missing input rather than a
    // mismatch. An empty result means the pair may be sent.
    if (edtSenha->text().isEmpty() || edtSenha2->text().isEmpty()) return QStringLiteral("Informe a senha e a confirmação.");
    if (edtSenha->text() != edtSenha2->text()) return QStringLiteral("As senhas não coincidem");
    return {};
}

// The button may still be enabled after a box was emptied (its state follows the typing rules):
// the pair is checked again at the moment of sending.
void ParDeSenhas::enviar() {
    if (const QString recusa = Conferir(); !recusa.isEmpty()) {
        // The refusal goes on the page's own message line and is also handed to aoRecusar when one
        // is set.
        lbMsg->setText(recusa);
        if (aoRecusar) aoRecusar(recusa);
        return;
    }
    if (aoEnviar) aoEnviar();
}

void ParDeSenhas::olhoSenhaClick() {
    // Only the first box is read. Both boxes are then switched together, so they cannot drift
    // apart.
    const bool mascaradas = edtSenha->echoMode() == QLineEdit::Password;
    for (QLineEdit *e : {edtSenha, edtSenha2}) e->setEchoMode(mascaradas ? QLineEdit::Normal : QLineEdit::Password);
    olhoSenha->setPixmap(Figura(mascaradas ? QStringLiteral("olho_aberto") : QStringLiteral("olho_fechado"), QSize(26, 26)));
    // The toggle is marked on while the passwords are readable.
    MarcarLigado(olhoSenha, mascaradas);
}
