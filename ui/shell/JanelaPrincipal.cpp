// The main window: content area, page stack, keep-alive, and the show step.
#include "JanelaPrincipal.h"

#include "Globais.h"
#include "Sobreposicoes.h"
#include "CamadaMensagem.h"
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "platform/SegundoPlano.h"
#include "platform/SistemaOperacional.h"
#include "ui/look/Aparencia.h"
#include "ui/membership/TelaTexto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

JanelaPrincipal::JanelaPrincipal() {
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(QStringLiteral("Corvalen"));
    setWindowIcon(Icone(QStringLiteral("logo")));
    IniciarAmigo(Amigo, Configuracao().placeholderEmail);
    Parceiro = TAmigo{};

    RecPrincipal = new QWidget;
    RecPrincipal->setObjectName(QStringLiteral("RecPrincipal"));
    RecPrincipal->setAutoFillBackground(true);
    QPalette paleta = RecPrincipal->palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    RecPrincipal->setPalette(paleta);
    auto *camada = new QVBoxLayout(RecPrincipal);
    camada->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LayPrincipal = new QWidget;
    LayPrincipal->setObjectName(QStringLiteral("LayPrincipal"));
    LayPrincipal->installEventFilter(this);
    ScrollBox->setWidget(LayPrincipal);
    camada->addWidget(ScrollBox);
    setCentralWidget(RecPrincipal);

    IdFtpX = std::make_unique<FtpClient>(OpcoesFtpTransacoes());
    IdFTPapk = std::make_unique<FtpClient>(OpcoesFtpVersoes());
    TimerFtpX = new QTimer(this);
    TimerFtpX->setObjectName(QStringLiteral("TimerFtpX"));
    TimerFtpX->setInterval(30000);
    connect(TimerFtpX, &QTimer::timeout, this, &JanelaPrincipal::TimerFtpXTimer);
    TimerVerApp = new QTimer(this); // the version check: nothing arms it
    TimerVerApp->setObjectName(QStringLiteral("TimerVerApp"));
    TimerVerApp->setInterval(500);

    criarPaginaLogin();
    criarPaginaInicial();
    LayInicial->move(-LayPrincipal->width(), 0); // parked out of view
}

JanelaPrincipal::~JanelaPrincipal() {
    // Widgets being destroyed lose focus and resize: nothing of that may reach the handlers.
    edtCpfCnpj->removeEventFilter(this);
    LayPrincipal->removeEventFilter(this);
    // Pages of the other forms belong to them: hand them back before this window goes.
    for (QWidget *pagina : LayPrincipal->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (pagina != LayLogin && pagina != LayInicial) pagina->setParent(nullptr);
    delete LayLogin;
    delete LayInicial;
    if (frm1 == this) frm1 = nullptr;
    // A window closed during an exchange: the worker still holds the connection; let it finish
    // before the connection goes.
    const std::lock_guard<std::recursive_mutex> espera(IdFtpX->session());
}

void JanelaPrincipal::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void JanelaPrincipal::FormShow() {
    flgOnline = false;
    MacLocal = EnderecoMACAtual();
    EmTransacao = false;
    resize(440, 640);
    ShowLayoutEfeito(LayLogin, 0);
    if (!frm5) frm5 = new Sobreposicoes;
    if (!frm7) frm7 = new TelaTexto;
    if (NomeProdutoSistema().toUpper() == QStringLiteral("WINDOWS XP"))
        MostrarMensagem(QStringLiteral("Ops!"), DescricaoSistema() + QStringLiteral("\rSistema Operacional não compativel.\r"
                                                                                     "Algumas funções podem não funcionar corretamente."));
}

void JanelaPrincipal::closeEvent(QCloseEvent *e) {
    QMainWindow::closeEvent(e);
    qApp->quit(); // closing the main window ends the program
}

bool JanelaPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == LayPrincipal && evento->type() == QEvent::Resize)
        for (const QPointer<QWidget> &p : std::as_const(acompanham_))
            if (p) p->resize(LayPrincipal->size());
    if (objeto == edtCpfCnpj && evento->type() == QEvent::FocusOut) edtCpfCnpjExit();
    return QMainWindow::eventFilter(objeto, evento);
}

void JanelaPrincipal::ShowLayoutEfeito(QWidget *aLay, double PosY) {
    // A new show cancels a detach still pending from an earlier animated hide.
    if (QPointer<QTimer> pendente = desligamentos_.take(aLay)) pendente->deleteLater();
    if (QPointer<QPropertyAnimation> a = animacoes_.value(aLay)) a->stop();

    aLay->setParent(LayPrincipal);
    aLay->setVisible(true);
    ultima_ = aLay;
    const int y = int(PosY);
    acompanham_.removeAll(aLay);
    if (y == 0) {
        acompanham_.append(aLay);
        aLay->resize(LayPrincipal->size());
    } else {
        aLay->resize(LayPrincipal->width(), LayPrincipal->height() - y);
    }
    aLay->setFocus();
    aLay->move(-aLay->width(), y);
    aLay->raise();

    auto *animacao = new QPropertyAnimation(aLay, "pos", aLay);
    animacao->setDuration(deslizamentoMs);
    animacao->setEasingCurve(QEasingCurve::Linear);
    animacao->setStartValue(QPoint(-aLay->width(), y));
    animacao->setEndValue(QPoint(0, y));
    animacoes_.insert(aLay, animacao);
    animacao->start(QAbstractAnimation::DeleteWhenStopped);
}

void JanelaPrincipal::HideLayoutEfeito(QWidget *aLay, bool Efeito) {
    acompanham_.removeAll(aLay);
    if (QPointer<QPropertyAnimation> a = animacoes_.take(aLay)) a->stop();
    if (QPointer<QTimer> pendente = desligamentos_.take(aLay)) pendente->deleteLater();
    auto desligar = [aLay] {
        aLay->lower();
        aLay->setVisible(false);
        aLay->setParent(nullptr);
    };
    if (!Efeito) {
        desligar();
        return;
    }
    auto *animacao = new QPropertyAnimation(aLay, "pos", aLay);
    animacao->setDuration(deslizamentoMs);
    animacao->setEasingCurve(QEasingCurve::Linear);
    animacao->setEndValue(QPoint(-aLay->width(), aLay->y()));
    animacoes_.insert(aLay, animacao);
    animacao->start(QAbstractAnimation::DeleteWhenStopped);

    auto *relogio = new QTimer(this);
    relogio->setSingleShot(true);
    relogio->setTimerType(Qt::PreciseTimer);
    relogio->setInterval(desligamentoMs);
    connect(relogio, &QTimer::timeout, this, [this, aLay, relogio, desligar] {
        if (desligamentos_.value(aLay) != relogio) return;
        desligamentos_.remove(aLay);
        relogio->deleteLater();
        desligar();
    });
    desligamentos_.insert(aLay, relogio);
    relogio->start();
}

void JanelaPrincipal::TimerFtpXTimer() {
    TimerFtpX->stop();
    FtpClient *ftp = IdFtpX.get();
    ExecutarEmSegundoPlano(
        this,
        [ftp] {
            if (EmTransacao) return true;
            // A transaction holds the session for its whole exchange: then there is nothing to keep alive.
            std::unique_lock<std::recursive_mutex> sessao(ftp->session(), std::try_to_lock);
            if (!sessao.owns_lock() || !ftp->connected()) return true;
            return ftp->noop().ok;
        },
        [this](bool enviado) {
            if (enviado) TimerFtpX->start(); // a failed NOOP leaves the keep-alive stopped
        });
}
