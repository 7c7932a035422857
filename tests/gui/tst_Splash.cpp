// Start-up: the splash's growing picture, the hand-over to the main window after 2000 ms.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "ui/shell/Splash.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class Splash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        InstalarAparencia();
        new TFrmSplash;
    }
    void cleanup() {
        delete TFrmSplash::atual();
        FecharJanela();
    }

    void growsAndHandsOverAfterTwoSeconds() {
        QPointer<TFrmSplash> splash = TFrmSplash::atual();
        QElapsedTimer relogio;
        relogio.start();
        splash->show();
        QCOMPARE(splash->Image1->width(), 20);
        QVERIFY(splash->AniIndicator1->ativo());
        QCOMPARE(splash->Timer1->interval(), 2000);
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QCOMPARE(splash->size(), QSize(393, 600));
        // Late on a busy machine perhaps, never early: grown after 1 s, handed over after 2 s.
        QTRY_COMPARE_WITH_TIMEOUT(splash->Image1->width(), 280, 3000);
        QVERIFY(relogio.elapsed() >= 950);
        QTRY_VERIFY_WITH_TIMEOUT(Janela() != nullptr, 5000);
        QVERIFY2(relogio.elapsed() >= 1990, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(Janela()->isVisible());
        QTRY_VERIFY(splash.isNull()); // closed and freed
        QCOMPARE(TFrmSplash::atual(), nullptr);
        QTRY_VERIFY(Mostrada(Janela()->LayLogin));
        QCOMPARE(Janela()->size(), QSize(440, 640));
    }

    void anExistingMainWindowIsReused() {
        new JanelaPrincipal;
        JanelaPrincipal *antes = Janela();
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->Timer1->setInterval(10);
        TFrmSplash::atual()->Timer1->start();
        QTRY_VERIFY(TFrmSplash::atual() == nullptr);
        QCOMPARE(Janela(), antes);
        QVERIFY(Janela()->isVisible());
    }

    void closingTheSplashNeverEndsTheProgram() {
        TFrmSplash::atual()->show();
        QVERIFY(QTest::qWaitForWindowExposed(TFrmSplash::atual()));
        TFrmSplash::atual()->close();
        QTRY_VERIFY(TFrmSplash::atual() == nullptr);
        QVERIFY(Janela() && Janela()->isVisible()); // handed over at once
    }

    void windowsXpNoticeOnlyOnWindowsXp() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows XP"); });
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->Timer1->setInterval(10);
        TFrmSplash::atual()->Timer1->start();
        QTRY_VERIFY(Janela() && Mostrada(Janela()->camadaMensagem->LayMsg));
        QCOMPARE(Janela()->camadaMensagem->lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(Janela()->camadaMensagem->lbText->text().contains(QStringLiteral("\nSistema Operacional não compativel.\nAlgumas funções podem não funcionar corretamente.")));
    }

    void noNoticeElsewhere() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows 10"); });
        TFrmSplash::atual()->show();
        TFrmSplash::atual()->Timer1->setInterval(10);
        TFrmSplash::atual()->Timer1->start();
        QTRY_VERIFY(Janela() && Mostrada(Janela()->LayLogin));
        QTest::qWait(300);
        QVERIFY(!Mostrada(Janela()->camadaMensagem->LayMsg));
    }
};

QTEST_MAIN(Splash)
#include "tst_Splash.moc"
