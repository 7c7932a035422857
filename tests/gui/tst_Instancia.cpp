// One client at a time: the real program started a second time brings the first one's window to
// the front and ends with 0; a client restarted into its new version waits for the old run to
// end; a lock left by a client that died does not block the next start.
#include "JanelaDeTeste.h"

#include "ui/start/InstanciaUnica.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

class Instancia : public QObject {
    Q_OBJECT
    QTemporaryDir execucao, casa; // the runtime folder and the home of the programs started here

    void Preparar(QProcess &programa) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.setProgram(QStringLiteral(CORVALEN_PROGRAMA));
    }

private Q_SLOTS:
    void init() { ConfigurarSemServidor(); }
    void cleanup() { FecharJanela(); }

    void aSecondStartBringsTheFirstWindowForwardAndEnds() {
        InstanciaUnica primeira(execucao.path());
        QVERIFY(primeira.Tomar());
        connect(&primeira, &InstanciaUnica::pedidoDeFrente, this, TrazerJanelaParaFrente);
        QSignalSpy pedidos(&primeira, &InstanciaUnica::pedidoDeFrente);
        AbrirJanela();
        Janela()->showMinimized();
        QTRY_VERIFY(Janela()->isMinimized());

        QProcess segunda;
        Preparar(segunda);
        segunda.start();
        QTRY_COMPARE_WITH_TIMEOUT(segunda.state(), QProcess::NotRunning, 15000); // the first answers meanwhile
        QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda.exitCode(), 0);
        QVERIFY(segunda.readAllStandardOutput().contains("já está aberto"));
        QTRY_COMPARE(pedidos.count(), 1);
        QVERIFY(!Janela()->isMinimized());
    }

    void aRestartedClientWaitsForTheOldRunToEnd() {
        auto velha = std::make_unique<InstanciaUnica>(execucao.path());
        QVERIFY(velha->Tomar());
        QProcess nova;
        Preparar(nova);
        QProcessEnvironment ambiente = nova.processEnvironment();
        ambiente.insert(QStringLiteral("CORVALEN_REINICIO"), QStringLiteral("1"));
        nova.setProcessEnvironment(ambiente);
        nova.start();
        QVERIFY(nova.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(nova.state(), QProcess::Running); // waiting, not handed over
        velha.reset();                             // the old run ends
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(execucao.filePath(QStringLiteral("corvalen.socket"))), 15000);
        QCOMPARE(nova.state(), QProcess::Running);
        nova.kill();
        nova.waitForFinished();
    }

    void aLockLeftByAClientThatDiedIsTakenOver() {
        QProcess morto;
        Preparar(morto);
        morto.start();
        QVERIFY(morto.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(execucao.filePath(QStringLiteral("corvalen.socket"))), 15000);
        morto.kill();
        QVERIFY(morto.waitForFinished());
        InstanciaUnica seguinte(execucao.path());
        QVERIFY(seguinte.Tomar());
    }
};

QTEST_MAIN(Instancia)
#include "tst_Instancia.moc"
