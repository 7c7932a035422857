// The live row against real servers: the back office's answers, the stream on the air, off it
// (404), unreachable or untrusted; on the air, the live window's own program started with what it
// needs on its input, brought forward by the row again, its end by a fault told while the client
// goes on, and a clear sentence when it is not installed. (The window itself: tst_JanelaAoVivo.)
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {

const QString documento = QStringLiteral("00052998224725");

// What `pid`'s command line holds, its arguments joined by blanks.
QString LinhaDeComando(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).replace(QChar(0), u' ').trimmed() : QString();
}

// Whether a library whose name holds `nome` is mapped into this process.
bool Carregada(const QByteArray &nome) {
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(nome);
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

    ProgramaAoVivo &Programa() { return Janela()->aoVivo().programa(); }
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
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // for the live program, as root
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
        QVERIFY(!Programa().aberto());
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        QVERIFY(!backOffice->pedidos().empty());
        QCOMPARE(backOffice->pedidos().back().codigo(), QStringLiteral("0812"));
    }

    // Accepted, but the stream is not there: no live window; the member's window was never
    // blocked while the check waited.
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
        QVERIFY(!Programa().aberto());
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
    }

    // On the air: the live window is a program of its own, given its settings on its input (its
    // command line holds nothing but its name); the browser engine never comes into the client.
    // The row again brings the same window forward; its end by a fault is told and the client
    // goes on; closed normally, nothing is said.
    void theLiveWindowIsAProgramOfItsOwn() {
        QCOMPARE(Abrir(), QStringLiteral("00"));
        QCOMPARE(TextoDaMensagem(), QString());
        QVERIFY(Programa().aberto());
        const qint64 pid = Programa().pid();
        QVERIFY(pid > 0);
        QTRY_VERIFY(!LinhaDeComando(pid).isEmpty());
        QVERIFY2(LinhaDeComando(pid).endsWith(QStringLiteral("corvalen-aovivo")), qPrintable(LinhaDeComando(pid)));
        QCOMPARE(Abrir(), QStringLiteral("00"));
        QCOMPARE(Programa().pid(), pid);
        QTest::qWait(2000); // the engine at work in its own process
        QVERIFY(!Carregada("libQt6WebEngineCore"));

        QSignalSpy fim(&Programa(), &ProgramaAoVivo::encerrado);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(fim.wait(10000));
        QCOMPARE(fim.at(0).at(0).toBool(), true);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("A janela da transmissão ao vivo foi encerrada por uma falha."));
        QVERIFY(!Programa().aberto());
        Janela()->camadaMensagem().lbBackClick();

        // The client goes on: the row starts a new window, which closing ends quietly.
        QCOMPARE(Abrir(), QStringLiteral("00"));
        QVERIFY(Programa().aberto() && Programa().pid() != pid);
        QTest::qWait(1000);
        QSignalSpy fechada(&Programa(), &ProgramaAoVivo::encerrado);
        Programa().Fechar();
        QVERIFY(fechada.wait(10000));
        QCOMPARE(fechada.at(0).at(0).toBool(), false);
        QCOMPARE(TextoDaMensagem(), QString());
    }

    // Not installed (the client's package only recommends it): one sentence naming the package.
    void withoutTheLiveProgramThePackageIsNamed() {
        QTemporaryDir vazia;
        const QByteArray antes = qgetenv("CORVALEN_MODULOS");
        qputenv("CORVALEN_MODULOS", vazia.path().toLocal8Bit());
        QCOMPARE(Abrir(), QStringLiteral("00"));
        qputenv("CORVALEN_MODULOS", antes);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Não foi possível abrir a transmissão: a janela ao vivo não está instalada; "
                                                   "instale o pacote corvalen-aovivo."));
        QVERIFY(!Programa().aberto());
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
        QVERIFY(!Programa().aberto());
    }
};

QTEST_MAIN(AoVivo)

#include "tst_AoVivo.moc"
