// Everyone can use it: every control the keyboard reaches is told to a screen reader with a
// name, and what can be clicked with a press or toggle action that works; real Tab keys reach
// every clickable control of the login page, the menu and the message; a message is an alert
// with its title and text.
#include "JanelaDeTeste.h"

#include "ui/membership/TelaTexto.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QStringList alertas; // what a screen reader would have been told to read out

void Ouvir(QAccessibleEvent *evento) {
    if (evento->type() != QAccessible::Alert) return;
    QAccessibleInterface *i = evento->accessibleInterface();
    alertas << (i ? i->text(QAccessible::Name) + u'|' + i->text(QAccessible::Description) : QString());
}

bool Clicavel(QWidget *w, QAccessibleInterface *i) {
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<Rotulo *>(w) || i->role() == QAccessible::Button ||
           i->role() == QAccessible::Link;
}

// What a listener would miss on `w`; empty when nothing.
QString Falta(QWidget *w) {
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i) return QStringLiteral("no accessible interface");
    if (i->text(QAccessible::Name).trimmed().isEmpty()) return QStringLiteral("no name");
    if (!Clicavel(w, i)) return {};
    QAccessibleActionInterface *acoes = i->actionInterface();
    const QStringList nomes = acoes ? acoes->actionNames() : QStringList();
    if (!nomes.contains(QAccessibleActionInterface::pressAction()) && !nomes.contains(QAccessibleActionInterface::toggleAction()))
        return QStringLiteral("no press action");
    return {};
}

// The controls of `pagina` a member can reach with Tab.
QList<QWidget *> Alcancaveis(QWidget *pagina) {
    QList<QWidget *> w;
    for (QWidget *filho : pagina->findChildren<QWidget *>())
        if (filho->isVisible() && filho->isEnabled() && (filho->focusPolicy() & Qt::TabFocus)) w << filho;
    return w;
}

} // namespace

class Acessibilidade : public QObject {
    Q_OBJECT
    QTemporaryDir trabalho;

    QWidget *Foco() { return QApplication::focusWidget(); }
    // Real Tab keys from the focus, round the page: every widget it stopped at. A date box takes
    // a Tab per field before it lets the focus go, so the round ends back at its start.
    QList<QWidget *> Volta() {
        QWidget *inicio = Foco();
        QList<QWidget *> vistos{inicio};
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(Foco(), Qt::Key_Tab);
            if (Foco() == inicio && vistos.size() > 1) break;
            if (!vistos.contains(Foco())) vistos << Foco();
        }
        return vistos;
    }
    // What a listener or the keyboard would miss on `pagina`, one line each: a control Tab
    // reaches without a name or, clickable, without a press action; a clickable control that
    // real Tab keys from the page's first control never reach (of a group of radio buttons, Tab
    // stops at the chosen one; the arrows move among them).
    QStringList Faltas(QWidget *pagina) {
        QStringList faltas;
        const QList<QWidget *> alcancaveis = Alcancaveis(pagina);
        for (QWidget *w : alcancaveis)
            if (const QString falta = Falta(w); !falta.isEmpty())
                faltas << w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                              QStringLiteral("): ") + falta;
        if (alcancaveis.isEmpty()) return faltas;
        if (!pagina->isAncestorOf(Foco())) alcancaveis.front()->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> vistos = Volta();
        for (QWidget *w : alcancaveis) {
            auto *radio = qobject_cast<QRadioButton *>(w);
            if (Clicavel(w, QAccessible::queryAccessibleInterface(w)) && !vistos.contains(w) && !(radio && !radio->isChecked()))
                faltas << w->objectName() + QStringLiteral(": never reached with Tab");
        }
        return faltas;
    }
    void Conferir(QWidget *pagina) {
        QVERIFY(!Alcancaveis(pagina).isEmpty());
        const QStringList faltas = Faltas(pagina);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase() {
        QAccessible::installUpdateHandler(Ouvir);
        QAccessible::setActive(true);
    }
    void init() {
        QDir::setCurrent(trabalho.path());
        ConfigurarSemServidor();
        AbrirJanela();
        alertas.clear();
    }
    void cleanup() { FecharJanela(); }

    void theLoginPageIsToldAndReachedWhole() {
        // "Entrar" takes the focus once something is typed.
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("1"));
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("x"));
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setFocus();
        Conferir(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin")));
        for (const auto &[nome, falado] : {std::pair{"edtCpfCnpj", "CPF"}, std::pair{"edtSenha", "Senha"},
                                           std::pair{"Image16", "Mostrar senha"}, std::pair{"lbEsqueceuSenha", "Esqueceu a senha ?"}})
            QCOMPARE(
                QAccessible::queryAccessibleInterface(Controle<QWidget>(*Janela(), QString::fromLatin1(nome)))->text(QAccessible::Name),
                QString::fromUtf8(falado));
    }

    // The eye is a toggle whose state is told: pressed, it shows the password and says so.
    void thePressActionDoesWhatAClickDoes() {
        auto *senha = Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"));
        QAccessibleInterface *olho = QAccessible::queryAccessibleInterface(Controle<QWidget>(*Janela(), Nome::olhoDaSenha));
        QCOMPARE(olho->role(), QAccessible::CheckBox);
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QVERIFY(!olho->state().checked);
        for (const bool mostrada : {true, false}) {
            olho->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(senha->echoMode(), mostrada ? QLineEdit::Normal : QLineEdit::Password);
            QCOMPARE(bool(olho->state().checked), mostrada);
        }
    }

    void theMenuRowsAreButtonsByTheirCaptions() {
        QVERIFY(EntrarNoMenuComoAna(trabalho.path()));
        QWidget *menu = Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"));
        QTRY_COMPARE(menu->x(), 0);
        QAccessibleInterface *perfil = QAccessible::queryAccessibleInterface(Controle<QWidget>(*Janela(), QStringLiteral("btPerfil")));
        QCOMPARE(perfil->role(), QAccessible::Button);
        QVERIFY(perfil->text(QAccessible::Name).startsWith(QStringLiteral("Perfil")));
        if (!menu->isAncestorOf(Foco())) Alcancaveis(menu).front()->setFocus();
        Conferir(menu);
    }

    // Every page of every screen, as it lies on top: it is a pane (named by its title, once it
    // has one), and each control Tab reaches is told whole.
    void everyScreensPagesAreTold() {
        Janela()->sessao().EntrarOnline(Ana());
        QStringList faltas;
        for (const auto &[tela, paginas] : PaginasDasTelas())
            for (QWidget *pagina : paginas) {
                if (pagina->testAttribute(Qt::WA_DontShowOnScreen)) continue; // the card drawn for its picture
                const QAccessibleInterface *painel = QAccessible::queryAccessibleInterface(pagina);
                const auto *titulo = pagina->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lbTitulo|Titulo$"))).value(0);
                if (painel->role() != QAccessible::Pane ||
                    (titulo && !titulo->text().isEmpty() && painel->text(QAccessible::Name).isEmpty()))
                    faltas << tela + u'/' + pagina->objectName() + QStringLiteral(": no named pane");
                Janela()->paginas().ShowLayoutEfeito(pagina, 0);
                QTest::qWait(PilhaDePaginas::deslizamentoMs + 50);
                for (const QString &falta : Faltas(pagina)) faltas << tela + u'/' + pagina->objectName() + u'/' + falta;
                Janela()->paginas().HideLayoutEfeito(pagina, false);
            }
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    // A date box takes a Tab per field, then lets the focus go on: it trapped it once.
    void tabGoesOnThroughTheReceiptsDateAndTimeBoxes() {
        QWidget *pagina = Controle<QWidget>(Janela()->nota(), QStringLiteral("LayDigitarNota"));
        Janela()->paginas().ShowLayoutEfeito(pagina, 0);
        QTRY_COMPARE(pagina->x(), 0);
        Controle<QWidget>(Janela()->nota(), QStringLiteral("valorEmit"))->setFocus();
        QStringList caminho;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(Foco(), Qt::Key_Tab);
            if (caminho.isEmpty() || caminho.last() != Foco()->objectName()) caminho << Foco()->objectName();
        }
        QCOMPARE(caminho.mid(0, 5), (QStringList{QStringLiteral("dataEmit"), QStringLiteral("horaEmit"), QStringLiteral("Rectangle11"),
                                                 QStringLiteral("SpeedButton1"), QStringLiteral("cnpjEmit")}));
    }

    // Escape then a quick Tab: the message sliding away takes the focus no more.
    void aClosingMessageTakesNoFocus() {
        auto *senha = Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"));
        senha->setFocus();
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("CPF inválido..."));
        QWidget *pagina = Janela()->camadaMensagem().pagina();
        QTRY_VERIFY(Foco() == pagina || pagina->isAncestorOf(Foco()));
        QTest::keyClick(Foco(), Qt::Key_Escape);
        QTest::keyClick(Foco(), Qt::Key_Tab);
        QVERIFY(Mostrada(pagina)); // still sliding away
        QVERIFY2(Foco() != pagina && !pagina->isAncestorOf(Foco()), qPrintable(Foco()->objectName()));
        QVERIFY(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))->isAncestorOf(Foco()));
    }

    void aMessageIsAnnouncedAndItsPageReached() {
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("CPF inválido..."));
        // The offscreen platform has no accessibility bridge, so the alert event itself is heard
        // only where one is active; what it reads out is checked here.
        if (QAccessible::isActive()) QVERIFY(alertas.contains(QStringLiteral("Ops!|CPF inválido...")));
        QWidget *pagina = Janela()->camadaMensagem().pagina();
        QAccessibleInterface *alerta = QAccessible::queryAccessibleInterface(pagina);
        QCOMPARE(alerta->role(), QAccessible::AlertMessage);
        QCOMPARE(alerta->text(QAccessible::Name), QStringLiteral("Ops!"));
        QCOMPARE(alerta->text(QAccessible::Description), QStringLiteral("CPF inválido..."));
        QTRY_VERIFY(pagina->isAncestorOf(Foco()) || Foco() == pagina);
        Conferir(pagina);
    }
};

QTEST_MAIN(Acessibilidade)
#include "tst_Acessibilidade.moc"
