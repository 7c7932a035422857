// The live broadcast window: the provider's player page in an embedded browser (Qt WebEngine). It
// lives in a program of its own (main.cpp), so that the browser engine and its graphics drivers
// never come into the client's process. It uses Qt alone.
#include "JanelaAoVivo.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>

namespace {

// The text colour of the error panel and of its "X".
const char *const navy = "#000080";

// Clicks on a label: the "X".
class Fechar : public QLabel {
public:
    using QLabel::QLabel;
    // While this is unset, clicks and keys do nothing.
    std::function<void()> aoClicar;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override {
        // The button must be released inside the label: pressing and then dragging off the label
        // clicks nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && aoClicar) aoClicar();
    }
    void keyPressEvent(QKeyEvent *e) override {
        // Keys reach the label only when it has the focus (it is given StrongFocus below). Any
        // other key goes on to QLabel.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && aoClicar) aoClicar();
        else QLabel::keyPressEvent(e);
    }
};

QLabel *TextoDeErro(const QString &texto) {
    auto *l = new QLabel(texto);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 24pt;").arg(QLatin1String(navy)));
    return l;
}

// The browser trusts the system's authorities; a page whose chain ends at an authority of the
// client's extra bundle (tls/ca_file) is trusted as the client's own connections trust it.
bool ConfiavelPeloPacote(const QWebEngineCertificateError &erro, const QString &pacote) {
    // Only an unknown-authority error is ever checked against the bundle. Any other error, or an
    // empty bundle path, is rejected.
    if (pacote.isEmpty() || erro.type() != QWebEngineCertificateError::CertificateAuthorityInvalid) return false;
    // Static: the bundle is added to Qt's default SSL configuration once per process, on the first
    // such error. Every later call verifies against the CAs installed then.
    static const bool instalado = [&pacote] {
        QSslConfiguration padrao = QSslConfiguration::defaultConfiguration();
        padrao.addCaCertificates(QSslCertificate::fromPath(pacote, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(padrao);
        return true;
    }();
    Q_UNUSED(instalado);
    // verify checks the chain against the default configuration's CAs, which now include the
    // bundle, and against the page's host name. An empty error list means the chain is trusted.
    return QSslCertificate::verify(erro.certificateChain(), erro.url().host()).isEmpty();
}

class JanelaAoVivo : public QWidget {
public:
    JanelaAoVivo(const QUrl &player, const QString &pacoteCA, const QString &amigo) : player_(player) {
        setObjectName(QStringLiteral("frmVelmoraAoVivo"));
        // When a member name is given, it follows the title after a dash.
        setWindowTitle(amigo.isEmpty() ? QStringLiteral("Velmora ao Vivo") : QStringLiteral("Velmora ao Vivo — ") + amigo);
        setAttribute(Qt::WA_DeleteOnClose); // closing frees the window and its browser
        resize(565, 327);

        perfil_ = new QWebEngineProfile(this); // off the record: nothing kept on disk
        perfil_->setHttpCacheType(QWebEngineProfile::NoCache);
        navegador = new QWebEngineView(this);
        navegador->setObjectName(QStringLiteral("WebBrowser1"));
        // The page is built on perfil_ so that the cache and storage settings above apply to it.
        // The view is its parent.
        auto *pagina = new QWebEnginePage(perfil_, navegador);
        // Every certificate error is decided at once here, either accepted or rejected; none is
        // left pending.
        connect(pagina, &QWebEnginePage::certificateError, this, [pacoteCA](QWebEngineCertificateError erro) {
            if (ConfiavelPeloPacote(erro, pacoteCA)) erro.acceptCertificate();
            else erro.rejectCertificate();
        });
        navegador->setPage(pagina);
        // Hidden until FormShow, so an empty browser is never shown before the first load.
        navegador->hide();

        LayErro = new QWidget(this);
        LayErro->setObjectName(QStringLiteral("LayErro"));
        LayErro->setAttribute(Qt::WA_StyledBackground);
        LayErro->setStyleSheet(QStringLiteral("#LayErro { background: #F5F5DC; }")); // the pages' beige
        LayErro->hide();
        auto *erro = new QVBoxLayout(LayErro);
        auto *x = new Fechar(QStringLiteral("X"));
        x->setObjectName(QStringLiteral("Label21"));
        x->setFixedSize(43, 41);
        x->setAlignment(Qt::AlignCenter);
        x->setCursor(Qt::PointingHandCursor);
        x->setFocusPolicy(Qt::StrongFocus);
        x->setStyleSheet(QStringLiteral("color: %1; font-size: 20pt;").arg(QLatin1String(navy)));
        x->aoClicar = [this] { btFecharClick(); };
        erro->addWidget(x, 0, Qt::AlignRight | Qt::AlignTop);
        auto *bloco = new QWidget;
        bloco->setFixedWidth(287);
        auto *coluna = new QVBoxLayout(bloco);
        coluna->addWidget(TextoDeErro(QStringLiteral("Desculpe !")));
        auto *figura = new QLabel;
        figura->setPixmap(QIcon(QStringLiteral(":/menu_aovivo.svg")).pixmap(64, 64));
        figura->setAlignment(Qt::AlignCenter);
        coluna->addWidget(figura);
        coluna->addWidget(TextoDeErro(QStringLiteral("Transmissão ainda não disponível !")));
        erro->addWidget(bloco, 1, Qt::AlignHCenter | Qt::AlignTop);

        // The browser and the error panel share one column, and only one of the two is shown at a
        // time.
        auto *tudo = new QVBoxLayout(this);
        tudo->setContentsMargins(0, 0, 0, 0);
        tudo->addWidget(navegador);
        tudo->addWidget(LayErro);

        // Single-shot: it is started after each successful load and runs the script 300 ms later.
        relogioDoMenu = new QTimer(this);
        relogioDoMenu->setObjectName(QStringLiteral("Timer1"));
        relogioDoMenu->setSingleShot(true);
        relogioDoMenu->setInterval(300);
        connect(relogioDoMenu, &QTimer::timeout, this, [this] { DesligarMenuDeContexto(); });
        // From the keyboard too: Escape, or the desktop's "close" keys.
        for (const QKeySequence &tecla : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
            connect(new QShortcut(tecla, this), &QShortcut::activated, this, [this] { btFecharClick(); });
        // loadFinished can come once for every page the player loads. Each success restarts the
        // timer, so the listener is added to each new page too.
        connect(navegador, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (ok) navegadorCarregou();
            else navegadorFalhou();
        });
    }
    ~JanelaAoVivo() override {
        // The page goes before its profile.
        delete navegador;
        delete perfil_;
    }

protected:
    void showEvent(QShowEvent *e) override {
        QWidget::showEvent(e);
        // The page loads only on the first show; hiding the window and showing it again does not
        // reload it.
        if (!carregado_) FormShow();
    }
    void closeEvent(QCloseEvent *e) override {
        // Loading stops before WA_DeleteOnClose frees the window.
        navegador->stop();
        QWidget::closeEvent(e);
    }

private:
    void FormShow() {
        carregado_ = true;
        LayErro->hide();
        navegador->show();
        navegador->load(player_);
    }
    void navegadorCarregou() { relogioDoMenu->start(); }
    void navegadorFalhou() {
        // Stopping the timer keeps the script from running on a page that failed to load.
        relogioDoMenu->stop();
        navegador->hide();
        LayErro->show();
    }
    void DesligarMenuDeContexto() {
        relogioDoMenu->stop();
        DisableRC();
    }
    // The browser's context menu no longer opens over the player.
    void DisableRC() {
        // The listener is added in the capture phase, so the menu is cancelled before the page's
        // own handlers see the event.
        navegador->page()->runJavaScript(
            QStringLiteral("document.addEventListener('contextmenu', function (e) { e.preventDefault(); }, true); true;"));
    }
    void btFecharClick() { close(); }

    QUrl player_;
    QWebEngineProfile *perfil_;
    QWebEngineView *navegador;
    QWidget *LayErro;
    QTimer *relogioDoMenu;
    bool carregado_ = false;
};

} // namespace

QWidget *NovaJanelaAoVivo(const QUrl &player, const QString &pacoteCA, const QString &amigo) {
    // The window has no parent and frees itself on close; the caller shows it.
    return new JanelaAoVivo(player, pacoteCA, amigo);
}
