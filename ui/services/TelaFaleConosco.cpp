// The contact message.
#include "TelaFaleConosco.h"

#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "core/Email.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/look/Seletor.h"
#include "util/Documentos.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Builds the single page: the subject selector, the message box that takes the focus, and the send
// button. The page belongs to this object and is deleted in its destructor.
TelaFaleConosco::TelaFaleConosco(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm4Fale"));
    const PaginaComBarra pLayFaleComAgente =
        NovaPaginaComBarra(QStringLiteral("LayFaleComAgente"), QStringLiteral("btBack3"), QStringLiteral("lbTituloFale"),
                           QStringLiteral("Fale com a gente"), {20, 16, 20, 16}, 8, false);
    LayFaleComAgente = pLayFaleComAgente.pagina;
    btVoltar = pLayFaleComAgente.voltar;
    QVBoxLayout *coluna = pLayFaleComAgente.coluna;
    // The chosen entry's text becomes the e-mail's subject. LimpaCampos returns to the first
    // entry.
    cbFaleComAgente = new Seletor(QStringLiteral("cbFaleComAgente"),
                                  {QStringLiteral("Sugestões"), QStringLiteral("Reclamações"), QStringLiteral("Outros")});
    Legendar(QStringLiteral("Assunto"), cbFaleComAgente);
    coluna->addWidget(cbFaleComAgente);
    coluna->addWidget(NovaLegenda(QStringLiteral("Mensagem")));
    mTexto = new QPlainTextEdit;
    mTexto->setObjectName(QStringLiteral("mTexto"));
    mTexto->setAccessibleName(QStringLiteral("Mensagem"));
    mTexto->setFont(FonteArredondada(16));
    mTexto->setTabChangesFocus(true); // Tab leaves the box, as everywhere else
    mTexto->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: white; border: 1px solid %2; border-radius: 5px; }")
                              .arg(Css(Cores::DarkBlue), Css(Cores::Navy)));
    coluna->addWidget(mTexto, 1);
    btFaleComAgente = NovoBotaoPilula(QStringLiteral("btFaleComAgente"), QStringLiteral("Enviar"), Cores::Navy, Cores::Khaki);
    coluna->addWidget(btFaleComAgente);
    LayFaleComAgente->setFocusProxy(mTexto);

    connect(btVoltar, &QToolButton::clicked, this, &TelaFaleConosco::btVoltarClick);
    connect(btFaleComAgente, &QPushButton::clicked, this, &TelaFaleConosco::btFaleComAgenteClick);
}

TelaFaleConosco::~TelaFaleConosco() { delete LayFaleComAgente; }

// Abrir calls this every time, so a reopened page never shows the last subject or message.
void TelaFaleConosco::LimpaCampos() {
    cbFaleComAgente->setCurrentIndex(0);
    mTexto->clear();
}

void TelaFaleConosco::btVoltarClick() { moldura_.paginas.HideLayoutEfeito(LayFaleComAgente, true); }

void TelaFaleConosco::btFaleComAgenteClick() {
    // A box never typed in has no lines; one holding only a line break has one (and is sent).
    if (mTexto->toPlainText().isEmpty()) {
        moldura_.mensagens.MostrarFalha(QStringLiteral("Texto não informado."));
        return;
    }
    const QString assunto = cbFaleComAgente->currentText();
    // A Configuracao is built on each send, and only its smtpMailbox is used, as the recipient.
    const QString para = Configuracao().smtpMailbox;
    // Who wrote, after the member's text, so that the agents can answer.
    QStringList linhas = mTexto->toPlainText().split(u'\n');
    // A message "Oi" ends as the lines "Oi", "", "--", Nome, Documento and Email. The document is
    // formatted as a CNPJ when its type is '2', and as a CPF otherwise.
    linhas << QString() << QStringLiteral("--") << QStringLiteral("Nome: ") + moldura_.sessao.amigo().Nome
           << QStringLiteral("Documento: ") + (TipoDoDocumento(moldura_.sessao.amigo().CpfCnpj) == u'2'
                                                   ? FormataCNPJ(moldura_.sessao.amigo().CpfCnpj)
                                                   : FormataCPF(moldura_.sessao.amigo().CpfCnpj))
           << QStringLiteral("Email: ") + moldura_.sessao.amigo().Email;
    // The reply-to address is the trimmed e-mail; the footer line keeps it as stored.
    const QString responderPara = moldura_.sessao.amigo().Email.trimmed();
    // Carries both the outcome and the mail layer's notice from the sending lambda back to the
    // screen.
    struct Resultado {
        bool enviado = false;
        QString aviso; // the mail layer's own notice of a failure while sending
    };
    // The sending lambda captures only copies and this pointer, never `this`.
    const std::atomic<bool> *cancelar = moldura_.trocas.cancelamentoWeb();
    ExecutarTroca(
        moldura_.trocas,
        [assunto, para, linhas, responderPara, cancelar] {
            Resultado r;
            // Each notice overwrites the last, so only the final one is kept; the notice
            // callback's first argument is ignored.
            r.enviado = EnviarEmail(
                assunto, para, QString(), linhas, [&r](const QString &, const QString &texto) { r.aviso = texto; }, responderPara,
                cancelar);
            return r;
        },
        [this](const Resultado &r) {
            if (!r.enviado) {
                // A notice, when there is one, comes before the internet hint, joined by a
                // carriage return.
                moldura_.mensagens.MostrarFalha(r.aviso.isEmpty() ? QStringLiteral("Verifique sua internet.")
                                                                  : r.aviso + QStringLiteral("\rVerifique sua internet."));
            } else {
                moldura_.paginas.HideLayoutEfeito(LayFaleComAgente, false); // not left under the menu
                if (aoEnviar) aoEnviar();                                   // back to the menu
                moldura_.mensagens.MostrarAviso(QStringLiteral("Obrigado !"), QStringLiteral("Agradecemos pelo seu contato."));
            }
            // Emitted on both outcomes, after the page and the messages have been dealt with.
            Q_EMIT envioConcluido(r.enviado);
        });
}

void TelaFaleConosco::Abrir() {
    LimpaCampos();
    // Fields are emptied before the page slides in, so nothing old shows during the effect.
    moldura_.paginas.ShowLayoutEfeito(LayFaleComAgente, 50);
}
