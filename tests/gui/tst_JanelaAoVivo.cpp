// The live window itself, as its program shows it: the player page in the embedded browser with
// its context menu blocked after each load, the member named in the title, Escape closing it, and
// the error layout for a page that cannot be reached or is not trusted.
#include "JanelaAoVivo.h"
#include "JanelaDeTeste.h"

#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// Whether a context-menu event in the page would still open the browser's menu.
bool MenuDeContextoAbre(QWebEngineView *navegador) {
    // Dispatches a synthetic, cancelable contextmenu event on the page body; dispatchEvent returns
    // false only when some listener called preventDefault, so the result is true exactly when
    // nothing in the page blocked the menu.
    QVariant resultado;
    bool respondeu = false;
    navegador->page()->runJavaScript(
        QStringLiteral("(function () { var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                       " return document.body.dispatchEvent(e); })()"),
        [&](const QVariant &v) {
            resultado = v;
            respondeu = true;
        });
    // If the script gives no answer within 10 s, the menu counts as open, so a page that never
    // answers fails the checks instead of passing them.
    if (!QTest::qWaitFor([&] { return respondeu; }, 10000)) return true;
    return resultado.toBool();
}

// Looks the view up by object name among the window's descendants; the tests use the result
// directly, so the window must contain a view with this name.
QWebEngineView *Navegador(QWidget *janela) { return janela->findChild<QWebEngineView *>(QStringLiteral("WebBrowser1")); }

} // namespace

class JanelaAoVivo : public QObject {
    Q_OBJECT
    TestCertificates certificados;
    // Folder served as static files by the shared server; it holds aovivo/player.html, which both
    // the trusted and the untrusted server are given.
    QTemporaryDir estaticos;
    std::unique_ptr<PythonServer> web;

    // Builds an https URL on loopback at the shared server's port, so it is only valid after
    // initTestCase has started that server.
    QString Endereco(const QString &caminho) const { return QStringLiteral("https://127.0.0.1:%1/%2").arg(web->port()).arg(caminho); }

private Q_SLOTS:
    // Runs once for the whole case: the certificates, the player page on disk, then one server
    // with the trusted certificate that every test reaches through Endereco.
    void initTestCase() {
        QVERIFY(certificados.ok());
        QDir(estaticos.path()).mkpath(QStringLiteral("aovivo"));
        WriteAll(estaticos.filePath(QStringLiteral("aovivo/player.html")),
                 "<!DOCTYPE html><html><body><p id=\"p\">Ao vivo</p></body></html>");
        web =
            std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                           QStringList{QStringLiteral("--certfile"), certificados.serverCert(), QStringLiteral("--keyfile"),
                                                       certificados.serverKey(), QStringLiteral("--static"), estaticos.path()});
        QVERIFY(web->start());
    }

    void theBroadcastPlaysAndTheContextMenuStaysShut() {
        // With a member name the title carries it after the dash; the failure test passes an empty
        // name and gets the bare title.
        QPointer<QWidget> janela = NovaJanelaAoVivo(QUrl(Endereco(QStringLiteral("aovivo/player.html"))), certificados.caFile(),
                                                    QStringLiteral("Ana Maria Souza"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Velmora ao Vivo — Ana Maria Souza"));
        QWebEngineView *navegador = Navegador(janela);
        // The spy is made before show so the first loadFinished, which may come as soon as the
        // window appears, is not missed.
        QSignalSpy carregou(navegador, &QWebEngineView::loadFinished);
        janela->show();
        QCOMPARE(janela->size(), QSize(565, 327));
        QVERIFY(carregou.wait(30000));
        QVERIFY(carregou.at(0).at(0).toBool());
        // Retried for up to 5 s because the page only blocks the menu once the load has finished
        // and the blocking has been applied.
        QTRY_VERIFY_WITH_TIMEOUT(!MenuDeContextoAbre(navegador), 5000);

        // A reload by the player: blocked again once it has loaded.
        navegador->reload();
        // wait needs a new emission, so this passes only when the reload itself finishes; the spy
        // now holds two loads.
        QVERIFY(carregou.wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT(!MenuDeContextoAbre(navegador), 5000);

        // Escape closes it, from the player itself, and closing frees it.
        janela->activateWindow();
        QTRY_VERIFY(janela->isActiveWindow());
        // The key goes to whatever holds the focus, normally the browser inside the window, so
        // Escape is shown to work from the player and not only from the frame.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela.data(), Qt::Key_Escape);
        // The QPointer turns null only when the window object is deleted, so this proves the close
        // also frees it.
        QTRY_VERIFY(!janela);
    }

    void aPageThatFailsShowsTheErrorLayout_data() {
        QTest::addColumn<bool>("estranho");
        // Unreachable: no server is started and the URL points at port 1, where nothing listens.
        QTest::newRow("unreachable") << false;
        QTest::newRow("untrusted certificate") << true;
    }
    void aPageThatFailsShowsTheErrorLayout() {
        QFETCH(bool, estranho);
        // A second server with a certificate outside the trusted CA file; it is started only for
        // the untrusted row, and it stops when it goes out of scope at the end of the test.
        PythonServer servidor(SupportScript(QStringLiteral("web_server.py")),
                              QStringList{QStringLiteral("--certfile"), certificados.untrustedCert(), QStringLiteral("--keyfile"),
                                          certificados.untrustedKey(), QStringLiteral("--static"), estaticos.path()});
        if (estranho) QVERIFY(servidor.start());
        const QUrl player(estranho ? QStringLiteral("https://127.0.0.1:%1/aovivo/player.html").arg(servidor.port())
                                   : QStringLiteral("https://127.0.0.1:1/player.html"));
        QPointer<QWidget> janela = NovaJanelaAoVivo(player, certificados.caFile(), QString());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Velmora ao Vivo"));
        janela->show();
        QWidget *erro = janela->findChild<QWidget *>(QStringLiteral("LayErro"));
        // Up to 30 s for the failed load to show the error layout, with the browser hidden in its
        // place.
        QTRY_VERIFY_WITH_TIMEOUT(erro->isVisible(), 30000);
        QVERIFY(!Navegador(janela)->isVisible());
        // Clicking this label closes the window; the QPointer going null proves it was also
        // deleted.
        QTest::mouseClick(janela->findChild<QLabel *>(QStringLiteral("Label21")), Qt::LeftButton);
        QTRY_VERIFY(!janela);
    }
};

CORVALEN_TESTE_COM_NAVEGADOR(JanelaAoVivo)

#include "tst_JanelaAoVivo.moc"
