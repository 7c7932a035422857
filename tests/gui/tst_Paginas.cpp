// The page stack: slides, offsets, detaching after an animated hide, and showing again.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "ui/look/Formatar.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

// Exercises the window's page stack through ShowLayoutEfeito and HideLayoutEfeito, using a fresh,
// parentless widget for each test that init creates and cleanup deletes before the window closes.
// A shown page is adopted by areaDasPaginas, raised to the last child and slid in from x = -width
// to 0, with a second argument that pushes it down and shortens it by that many pixels. An
// animated hide slides the page out and keeps it attached until about 0.4 s have passed, a hide
// without effect detaches it at once, and a show during the pending hide cancels the detach. The
// last test checks Formatar on edit boxes, including a call from a worker thread.
class Paginas : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QWidget *pagina = nullptr;

private Q_SLOTS:
    void init() {
        ConfigurarSemServidor();
        AbrirJanela();
        // The page has no parent until a show adopts it, and cleanup deletes it whether or not a
        // hide has detached it.
        pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("PaginaDeTeste"));
    }
    void cleanup() {
        // The page is deleted before the window closes, so it goes first whether it is still in
        // the page area or already detached.
        delete pagina;
        FecharJanela();
    }

    void slidesInFromTheLeftInFrontOfTheOthers() {
        // An offset of 0 makes the page cover the whole area, which the size check two lines down
        // confirms.
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        QCOMPARE(pagina->parentWidget(), Janela()->areaDasPaginas());
        QCOMPARE(pagina->pos(), QPoint(-pagina->width(), 0));
        QCOMPARE(pagina->size(), Janela()->areaDasPaginas()->size());
        // Being the last child of the area means the page is stacked in front of every other page.
        QCOMPARE(Janela()->areaDasPaginas()->children().last(), pagina);
        QCOMPARE(Janela()->paginas().ultimaPagina(), pagina);
        // The slide can be late on a busy machine, never early: 0.2 s at least.
        QElapsedTimer relogio;
        relogio.start();
        QTRY_COMPARE_WITH_TIMEOUT(pagina->x(), 0, 2000);
        // The 190 ms bound leaves 10 ms of slack under the 0.2 s minimum.
        QVERIFY2(relogio.elapsed() >= 190, qPrintable(QString::number(relogio.elapsed())));

        // Shown again: back to the left edge, sliding in again, still in front.
        Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin")), 0);
        // The page already sits at x = 0, so finding it back at -width shows that each show
        // restarts the slide.
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        QCOMPARE(pagina->x(), -pagina->width());
        QCOMPARE(Janela()->areaDasPaginas()->children().last(), pagina);
        QTRY_COMPARE(pagina->x(), 0);
    }

    void offsetFiftyKeepsItsSizeOffsetZeroFollows() {
        QWidget outra;
        // With offset 50 the page sits at y = 50 and is 50 pixels shorter than the area, for
        // example 550 high in a 600 high area.
        Janela()->paginas().ShowLayoutEfeito(pagina, 50);
        Janela()->paginas().ShowLayoutEfeito(&outra, 0);
        QTRY_COMPARE(pagina->pos(), QPoint(0, 50));
        QCOMPARE(pagina->height(), Janela()->areaDasPaginas()->height() - 50);
        const QSize antes = pagina->size();
        // The window grows by 60 by 80. The page with offset 0 follows the area's new size, while
        // the page with offset 50 keeps the size it had.
        Janela()->resize(Janela()->width() + 60, Janela()->height() + 80);
        QTRY_COMPARE(outra.size(), Janela()->areaDasPaginas()->size());
        QCOMPARE(pagina->size(), antes);
        // The local widget is hidden without effect before the function returns and destroys it.
        Janela()->paginas().HideLayoutEfeito(&outra, false);
    }

    void animatedHideDetachesAfter400Ms() {
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        QTRY_COMPARE(pagina->x(), 0);
        QElapsedTimer relogio;
        relogio.start();
        Janela()->paginas().HideLayoutEfeito(pagina, true);
        // Right after an animated hide the page is still shown, because only the slide has
        // started.
        QVERIFY(Mostrada(pagina));
        // Sliding out for 0.2 s, then out of view but attached until 0.4 s.
        qint64 foraDeVista = -1;
        // Polls every 5 ms for up to 3 s and records the first moment the page is fully off to the
        // left.
        while (Mostrada(pagina) && relogio.elapsed() < 3000) {
            if (foraDeVista < 0 && pagina->x() == -pagina->width()) foraDeVista = relogio.elapsed();
            QTest::qWait(5);
        }
        QVERIFY(!Mostrada(pagina));
        QVERIFY2(relogio.elapsed() >= 390, qPrintable(QString::number(relogio.elapsed())));
        // The time is checked only when a sample caught the page at the left edge.
        if (foraDeVista >= 0) QVERIFY2(foraDeVista >= 190, qPrintable(QString::number(foraDeVista)));
        QCOMPARE(pagina->parentWidget(), nullptr);
    }

    void hideWithoutEffectIsAtOnce() {
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        Janela()->paginas().HideLayoutEfeito(pagina, false);
        QVERIFY(!Mostrada(pagina));
        QCOMPARE(pagina->parentWidget(), nullptr);
    }

    void showingAgainCancelsAPendingDetach() {
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        QTRY_COMPARE(pagina->x(), 0);
        Janela()->paginas().HideLayoutEfeito(pagina, true);
        // 150 ms falls in the middle of the slide out and well before the 0.4 s detach.
        QTest::qWait(150);
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        // 600 ms passes the point where the first hide would have detached the page, so a detach
        // still pending would have taken effect by then.
        QTest::qWait(600);
        QVERIFY(Mostrada(pagina));
        QCOMPARE(pagina->x(), 0);
    }

    void formatarPutsTheCaretAtTheEndFromAnyThread() {
        QLineEdit caixa;
        caixa.setText(QStringLiteral("66a0100"));
        // Only the digits 660100 are kept and grouped as 2, then 3, then the rest, which gives
        // 66.010-0. The caret then goes to the end, position 8.
        Formatar(&caixa, TFormato::CEP);
        QCOMPARE(caixa.text(), QStringLiteral("66.010-0"));
        QCOMPARE(caixa.cursorPosition(), 8);
        // Nine digits are typed, but only the first eight, 66010020, survive the format, which
        // gives the 10-character 66.010-020.
        caixa.setText(QStringLiteral("660100201"));
        QThread *t = QThread::create([&caixa] { Formatar(&caixa, TFormato::CEP); });
        t->start();
        t->wait();
        delete t;
        // The result is awaited with QTRY, since a call made from another thread may reach the box
        // through the event loop after the thread has ended.
        QTRY_COMPARE(caixa.text(), QStringLiteral("66.010-020"));
        QCOMPARE(caixa.cursorPosition(), 10);
        QLabel rotulo(QStringLiteral("123"));
        Formatar(&rotulo, TFormato::CPF); // not an edit box: untouched
        QCOMPARE(rotulo.text(), QStringLiteral("123"));
    }
};

QTEST_MAIN(Paginas)
#include "tst_Paginas.moc"
