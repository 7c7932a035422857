// The shell from the keyboard: the first focus, Tab through visible controls only, Return on
// buttons, the message and the exit question with Return and Escape, the menu rows, and the
// document box that reformats only when the focus moves on inside the window.
#include "JanelaDeTeste.h"

#include "util/Caminhos.h"

#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>

// Drives the main window from the keyboard through QtTest. QtTest makes one object for all slots,
// so the temporary folder trabalho is created once. Files written by one slot, such as the summary
// from AbrirMenu, are still there for the later ones.
class Teclado : public QObject {
    Q_OBJECT
    QTemporaryDir trabalho;

    // As the keyboard delivers it: to the widget that has the focus.
    void Tecla(Qt::Key tecla) { QTest::keyClick(Janela()->focusWidget() ? Janela()->focusWidget() : Janela(), tecla); }
    // Null while nothing in the window has the focus. The checks below compare it with controls by
    // pointer, so a null never matches one.
    QWidget *Foco() { return Janela()->focusWidget(); }

    // Writes the one-line file named after the document into the working folder and logs in with
    // EntrarNoMenu, where online picks the mode. It then polls until LayInicial reaches x 0, so
    // the keys that follow go to a menu that has stopped moving.
    void AbrirMenu(bool online) {
        QFile resumo(CaminhoArquivo(QStringLiteral("52998224725.txt")));
        // A failed QVERIFY here records the failure and returns from this helper only, before the
        // login is tried.
        QVERIFY(resumo.open(QIODevice::WriteOnly));
        resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
        resumo.close();
        QVERIFY(EntrarNoMenu(Ana(), online));
        // QTRY_COMPARE keeps processing events and retries until the value matches or its time
        // runs out.
        QTRY_COMPARE(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))->x(), 0);
    }
    // Presses Tab until `alvo` has the focus; false when a whole round never reaches it.
    bool TabAte(QWidget *alvo) {
        // Stops as soon as alvo has the focus, so a target four stops away costs four presses. The
        // cap of 30 keeps a target outside the tab chain from looping forever.
        for (int i = 0; i < 30 && Foco() != alvo; ++i) Tecla(Qt::Key_Tab);
        return Foco() == alvo;
    }

private Q_SLOTS:
    void init() {
        // The test object lives for all slots, so each slot makes trabalho the current folder
        // again before the window opens.
        QDir::setCurrent(trabalho.path());
        // The configuration is set before AbrirJanela, so the window is built with it.
        ConfigurarSemServidor();
        AbrirJanela();
    }
    // Closing here means the next init opens a new window, with the first focus of a fresh start.
    void cleanup() { FecharJanela(); }

    void startsInTheDocumentBoxAndTabVisitsOnlyControls() {
        // Right after opening, with no click, the document box must hold the focus.
        QCOMPARE(Foco(), Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")));
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("1"));
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("x")); // "Entrar" enabled: a stop too
        // Typing in the password box moved the focus there. Putting it back on the document box
        // gives the walk a fixed starting point.
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setFocus();
        QList<QWidget *> visitados;
        // Twelve presses. After each, the widget reached is recorded and must exist, be visible
        // and not be a scroll area.
        for (int i = 0; i < 12; ++i) {
            Tecla(Qt::Key_Tab);
            visitados << Foco();
            QVERIFY2(!qobject_cast<QScrollArea *>(Foco()), "a scroll area took the focus");
            QVERIFY(Foco() && Foco()->isVisible());
        }
        // Each of the three listed widgets must be among those visited; the failure message names
        // the one missing.
        for (QWidget *w : {static_cast<QWidget *>(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))),
                           static_cast<QWidget *>(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))),
                           static_cast<QWidget *>(Controle<QPushButton>(*Janela(), QStringLiteral("recCadTorcedor")))})
            QVERIFY2(visitados.contains(w), qPrintable(w->objectName()));
    }

    void aMessageKeepsTheKeyboardAndGivesTheFocusBack() {
        // The same round runs twice, closing the message once with Escape and once with Return.
        for (Qt::Key fechar : {Qt::Key_Escape, Qt::Key_Return}) {
            // Clearing first keeps the second round from appending "123" to what the first round
            // left.
            Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->clear();
            QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("123"));
            Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
            QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("x"));
            Tecla(Qt::Key_Return); // the password's Return runs the login: the document is refused
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("CPF inválido..."));
            // Once it is shown, the message page itself takes the focus.
            QTRY_COMPARE(Foco(), Janela()->camadaMensagem().pagina());
            Tecla(Qt::Key_Tab); // stays on the message: its "X"
            QCOMPARE(Foco(), Janela()->camadaMensagem().lbBack);
            Tecla(Qt::Key_Tab);
            // A second Tab must stay on the message page or on a widget inside it, and never go
            // back to the controls beneath.
            QVERIFY(Foco() == Janela()->camadaMensagem().pagina() || Janela()->camadaMensagem().pagina()->isAncestorOf(Foco()));
            QTest::keyClicks(Foco(), QStringLiteral("abc")); // reaches nothing beneath
            QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->text(), QStringLiteral("x"));
            Tecla(fechar);
            QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
            QCOMPARE(Foco(), Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))); // the box the handler named
            // Without this, the second round would type "x" into a box already holding "x". The
            // compare with "x" after the stray "abc" would then fail on "xx".
            Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->clear();
        }
    }

    void theExitQuestionAnswersReturnAndEscape() {
        AbrirMenu(true);
        // Uses Tab rather than setFocus, so the exit row is shown to be a Tab stop of the menu.
        QVERIFY(TabAte(Controle<QWidget>(*Janela(), QStringLiteral("btSair"))));
        Tecla(Qt::Key_Return);
        Sobreposicoes &s = Janela()->sobreposicoes();
        QVERIFY(Mostrada(s.LaySair));
        // The question opens with "Sim" focused, so a bare Return answers yes.
        QCOMPARE(Foco(), s.btSim);
        Tecla(Qt::Key_Tab);
        QCOMPARE(Foco(), s.btNao);
        Tecla(Qt::Key_Tab); // round the two answers only
        QCOMPARE(Foco(), s.btSim);
        // Escape dismisses the question without leaving, and the focus returns to the exit row.
        Tecla(Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(s.LaySair));
        QCOMPARE(Foco(), Controle<QWidget>(*Janela(), QStringLiteral("btSair")));
        QVERIFY(Janela()->isVisible());

        // With the focus back on btSair, Space opens the question just as Return did.
        Tecla(Qt::Key_Space);
        QVERIFY(Mostrada(s.LaySair));
        // One Tab from "Sim" reaches "Não".
        Tecla(Qt::Key_Tab);
        Tecla(Qt::Key_Return); // Return on the focused "Não" presses it
        QTRY_VERIFY(!Mostrada(s.LaySair));
        QVERIFY(Janela()->isVisible());

        // "Não" also hands the focus back to btSair, so this Return reopens the question.
        Tecla(Qt::Key_Return);
        QVERIFY(Mostrada(s.LaySair));
        Tecla(Qt::Key_Return); // "Sim"
        // Answering yes hides the window; cleanup still runs FecharJanela after it.
        QTRY_VERIFY(!Janela()->isVisible());
    }

    void menuRowsOpenWithReturnOrSpace() {
        // Passing false opens the menu in its limited mode, which the Tab check at the end relies
        // on.
        AbrirMenu(false);
        QVERIFY(TabAte(Controle<QWidget>(*Janela(), QStringLiteral("btPrivacidade"))));
        Tecla(Qt::Key_Return);
        // Return on the focused row opened the text page, showing the title of that row.
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QCOMPARE(Controle<QLabel>(Janela()->texto(), QStringLiteral("lbTextoTitulo"))->text(), QStringLiteral("Política de Privacidade"));
        Tecla(Qt::Key_Escape); // backs out of the text page, to the row that opened it
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QCOMPARE(Foco(), Controle<QWidget>(*Janela(), QStringLiteral("btPrivacidade")));
        Tecla(Qt::Key_Up); // and the arrows go on from there
        // In the menu order, btInfor sits just above btPrivacidade.
        QCOMPARE(Foco(), Controle<QWidget>(*Janela(), QStringLiteral("btInfor")));
        Tecla(Qt::Key_Space);
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QCOMPARE(Controle<QLabel>(Janela()->texto(), QStringLiteral("lbTextoTitulo"))->text(), QStringLiteral("Informações"));
        // Hides the text page through the pages object rather than by a key, so the Tab walk below
        // starts on the menu itself.
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto")), false);
        // In the limited mode the online-only rows are no stops for Tab.
        Controle<QWidget>(*Janela(), QStringLiteral("btPromocoes"))->setFocus();
        // Fourteen Tab presses from the first row. At none of them may the focus land on either
        // online-only row.
        for (int i = 0; i < 14; ++i) {
            Tecla(Qt::Key_Tab);
            QVERIFY(Foco() != Controle<QWidget>(*Janela(), QStringLiteral("btFinanceiro")) &&
                    Foco() != Controle<QWidget>(*Janela(), QStringLiteral("btContribuicao")));
        }
    }

    void theArrowsWalkTheMenuAndTheRowReachedIsShown() {
        AbrirMenu(true);
        QWidget *primeira = Controle<QWidget>(*Janela(), QStringLiteral("btPromocoes"));
        primeira->setFocus();
        // The list starts with the row focused by hand, and each Down adds the row it reached.
        QStringList visitadas{Foco()->objectName()};
        // The loop ends on btSair or after 15 presses. With the expected order, eleven presses
        // reach btSair and the list holds twelve names.
        for (int i = 0; i < 15 && Foco()->objectName() != QStringLiteral("btSair"); ++i) {
            Tecla(Qt::Key_Down);
            visitadas << Foco()->objectName();
        }
        QCOMPARE(visitadas,
                 (QStringList{QStringLiteral("btPromocoes"), QStringLiteral("btParceiro"), QStringLiteral("btContribuicao"),
                              QStringLiteral("btInformarNota"), QStringLiteral("btMinhasNotas"), QStringLiteral("btVelmoraAoVivo"),
                              QStringLiteral("btFinanceiro"), QStringLiteral("btPerfil"), QStringLiteral("btFaleComAgente"),
                              QStringLiteral("btInfor"), QStringLiteral("btPrivacidade"), QStringLiteral("btSair")}));
        // "Sair", below the fold, was scrolled into view whole.
        QWidget *sair = Foco();
        QScrollArea *rolagem = nullptr;
        // Walks up the parents to the nearest scroll area holding the row. If there is none,
        // rolagem stays null and the check below fails.
        for (QWidget *w = sair->parentWidget(); w && !rolagem; w = w->parentWidget()) rolagem = qobject_cast<QScrollArea *>(w);
        QVERIFY(rolagem);
        // Builds the row's rectangle in viewport coordinates: its top-left mapped through the
        // parents, with its own size.
        const QRect naJanela(sair->mapTo(rolagem->viewport(), QPoint(0, 0)), sair->size());
        // The whole rectangle must fit in the visible viewport. On failure the message gives its
        // top and bottom, showing how far it hangs out.
        QVERIFY2(rolagem->viewport()->rect().contains(naJanela),
                 qPrintable(QStringLiteral("%1,%2").arg(naJanela.top()).arg(naJanela.bottom())));
        Tecla(Qt::Key_Down); // the last stays
        QCOMPARE(Foco(), sair);
        Tecla(Qt::Key_Up);
        // Up from the last row goes back one, to btPrivacidade.
        QCOMPARE(Foco()->objectName(), QStringLiteral("btPrivacidade"));
    }

    void theDocumentBoxReformatsOnlyWhenTheFocusMovesOnInside() {
        // Types eleven digits with no punctuation into the box that is focused from the start.
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        // Sends two focus-out events by hand whose reasons are not a move inside the window: the
        // window losing activation, and a popup opening. After each, the digits must stay as
        // typed.
        for (Qt::FocusReason fora : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent saida(QEvent::FocusOut, fora);
            QApplication::sendEvent(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), &saida);
            QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("52998224725"));
        }
        // A real Tab moves the focus on inside the window, and only now does the box show the
        // punctuated form.
        Tecla(Qt::Key_Tab);
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("529.982.247-25"));
    }

    void sairReactsOnlyToAReleaseInsideTheRow() {
        AbrirMenu(true);
        QWidget *sair = Controle<QWidget>(*Janela(), QStringLiteral("btSair"));
        // The press lands in the middle of the row.
        QTest::mousePress(sair, Qt::LeftButton, {}, sair->rect().center());
        // The release is 20 pixels below the row's bottom edge, outside it, so nothing may open.
        QTest::mouseRelease(sair, Qt::LeftButton, {}, QPoint(sair->width() / 2, sair->height() + 20)); // dragged off
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LaySair));
        // A full click 5 pixels from the right edge: any point of the row counts, not only its
        // text.
        QTest::mouseClick(sair, Qt::LeftButton, {}, QPoint(sair->width() - 5, sair->height() / 2)); // anywhere on the row
        QVERIFY(Mostrada(Janela()->sobreposicoes().LaySair));
    }

    // The clickable texts of the pages ("Esqueceu a senha ?", "Mais...", "Detalhes", "Ler
    // QRCode"...): Return, Enter and Space click the focused one; it is underlined while focused.
    void aFocusedClickableTextAnswersTheKeyboard() {
        Rotulo *rotulo = Controle<Rotulo>(*Janela(), QStringLiteral("lbEsqueceuSenha"));
        int cliques = 0;
        // The lambda holds a reference to the local counter. That is why the connection is removed
        // at the end, before cliques goes out of scope.
        const QMetaObject::Connection contar = connect(rotulo, &Rotulo::clicado, this, [&cliques] { ++cliques; });
        // Disconnecting with the window as receiver and a null method drops every connection from
        // clicado to the window.
        QObject::disconnect(rotulo, &Rotulo::clicado, Janela(), nullptr); // count only, open nothing
        rotulo->setFocus();
        // The focus arrives through an event, so this polls until the label reports it.
        QTRY_VERIFY(rotulo->hasFocus());
        QVERIFY(rotulo->font().underline());
        // Expects one click for each of Return, Enter and Space.
        for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(rotulo, tecla);
        // A letter key must not click, so the count stays at three.
        QTest::keyClick(rotulo, Qt::Key_A);
        QCOMPARE(cliques, 3);
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
        // Once the password box takes the focus, the underline must go away.
        QTRY_VERIFY(!rotulo->font().underline());
        disconnect(contar);
    }
};

// QTEST_MAIN builds the application and runs every private slot, each one between init and
// cleanup.
QTEST_MAIN(Teclado)
#include "tst_Teclado.moc"
