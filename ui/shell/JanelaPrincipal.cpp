// The main window: content area, page stack, keep-alive, and the show step.
#include "JanelaPrincipal.h"

#include "AvisoPagamento.h"
#include "CamadaMensagem.h"
#include "Globais.h"
#include "JanelaAtualizacao.h"
#include "Sobreposicoes.h"
#include "core/Amigo.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "platform/SegundoPlano.h"
#include "platform/SistemaOperacional.h"
#include "ui/look/Aparencia.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

namespace {
JanelaPrincipal *unica = nullptr;
} // namespace

JanelaPrincipal *JanelaPrincipal::atual() { return unica; }

void MostrarMensagem(const QString &titulo, const QString &texto) {
    if (JanelaPrincipal *janela = JanelaPrincipal::atual()) janela->camadaMensagem->Mostrar(titulo, texto);
}

JanelaPrincipal::JanelaPrincipal() {
    unica = this;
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
    ScrollBox->setFocusPolicy(Qt::NoFocus);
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
    TimerVerApp = new QTimer(this); // the version check, armed by each online login
    TimerVerApp->setObjectName(QStringLiteral("TimerVerApp"));
    TimerVerApp->setInterval(500);
    TimerVerApp->setSingleShot(true);
    connect(TimerVerApp, &QTimer::timeout, this, &JanelaPrincipal::TimerVerAppTimer);

    camadaMensagem = std::make_unique<CamadaMensagem>(*this);
    criarPaginaLogin();
    criarPaginaInicial();
    LayInicial->move(-LayPrincipal->width(), 0); // parked out of view
}

JanelaPrincipal::~JanelaPrincipal() {
    encerrar();
    delete frmVelmoraAoVivo.data(); // a window of its own: it goes with this one
    // Widgets being destroyed lose focus and resize: nothing of that may reach the handlers.
    edtCpfCnpj->removeEventFilter(this);
    LayPrincipal->removeEventFilter(this);
    // Pages of the other screens belong to them: hand them back before this window goes.
    for (QWidget *pagina : LayPrincipal->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (pagina != LayLogin && pagina != LayInicial) pagina->setParent(nullptr);
    delete LayLogin;
    delete LayInicial;
    if (unica == this) unica = nullptr;
}

void JanelaPrincipal::encerrar() {
    encerrando_ = true;
    cancelamentoWeb_ = true;
    TimerFtpX->stop();
    // Running exchanges end within a few milliseconds; their workers are waited for before the
    // connections they use go.
    for (FtpClient *ftp : {IdFtpX.get(), IdFTPapk.get(), conexaoFoto.get()})
        if (ftp) ftp->cancel();
    for (const QPointer<QThread> &t : std::as_const(trabalhadores_)) {
        if (!t) continue;
        t->wait();
        delete t.data();
    }
    trabalhadores_.clear();
}

void JanelaPrincipal::acompanhar(QThread *trabalhador) {
    trabalhadores_.removeAll(nullptr);
    trabalhadores_.append(trabalhador);
}

void JanelaPrincipal::TimerVerAppTimer() {
    TimerVerApp->stop();
    // On the versions connection, in the background: the member never waits for it.
    FtpClient *ftp = IdFTPapk.get();
    struct Versoes {
        QString atual, nova;
    };
    EmSegundoPlano(
        [ftp] {
            Versoes v;
            v.atual = NomeExecutavel(VersaoDoPrograma());
            v.nova = VerificarVersao(*ftp, MascaraVersoes(), v.atual, Configuracao().versionsFolder());
            return v;
        },
        [this](const Versoes &v) {
            VersaoAtual = v.atual;
            VersaoNova = v.nova;
            const bool oferecer = VersaoMaisNova(VersaoNova, VersaoAtual);
            if (oferecer) {
                if (!frmUpdate) frmUpdate = std::make_unique<JanelaAtualizacao>();
                frmUpdate->setGeometry(geometry());
                if (frmUpdate->isVisible()) frmUpdate->raise();
                else frmUpdate->show();
            }
            Q_EMIT verificacaoConcluida(oferecer);
        });
}

bool JanelaPrincipal::ComecarTroca(bool usaFtp) {
    if (trocaEmCurso_ || encerrando_ || !sobreposicoes) return false;
    trocaEmCurso_ = true;
    manutencaoParada_ = usaFtp;
    if (usaFtp) TimerFtpX->stop();
    sobreposicoes->ShowAguarde();
    // The overlay slides in over 0.2 s: until it ends, and after, nothing beneath it may take a
    // key, a click or the focus.
    qApp->installEventFilter(this);
    return true;
}

void JanelaPrincipal::TerminarTroca() {
    qApp->removeEventFilter(this);
    trocaEmCurso_ = false;
    sobreposicoes->HideAguarde();
    if (manutencaoParada_ && !encerrando_) TimerFtpX->start();
}

bool JanelaPrincipal::bloqueadoPelaEspera(QObject *objeto, QEvent *evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        break;
    default:
        return false;
    }
    auto *alvo = qobject_cast<QWidget *>(objeto);
    if (!alvo || alvo->window() != this) return false;
    QWidget *espera = sobreposicoes->LayAguarde;
    QWidget *mensagem = camadaMensagem->LayMsg;
    for (QWidget *acima : {espera, mensagem})
        if (alvo == acima || acima->isAncestorOf(alvo)) return false;
    if (evento->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, espera, [espera] {
            if (espera->isVisible()) espera->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    espera->setFocus(Qt::OtherFocusReason);
    return true;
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
    if (!telaCadastro) telaCadastro = std::make_unique<TelaCadastro>(*this);
    if (!telaSenha) telaSenha = std::make_unique<TelaSenha>(*this);
    if (!telaCarteirinha) telaCarteirinha = std::make_unique<TelaCarteirinha>(*this);
    if (!telaPerfil) telaPerfil = std::make_unique<TelaPerfil>(*this);
    if (!telaParceiros) telaParceiros = std::make_unique<TelaParceiros>(*this);
    if (!telaNota) telaNota = std::make_unique<TelaNota>(*this);
    telaParceiros->aoEscolherParaNota = [this] { telaNota->AbrirParaParceiro(); };
    if (!telaFaleConosco) telaFaleConosco = std::make_unique<TelaFaleConosco>(*this);
    if (!sobreposicoes) sobreposicoes = std::make_unique<Sobreposicoes>(*this);
    if (!avisoPagamento) avisoPagamento = std::make_unique<AvisoPagamento>(*this);
    if (!telaExtrato) telaExtrato = std::make_unique<TelaExtrato>(*this);
    if (!telaTexto) telaTexto = std::make_unique<TelaTexto>(*this);
    if (!telaConfirmaTelefone) telaConfirmaTelefone = std::make_unique<TelaConfirmaTelefone>(*this);
    if (NomeProdutoSistema().toUpper() == QStringLiteral("WINDOWS XP"))
        MostrarMensagem(QStringLiteral("Ops!"), DescricaoSistema() + QStringLiteral("\rSistema Operacional não compativel.\r"
                                                                                     "Algumas funções podem não funcionar corretamente."));
}

QWidget *JanelaPrincipal::paginaNoTopo(const QWidget *exceto) const {
    // The last attached page that is visible: it covers those before it.
    QWidget *topo = nullptr;
    for (QObject *filho : LayPrincipal->children())
        if (auto *pagina = qobject_cast<QWidget *>(filho); pagina && pagina != exceto && pagina->isVisible()) topo = pagina;
    return topo;
}

bool JanelaPrincipal::focusNextPrevChild(bool proximo) {
    QWidget *topo = paginaNoTopo();
    if (!topo) return QMainWindow::focusNextPrevChild(proximo);
    QList<QWidget *> paradas;
    for (QWidget *w = topo->nextInFocusChain(); w != topo; w = w->nextInFocusChain())
        if (topo->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) paradas << w;
    if (paradas.isEmpty()) return true;
    const qsizetype atual = paradas.indexOf(focusWidget());
    const qsizetype n = paradas.size();
    const qsizetype seguinte = atual < 0 ? (proximo ? 0 : n - 1) : (atual + (proximo ? 1 : n - 1)) % n;
    paradas.at(seguinte)->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void JanelaPrincipal::closeEvent(QCloseEvent *e) {
    // The window goes at once; a running exchange is cancelled, and no new one starts.
    encerrando_ = true;
    TimerFtpX->stop();
    for (FtpClient *ftp : {IdFtpX.get(), IdFTPapk.get(), conexaoFoto.get()})
        if (ftp) ftp->cancel();
    QMainWindow::closeEvent(e);
    qApp->quit(); // closing the main window ends the program
}

bool JanelaPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    if (trocaEmCurso_ && bloqueadoPelaEspera(objeto, evento)) return true;
    if (objeto == LayPrincipal && evento->type() == QEvent::Resize)
        for (const QPointer<QWidget> &p : std::as_const(acompanham_))
            if (p) p->resize(LayPrincipal->size());
    // Reformatted when the focus moves on inside the window, not when another window or a
    // context menu takes it for a while.
    if (objeto == edtCpfCnpj && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) edtCpfCnpjExit();
    }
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
    // The keyboard goes on with the page beneath, not with the one leaving.
    if (QWidget *foco = QApplication::focusWidget(); (!foco || aLay->isAncestorOf(foco) || foco == aLay) && isVisible())
        if (QWidget *abaixo = paginaNoTopo(aLay)) abaixo->setFocus(Qt::OtherFocusReason);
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
    if (encerrando_) return;
    FtpClient *ftp = IdFtpX.get();
    EmSegundoPlano(
        [ftp] {
            if (EmTransacao) return true;
            // A transaction holds the session for its whole exchange: then there is nothing to keep alive.
            std::unique_lock<std::recursive_mutex> sessao(ftp->session(), std::try_to_lock);
            if (!sessao.owns_lock() || !ftp->connected()) return true;
            return ftp->noop().ok;
        },
        [this](bool enviado) {
            // A failed NOOP leaves the keep-alive stopped; so does an exchange of a screen that
            // began meanwhile (it re-arms it when it ends).
            if (enviado && !trocaEmCurso_ && !encerrando_) TimerFtpX->start();
        });
}
