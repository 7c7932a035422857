// The message layer, the wait overlay and the exit question.
#include "JanelaDeTeste.h"

#include "core/Configuracao.h"
#include "platform/Falhas.h"
#include "platform/Registro.h"
#include "ui/look/Externo.h"
#include "ui/services/AvisoPagamento.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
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
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("primeira"));
        Janela()->camadaMensagem().MostrarAviso(QStringLiteral("Parabéns !"), QStringLiteral("segunda\rlinha"));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Parabéns !"));
        QCOMPARE(Janela()->camadaMensagem().lbText->text(), QStringLiteral("segunda\nlinha"));
        QCOMPARE(Janela()->camadaMensagem().pagina()->x(), -Janela()->camadaMensagem().pagina()->width()); // slides in again
        QTRY_COMPARE(Janela()->camadaMensagem().pagina()->x(), 0);
        QTest::mouseClick(Janela()->camadaMensagem().lbBack, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
    }

    // A message says what it is by the call: a failure is titled "Ops!" and offers the reason an
    // exchange left; a notice never does, whatever its title.
    void aFailureOffersItsReasonANoticeNever() {
        CamadaMensagem &camada = Janela()->camadaMensagem();
        // An exchange whose worker met a failure: its reason comes back with the result.
        const auto trocaQueFalha = [](std::function<void()> depois) {
            bool terminou = false;
            QVERIFY(ExecutarTroca(
                Janela()->trocas(),
                [] {
                    RegistrarFalha(lcFtp(),
                                   Falha{QStringLiteral("FTP 127.0.0.1:21"), QStringLiteral("conexão"), QStringLiteral("recusada"), true});
                },
                [&terminou, depois] {
                    depois();
                    terminou = true;
                }));
            QTRY_VERIFY(terminou);
        };
        trocaQueFalha([&camada] { camada.MostrarAviso(QStringLiteral("Ops!"), QStringLiteral("um aviso")); });
        QVERIFY(!camada.lbDetalhes->isVisible());
        camada.lbBackClick();
        trocaQueFalha([&camada] { camada.MostrarFalha(QStringLiteral("Não foi possível.")); });
        QCOMPARE(camada.lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(camada.lbDetalhes->isVisible());
        camada.lbDetalhesClick();
        QVERIFY(camada.lbTecnico->text().contains(QStringLiteral("recusada")));
        // Taken once: the next failure, after no exchange, has no reason to offer.
        camada.lbBackClick();
        camada.MostrarFalha(QStringLiteral("Outra coisa."));
        QVERIFY(!camada.lbDetalhes->isVisible());
        // Taken once: the next failure, after no exchange, has no reason to offer.
        camada.lbBackClick();
        camada.MostrarFalha(QStringLiteral("Outra coisa."));
        QVERIFY(!camada.lbDetalhes->isVisible());
    }

    // What the member sees: a carriage return breaks the line; markup from the back office is
    // shown as it comes, never rendered.
    void messageTextIsPlainAndCarriageReturnsBreakLines() {
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("um"));
        QLabel *texto = Janela()->camadaMensagem().lbText;
        auto linhas = [texto] { return texto->heightForWidth(texto->width()) / texto->fontMetrics().lineSpacing(); };
        QTRY_COMPARE(texto->x() >= 0, true);
        QCOMPARE(linhas(), 1);
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("um\rdois\r\ntrês"));
        QCOMPARE(linhas(), 3);
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("<b>Atenção</b>"));
        QCOMPARE(texto->textFormat(), Qt::PlainText);
        QCOMPARE(texto->text(), QStringLiteral("<b>Atenção</b>"));
        QCOMPARE(texto->sizeHint().width(),
                 texto->fontMetrics().horizontalAdvance(QStringLiteral("<b>Atenção</b>")) + 2 * texto->margin() + 2 * texto->frameWidth());
    }

    void messageInFrontOfTheWaitOverlay() {
        Janela()->sobreposicoes().ShowAguarde();
        Janela()->camadaMensagem().MostrarFalha(QStringLiteral("x"));
        QCOMPARE(Janela()->areaDasPaginas()->children().last(), Janela()->camadaMensagem().pagina());
        Janela()->sobreposicoes().HideAguarde();
    }

    void waitOverlayCoversAndTakesTheClicks() {
        Janela()->sobreposicoes().HideAguarde(); // without a show: nothing changes
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
        Janela()->sobreposicoes().ShowAguarde();
        Janela()->sobreposicoes().ShowAguarde();
        QVERIFY(Janela()->sobreposicoes().indicadorEspera->ativo());
        QTRY_COMPARE(Janela()->sobreposicoes().LayAguarde->x(), 0);
        QWidget *sobClique = Janela()->areaDasPaginas()->childAt(Janela()->areaDasPaginas()->rect().center());
        QVERIFY(sobClique && Janela()->sobreposicoes().LayAguarde->isAncestorOf(sobClique));
        Janela()->sobreposicoes().HideAguarde(); // one hide undoes any number of shows, at once
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
        QVERIFY(!Janela()->sobreposicoes().indicadorEspera->ativo());
    }

    void naoLeavesTheProgramRunning() {
        QTest::mouseClick(Controle<QWidget>(*Janela(), QStringLiteral("btSair")), Qt::LeftButton);
        QVERIFY(Mostrada(Janela()->sobreposicoes().LaySair));
        QTRY_COMPARE(Janela()->sobreposicoes().LaySair->x(), 0);
        QTest::mouseClick(Janela()->sobreposicoes().btNao, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Janela()->sobreposicoes().LaySair));
        QVERIFY(Janela()->isVisible());
    }

    // "Copiar" puts the e-mail on the clipboard and opens the payment page, each time; "X" and
    // Escape take the notice away at once.
    void thePaymentNotice() {
        QList<QUrl> abertos;
        DefinirObservadorDeEnderecos([&](const QUrl &u) { abertos << u; });
        Settings s = Configuracao();
        s.paymentUrl = QStringLiteral("https://pagamento.example.org/mensalidade");
        DefinirConfiguracao(s);
        AvisoPagamento &aviso = Janela()->avisoPagamento();
        for (const QString &email : {QStringLiteral("ana.souza@example.org"), QString()}) {
            TAmigo ana = Ana();
            ana.Email = email;
            QVERIFY(EntrarNoMenu(ana, true));
            AbrirNoMenu(QStringLiteral("btContribuicao"));
            QVERIFY(Mostrada(Controle<PaginaModal>(aviso, QStringLiteral("LayAtencao"))));
            QCOMPARE(Controle<PaginaModal>(aviso, QStringLiteral("LayAtencao"))->y(), 50);
            QCOMPARE(Controle<QLabel>(aviso, QStringLiteral("lbEmail"))->text(), email);
            QGuiApplication::clipboard()->setText(QStringLiteral("outra coisa"));
            QCOMPARE(Controle<QPushButton>(aviso, QStringLiteral("btOk"))->text(), QStringLiteral("Copiar"));
            QTest::mouseClick(Controle<QPushButton>(aviso, QStringLiteral("btOk")), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), email);
            QCOMPARE(Controle<QPushButton>(aviso, QStringLiteral("btOk"))->text(), QStringLiteral("E-mail copiado."));
            QTest::keyClick(Janela()->focusWidget(), Qt::Key_Return); // the keyboard's "Copiar"
            QVERIFY(Mostrada(Controle<PaginaModal>(aviso, QStringLiteral("LayAtencao"))));
            QTest::mouseClick(Controle<QPushButton>(aviso, QStringLiteral("btSair")), Qt::LeftButton);
            QVERIFY(!Mostrada(Controle<PaginaModal>(aviso, QStringLiteral("LayAtencao"))));
        }
        QCOMPARE(abertos.size(), 4);
        QCOMPARE(abertos.first(), QUrl(QStringLiteral("https://pagamento.example.org/mensalidade")));
        AbrirNoMenu(QStringLiteral("btContribuicao"));
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Escape);
        QVERIFY(!Mostrada(Controle<PaginaModal>(aviso, QStringLiteral("LayAtencao"))));
        DefinirObservadorDeEnderecos({});
    }

    // A desktop that cannot open the page (the offscreen platform opens nothing, as a machine
    // without a browser): the member is told, with the address to copy.
    void thePaymentPageThatCannotOpenIsGivenAsAnAddress() {
        Settings s = Configuracao();
        s.paymentUrl = QStringLiteral("https://pagamento.example.org/mensalidade");
        DefinirConfiguracao(s);
        QVERIFY(EntrarNoMenu(Ana(), true));
        AbrirNoMenu(QStringLiteral("btContribuicao"));
        QTest::mouseClick(Controle<QPushButton>(Janela()->avisoPagamento(), QStringLiteral("btOk")), Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(),
                     QStringLiteral("Não foi possível abrir o navegador. Para pagar, acesse:\nhttps://pagamento.example.org/mensalidade"));
        QVERIFY(Janela()->camadaMensagem().lbText->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    }

    void simEndsTheProgram500MsLater() {
        QTest::mouseClick(Controle<QWidget>(*Janela(), QStringLiteral("btSair")), Qt::LeftButton);
        QTRY_COMPARE(Janela()->sobreposicoes().LaySair->x(), 0);
        QElapsedTimer relogio;
        relogio.start();
        QTest::mouseClick(Janela()->sobreposicoes().btSim, Qt::LeftButton);
        QVERIFY(Janela()->isVisible());
        QTRY_VERIFY(Janela()->sobreposicoes().LaySair->x() < 0); // the question slides out first
        QTRY_VERIFY(!Janela()->isVisible());
        QVERIFY2(relogio.elapsed() >= 490, qPrintable(QString::number(relogio.elapsed())));
    }
};

QTEST_MAIN(TesteSobreposicoes)
#include "tst_Sobreposicoes.moc"
