// The splash window and the hand-over to the main window.
#include "Splash.h"

#include "ui/shell/JanelaPrincipal.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {
// The splash built last; the destructor clears it only while it still points here, so an older
// splash freed late leaves a newer one in place.
TFrmSplash *unico = nullptr;
// The image area is 440 high, so its top is (600 - 440) / 2 = 80 and its bottom 520; 250 is the
// width it shows before the first show.
constexpr int larguraJanela = 393, alturaJanela = 600, alturaImagem = 440, larguraImagemFinal = 250;
} // namespace

TFrmSplash *TFrmSplash::atual() { return unico; }

TFrmSplash::TFrmSplash() {
    unico = this;
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QStringLiteral("Corvalen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(larguraJanela, alturaJanela);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    setPalette(paleta);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.png"))); // painted at build time
    setLarguraImagem(larguraImagemFinal); // centred in the window

    AniIndicator1 = new IndicadorAtividade(Cores::Navy, this);
    AniIndicator1->setObjectName(QStringLiteral("AniIndicator1"));
    // x = (393 - 250) / 2 = 71 and y = 520 - 56 = 464, so the indicator fills the bottom 56 pixels
    // of the image area.
    AniIndicator1->setGeometry((larguraJanela - larguraImagemFinal) / 2, (alturaJanela + alturaImagem) / 2 - 56,
                               larguraImagemFinal, 56);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    // Only a starting value: showEvent sets the interval to esperaMs before it starts the timer.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &TFrmSplash::Timer1Timer);

    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TFrmSplash::~TFrmSplash() {
    if (unico == this) unico = nullptr;
}

int TFrmSplash::larguraImagem() const { return Image1->width(); }

// Keeps the image centred as the animation changes its width: 20 gives x = (393 - 20) / 2 = 186,
// and 280 gives 56.
void TFrmSplash::setLarguraImagem(int largura) {
    Image1->setGeometry((larguraJanela - largura) / 2, (alturaJanela - alturaImagem) / 2, largura, alturaImagem);
}

void TFrmSplash::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Showing the window again must not restart the animation or the countdown, and nothing
    // restarts after the hand-over.
    if (Timer1->isActive() || entregue_) return;
    AniIndicator1->setAtivo(true);
    setLarguraImagem(20);
    // Animating the larguraImagem property routes every step through setLarguraImagem; the
    // animation frees itself when it stops.
    auto *crescer = new QPropertyAnimation(this, "larguraImagem", this);
    crescer->setDuration(1000);
    crescer->setStartValue(20);
    crescer->setEndValue(280);
    crescer->setEasingCurve(QEasingCurve::Linear);
    crescer->start(QAbstractAnimation::DeleteWhenStopped);
    Timer1->setInterval(esperaMs);
    Timer1->start();
    Q_EMIT exibida();
}

void TFrmSplash::Timer1Timer() {
    Timer1->stop();
    // Set before close(), so the closeEvent that follows does not hand over a second time.
    entregue_ = true;
    // An existing main window is reused rather than a second one built; the resize and centring
    // happen only when there is a primary screen.
    JanelaPrincipal *janela = JanelaPrincipal::atual();
    if (!janela) janela = new JanelaPrincipal;
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        janela->resize(440, 640);
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    }
    janela->show();
    AniIndicator1->setAtivo(false);
    close();
}

void TFrmSplash::closeEvent(QCloseEvent *e) {
    // Closing the splash never ends the program: a splash closed early hands over at once.
    if (!entregue_) Timer1Timer();
    QWidget::closeEvent(e);
}
