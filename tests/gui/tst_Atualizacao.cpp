// The self-update against a real FTP server: the check offers only a newer version and names it
// beside the running one; without a key nothing is looked for; a copy the member cannot replace
// is told once to use the package manager; the download moves the bar with each count up to the
// published size and no further; a signed newer build is installed and the program restarted;
// a bad signature or a signed build of another version is refused in front of the offer and
// leaves nothing; "Cancelar" stops a download that never ends and leaves nothing.
#include "JanelaDeTeste.h"

#include "core/Atualizacao.h"
#include "tests/support/ChaveDeTeste.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/ProgramaPublicado.h"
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
    std::unique_ptr<QTemporaryDir> cache;    // and for the cache folder
    ChaveDeTeste chave;
    QStringList iniciados;
    int encerramentos = 0;

    static QString Numero(int acima) {
        QStringList partes = VersaoDoPrograma().split(u'.');
        partes.last() = QString::number(partes.last().toInt() + acima);
        return partes.join(u'.');
    }
    static QString Versao(int acima) { return NomeExecutavel(Numero(acima)); }
    static QByteArray Programa(int acima, const QByteArray &corpo = "programa") {
        return ProgramaPublicado(Numero(acima).toLatin1(), corpo);
    }
    void Publicar(const QString &nome, const QByteArray &conteudo, const QByteArray &assinatura) {
        const QDir pasta(env->ftp().root() + QStringLiteral("/site/web/downloads/versoes"));
        pasta.mkpath(QStringLiteral("."));
        WriteAll(pasta.filePath(nome), conteudo);
        if (!assinatura.isNull()) WriteAll(pasta.filePath(nome + QStringLiteral(".sig")), assinatura);
    }
    // The check, as a login arms it; true when the window offers a version.
    bool Verificar() {
        QSignalSpy fim(&Janela()->versao(), &VerificacaoDeVersao::concluida);
        Janela()->versao().relogio->start();
        if (!fim.wait(20000)) return false;
        return fim.at(0).at(0).toBool();
    }
    JanelaAtualizacao &U() { return *Janela()->versao().janela(); }
    void Preparar() {
        U().tarefa().pastaDownload = cache->path();
        QCOMPARE(U().tarefa().programaInstalado, programa->filePath(QStringLiteral("Corvalen")));
        U().tarefa().iniciar = [this](const QString &p) {
            iniciados << p;
            return true;
        };
        U().tarefa().encerrar = [this] { ++encerramentos; };
    }
    // Hidden ones too: a partial download would be a hidden temporary file.
    QStringList ArquivosDoPrograma() const { return QDir(programa->path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList ArquivosDoCache() const { return QDir(cache->path()).entryList(QDir::Files | QDir::Hidden); }
    // The message of the update window, in front of its offer.
    QString MensagemNaFrente() {
        CamadaMensagem &camada = U().mensagens();
        if (camada.pagina()->parentWidget() != &U() || !camada.pagina()->isVisible()) return {};
        return camada.lbText->text();
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        env->settings().versions = env->settings().ftp;
        env->settings().versionsSiteFolder = QStringLiteral("/site");
        env->settings().updatePublicKey = chave.publicaBase64;
        env->apply();
        programa = std::make_unique<QTemporaryDir>();
        cache = std::make_unique<QTemporaryDir>();
        WriteAll(programa->filePath(QStringLiteral("Corvalen")), "programa atual");
        iniciados.clear();
        encerramentos = 0;
        AbrirJanela();
        Janela()->versao().programaInstalado = {programa->filePath(QStringLiteral("Corvalen")), true};
    }
    void cleanup() {
        FecharJanela();
        env.reset();
    }

    void onlyANewerVersionIsOffered() {
        QVERIFY(!Verificar()); // nothing published
        QVERIFY(!Janela()->versao().janela());
        Publicar(NomeExecutavel(VersaoDoPrograma()), "igual", {});
        Publicar(Versao(1), "", {}); // an empty file is no version
        QVERIFY(!Verificar());
        QVERIFY(!Janela()->versao().janela());
        Publicar(Versao(1), "nova", {});
        QVERIFY(Verificar());
        QVERIFY(U().isVisible());
        QCOMPARE(U().windowTitle(), QStringLiteral("Corvalen"));
        QCOMPARE(U().geometry(), Janela()->geometry());
        QCOMPARE(Controle<QLabel>(U(), QStringLiteral("lbApk"))->text(),
                 QStringLiteral("Versão ") + Numero(1)); // the progress names the version
        QCOMPARE(Controle<QLabel>(U(), QStringLiteral("lbl_versoes"))->text(),
                 QStringLiteral("Versão %1 · você usa a %2").arg(Numero(1), VersaoDoPrograma()));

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

    void withoutAKeyNothingIsLookedForNorDownloaded() {
        env->settings().updatePublicKey.clear();
        env->apply();
        Publicar(Versao(1), Programa(1), chave.assinar(Programa(1)));
        QVERIFY(!Verificar());
        QVERIFY(!Janela()->versao().janela());
        QCOMPARE(env->ftp().commandCount(QStringLiteral("LIST")), 0);
        QCOMPARE(env->ftp().commandCount(QStringLiteral("RETR")), 0);
    }

    void aCopyTheMemberCannotReplaceIsToldOnceToUseThePackageManager() {
        Janela()->versao().programaInstalado.seAtualiza = false;
        Publicar(Versao(1), Programa(1), chave.assinar(Programa(1)));
        QVERIFY(!Verificar());
        QVERIFY(!Janela()->versao().janela());
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Nova versão disponível. Atualize pelo gerenciador de pacotes."));
        Janela()->camadaMensagem().lbBackClick();
        QTRY_VERIFY(TextoDaMensagem().isEmpty());
        QVERIFY(!Verificar()); // the next login says nothing more
        QVERIFY(TextoDaMensagem().isEmpty());
        QCOMPARE(env->ftp().commandCount(QStringLiteral("RETR")), 0);
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
    }

    void aSignedVersionIsDownloadedInstalledAndStarted() {
        QByteArray corpo(3 * 1024 * 1024 + 17, 'x');
        for (int i = 0; i < corpo.size(); i += 4096) corpo[i] = char(i / 4096);
        const QByteArray conteudo = Programa(1, corpo);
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
        QCOMPARE(Controle<QLabel>(U(), QStringLiteral("lbApk"))->text(),
                 QStringLiteral("Versão ") + Numero(1)); // the progress names the version
        QVERIFY(fim.wait(20000));
        QVERIFY(fim.at(0).at(0).toBool());
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->maximum(), conteudo.size());
        QTRY_COMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), int(conteudo.size()));
        // The bar followed the bytes as they arrived, never back and never past the size.
        QVERIFY2(valores.size() > 3, qPrintable(QString::number(valores.size())));
        for (int i = 1; i < valores.size(); ++i) QVERIFY(valores.at(i - 1) < valores.at(i));
        QCOMPARE(valores.last(), int(conteudo.size()));
        // The new program in place of the old one, kept as "__" + its name, then started.
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("Corvalen"))), conteudo);
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("__Corvalen"))), QByteArray("programa atual"));
        QCOMPARE(iniciados, QStringList{programa->filePath(QStringLiteral("Corvalen"))});
        QCOMPARE(encerramentos, 1);
        QCOMPARE(ArquivosDoPrograma().size(), 2);
        QVERIFY(ArquivosDoCache().isEmpty());
    }

    void anUpdateThatCannotBeTrustedIsRefusedInFrontOfTheOfferAndLeavesNothing_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QByteArray>("assinatura");
        QTest::addColumn<QString>("motivo");
        const QByteArray boa = Programa(2), velha = Programa(-1);
        QTest::newRow("bad signature") << boa << chave.assinar("outro programa") << QStringLiteral("Assinatura da atualização inválida");
        QTest::newRow("no signature") << boa << QByteArray() << QStringLiteral("sem assinatura");
        // Validly signed, but an older build published under the newer name.
        QTest::newRow("older build") << velha << chave.assinar(velha)
                                     << QStringLiteral("é da versão %1, não da %2 oferecida").arg(Numero(-1), Numero(2));
    }
    void anUpdateThatCannotBeTrustedIsRefusedInFrontOfTheOfferAndLeavesNothing() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QByteArray, assinatura);
        QFETCH(QString, motivo);
        Publicar(Versao(2), conteudo, assinatura);
        QVERIFY(Verificar());
        Preparar();
        QSignalSpy fim(&U(), &JanelaAtualizacao::downloadConcluido);
        U().btn_updateClick();
        QVERIFY(fim.wait(20000));
        QVERIFY(!fim.at(0).at(0).toBool());
        // The layer shows each carriage return as a line break.
        const QString texto = MensagemNaFrente();
        QVERIFY2(texto.startsWith(QStringLiteral("Desculpe !\nAlgo deu errado: ")), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral("\n\nPor favor, tente novamente.")));
        QVERIFY2(texto.contains(motivo), qPrintable(texto));
        QCOMPARE(U().mensagens().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(TextoDaMensagem().isEmpty());                                            // not behind, in the main window
        QVERIFY(!Controle<QWidget>(U(), QStringLiteral("recFtpProgress"))->isVisible()); // the offer again
        QVERIFY(Controle<QPushButton>(U(), QStringLiteral("btn_update"))->isVisible());
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
        QCOMPARE(ReadAll(programa->filePath(QStringLiteral("Corvalen"))), QByteArray("programa atual"));
        QVERIFY(ArquivosDoCache().isEmpty());
        QVERIFY(iniciados.isEmpty());
        QCOMPARE(encerramentos, 0);
        // The message closes from the keyboard (once it holds it), and the offer is there again.
        QTRY_COMPARE(U().focusWidget(), static_cast<QWidget *>(U().mensagens().pagina()));
        QTest::keyClick(U().focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(MensagemNaFrente().isEmpty());
    }

    void closingTheWindowStopsTheDownloadButNotTheProgram() {
        Publicar(Versao(1), Programa(1), {});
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
        Publicar(Versao(1), Programa(1), {});
        QVERIFY(Verificar());
        Preparar();
        env->ftp().setHostile(QStringLiteral("stall-retr")); // the data connection opens and stays silent
        U().btn_updateClick();
        QTRY_COMPARE_WITH_TIMEOUT(env->ftp().commandCount(QStringLiteral("RETR")), 1, 20000); // the download has begun
        QTest::qWait(200);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->maximum(), Programa(1).size());
        QElapsedTimer relogio;
        relogio.start();
        QTest::mouseClick(Controle<Rotulo>(U(), QStringLiteral("lbCancelar")), Qt::LeftButton);
        QVERIFY(relogio.elapsed() < 3000);
        QCOMPARE(encerramentos, 1);
        QCOMPARE(ArquivosDoPrograma(), QStringList{QStringLiteral("Corvalen")});
        QVERIFY(ArquivosDoCache().isEmpty());
        QVERIFY(iniciados.isEmpty());
        env->ftp().setHostile({});
    }

    void aCountPastTheSizeLeavesTheBar() {
        Publicar(Versao(1), Programa(1), {});
        QVERIFY(Verificar());
        Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->setRange(0, 100);
        U().MostrarProgresso(60);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 60);
        U().MostrarProgresso(101);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 60);
        U().MostrarProgresso(100);
        QCOMPARE(Controle<QProgressBar>(U(), QStringLiteral("ProgressBar1"))->value(), 100);
    }
};

QTEST_MAIN(Atualizacao)
#include "tst_Atualizacao.moc"
