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
        frmMsg = new CamadaMensagem; // before the main window, as at entry
        FrmSplash = new TFrmSplash;
    }
    void cleanup() {
        delete FrmSplash;
        FecharJanela();
    }

    void growsAndHandsOverAfterTwoSeconds() {
        QPointer<TFrmSplash> splash = FrmSplash;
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
        QTRY_VERIFY_WITH_TIMEOUT(frm1 != nullptr, 5000);
        QVERIFY2(relogio.elapsed() >= 1990, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(frm1->isVisible());
        QTRY_VERIFY(splash.isNull()); // closed and freed
        QCOMPARE(FrmSplash, nullptr);
        QTRY_VERIFY(Mostrada(frm1->LayLogin));
        QCOMPARE(frm1->size(), QSize(440, 640));
    }

    void anExistingMainWindowIsReused() {
        frm1 = new JanelaPrincipal;
        JanelaPrincipal *antes = frm1;
        FrmSplash->show();
        FrmSplash->Timer1->setInterval(10);
        FrmSplash->Timer1->start();
        QTRY_VERIFY(FrmSplash == nullptr);
        QCOMPARE(frm1, antes);
        QVERIFY(frm1->isVisible());
    }

    void closingTheSplashNeverEndsTheProgram() {
        FrmSplash->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmSplash));
        FrmSplash->close();
        QTRY_VERIFY(FrmSplash == nullptr);
        QVERIFY(frm1 && frm1->isVisible()); // handed over at once
    }

    void windowsXpNoticeOnlyOnWindowsXp() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows XP"); });
        FrmSplash->show();
        FrmSplash->Timer1->setInterval(10);
        FrmSplash->Timer1->start();
        QTRY_VERIFY(frm1 && Mostrada(frmMsg->LayMsg));
        QCOMPARE(frmMsg->lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(frmMsg->lbText->text().contains(QStringLiteral("\rSistema Operacional não compativel.\rAlgumas funções podem não funcionar corretamente.")));
    }

    void noNoticeElsewhere() {
        DefinirNomeProdutoSistema([] { return QStringLiteral("Windows 10"); });
        FrmSplash->show();
        FrmSplash->Timer1->setInterval(10);
        FrmSplash->Timer1->start();
        QTRY_VERIFY(frm1 && Mostrada(frm1->LayLogin));
        QTest::qWait(300);
        QVERIFY(!Mostrada(frmMsg->LayMsg));
    }
};

QTEST_MAIN(Splash)
#include "tst_Splash.moc"
