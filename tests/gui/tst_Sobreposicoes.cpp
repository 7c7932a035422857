// The message layer, the wait overlay and the exit question.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"

#include <QElapsedTimer>
#include <QPushButton>

class TesteSobreposicoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        AbrirJanela();
    }
    void cleanup() { FecharJanela(); }

    void twoMessagesInARowAndOneX() {
        MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("primeira"));
        MostrarMensagem(QStringLiteral("Parabéns !"), QStringLiteral("segunda\rlinha"));
        QCOMPARE(frmMsg->lbTitulo->text(), QStringLiteral("Parabéns !"));
        QCOMPARE(frmMsg->lbText->text(), QStringLiteral("segunda\rlinha"));
        QCOMPARE(frmMsg->LayMsg->x(), -frmMsg->LayMsg->width()); // slides in again
        QTRY_COMPARE(frmMsg->LayMsg->x(), 0);
        QTest::mouseClick(frmMsg->lbBack, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(frmMsg->LayMsg));
        QVERIFY(Mostrada(frm1->LayLogin));
    }

    void messageInFrontOfTheWaitOverlay() {
        frm5->ShowAguarde();
        MostrarMensagem(QStringLiteral("Ops!"), QStringLiteral("x"));
        QCOMPARE(frm1->LayPrincipal->children().last(), frmMsg->LayMsg);
        frm5->HideAguarde();
    }

    void waitOverlayCoversAndTakesTheClicks() {
        frm5->HideAguarde(); // without a show: nothing changes
        QVERIFY(!Mostrada(frm5->LayAguarde));
        frm5->ShowAguarde();
        frm5->ShowAguarde();
        QVERIFY(frm5->AniIndicator1->ativo());
        QTRY_COMPARE(frm5->LayAguarde->x(), 0);
        QWidget *sobClique = frm1->LayPrincipal->childAt(frm1->LayPrincipal->rect().center());
        QVERIFY(sobClique && frm5->LayAguarde->isAncestorOf(sobClique));
        frm5->HideAguarde(); // one hide undoes any number of shows, at once
        QVERIFY(!Mostrada(frm5->LayAguarde));
        QVERIFY(!frm5->AniIndicator1->ativo());
    }

    void naoLeavesTheProgramRunning() {
        frm1->btSairClick();
        QVERIFY(Mostrada(frm5->LaySair));
        QTRY_COMPARE(frm5->LaySair->x(), 0);
        QTest::mouseClick(frm5->btNao, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(frm5->LaySair));
        QVERIFY(frm1->isVisible());
    }

    void simEndsTheProgram500MsLater() {
        frm1->btSairClick();
        QTRY_COMPARE(frm5->LaySair->x(), 0);
        QElapsedTimer relogio;
        relogio.start();
        QTest::mouseClick(frm5->btSim, Qt::LeftButton);
        QVERIFY(frm1->isVisible());
        QTRY_VERIFY(frm5->LaySair->x() < 0); // the question slides out first
        QTRY_VERIFY(!frm1->isVisible());
        QVERIFY2(relogio.elapsed() >= 490, qPrintable(QString::number(relogio.elapsed())));
    }
};

QTEST_MAIN(TesteSobreposicoes)
#include "tst_Sobreposicoes.moc"
