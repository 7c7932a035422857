// The page stack: slides, offsets, detaching after an animated hide, and showing again.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "ui/look/Formatar.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

class Paginas : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QWidget *pagina = nullptr;

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        AbrirJanela();
        pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("PaginaDeTeste"));
    }
    void cleanup() {
        delete pagina;
        FecharJanela();
    }

    void slidesInFromTheLeftInFrontOfTheOthers() {
        frm1->ShowLayoutEfeito(pagina, 0);
        QCOMPARE(pagina->parentWidget(), frm1->LayPrincipal);
        QCOMPARE(pagina->pos(), QPoint(-pagina->width(), 0));
        QCOMPARE(pagina->size(), frm1->LayPrincipal->size());
        QCOMPARE(frm1->LayPrincipal->children().last(), pagina);
        QCOMPARE(frm1->ultimaPagina(), pagina);
        // The slide can be late on a busy machine, never early: 0.2 s at least.
        QElapsedTimer relogio;
        relogio.start();
        QTRY_COMPARE_WITH_TIMEOUT(pagina->x(), 0, 2000);
        QVERIFY2(relogio.elapsed() >= 190, qPrintable(QString::number(relogio.elapsed())));

        // Shown again: back to the left edge, sliding in again, still in front.
        frm1->ShowLayoutEfeito(frm1->LayLogin, 0);
        frm1->ShowLayoutEfeito(pagina, 0);
        QCOMPARE(pagina->x(), -pagina->width());
        QCOMPARE(frm1->LayPrincipal->children().last(), pagina);
        QTRY_COMPARE(pagina->x(), 0);
    }

    void offsetFiftyKeepsItsSizeOffsetZeroFollows() {
        QWidget outra;
        frm1->ShowLayoutEfeito(pagina, 50);
        frm1->ShowLayoutEfeito(&outra, 0);
        QTRY_COMPARE(pagina->pos(), QPoint(0, 50));
        QCOMPARE(pagina->height(), frm1->LayPrincipal->height() - 50);
        const QSize antes = pagina->size();
        frm1->resize(frm1->width() + 60, frm1->height() + 80);
        QTRY_COMPARE(outra.size(), frm1->LayPrincipal->size());
        QCOMPARE(pagina->size(), antes);
        frm1->HideLayoutEfeito(&outra, false);
    }

    void animatedHideDetachesAfter400Ms() {
        frm1->ShowLayoutEfeito(pagina, 0);
        QTRY_COMPARE(pagina->x(), 0);
        QElapsedTimer relogio;
        relogio.start();
        frm1->HideLayoutEfeito(pagina, true);
        QVERIFY(Mostrada(pagina));
        // Sliding out for 0.2 s, then out of view but attached until 0.4 s.
        qint64 foraDeVista = -1;
        while (Mostrada(pagina) && relogio.elapsed() < 3000) {
            if (foraDeVista < 0 && pagina->x() == -pagina->width()) foraDeVista = relogio.elapsed();
            QTest::qWait(5);
        }
        QVERIFY(!Mostrada(pagina));
        QVERIFY2(relogio.elapsed() >= 390, qPrintable(QString::number(relogio.elapsed())));
        if (foraDeVista >= 0) QVERIFY2(foraDeVista >= 190, qPrintable(QString::number(foraDeVista)));
        QCOMPARE(pagina->parentWidget(), nullptr);
    }

    void hideWithoutEffectIsAtOnce() {
        frm1->ShowLayoutEfeito(pagina, 0);
        frm1->HideLayoutEfeito(pagina, false);
        QVERIFY(!Mostrada(pagina));
        QCOMPARE(pagina->parentWidget(), nullptr);
    }

    void showingAgainCancelsAPendingDetach() {
        frm1->ShowLayoutEfeito(pagina, 0);
        QTRY_COMPARE(pagina->x(), 0);
        frm1->HideLayoutEfeito(pagina, true);
        QTest::qWait(150);
        frm1->ShowLayoutEfeito(pagina, 0);
        QTest::qWait(600);
        QVERIFY(Mostrada(pagina));
        QCOMPARE(pagina->x(), 0);
    }

    void formatarPutsTheCaretAtTheEndFromAnyThread() {
        QLineEdit caixa;
        caixa.setText(QStringLiteral("66a0100"));
        Formatar(&caixa, TFormato::CEP);
        QCOMPARE(caixa.text(), QStringLiteral("66.010-0"));
        QCOMPARE(caixa.cursorPosition(), 8);
        caixa.setText(QStringLiteral("660100201"));
        QThread *t = QThread::create([&caixa] { Formatar(&caixa, TFormato::CEP); });
        t->start();
        t->wait();
        delete t;
        QTRY_COMPARE(caixa.text(), QStringLiteral("66.010-020"));
        QCOMPARE(caixa.cursorPosition(), 10);
        QLabel rotulo(QStringLiteral("123"));
        Formatar(&rotulo, TFormato::CPF); // not an edit box: untouched
        QCOMPARE(rotulo.text(), QStringLiteral("123"));
    }
};

QTEST_MAIN(Paginas)
#include "tst_Paginas.moc"
