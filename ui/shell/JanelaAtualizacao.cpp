// The update window: the offer, its entrance, and the progress of the job it starts.
#include "JanelaAtualizacao.h"

#include "core/Atualizacao.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/PilhaDePaginas.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Both the window and rect_update are painted with it, so the sliding content shows no seam
// against the window.
const QColor fundoClaro(0xEE, 0xF2, 0xF8); // very light grey-blue

// setGraphicsEffect deletes any effect the widget had before, so each call installs a fresh effect
// at full opacity.
QGraphicsOpacityEffect *Opacidade(QWidget *w) {
    auto *efeito = new QGraphicsOpacityEffect(w);
    efeito->setOpacity(1.0);
    w->setGraphicsEffect(efeito);
    return efeito;
}

// `alvo`'s property from its present value to `fim`, after `esperaMs`.
QAbstractAnimation *Depois(int esperaMs, QObject *alvo, const QByteArray &propriedade, const QVariant &fim, int duracaoMs,
                           QEasingCurve curva = QEasingCurve::Linear) {
    // No start value is set, so the animation starts from the property's value at the moment it
    // starts running; inside a sequence that is after the pause. The returned object has no parent
    // and is owned by the group it is added to.
    auto *animacao = new QPropertyAnimation(alvo, propriedade);
    animacao->setEndValue(fim);
    animacao->setDuration(duracaoMs);
    animacao->setEasingCurve(curva);
    if (esperaMs == 0) return animacao;
    auto *sequencia = new QSequentialAnimationGroup;
    sequencia->addPause(esperaMs);
    sequencia->addAnimation(animacao);
    return sequencia;
}

} // namespace

JanelaAtualizacao::JanelaAtualizacao(const QString &programaInstalado) : QWidget(nullptr) {
    tarefa_.programaInstalado = programaInstalado;
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Corvalen"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, fundoClaro);
    setPalette(paleta);

    rect_update = new QWidget(this);
    rect_update->setObjectName(QStringLiteral("rect_update"));
    rect_update->setAutoFillBackground(true);
    rect_update->setPalette(paleta);
    auto *coluna = new QVBoxLayout(rect_update);
    coluna->setContentsMargins(0, 40, 0, 0);
    coluna->setSpacing(0);
    auto *centro = new QWidget;
    // The figure is as wide as the column, so the images centre by arithmetic: the download image
    // is at x 52 = (254 - 150) / 2, and the arrow is at x 107 = (254 - 40) / 2.
    centro->setFixedWidth(254);
    auto *colunaCentro = new QVBoxLayout(centro);
    colunaCentro->setContentsMargins(0, 0, 0, 0);
    colunaCentro->setSpacing(12);
    auto *figura = new QWidget;
    figura->setFixedSize(254, 150);
    img_download = new QLabel(figura);
    img_download->setObjectName(QStringLiteral("img_download"));
    img_download->setPixmap(Figura(QStringLiteral("atualizacao"), QSize(150, 125)));
    img_download->setGeometry(52, 25, 150, 125);
    img_seta = new QLabel(figura);
    img_seta->setObjectName(QStringLiteral("img_seta"));
    img_seta->setPixmap(Figura(QStringLiteral("seta"), QSize(40, 48)));
    img_seta->setGeometry(107, 0, 40, 48);
    colunaCentro->addWidget(figura);
    lbl_titulo = new QLabel(QStringLiteral("Nova versão disponível"));
    lbl_titulo->setObjectName(QStringLiteral("lbl_titulo"));
    lbl_titulo->setAlignment(Qt::AlignCenter);
    lbl_titulo->setWordWrap(true); // the column is 254 wide
    EmNavy(lbl_titulo, 20, true);
    lbl_titulo->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::DarkBlue)));
    lbl_titulo->setMinimumHeight(2 * QFontMetrics(lbl_titulo->font()).lineSpacing()); // room for its two lines
    lbl_texto = new QLabel(QStringLiteral("Clique no botão abaixo para receber a nova atualização para seu aplicativo."));
    lbl_texto->setObjectName(QStringLiteral("lbl_texto"));
    lbl_texto->setAlignment(Qt::AlignCenter);
    lbl_texto->setWordWrap(true);
    EmNavy(lbl_texto, 14);
    lbl_texto->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::DarkBlue)));
    lbl_texto->setMinimumHeight(3 * QFontMetrics(lbl_texto->font()).lineSpacing());
    lbl_versoes = new QLabel;
    lbl_versoes->setObjectName(QStringLiteral("lbl_versoes"));
    lbl_versoes->setAlignment(Qt::AlignCenter);
    lbl_versoes->setWordWrap(true);
    // The versions text is built from names held outside the window, so it is shown as plain text.
    lbl_versoes->setTextFormat(Qt::PlainText);
    EmNavy(lbl_versoes, 14, true);
    lbl_versoes->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::DarkBlue)));
    colunaCentro->addWidget(lbl_titulo);
    colunaCentro->addWidget(lbl_versoes);
    colunaCentro->addWidget(lbl_texto);
    coluna->addWidget(centro, 0, Qt::AlignHCenter);
    // The stretch pushes the 56-high button bar to the bottom of rect_update.
    coluna->addStretch(1);
    rect_botao = new QWidget;
    rect_botao->setObjectName(QStringLiteral("rect_botao"));
    rect_botao->setFixedHeight(56);
    rect_botao->setAttribute(Qt::WA_StyledBackground);
    rect_botao->setStyleSheet(QStringLiteral("#rect_botao { background: %1; }").arg(Css(Cores::Navy)));
    auto *linhaBotao = new QVBoxLayout(rect_botao);
    linhaBotao->setContentsMargins(0, 0, 0, 0);
    btn_update = new QPushButton(QStringLiteral("Atualizar agora"));
    btn_update->setObjectName(QStringLiteral("btn_update"));
    btn_update->setFont(FonteArredondada(18, true));
    btn_update->setCursor(Qt::PointingHandCursor);
    btn_update->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }"
                                             "QPushButton:focus { text-decoration: underline; }")
                                  .arg(Css(Cores::Khaki)));
    linhaBotao->addWidget(btn_update);
    coluna->addWidget(rect_botao);

    // The dimmed layer and the progress card stay hidden until a download starts.
    fundoEscurecido = new CamadaEscurecida(80, this);
    fundoEscurecido->setObjectName(QStringLiteral("RecFtpBackgroud"));
    fundoEscurecido->hide();
    recFtpProgress = new QWidget(this);
    recFtpProgress->setObjectName(QStringLiteral("recFtpProgress"));
    recFtpProgress->setFixedSize(276, 157);
    recFtpProgress->setAttribute(Qt::WA_StyledBackground);
    recFtpProgress->setStyleSheet(QStringLiteral("#recFtpProgress { background: white; border-radius: 10px; }"));
    auto *caixa = new QVBoxLayout(recFtpProgress);
    caixa->setContentsMargins(29, 20, 29, 16);
    lbApk = new QLabel;
    lbApk->setObjectName(QStringLiteral("lbApk"));
    lbApk->setTextFormat(Qt::PlainText);
    EmNavy(lbApk, 18);
    barraDeProgresso = new QProgressBar;
    barraDeProgresso->setObjectName(QStringLiteral("ProgressBar1"));
    barraDeProgresso->setFixedSize(217, 4);
    barraDeProgresso->setTextVisible(false);
    // A 0..0 range makes QProgressBar show a busy indicator until the first count brings the size.
    barraDeProgresso->setRange(0, 0);
    barraDeProgresso->setValue(0);
    barraDeProgresso->setStyleSheet(QStringLiteral("QProgressBar { background: #dddddd; border: none; }"
                                                   "QProgressBar::chunk { background: %1; }")
                                        .arg(Css(Cores::Navy)));
    lbCancelar = new Rotulo(QStringLiteral("Cancelar"));
    lbCancelar->setObjectName(QStringLiteral("lbCancelar"));
    lbCancelar->setAlignment(Qt::AlignRight);
    EmNavy(lbCancelar, 18);
    lbCancelar->setCursor(Qt::PointingHandCursor);
    // StrongFocus lets the keyboard reach Cancelar, which takes the focus when a download starts.
    lbCancelar->setFocusPolicy(Qt::StrongFocus);
    caixa->addWidget(lbApk);
    caixa->addStretch(1);
    caixa->addWidget(barraDeProgresso, 0, Qt::AlignHCenter);
    caixa->addStretch(1);
    caixa->addWidget(lbCancelar);
    recFtpProgress->hide();

    animacaoEntrada = new QParallelAnimationGroup(this);

    // The first count with a known size sets the range, capped at INT_MAX because the bar holds
    // int. For example, a size of 5,000,000 gives a range of 0..5,000,000. A negative size keeps
    // the busy indicator, and while the maximum stays 0 every positive count is dropped by
    // MostrarProgresso.
    connect(&tarefa_, &TarefaDeAtualizacao::progresso, this, [this](qint64 recebidos, qint64 tamanho) {
        // The bar's maximum, the published size, comes with the first count.
        if (barraDeProgresso->maximum() == 0 && tamanho >= 0) barraDeProgresso->setRange(0, int(std::min<qint64>(tamanho, INT_MAX)));
        MostrarProgresso(recebidos);
    });
    connect(&tarefa_, &TarefaDeAtualizacao::concluida, this, [this](bool instalado, const QString &motivo) {
        // A failure records the job's motive on the message layer, and erro then hides the card,
        // shows the failure and emits false. mensagens_ is made further down the constructor, but
        // this handler runs only when a job ends, after the constructor.
        if (!instalado) {
            mensagens_->AnotarMotivo(tarefa_.motivo());
            erro(motivo);
            return;
        }
        // On success the progress card is left as it is, and only the signal reports the end.
        Q_EMIT downloadConcluido(true);
    });

    connect(btn_update, &QPushButton::clicked, this, &JanelaAtualizacao::btn_updateClick);
    // Pressing and releasing dim the button bar to half opacity and restore it.
    connect(btn_update, &QPushButton::pressed, this, &JanelaAtualizacao::btn_updateMouseDown);
    connect(btn_update, &QPushButton::released, this, &JanelaAtualizacao::btn_updateMouseUp);
    connect(lbCancelar, &Rotulo::clicado, this, &JanelaAtualizacao::lbCancelarClick);

    // The window's own message layer, over the offer and the progress.
    camadas_ = std::make_unique<PilhaDePaginas>(this);
    // The layer works on this window's own page stack, not the main window's.
    mensagens_ = std::make_unique<CamadaMensagem>(*this, *camadas_);

    // The initial margin is 640 + 50 = 690, so rect_update starts wholly below the window;
    // FormShow brings it up to 0.
    resize(440, 640);
    // The content waits below the window until it rises into view.
    setMargemSuperior(height() + 50);
}

JanelaAtualizacao::~JanelaAtualizacao() {
    // A button held down is released as it goes: nothing of that may reach the handlers.
    disconnect(btn_update, nullptr, this, nullptr);
}

void JanelaAtualizacao::setMargemSuperior(int margem) {
    margem_ = margem;
    posicionar();
}

void JanelaAtualizacao::posicionar() {
    // rect_update keeps the full height and only its top moves. At margin 0 it fills the window,
    // and at any larger margin the part below the window's bottom is clipped.
    rect_update->setGeometry(0, margem_, width(), height());
    fundoEscurecido->setGeometry(rect());
    // The card is centred; at 440 by 640 it sits at (82, 241).
    recFtpProgress->move((width() - recFtpProgress->width()) / 2, (height() - recFtpProgress->height()) / 2);
}

void JanelaAtualizacao::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    posicionar();
}

// Each show replays the entrance.
void JanelaAtualizacao::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    FormShow();
}

void JanelaAtualizacao::Oferecer(const VersoesDoPrograma &versoes) {
    versoes_ = versoes;
    lbApk->setText(QStringLiteral("Versão ") + VersaoDoNome(versoes_.nova));
}

void JanelaAtualizacao::FormShow() {
    // With equal names nothing animates, so the content stays where the margin left it. On the
    // first show that is below the window.
    if (versoes_.atual == versoes_.nova) return;
    lbl_versoes->setText(QStringLiteral("Versão %1 · você usa a %2").arg(VersaoDoNome(versoes_.nova), VersaoDoNome(versoes_.atual)));
    // The old entrance is stopped and cleared, which deletes its animations, before the effects
    // they point to are replaced below.
    animacaoEntrada->stop();
    animacaoEntrada->clear();
    rect_update->show();
    rect_update->raise();
    // The arrow goes back to the top of the figure so that it can drop again.
    img_seta->move(img_seta->x(), 0);
    // The image and the versions text get no effect and show at once; only these four fade in.
    for (QWidget *w : {static_cast<QWidget *>(img_seta), static_cast<QWidget *>(lbl_titulo), static_cast<QWidget *>(lbl_texto), rect_botao})
        Opacidade(w)->setOpacity(0.0);

    // Timeline in ms: the content rises 0–800, the arrow fades in 900–1300 and drops to y 50 at
    // 1000–1500 with an overshoot, the title fades in 1300–2000, the text 1600–2300 and the button
    // bar 1900–2600.
    animacaoEntrada->addAnimation(Depois(0, this, "margemSuperior", 0, 800, QEasingCurve::InOutCirc));
    animacaoEntrada->addAnimation(Depois(1000, img_seta, "pos", QPoint(img_seta->x(), 50), 500, QEasingCurve::OutBack));
    animacaoEntrada->addAnimation(Depois(900, img_seta->graphicsEffect(), "opacity", 1.0, 400));
    animacaoEntrada->addAnimation(Depois(1300, lbl_titulo->graphicsEffect(), "opacity", 1.0, 700));
    animacaoEntrada->addAnimation(Depois(1600, lbl_texto->graphicsEffect(), "opacity", 1.0, 700));
    animacaoEntrada->addAnimation(Depois(1900, rect_botao->graphicsEffect(), "opacity", 1.0, 700));
    animacaoEntrada->start();
    // The focus goes to the button, so the keyboard can press it without a click.
    btn_update->setFocus();
}

void JanelaAtualizacao::btn_updateMouseDown() {
    // rect_botao has no effect until the first entrance installs one; until then the press does
    // not dim anything.
    if (auto *efeito = qobject_cast<QGraphicsOpacityEffect *>(rect_botao->graphicsEffect())) efeito->setOpacity(0.5);
}

void JanelaAtualizacao::btn_updateMouseUp() {
    if (auto *efeito = qobject_cast<QGraphicsOpacityEffect *>(rect_botao->graphicsEffect())) efeito->setOpacity(1.0);
}

void JanelaAtualizacao::btn_updateClick() {
    if (tarefa_.emCurso()) return; // one download at a time
    // The label and the bar are reset, so a retry after a failure starts from the busy indicator.
    lbApk->setText(QStringLiteral("Versão ") + VersaoDoNome(versoes_.nova));
    barraDeProgresso->setRange(0, 0);
    barraDeProgresso->setValue(0);
    // The dimmed layer is raised first and the card after it, so the card sits above the dimming.
    fundoEscurecido->show();
    fundoEscurecido->raise();
    recFtpProgress->show();
    recFtpProgress->raise();
    lbCancelar->setFocus();
    tarefa_.Iniciar(versoes_.nova);
}

void JanelaAtualizacao::MostrarProgresso(qint64 recebidos) {
    // While the range is still 0..0, any count above 0 is dropped. With a maximum of 1000, a count
    // of 1200 leaves the bar at its last value.
    if (recebidos > barraDeProgresso->maximum()) return; // a count past the published size leaves the bar
    // Each count sets the bar: counts come faster than an animation towards them could end.
    barraDeProgresso->setValue(int(recebidos));
}

// The offer comes back in front, with the focus on its button, before the failure is shown over
// it.
void JanelaAtualizacao::erro(const QString &texto) {
    fundoEscurecido->hide();
    recFtpProgress->hide();
    rect_update->raise();
    btn_update->setFocus();
    mensagens_->MostrarFalha(QStringLiteral("Desculpe !\rAlgo deu errado: ") + texto + QStringLiteral("\r\rPor favor, tente novamente."));
    Q_EMIT downloadConcluido(false);
}

void JanelaAtualizacao::lbCancelarClick() {
    // The download stops at once and leaves nothing behind; then the program ends.
    tarefa_.Parar();
    // The signal goes out before encerrar runs. encerrar is called only when it has been set.
    Q_EMIT downloadConcluido(false);
    if (tarefa_.encerrar) tarefa_.encerrar();
}

void JanelaAtualizacao::closeEvent(QCloseEvent *e) {
    // Closing the window in the middle of a download stops it and leaves nothing; the program
    // goes on, and the next offer starts afresh.
    if (tarefa_.emCurso()) {
        // The window does not call encerrar here, so only the download stops; then the base class
        // closes the window as usual.
        tarefa_.Parar();
        fundoEscurecido->hide();
        recFtpProgress->hide();
        Q_EMIT downloadConcluido(false);
    }
    QWidget::closeEvent(e);
}
