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
        QTest::keyClicks(frm1->edtCpfCnpj, QStringLiteral("52998224725"));
        QTest::keyClicks(frm1->edtSenha, QStringLiteral("1234"));
        QSignalSpy concluido(frm1, &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(frm1->btEntrar, Qt::LeftButton);
        QVERIFY(concluido.wait(30000));
        QCOMPARE(concluido.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(frm1->LayInicial));
        QCOMPARE(frm1->MyTitle->text(), QStringLiteral("Olá amigo Ana"));
        QVERIFY(frm1->btFinanceiro->isEnabled());
        QVERIFY(TamanhoArquivoDe(QStringLiteral("52998224725.png")) > 0); // the emulator's drawn photo
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("infopriv.txt")) > 0);
        frm1->lbPrivacidadeClick();
        QVERIFY(frm7->mTexto->toPlainText().startsWith(QStringLiteral("POLÍTICA DE PRIVACIDADE")));
    }

private:
    qint64 TamanhoArquivoDe(const QString &nome) { return QFileInfo(env->workFile(nome)).size(); }
};

QTEST_MAIN(ComEmulador)
#include "tst_ComEmulador.moc"
