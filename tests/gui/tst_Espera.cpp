// The wait overlay's "Cancelar": offered after three seconds, from the mouse or the keyboard, it
// stops the exchange and leaves the page as it was; the next exchange works.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>

#include <atomic>
#include <memory>

namespace {

const QString documento = QStringLiteral("00052998224725");

QStringList Aceite() {
    return {
        QStringLiteral("00") + documento + QStringLiteral("1.3.0 "),
        QStringLiteral("1;") + documento +
            QStringLiteral(";Ana Maria Souza;Feminino;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;12;1001")};
}

} // namespace

class Espera : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::atomic<int> atrasoMs{0};

    QPushButton *Cancelar() { return Janela()->sobreposicoes().btCancelarAguarde; }
    // The document and password typed, then Return in the password box, as a member logs in.
    void EntrarPeloTeclado() {
        auto *cpf = Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"));
        auto *senha = Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"));
        if (cpf->text().isEmpty()) {
            cpf->setFocus();
            QTest::keyClicks(cpf, QStringLiteral("52998224725"));
            senha->setFocus();
            QTest::keyClicks(senha, QStringLiteral("1234"));
        }
        senha->setFocus();
        QTest::keyClick(senha, Qt::Key_Return);
    }
    // A login that lasts: the overlay up, and "Cancelar" only after three seconds.
    void EsperarCancelar() {
        QTRY_VERIFY(Mostrada(Janela()->sobreposicoes().LayAguarde));
        QTest::qWait(2000);
        QVERIFY(!Cancelar() || !Cancelar()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(Cancelar() && Cancelar()->isVisible(), 3000);
        QVERIFY(Cancelar()->hasFocus()); // the keyboard is on it
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(200);
        QVERIFY(env->ok());
        env->settings().pollAttempts = 100; // a slow back office, not a lost answer
        env->apply();
        atrasoMs = 0;
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            return std::optional<RespostaRoteirizada>({Resposta(Aceite()), atrasoMs.load(), {}, 0});
        });
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        env.reset();
    }

    // A server that takes the connection and never greets: the login is given up from the
    // keyboard and ends at once, quietly, on the login page as typed. An earlier login's summary
    // is on disk: a given-up login must not pass for an unreachable server (the limited mode).
    void aLoginGivenUpOnASilentServerStaysOnTheLoginPage() {
        QTcpServer mudo;
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        env->settings().ftp.port = mudo.serverPort();
        env->apply();
        WriteAll(env->workFile(QStringLiteral("52998224725.txt")), "00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
        AbrirJanela();
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        EntrarPeloTeclado();
        EsperarCancelar();
        QElapsedTimer relogio;
        relogio.start();
        QTest::keyClick(Cancelar(), Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!Mostrada(Janela()->sobreposicoes().LayAguarde), 2000);
        QVERIFY2(relogio.elapsed() < 2000, "the connection's own time limit is a minute");
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QVERIFY(!Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QCOMPARE(TextoDaMensagem(), QString());
        QCOMPARE(concluido.size(), 0);
        QVERIFY(!Janela()->sessao().online());
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->text(), QStringLiteral("1234"));
        // The keyboard is back where it was before the wait.
        QVERIFY(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))->isAncestorOf(QApplication::focusWidget()));
    }

    // A slow back office: given up with the mouse, then the same login again on the same
    // connection, which works once more. The late answer of the first is not taken for the second.
    void afterALoginGivenUpTheNextOneWorks() {
        AbrirJanela();
        atrasoMs = 8000;
        EntrarPeloTeclado();
        EsperarCancelar();
        QTest::mouseClick(Cancelar(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!Mostrada(Janela()->sobreposicoes().LayAguarde), 2000);
        QCOMPARE(TextoDaMensagem(), QString()); // a login changes nothing on the server: nothing to tell
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));

        atrasoMs = 0;
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        EntrarPeloTeclado();
        QVERIFY(concluido.wait(20000));
        QCOMPARE(concluido.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QVERIFY(!Cancelar()->isVisible()); // the next wait starts without it
        QCOMPARE(backOffice->pedidos().size(), size_t(2));
    }

    // A wait that ends within three seconds never shows "Cancelar".
    void aShortWaitOffersNoCancel() {
        AbrirJanela();
        atrasoMs = 1500;
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        EntrarPeloTeclado();
        QVERIFY(concluido.wait(20000));
        QVERIFY(!Cancelar() || !Cancelar()->isVisible());
        QTest::qWait(Sobreposicoes::esperaAteCancelarMs);
        QVERIFY(!Cancelar()->isVisible());
    }
};

QTEST_MAIN(Espera)
#include "tst_Espera.moc"
