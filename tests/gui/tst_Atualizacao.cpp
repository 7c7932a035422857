// The self-update against a real FTP server: the check offers only a newer version, the window's
// entrance reaches its end, the download moves the bar up to the published size and no further,
// a signed file is installed and the program restarted, a bad signature is refused and leaves
// nothing, "Cancelar" stops a download that never ends and leaves nothing.
#include "JanelaDeTeste.h"

#include "core/Atualizacao.h"
#include "tests/support/ChaveDeTeste.h"
#include "tests/support/NetEnvironment.h"
#include "ui/shell/JanelaAtualizacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

double Opacidade(QWidget *w) { return static_cast<QGraphicsOpacityEffect *>(w->graphicsEffect())->opacity(); }

} // namespace

class Atualizacao : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<QTemporaryDir> programa; // stands for the program's folder
    ChaveDeTeste chave;
    QStringList iniciados;
    int encerramentos = 0;

    QString Versao(int acima) const {
        QStringList partes = VersaoDoPrograma().split(u'.');
        partes.last() = QString::number(partes.last().toInt() + acima);
        return NomeExecutavel(partes.join(u'.'));
    }
    void Publicar(const QString &nome, const QByteArray &conteudo, const QByteArray &assinatura) {
        const QDir pasta(env->ftp().root() + QStringLiteral("/site/web/downloads/versoes"));
        pasta.mkpath(QStringLiteral("."));
        WriteAll(pasta.filePath(nome), conteudo);
        if (!assinatura.isNull()) WriteAll(pasta.filePath(nome + QStringLiteral(".sig")), assinatura);
    }
    // The check, as a login arms it; true when the window offers a version.
    bool Verificar() {
        QSignalSpy fim(Janela(), &JanelaPrincipal::verificacaoConcluida);
        Janela()->relogioDaVersao->start();
        if (!fim.wait(20000)) return false;
        return fim.at(0).at(0).toBool();
    }
    JanelaAtualizacao &U() { return *Janela()->frmUpdate(); }
    void Preparar() {
        U().tarefa().pastaPrograma = programa->path();
        U().tarefa().programaInstalado = QStringLiteral("Corvalen");
        U().tarefa().iniciar = [this](const QString &p) {
            iniciados << p;
            return true;
        };
        U().tarefa().encerrar = [this] { ++encerramentos; };
    }
    // Hidden ones too: a partial download would be a hidden temporary file.
    QStringList ArquivosDoPrograma() const { return QDir(programa->path()).entryList(QDir::Files | QDir::Hidden); }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        env->settings().versions = env->settings().ftp;
        env->settings().versionsSiteFolder = QStringLiteral("/site");
        env->settings().updatePublicKey = chave.publicaBase64;
        env->apply();
        programa = std::make_unique<QTemporaryDir>();
        WriteAll(programa->filePath(QStringLiteral("Corvalen")), "programa atual");
        iniciados.clear();
        encerramentos = 0;
        AbrirJanela();
    }
    void cleanup() {
        FecharJanela();
        env.reset();
    }

    void onlyANewerVersionIsOffered() {
        QVERIFY(!Verificar()); // nothing published
        QVERIFY(!Janela()->frmUpdate());
        Publicar(NomeExecutavel(VersaoDoPrograma()), "igual", {});
        Publicar(Versao(1), "", {}); // an empty file is no version
        QVERIFY(!Verificar());
        QVERIFY(!Janela()->frmUpdate());
        Publicar(Versao(1), "nova", {});
        QVERIFY(Verificar());
        QVERIFY(U().isVisible());
        QCOMPARE(U().windowTitle(), QStringLiteral("Cliente"));
        QCOMPARE(U().geometry(), Janela()->geometry());
        QCOMPARE(VersaoNova, Versao(1));

        // The entrance: the content rises, the arrow drops to 50, everything fades in.
        QTRY_COMPARE_WITH_TIMEOUT(U().animacaoEntrada->state(), QAbstractAnimation::Stopped, 5000);
        QCOMPARE(U().margemSuperior(), 0);
        QCOMPARE(Controle<QWidget>(U(), QStringLiteral("rect_update"))->y(), 0);
        QCOMPARE(Controle<QLabel>(U(), QStringLiteral("img_seta"))->y(), 50);
        for (QWidget *w : {static_cast<QWidget *>(Controle<QLabel>(U(), QStringLiteral("img_seta"))),
                           static_cast<QWidget *>(Controle<QLabel>(U(), QStringLiteral("lbl_titulo"))),
                           static_cast<QWidget *>(Controle<QLabel>(U(), QStringLiteral("lbl_texto"))),
                           Controle<QWidget>(U(), QStringLiteral("rect_botao"))})
            QCOMPARE(Opacidade(w), 1.0);
        // The button's feedback.
        QTest::mousePress(Controle<QPushButton>(U(), QStringLiteral("btn_update")), Qt::LeftButton);
        QCOMPARE(Opacidade(Controle<QWidget>(U(), QStringLiteral("rect_botao"))), 0.5);
        U().btn_updateMouseUp();
        QCOMPARE(Opacidade(Controle<QWidget>(U(), QStringLiteral("rect_botao"))), 1.0);
    }

    void aSignedVersionIsDownloadedInstalledAndStarted() {
        QByteArray conteudo(3 * 1024 * 1024 + 17, 'x');
        for (int i = 0; i < conteudo.size(); i += 4096) conteudo[i] = char(i / 4096);
        Publicar(Versao(1), conteudo, chave.assinar(conteudo));
        QVERIFY(Verificar());
        Preparar();
        QList<int> valores;
        connect(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged, this,
                [&valores](int v) { valores << v; });
        QSignalSpy fim(&U(), &JanelaAtualizacao::downloadConcluido);
        QTest::keyClick(Controle<QPushButton>(U(), QStringLiteral("btn_update")), Qt::Key_Space); // from the keyboard
        QVERIFY(Controle<QWidget>(U(), QStringLiteral("recFtpProgress"))->isVisible());
        QVERIFY(Controle<QWidget>(U(), QStringLiteral("RecFtpBackgroud"))->isVisible());
        QCOMPARE(Controle<QLabel>(U(), QStringLiteral("lbApk"))->text(), Versao(1));
        QVERIFY(fim.wait(20000));
        QVERIFY(fim.at(0).at(0).toBool());
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->maximum(), conteudo.size());
        QTRY_COMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), int(conteudo.size()));
        QVERIFY(!valores.isEmpty());
        for (int v : valores) QVERIFY(v <= conteudo.size());
        // The new program in place of the old one, kept as "__" + its name, then started.
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("Corvalen"))), conteudo);
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("__Corvalen"))), QByteArray("programa atual"));
        QCOMPARE(iniciados, QStringList{programa->filePath(QStringLiteral("Corvalen"))});
        QCOMPARE(encerramentos, 1);
        QCOMPARE(ArquivosDoPrograma().size(), 2);
    }

    void aBadOrMissingSignatureIsRefusedAndLeavesNothing_data() {
        QTest::addColumn<bool>("assinada");
        QTest::newRow("bad signature") << true;
        QTest::newRow("no signature") << false;
    }
    void aBadOrMissingSignatureIsRefusedAndLeavesNothing() {
        QFETCH(bool, assinada);
        Publicar(Versao(2), "programa adulterado", assinada ? chave.assinar("outro programa") : QByteArray());
        QVERIFY(Verificar());
        Preparar();
        QSignalSpy fim(&U(), &JanelaAtualizacao::downloadConcluido);
        U().btn_updateClick();
        QVERIFY(fim.wait(20000));
        QVERIFY(!fim.at(0).at(0).toBool());
        // The layer shows each carriage return as a line break.
        QVERIFY2(TextoDaMensagem().startsWith(QStringLiteral("Desculpe !\nAlgo deu errado: ")), qPrintable(TextoDaMensagem()));
        QVERIFY(TextoDaMensagem().endsWith(QStringLiteral("\n\nPor favor, tente novamente.")));
        QVERIFY(
            TextoDaMensagem().contains(assinada ? QStringLiteral("Assinatura da atualização inválida") : QStringLiteral("sem assinatura")));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(!Controle<QWidget>(U(), QStringLiteral("recFtpProgress"))->isVisible()); // the offer again
        QVERIFY(Controle<QPushButton>(U(), QStringLiteral("btn_update"))->isVisible());
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("Corvalen"))), QByteArray("programa atual"));
        QVERIFY(iniciados.isEmpty());
        QCOMPARE(encerramentos, 0);
    }

    void closingTheWindowStopsTheDownloadButNotTheProgram() {
        Publicar(Versao(1), "pequeno", {});
        QVERIFY(Verificar());
        Preparar();
        env->ftp().setHostile(QStringLiteral("stall-retr"));
        U().btn_updateClick();
        QTRY_COMPARE_WITH_TIMEOUT(env->ftp().commandCount(QStringLiteral("RETR")), 1, 20000);
        U().close();
        QCOMPARE(encerramentos, 0);
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
        QVERIFY(!Controle<QWidget>(U(), QStringLiteral("recFtpProgress"))->isVisible());
        env->ftp().setHostile({});
    }

    void cancelStopsADownloadThatNeverEndsAndLeavesNothing() {
        Publicar(Versao(1), "pequeno", {});
        QVERIFY(Verificar());
        Preparar();
        env->ftp().setHostile(QStringLiteral("stall-retr")); // the data connection opens and stays silent
        U().btn_updateClick();
        QTRY_COMPARE_WITH_TIMEOUT(env->ftp().commandCount(QStringLiteral("RETR")), 1, 20000); // the download has begun
        QTest::qWait(200);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->maximum(), 7);
        QElapsedTimer relogio;
        relogio.start();
        QTest::mouseClick(Controle<Rotulo>(U(), QStringLiteral("lbCancelar")), Qt::LeftButton);
        QVERIFY(relogio.elapsed() < 3000);
        QCOMPARE(encerramentos, 1);
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
        QVERIFY(iniciados.isEmpty());
        env->ftp().setHostile({});
    }

    void aCountPastTheSizeLeavesTheBar() {
        Publicar(Versao(1), "nova", {});
        QVERIFY(Verificar());
        Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->setRange(0, 100);
        U().MostrarProgresso(60);
        QTRY_COMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 60);
        U().MostrarProgresso(101);
        QTest::qWait(400);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 60);
        U().MostrarProgresso(100);
        QTRY_COMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 100);
    }
};

QTEST_MAIN(Atualizacao)
#include "tst_Atualizacao.moc"
