// The wait overlay and the exit question.
#include "Sobreposicoes.h"

#include "PilhaDePaginas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/PaginaModal.h"
#include "ui/look/Pecas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A page made of a dimmed layer with a centred white card.
PaginaModal *PaginaEscurecida(const QString &nome, QFrame *cartao) {
    auto *pagina = new PaginaModal(nome);
    // The page paints no background of its own, so the dimmed layer is all that lies between the
    // card and the page beneath.
    pagina->setAutoFillBackground(false);
    auto *grade = new QGridLayout(pagina);
    grade->setContentsMargins(0, 0, 0, 0);
    // The layer and the card share cell 0,0: the layer fills the whole page, and the card, added
    // after it, stacks above it and stays centred at its fixed size.
    grade->addWidget(new CamadaEscurecida(50), 0, 0);
    grade->addWidget(cartao, 0, 0, Qt::AlignCenter);
    return pagina;
}

QLabel *Texto(const QString &t) {
    auto *l = new QLabel(t);
    EmNavy(l, 18);
    return l;
}

QPushButton *Resposta(const QString &nome, const QString &texto) {
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setFixedSize(80, 35);
    b->setFont(FonteArredondada(16));
    b->setCursor(Qt::PointingHandCursor);
    // The background is transparent and there is no border at rest, so the focus border is the
    // only sign of which answer has the keyboard.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }"
                                    "QPushButton:focus { border: 1px solid %1; border-radius: 6px; }"
                                    "QPushButton:pressed { background: %2; border-radius: 6px; }")
                         .arg(Css(Cores::Navy), Css(Cores::Beige)));
    return b;
}

} // namespace

Sobreposicoes::Sobreposicoes(QWidget &janela, PilhaDePaginas &paginas) : janela_(janela), paginas_(paginas) {
    setObjectName(QStringLiteral("frm5"));
}

namespace {
// The wait card is 87 high, and 87 + 41 = 128 once "Cancelar" shows; HideAguarde shrinks it back
// to 87.
constexpr int alturaEspera = 87, alturaCancelar = 41;
}

// Each page is made when first shown.
void Sobreposicoes::criarEspera() {
    cartaoEspera_ = NovoCartao(10);
    cartaoEspera_->setFixedSize(285, alturaEspera);
    auto *coluna = new QVBoxLayout(cartaoEspera_);
    coluna->setContentsMargins(20, 10, 20, 6);
    coluna->setSpacing(0);
    auto *linha = new QHBoxLayout;
    indicadorEspera = new IndicadorAtividade(Cores::Navy);
    indicadorEspera->setObjectName(QStringLiteral("AniIndicator1"));
    indicadorEspera->setFixedSize(48, 48);
    // The wait holds the keyboard: the indicator takes it, so that a screen reader says the wait
    // ("Aguarde...", busy) where the focus was, until "Cancelar" is offered.
    DefinirPapelAcessivel(indicadorEspera, QAccessible::ProgressBar, QStringLiteral("Aguarde..."));
    indicadorEspera->setFocusPolicy(Qt::StrongFocus);
    linha->addWidget(indicadorEspera);
    linha->addWidget(Texto(QStringLiteral("Aguarde...")), 1, Qt::AlignCenter);
    coluna->addLayout(linha, 1);
    btCancelarAguarde = Resposta(QStringLiteral("btCancelarAguarde"), QStringLiteral("Cancelar"));
    btCancelarAguarde->setFixedWidth(140);
    // Hidden until oferecerCancelar shows it, which happens only after the wait has run for
    // esperaAteCancelarMs.
    btCancelarAguarde->hide();
    coluna->addWidget(btCancelarAguarde, 0, Qt::AlignRight);
    LayAguarde = PaginaEscurecida(QStringLiteral("LayAguarde"), cartaoEspera_);
    LayAguarde->setFocusProxy(indicadorEspera);
    // During the first 3000 ms the button is hidden, so Escape does nothing; after that, Escape
    // works like the button.
    LayAguarde->aoEscape = [this] {
        if (btCancelarAguarde->isVisible()) cancelarEspera();
    };
    // Single-shot, and started only by ShowAguarde when the page was not yet visible. A repeated
    // ShowAguarde therefore keeps the first deadline, and HideAguarde stops the timer.
    relogioCancelar_ = new QTimer(this);
    relogioCancelar_->setSingleShot(true);
    relogioCancelar_->setInterval(esperaAteCancelarMs);
    connect(relogioCancelar_, &QTimer::timeout, this, &Sobreposicoes::oferecerCancelar);
    connect(btCancelarAguarde, &QPushButton::clicked, this, &Sobreposicoes::cancelarEspera);
}

void Sobreposicoes::oferecerCancelar() {
    // The text is reset because cancelarEspera may have left "Cancelando..." from an earlier wait.
    btCancelarAguarde->setText(QStringLiteral("Cancelar"));
    btCancelarAguarde->show();
    cartaoEspera_->setFixedHeight(alturaEspera + alturaCancelar);
    // The wait holds the keyboard: the button takes it, so that Return or Space cancels.
    LayAguarde->setFocusProxy(btCancelarAguarde);
    // If the page is not visible, only the proxy changes, and the button gets the focus the next
    // time the page is shown.
    if (LayAguarde->isVisible()) btCancelarAguarde->setFocus(Qt::OtherFocusReason);
}

void Sobreposicoes::cancelarEspera() {
    // The connections stop within moments; the wait goes when the work has ended.
    btCancelarAguarde->setText(QStringLiteral("Cancelando..."));
    if (aoCancelarEspera) aoCancelarEspera();
}

void Sobreposicoes::criarPergunta() {
    QFrame *pergunta = NovoCartao(10);
    pergunta->setFixedSize(292, 174);
    auto *coluna = new QVBoxLayout(pergunta);
    coluna->setContentsMargins(12, 12, 12, 6);
    QLabel *deseja = Texto(QStringLiteral("Deseja sair ?"));
    deseja->setAlignment(Qt::AlignCenter);
    coluna->addWidget(deseja, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btSim = Resposta(QStringLiteral("btSim"), QStringLiteral("Sim"));
    btNao = Resposta(QStringLiteral("btNao"), QStringLiteral("Não"));
    botoes->addWidget(btSim);
    botoes->addWidget(btNao);
    auto *faixa = new QWidget;
    faixa->setFixedHeight(41);
    faixa->setLayout(botoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(faixa);
    LaySair = PaginaEscurecida(QStringLiteral("LaySair"), pergunta);
    // Showing the page gives "Sim" the focus through the proxy; aoEnter answers "Sim" wherever the
    // focus is inside the page.
    LaySair->setFocusProxy(btSim);
    LaySair->aoEnter = [this] { btSimClick(); };
    LaySair->aoEscape = [this] { btNaoClick(); };

    connect(btSim, &QPushButton::clicked, this, &Sobreposicoes::btSimClick);
    connect(btNao, &QPushButton::clicked, this, &Sobreposicoes::btNaoClick);
}

Sobreposicoes::~Sobreposicoes() {
    // Either page may never have been made; it is then null and delete does nothing.
    delete LayAguarde;
    delete LaySair;
}

void Sobreposicoes::ShowAguarde() {
    if (!LayAguarde) criarEspera();
    // The focus is saved and the timer started only when the wait is not already showing, so a
    // nested call does not overwrite the control to return to.
    if (!LayAguarde->isVisible()) {
        focoAntesDaEspera_ = janela_.focusWidget();
        relogioCancelar_->start();
    }
    indicadorEspera->setAtivo(true);
    indicadorEspera->setVisible(true);
    MarcarOcupado(indicadorEspera, true);
    // Height 0: the page follows the size of the area.
    paginas_.ShowLayoutEfeito(LayAguarde, 0);
}

void Sobreposicoes::HideAguarde() {
    if (!LayAguarde) return;
    const bool estava = LayAguarde->isVisible();
    relogioCancelar_->stop();
    // Everything goes back to how criarEspera left it, so the next wait starts again without
    // "Cancelar" and with the indicator holding the focus.
    LayAguarde->setFocusProxy(indicadorEspera);
    btCancelarAguarde->hide();
    cartaoEspera_->setFixedHeight(alturaEspera);
    MarcarOcupado(indicadorEspera, false);
    indicadorEspera->setAtivo(false);
    indicadorEspera->setVisible(false);
    // No slide: the wait goes at once.
    paginas_.HideLayoutEfeito(LayAguarde, false);
    // This runs after HideLayoutEfeito, so the control saved when the wait began wins over the one
    // the page stack chose. It is restored only if the wait was showing and the control still
    // exists and is visible.
    if (estava && focoAntesDaEspera_ && focoAntesDaEspera_->isVisible()) focoAntesDaEspera_->setFocus(Qt::OtherFocusReason);
}

void Sobreposicoes::MostrarSair() {
    if (!LaySair) criarPergunta();
    // Unlike the wait, the focus is saved on every call.
    focoAntesDaPergunta_ = janela_.focusWidget();
    paginas_.ShowLayoutEfeito(LaySair, 0);
}

void Sobreposicoes::btNaoClick() {
    paginas_.HideLayoutEfeito(LaySair, true);
    if (focoAntesDaPergunta_ && focoAntesDaPergunta_->isVisible()) focoAntesDaPergunta_->setFocus(Qt::OtherFocusReason);
}

void Sobreposicoes::btSimClick() {
    paginas_.HideLayoutEfeito(LaySair, true);
    // The 500 ms delay is longer than the 200 ms slide-out, so the question is seen leaving first.
    // Because the timer's context is the window, the close is dropped if the window is destroyed
    // before the delay ends.
    QTimer::singleShot(atrasoSaidaMs, Qt::PreciseTimer, &janela_, [this] { janela_.close(); });
}
