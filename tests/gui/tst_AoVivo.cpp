// The live row and window against real servers: the back office's three answers, the stream
// on the air, off it (404), unreachable or untrusted, the player page in the embedded browser
// with its context menu blocked after each load, the error layout, the window reused and freed.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#include <unistd.h>

namespace {

const QString documento = QStringLiteral("00052998224725");

// Whether a context-menu event in the page would still open the browser's menu.
bool MenuDeContextoAbre(QWebEngineView *navegador) {
    QVariant resultado;
    bool respondeu = false;
    navegador->page()->runJavaScript(
        QStringLiteral("(function () { var e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                       " return document.body.dispatchEvent(e); })()"),
        [&](const QVariant &v) {
            resultado = v;
            respondeu = true;
        });
    if (!QTest::qWaitFor([&] { return respondeu; }, 10000)) return true;
    return resultado.toBool();
}

} // namespace

class AoVivo : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::unique_ptr<PythonServer> web;
    TestCertificates certificados;
    QTemporaryDir estaticos, controle;
    QStringList resposta; // the back office's answer to "0812"; empty: no answer at all

    QWidget *Janela2() { return Janela()->aoVivo().janela(); }
    QWebEngineView *Navegador() { return Janela2()->findChild<QWebEngineView *>(QStringLiteral("WebBrowser1")); }
    QString Endereco(const QString &caminho) const { return QStringLiteral("https://127.0.0.1:%1/%2").arg(web->port()).arg(caminho); }
    void NoAr(bool sim) {
        const QString marca = controle.filePath(QStringLiteral("stream-off"));
        if (sim) QFile::remove(marca);
        else WriteAll(marca, "");
    }
    // The row clicked; waits for its outcome.
    QString Abrir() {
        QSignalSpy fim(&Janela()->aoVivo(), &AcessoAoVivo::concluido);
        QTest::mouseClick(
            Controle<QWidget>(*Janela(), QStringLiteral("btVelmoraAoVivo"))->findChild<QLabel *>(QStringLiteral("btVelmoraAoVivoLegenda")),
            Qt::LeftButton);
        if (!fim.wait(20000)) return QStringLiteral("(sem fim)");
        return fim.at(0).at(0).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(certificados.ok());
        QDir(estaticos.path()).mkpath(QStringLiteral("aovivo"));
        WriteAll(estaticos.filePath(QStringLiteral("aovivo/player.html")),
                 "<!DOCTYPE html><html><body><p id=\"p\">Ao vivo</p></body></html>");
        WriteAll(estaticos.filePath(QStringLiteral("aovivo/playlist.m3u8")), "#EXTM3U\n");
    }
    void init() {
        env = std::make_unique<NetEnvironment>(100);
        QVERIFY(env->ok());
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--certfile"), certificados.serverCert(),
                                                         QStringLiteral("--keyfile"), certificados.serverKey(), QStringLiteral("--static"),
                                                         estaticos.path(), QStringLiteral("--control"), controle.path()});
        QVERIFY(web->start());
        NoAr(true);
        env->settings().caFile = certificados.caFile();
        env->settings().livePlayerUrl = Endereco(QStringLiteral("aovivo/player.html"));
        env->settings().livePlaylistUrl = Endereco(QStringLiteral("aovivo/playlist.m3u8"));
        env->settings().liveTimeoutMs = 1500;
        env->apply();
        resposta = {QStringLiteral("00") + documento};
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            if (resposta.isEmpty()) return std::optional<RespostaRoteirizada>();
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, {}, 0});
        });
        AbrirJanela();
        QVERIFY(EntrarNoMenuComoAna(env->workdir()));
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
    }

    void whatTheBackOfficeSays_data() {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("refused") << QStringList{QStringLiteral("01") + documento,
                                                QStringLiteral("Acesso disponível apenas para amigos em dia com a mensalidade.")}
                                 << "Acesso disponível apenas para amigos em dia com a mensalidade.";
        QTest::newRow("no answer") << QStringList() << "Algo deu errado, tente mais tarde...";
    }
    void whatTheBackOfficeSays() {
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        resposta = linhas;
        env->settings().pollAttempts = 3; // no answer comes sooner
        env->apply();
        Abrir();
        QCOMPARE(TextoDaMensagem(), mensagem);
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(!Janela2());
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        QVERIFY(!backOffice->pedidos().empty());
        QCOMPARE(backOffice->pedidos().back().codigo(), QStringLiteral("0812"));
    }

    // Accepted, but the stream is not there: the window is made and not shown; the member's
    // window was never blocked while the check waited.
    void theStreamOffTheAir_data() {
        QTest::addColumn<QString>("playlist");
        QTest::newRow("404") << "off";
        QTest::newRow("unreachable") << "https://127.0.0.1:1/aovivo/playlist.m3u8";
        QTest::newRow("silent") << "silent";
        QTest::newRow("untrusted") << "untrusted";
    }
    void theStreamOffTheAir() {
        QFETCH(QString, playlist);
        std::unique_ptr<PythonServer> estranho;
        if (playlist == QStringLiteral("off")) {
            NoAr(false);
        } else if (playlist == QStringLiteral("silent")) {
            env->settings().livePlaylistUrl = Endereco(QStringLiteral("silent/playlist.m3u8"));
        } else if (playlist == QStringLiteral("untrusted")) {
            estranho = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                                      QStringList{QStringLiteral("--certfile"), certificados.untrustedCert(),
                                                                  QStringLiteral("--keyfile"), certificados.untrustedKey(),
                                                                  QStringLiteral("--static"), estaticos.path()});
            QVERIFY(estranho->start());
            env->settings().livePlaylistUrl = QStringLiteral("https://127.0.0.1:%1/aovivo/playlist.m3u8").arg(estranho->port());
        } else {
            env->settings().livePlaylistUrl = playlist;
        }
        env->apply();
        int batidas = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, this, [&batidas] { ++batidas; });
        relogio.start(20);
        QCOMPARE(Abrir(), QStringLiteral("00"));
        relogio.stop();
        if (playlist == QStringLiteral("silent")) QVERIFY2(batidas > 20, "the window was blocked while the stream was checked");
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
        QVERIFY(Janela2());
        QVERIFY(!Janela2()->isVisible());
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
    }

    void theBroadcastPlaysAndTheContextMenuStaysShut() {
        // The browser is made on this thread and holds the window meanwhile: the wait is up then.
        struct EsperaNaCriacao : QObject {
            std::optional<bool> comEspera; // at the first piece added to the live window
            bool eventFilter(QObject *o, QEvent *e) override {
                if (!comEspera && e->type() == QEvent::ChildAdded && o->objectName() == QLatin1String("frmVelmoraAoVivo"))
                    comEspera = Mostrada(Janela()->sobreposicoes().LayAguarde);
                return false;
            }
        } espera;
        qApp->installEventFilter(&espera);
        QCOMPARE(Abrir(), QStringLiteral("00"));
        qApp->removeEventFilter(&espera);
        QCOMPARE(espera.comEspera, std::optional<bool>(true));
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
        QVERIFY(Janela2());
        QTRY_VERIFY(Janela2()->isVisible());
        QCOMPARE(Janela2()->size(), QSize(565, 327));
        QCOMPARE(TextoDaMensagem(), QString());
        QWebEngineView *navegador = Navegador();
        QVERIFY(navegador);
        QSignalSpy carregou(navegador, &QWebEngineView::loadFinished);
        QVERIFY(carregou.wait(30000));
        QVERIFY(carregou.at(0).at(0).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!MenuDeContextoAbre(navegador), 5000);

        // A reload by the player: blocked again once it has loaded.
        navegador->reload();
        QVERIFY(carregou.wait(30000));
        QTRY_VERIFY_WITH_TIMEOUT(!MenuDeContextoAbre(navegador), 5000);

        // The row again reuses the open window.
        QPointer<QWidget> aberta = Janela2();
        QCOMPARE(Abrir(), QStringLiteral("00"));
        QCOMPARE(Janela2(), aberta.data());

        // Escape closes it, from the player itself, and closing frees it.
        Janela2()->activateWindow();
        QTRY_VERIFY(Janela2()->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Janela2(), Qt::Key_Escape);
        QTRY_VERIFY(!aberta);
        QVERIFY(!Janela2());
    }

    // As the administrator, without the sandbox turned off on purpose, the window is refused
    // with a message instead of the browser engine ending the program.
    void asRootTheWindowIsRefused() {
        if (geteuid() != 0) QSKIP("only as root");
        const QByteArray antes = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        QCOMPARE(Abrir(), QStringLiteral("00"));
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", antes);
        QCOMPARE(TextoDaMensagem(),
                 QStringLiteral("Não foi possível abrir a transmissão: o navegador integrado não roda como administrador (root)."));
        QVERIFY(!Janela2());
    }

    void aPageThatFailsShowsTheErrorLayout_data() {
        QTest::addColumn<bool>("estranho");
        QTest::newRow("unreachable") << false;
        QTest::newRow("untrusted certificate") << true;
    }
    void aPageThatFailsShowsTheErrorLayout() {
        QFETCH(bool, estranho);
        PythonServer servidor(SupportScript(QStringLiteral("web_server.py")),
                              QStringList{QStringLiteral("--certfile"), certificados.untrustedCert(), QStringLiteral("--keyfile"),
                                          certificados.untrustedKey(), QStringLiteral("--static"), estaticos.path()});
        if (estranho) QVERIFY(servidor.start());
        env->settings().livePlayerUrl = estranho ? QStringLiteral("https://127.0.0.1:%1/aovivo/player.html").arg(servidor.port())
                                                 : QStringLiteral("https://127.0.0.1:1/player.html");
        env->apply();
        QCOMPARE(Abrir(), QStringLiteral("00"));
        QTRY_VERIFY(Janela2() && Janela2()->isVisible());
        QWidget *erro = Janela2()->findChild<QWidget *>(QStringLiteral("LayErro"));
        QTRY_VERIFY_WITH_TIMEOUT(erro->isVisible(), 30000);
        QVERIFY(!Navegador()->isVisible());
        QPointer<QWidget> aberta = Janela2();
        QTest::mouseClick(Janela2()->findChild<QLabel *>(QStringLiteral("Label21")), Qt::LeftButton);
        QTRY_VERIFY(!aberta);
    }
};

CORVALEN_TESTE_COM_NAVEGADOR(AoVivo)

#include "tst_AoVivo.moc"
