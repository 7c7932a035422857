// The contribution payment notice.
#include "AvisoPagamento.h"

#include "core/Configuracao.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/PilhaDePaginas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Externo.h"
#include "ui/look/Pecas.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the notice as a modal page: a darkening layer, with a centred card and a close button
// sharing one grid cell. Enter copies the address and Escape closes it.
AvisoPagamento::AvisoPagamento(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm5Atencao"));
    LayAtencao = new PaginaModal(QStringLiteral("LayAtencao"));
    LayAtencao->setAutoFillBackground(false);
    NomearPagina(LayAtencao, QStringLiteral("Atenção"));
    LayAtencao->aoEnter = [this] { btOkClick(); };
    LayAtencao->aoEscape = [this] { btSairClick(); };
    auto *grade = new QGridLayout(LayAtencao);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(new CamadaEscurecida(50), 0, 0);

    // 283 is the card width that MostrarEmail also fits the address into.
    QFrame *caixa = NovoCartao(10);
    caixa->setFixedWidth(283);
    caixa->setMinimumHeight(170); // taller when a larger desktop text wraps a line
    auto *coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(10, 8, 10, 8);
    coluna->setSpacing(2);
    // Every line is plain text, centred, wrapping, at 18 points, in the given colour; the label is
    // returned for further changes.
    const auto linha = [&](const QString &texto, const QColor &cor) {
        auto *l = new QLabel(texto);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(FonteArredondada(18));
        l->setStyleSheet(QStringLiteral("color: %1;").arg(Css(cor)));
        coluna->addWidget(l);
        return l;
    };
    linha(QStringLiteral("Atenção !!!"), Cores::Navy)->setFont(FonteArredondada(18, true));
    linha(QStringLiteral("Utilize:"), Cores::Navy);
    lbEmail = linha(QString(), Cores::Teal);
    lbEmail->setObjectName(QStringLiteral("lbEmail"));
    lbEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbEmail->setWordWrap(false); // an address shrinks to fit instead
    linha(QStringLiteral("para o seu pagamento"), Cores::Navy);
    btOk = new QPushButton(QStringLiteral("Copiar"));
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setFixedSize(170, 35); // room for "E-mail copiado."
    btOk->setFont(FonteArredondada(16));
    btOk->setFocusPolicy(Qt::NoFocus); // Return on the notice presses it
    btOk->setCursor(Qt::PointingHandCursor);
    // It looks like the button it is.
    btOk->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; border-radius: 6px; }"
                                       "QPushButton:pressed { background: %2; }")
                            .arg(Css(Cores::Navy), Css(Cores::Beige)));
    coluna->addWidget(btOk, 0, Qt::AlignHCenter);
    grade->addWidget(caixa, 0, 0, Qt::AlignCenter);

    // Sits in the same grid cell as the dark layer, so it lands at the layer's top-right corner,
    // outside the card.
    btSair = new QPushButton(QStringLiteral("X"));
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setMinimumSize(44, 44);
    btSair->setFont(FonteArredondada(24, true));
    btSair->setCursor(Qt::PointingHandCursor);
    btSair->setToolTip(QStringLiteral("Fechar (Esc)"));
    btSair->setAccessibleName(QStringLiteral("Fechar"));
    btSair->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; }"));
    grade->addWidget(btSair, 0, 0, Qt::AlignTop | Qt::AlignRight);

    connect(btOk, &QPushButton::clicked, this, &AvisoPagamento::btOkClick);
    connect(btSair, &QPushButton::clicked, this, &AvisoPagamento::btSairClick);
}

AvisoPagamento::~AvisoPagamento() { delete LayAtencao; }

// Starts at 18 points and drops one point at a time until the address fits the card's 283 px less
// 24. It stops at 9 points even if the text is still wider. Example: an address 300 px wide at 18
// points shrinks until it measures 259 px or less.
void AvisoPagamento::MostrarEmail(const QString &email) {
    lbEmail->setText(email);
    int pontos = 18;
    QFont fonte = FonteArredondada(pontos);
    while (pontos > 9 && QFontMetrics(fonte).horizontalAdvance(email) > 283 - 24) fonte = FonteArredondada(--pontos);
    lbEmail->setFont(fonte);
}

void AvisoPagamento::btOkClick() {
    // The clipboard can be missing; then nothing is copied, but the label still changes.
    if (QClipboard *area = QGuiApplication::clipboard()) area->setText(lbEmail->text());
    btOk->setText(QStringLiteral("E-mail copiado.")); // what happened, where the member looks
    // Without a browser (or a page to open) the member gets the address to copy instead.
    const QString pagina = Configuracao().paymentUrl;
    if (pagina.isEmpty() || !AbrirEnderecoExterno(QUrl(pagina)))
        moldura_.mensagens.MostrarFalha(pagina.isEmpty()
                                            ? QStringLiteral("A página de pagamento não está configurada.")
                                            : QStringLiteral("Não foi possível abrir o navegador. Para pagar, acesse:\r") + pagina);
}

// Closing only hides the page; the address stays until the next Abrir.
void AvisoPagamento::btSairClick() { moldura_.paginas.HideLayoutEfeito(LayAtencao, false); }

void AvisoPagamento::Abrir(const QString &email) {
    // Resets the label that an earlier press turned into "E-mail copiado.", then fits the new
    // address before showing the notice.
    btOk->setText(QStringLiteral("Copiar"));
    MostrarEmail(email);
    moldura_.paginas.ShowLayoutEfeito(LayAtencao, 50);
}
