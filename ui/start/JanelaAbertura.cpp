// The splash window and the hand-over to the main window.
#include "JanelaAbertura.h"

#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/shell/JanelaPrincipal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {
JanelaAbertura *unico = nullptr;
constexpr int larguraJanela = 393, alturaJanela = 600, alturaImagem = 440, larguraImagemFinal = 250;
} // namespace

JanelaAbertura *JanelaAbertura::atual() { return unico; }

JanelaAbertura::JanelaAbertura(AvisosDeInicio avisos) : avisos_(std::move(avisos)) {
    unico = this;
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QStringLiteral("Corvalen"));
    setWindowFlag(Qt::SplashScreen); // no taskbar entry of its own
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(larguraJanela, alturaJanela);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    setPalette(paleta);

    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("Image1"));
    imgSplash->setScaledContents(true);
    // Painted at build time. Read as the PNG it is: with format detection on, the reader would
    // load every image plug-in of the machine to ask each whether it reads PNG better.
    QImageReader splash(QStringLiteral(":/splash.png"), "png");
    splash.setAutoDetectImageFormat(false);
    imgSplash->setPixmap(QPixmap::fromImage(splash.read()));
    setLarguraImagem(larguraImagemFinal); // centred in the window

    indicador = new IndicadorAtividade(Cores::Navy, this);
    indicador->setObjectName(QStringLiteral("AniIndicator1"));
    indicador->setGeometry((larguraJanela - larguraImagemFinal) / 2, (alturaJanela + alturaImagem) / 2 - 56, larguraImagemFinal, 56);

    relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("Timer1"));
    relogio->setSingleShot(true);
    relogio->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    relogio->setInterval(3000);
    connect(relogio, &QTimer::timeout, this, &JanelaAbertura::Entregar);

    if (const QScreen *tela = QGuiApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

JanelaAbertura::~JanelaAbertura() {
    if (unico == this) unico = nullptr;
}

int JanelaAbertura::larguraImagem() const { return imgSplash->width(); }

void JanelaAbertura::setLarguraImagem(int largura) {
    imgSplash->setGeometry((larguraJanela - largura) / 2, (alturaJanela - alturaImagem) / 2, largura, alturaImagem);
}

void JanelaAbertura::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (relogio->isActive() || entregue_) return;
    indicador->setAtivo(true);
    setLarguraImagem(20);
    auto *crescer = new QPropertyAnimation(this, "larguraImagem", this);
    crescer->setDuration(1000);
    crescer->setStartValue(20);
    crescer->setEndValue(280);
    crescer->setEasingCurve(QEasingCurve::Linear);
    crescer->start(QAbstractAnimation::DeleteWhenStopped);
    relogio->setInterval(esperaMs);
    relogio->start();
    Q_EMIT exibida();
}

void JanelaAbertura::Entregar() {
    relogio->stop();
    entregue_ = true;
    JanelaPrincipal *janela = JanelaPrincipal::atual();
    if (!janela) janela = new JanelaPrincipal(std::move(avisos_));
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        janela->resize(440, 640);
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    }
    janela->show();
    indicador->setAtivo(false);
    close();
}

void JanelaAbertura::closeEvent(QCloseEvent *e) {
    // Closing the splash never ends the program: a splash closed early hands over at once.
    if (!entregue_) Entregar();
    QWidget::closeEvent(e);
}
