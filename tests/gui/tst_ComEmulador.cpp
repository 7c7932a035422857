// The client against the back-office emulator, as the demo runs them: a demo member logs in and
// reaches the menu with the greeting and the published texts.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/NetEnvironment.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

class ComEmulador : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    QProcess backOffice;
    QTemporaryDir dados;

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(100);
        QVERIFY(env->ok());
        backOffice.start(QStringLiteral(CORVALEN_BACKOFFICE),
                         {QStringLiteral("--root"), env->ftp().root(), QStringLiteral("--db"), dados.filePath(QStringLiteral("bo.db"))});
        QVERIFY(backOffice.waitForReadyRead(30000));
        AbrirJanela();
    }
    void cleanup() {
        FecharJanela();
        backOffice.terminate();
        backOffice.waitForFinished(5000);
        env.reset();
    }

    void demoMemberReachesTheMenu() {
        QTest::keyClicks(Janela()->edtCpfCnpj, QStringLiteral("52998224725"));
        QTest::keyClicks(Janela()->edtSenha, QStringLiteral("1234"));
        QSignalSpy concluido(Janela(), &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(Janela()->btEntrar, Qt::LeftButton);
        QVERIFY(concluido.wait(30000));
        QCOMPARE(concluido.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Janela()->LayInicial));
        QCOMPARE(Janela()->MyTitle->text(), QStringLiteral("Olá amigo Ana"));
        QVERIFY(Janela()->btFinanceiro->isEnabled());
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("52998224725.png")) > 0); // the emulator's drawn photo, after the menu
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("infopriv.txt")) > 0);
        Janela()->lbPrivacidadeClick();
        QVERIFY(Janela()->telaTexto->mTexto->toPlainText().startsWith(QStringLiteral("POLÍTICA DE PRIVACIDADE")));
    }

private:
    qint64 TamanhoArquivoDe(const QString &nome) { return QFileInfo(env->workFile(nome)).size(); }
};

QTEST_MAIN(ComEmulador)
#include "tst_ComEmulador.moc"
