// The message layer.
#include "CamadaMensagem.h"

#include "PilhaDePaginas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/PaginaModal.h"
#include "ui/look/Pecas.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

CamadaMensagem::CamadaMensagem(QWidget &janela, PilhaDePaginas &paginas) : janela_(janela), paginas_(paginas) {
    setObjectName(QStringLiteral("frmMsg"));
}

PaginaModal *CamadaMensagem::pagina() {
    if (!LayMsg) criarPagina();
    return LayMsg;
}

// Made with the first message: most sessions never show one. The layer is an opaque page:
// clicks outside its labels stop at it.
void CamadaMensagem::criarPagina() {
    LayMsg = new PaginaModal(QStringLiteral("LayMsg"));
    DefinirPapelAcessivel(LayMsg, QAccessible::AlertMessage, QStringLiteral("Mensagem"));
    LayMsg->aoEscape = [this] { lbBackClick(); };
    LayMsg->aoEnter = [this] { lbBackClick(); };
    auto *grade = new QGridLayout(LayMsg);
    grade->setContentsMargins(0, 0, 0, 0);

    lbBack = new Rotulo(QStringLiteral("X"));
    lbBack->setObjectName(QStringLiteral("lbBack"));
    lbBack->setFixedSize(43, 41);
    lbBack->setAlignment(Qt::AlignCenter);
    lbBack->setToolTip(QStringLiteral("Fechar (Esc)"));
    EmNavy(lbBack, 20, true);
    TornarClicavel(lbBack, QStringLiteral("Fechar"));

    auto *bloco = new QWidget;
    bloco->setFixedSize(264, 401);
    auto *coluna = new QVBoxLayout(bloco);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);
    lbTitulo = new QLabel;
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setTextFormat(Qt::PlainText);
    lbTitulo->setMinimumHeight(qRound(38 * EscalaDoTexto())); // a larger desktop text, a taller line
    lbTitulo->setWordWrap(true);                              // a title wider than the block takes two lines
    lbTitulo->setAlignment(Qt::AlignCenter);
    EmNavy(lbTitulo, 26, true);
    lbText = new QLabel(QStringLiteral("Obrigado !"));
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setTextFormat(Qt::PlainText); // texts from the back office are never markup
    lbText->setWordWrap(true);
    lbText->setTextInteractionFlags(Qt::TextSelectableByMouse); // an address in a message can be copied
    lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    EmNavy(lbText, 20);
    lbDetalhes = new Rotulo(QStringLiteral("Detalhes"));
    lbDetalhes->setObjectName(QStringLiteral("lbDetalhes"));
    lbDetalhes->setAlignment(Qt::AlignCenter);
    TornarClicavel(lbDetalhes);
    EmNavy(lbDetalhes, 12);
    lbTecnico = new QLabel;
    lbTecnico->setObjectName(QStringLiteral("lbTecnico"));
    lbTecnico->setTextFormat(Qt::PlainText); // words of a server
    lbTecnico->setWordWrap(true);
    lbTecnico->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    EmNavy(lbTecnico, 10);
    coluna->addWidget(lbTitulo);
    coluna->addWidget(lbText, 1);
    coluna->addWidget(lbDetalhes);
    coluna->addWidget(lbTecnico);

    grade->addWidget(lbBack, 0, 0, Qt::AlignTop | Qt::AlignRight);
    grade->addWidget(bloco, 0, 0, Qt::AlignCenter);
    connect(lbBack, &Rotulo::clicado, this, &CamadaMensagem::lbBackClick);
    connect(lbDetalhes, &Rotulo::clicado, this, &CamadaMensagem::lbDetalhesClick);
}

CamadaMensagem::~CamadaMensagem() { delete LayMsg; }

void CamadaMensagem::MostrarFalha(const QString &texto) { mostrar(QStringLiteral("Ops!"), texto, true); }

void CamadaMensagem::MostrarAviso(const QString &titulo, const QString &texto) { mostrar(titulo, texto, false); }

void CamadaMensagem::MostrarRecusa(const QString &status) {
    MostrarFalha(status.isEmpty() ? QStringLiteral("Servidor não acessível, por favor tente mais tarde...") : status);
}

void CamadaMensagem::mostrar(const QString &titulo, const QString &texto, bool falha) {
    pagina();
    if (!aberta_) retorno_ = janela_.focusWidget();
    aberta_ = true;
    lbTitulo->setText(titulo);
    lbText->setText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    // The reason the last exchange left is this message's, when it tells a failure; once.
    std::optional<Falha> motivo;
    if (falha) motivo.swap(motivo_);
    const bool comMotivo = motivo.has_value();
    lbTecnico->setText(comMotivo ? motivo->texto() : QString());
    lbTecnico->hide();
    lbDetalhes->setVisible(comMotivo);
    // The focus comes once, below: a screen names the box for after the message right after
    // showing it, and a screen reader would otherwise hear the message, that box, and the
    // message again.
    Anunciar(LayMsg, titulo, lbText->text()); // named before it shows: its showing is what is read
    paginas_.ShowLayoutEfeito(LayMsg, 0, false);
    // Note the box the screen named, then keep the keyboard on the message.
    QTimer::singleShot(0, LayMsg, [this] {
        if (!aberta_) return; // closed already
        notarRetorno();
        LayMsg->setFocus(Qt::OtherFocusReason);
    });
}

void CamadaMensagem::notarRetorno() {
    QWidget *agora = janela_.focusWidget();
    if (agora && agora != LayMsg && !LayMsg->isAncestorOf(agora)) retorno_ = agora;
}

void CamadaMensagem::lbDetalhesClick() {
    lbDetalhes->hide();
    lbTecnico->show();
    lbTecnico->setFocus(Qt::OtherFocusReason);
}

void CamadaMensagem::lbBackClick() {
    if (!LayMsg) return;
    if (aberta_) notarRetorno(); // closed before the note above was taken
    aberta_ = false;
    paginas_.HideLayoutEfeito(LayMsg, true);
    if (retorno_ && retorno_->isVisible()) retorno_->setFocus(Qt::OtherFocusReason);
    retorno_.clear();
}
