// The member services against real servers: the partner list from a small "parceiros.txt", its
// accessory, browsing and receipt modes and the partner's text; the contact e-mail as it arrives
// at a real SMTP server; the statement summary and details with their two failure reports.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "ui/look/Dialogo.h"
#include "ui/services/ModeloExtrato.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaParceiros.h"
#include "util/TextoWire.h"

#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

const QString documento = QStringLiteral("00052998224725");

QByteArray ParceirosDeTeste() {
    return ParaWire(QStringLiteral("00") + documento + QStringLiteral("1.3.0 \r\n"
                                                                      "1;00052998224725;Ana\r\n"
                                                                      "0;20261201;0930\r\n"
                                                                      "\r\n"
                                                                      "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua A, 10;Campina;Belém;PA\r\n"
                                                                      "@;11222333000181;Padaria Pão Quente;5;80,5;Av. B;Centro;Ananindeua;PA\r\n"));
}

} // namespace

class Servicos : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::unique_ptr<PythonServer> smtp;
    QTemporaryDir caixa;
    QStringList respostaExtrato;
    QStringList dialogos;

    TelaParceiros &P() { return Janela()->parceiros(); }
    TelaExtrato &E() { return Janela()->extrato(); }
    TelaFaleConosco &F() { return Janela()->faleConosco(); }

    void AbrirMenu() { QVERIFY(EntrarNoMenuComoAna(env->workdir())); }
    // A click on the middle of a row, or on its accessory.
    void ClicarItem(int linha, bool noAcessorio) {
        const QRect r = P().lvView1->visualRect(P().modelo->index(linha));
        const QPoint ponto = noAcessorio ? DesenhoParceiro::AreaDoAcessorio(r).center() : r.center() - QPoint(r.width() / 4, 0);
        QTest::mouseClick(P().lvView1->viewport(), Qt::LeftButton, {}, ponto);
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        smtp = std::make_unique<PythonServer>(
            SupportScript(QStringLiteral("smtp_server.py")),
            QStringList{QStringLiteral("--maildir"), caixa.path(), QStringLiteral("--user"), QStringLiteral("contato@example.org"),
                        QStringLiteral("--password"), QStringLiteral("pw")});
        QVERIFY(smtp->start());
        env->settings().smtpHost = QStringLiteral("127.0.0.1");
        env->settings().smtpPort = smtp->port();
        env->settings().smtpMailbox = QStringLiteral("contato@example.org");
        env->settings().smtpPassword = QStringLiteral("pw");
        env->settings().smtpSecurity = SmtpSecurity::None;
        env->apply();
        respostaExtrato = {QStringLiteral("00") + documento, QStringLiteral("x;12345;500;0;100000;2500"), QStringLiteral("* 1Data      Valor"),
                           QStringLiteral("*01Compra"), QStringLiteral("*00Compra"), QStringLiteral("00Compra"), QString(), QStringLiteral("*x1")};
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            QStringList linhas = respostaExtrato;
            if (p.codigo() == QStringLiteral("0809") && respostaExtrato.value(0).startsWith(QStringLiteral("00")))
                linhas = respostaExtrato.mid(0, 1) + QStringList{QStringLiteral("*01Uso no parceiro"), QStringLiteral("*00Outro uso")};
            return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
        });
        dialogos.clear();
        DefinirObservadorDeDialogos([this](const QString &texto) { dialogos << texto; });
        AbrirJanela();
        AbrirMenu();
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")), ParceirosDeTeste());
    }
    void cleanup() {
        FecharJanela();
        DefinirObservadorDeDialogos({});
        backOffice.reset();
        smtp.reset();
        env.reset();
        flgInformarNota = false;
    }

    void thePartnerListAndItsAccessory() {
        QTest::mouseClick(Janela()->btParceiro->findChild<QLabel *>(QStringLiteral("btParceiroLegenda")), Qt::LeftButton);
        QVERIFY(Mostrada(P().LayParceiros));
        QCOMPARE(P().LayParceiros->y(), 50);
        QCOMPARE(P().modelo->rowCount(), 2); // header and empty lines skipped
        QCOMPARE(P().modelo->index(1).data().toString(), QStringLiteral("Padaria Pão Quente"));
        ClicarItem(0, false); // beside the accessory: nothing
        QVERIFY(!Mostrada(P().LayParceiroDetail));
        ClicarItem(0, true);
        QVERIFY(Mostrada(P().LayParceiroDetail));
        QCOMPARE(P().lbTituloParceiro->text(), QStringLiteral("Farmácia Boa Saúde"));
        QCOMPARE(P().lbCpfCnpjParceiro->text(), QStringLiteral("10.452.371/0001-68"));
        QCOMPARE(P().lbPercent->text(), QStringLiteral("10%"));
        QCOMPARE(P().lbValor->text(), QStringLiteral("R$ 1.500,00"));
        QCOMPARE(P().lbLogradouro->text(), QStringLiteral("Rua A, 10"));
        QCOMPARE(P().lbLocalidade->text(), QStringLiteral("Belém"));
        QCOMPARE(Parceiro.CpfCnpj, QStringLiteral("10452371000168"));
        QCOMPARE(Parceiro.Nome, QStringLiteral("Farmácia Boa Saúde"));

        // From the keyboard: Return on the selected item.
        P().SpeedButton3Click();
        QTRY_VERIFY(!Mostrada(P().LayParceiroDetail));
        P().lvView1->setFocus();
        P().lvView1->setCurrentIndex(P().modelo->index(1));
        QTest::keyClick(P().lvView1, Qt::Key_Return);
        QCOMPARE(P().lbPercent->text(), QStringLiteral("05%"));
        QCOMPARE(P().lbValor->text(), QStringLiteral("R$ 80,50"));
        QVERIFY(Mostrada(P().LayParceiroDetail));

        // "Voltar" of the list empties it.
        P().SpeedButton1Click();
        QCOMPARE(P().modelo->rowCount(), 0);
    }

    void receiptModeHandsThePartnerOver() {
        int entregues = 0;
        P().aoEscolherParaNota = [&] { ++entregues; };
        Janela()->lbCarteirinhaClick();
        QVERIFY(flgInformarNota);
        ClicarItem(1, true);
        QCOMPARE(entregues, 1);
        QCOMPARE(Parceiro.Nome, QStringLiteral("Padaria Pão Quente"));
        QVERIFY(!Mostrada(P().LayParceiroDetail));
    }

    void aBadNumberStopsTheReadingAndNoFileShowsNothing() {
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")),
                 "@;10452371000168;A;10;1500;;;;\r\n@;11222333000181;B;muito;1;;;;\r\n@;1;C;1;1;;;;\r\n");
        Janela()->lbParceiroClick();
        QCOMPARE(P().modelo->rowCount(), 1);
        QTRY_VERIFY(TextoDaMensagem().contains(QStringLiteral("'muito'")));
        Janela()->camadaMensagem().lbBackClick();
        P().SpeedButton1Click();
        QTRY_VERIFY(!Mostrada(P().LayParceiros));
        QFile::remove(env->workFile(QStringLiteral("parceiros.txt")));
        Janela()->lbParceiroClick();
        QVERIFY(!Mostrada(P().LayParceiros));
    }

    void thePartnerTextIsFetchedOnceThenReadFromTheDevice() {
        WriteAll(QDir(env->ftp().publicFolder()).filePath(QStringLiteral("10452371000168.txt")), ParaWire(QStringLiteral("Descontos às terças.")));
        Janela()->lbParceiroClick();
        ClicarItem(0, true);
        QSignalSpy texto(&P(), &TelaParceiros::textoMostrado);
        QTest::mouseClick(P().lbMais, Qt::LeftButton);
        QVERIFY(texto.wait(10000));
        QVERIFY(Mostrada(Janela()->texto().LayTexto));
        QCOMPARE(Janela()->texto().lbTextoTitulo->text(), QStringLiteral("+ Informações"));
        QCOMPARE(Janela()->texto().mTexto->toPlainText(), QStringLiteral("Descontos às terças."));
        const int baixados = env->ftp().commandCount(QStringLiteral("RETR"));
        Janela()->texto().SpeedButton4Click();
        P().lbMaisClick(); // the second time: at once, from the device
        QCOMPARE(texto.size(), 2);
        QCOMPARE(env->ftp().commandCount(QStringLiteral("RETR")), baixados);

        // A partner without a text: the page comes up empty.
        P().SpeedButton3Click();
        ClicarItem(1, true);
        P().lbMaisClick();
        QVERIFY(texto.wait(10000));
        QVERIFY(Janela()->texto().mTexto->toPlainText().isEmpty());
    }

    void theContactMessageArrivesAndTheMemberIsThanked() {
        QTest::mouseClick(Janela()->btFaleComAgente->findChild<QLabel *>(QStringLiteral("btFaleComAgenteLegenda")), Qt::LeftButton);
        QVERIFY(Mostrada(F().LayFaleComAgente));
        QTest::mouseClick(F().btFaleComAgente, Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Texto não informado."));
        Janela()->camadaMensagem().lbBackClick();
        Amigo.Email = QStringLiteral("ana.souza@example.org");
        EscolherNaLista(F().cbFaleComAgente, QStringLiteral("Reclamações"));
        F().mTexto->setFocus();
        F().mTexto->insertPlainText(QStringLiteral("Olá, sou a Conceição.")); // typed, accents included
        QTest::keyClick(F().mTexto, Qt::Key_Return);
        F().mTexto->insertPlainText(QStringLiteral("Ação!"));
        QSignalSpy envio(&F(), &TelaFaleConosco::envioConcluido);
        QTest::mouseClick(F().btFaleComAgente, Qt::LeftButton);
        QVERIFY(envio.wait(15000));
        QCOMPARE(envio.first().at(0).toBool(), true);
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Obrigado !"));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Agradecemos pelo seu contato."));
        QVERIFY(Mostrada(Janela()->LayInicial));
        QVERIFY(!Mostrada(F().LayFaleComAgente));
        const QStringList mensagens = QDir(caixa.path()).entryList({QStringLiteral("*.eml")}, QDir::Files);
        QCOMPARE(mensagens.size(), 1);
        const QByteArray m = ReadAll(QDir(caixa.path()).filePath(mensagens.front()));
        QVERIFY(m.contains("X-Envelope-To: contato@example.org"));
        QVERIFY(m.contains("Subject: =?UTF-8?B?" + QStringLiteral("Reclamações").toUtf8().toBase64() + "?="));
        QVERIFY(m.contains("text/plain; charset=utf-8"));
        // Who wrote follows the text, and an answer goes to the member; the programme's mailbox
        // stays the sender.
        QVERIFY(m.contains("\r\nReply-To: ana.souza@example.org\r\n"));
        QVERIFY(m.contains("From: \"Corvalen\" <contato@example.org>"));
        const qsizetype inicio = m.indexOf("base64\r\n\r\n") + 10;
        const QString corpo = QString::fromUtf8(QByteArray::fromBase64(m.mid(inicio).replace("\r\n", "")));
        QCOMPARE(corpo, QStringLiteral("Olá, sou a Conceição.\r\nAção!\r\n\r\n--\r\nNome: Ana Maria Souza\r\n"
                                       "Documento: 529.982.247-25\r\nEmail: ana.souza@example.org"));

        // Opened again from the menu: emptied.
        Janela()->lbFaleClick();
        QCOMPARE(F().cbFaleComAgente->currentIndex(), 0);
        QVERIFY(F().mTexto->toPlainText().isEmpty());
    }

    void aMessageNotSentKeepsItsText() {
        smtp->stop();
        Janela()->lbFaleClick();
        F().mTexto->setPlainText(QStringLiteral("Minha mensagem"));
        QSignalSpy envio(&F(), &TelaFaleConosco::envioConcluido);
        F().btFaleComAgenteClick();
        QVERIFY(envio.wait(15000));
        QTRY_VERIFY(TextoDaMensagem().endsWith(QStringLiteral("Verifique sua internet.")));
        QVERIFY(Mostrada(F().LayFaleComAgente));
        QCOMPARE(F().mTexto->toPlainText(), QStringLiteral("Minha mensagem"));
    }

    void theStatementSummaryAndDetails() {
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        Janela()->lbFinanceiroClick();
        QVERIFY(consulta.wait(10000));
        QVERIFY(Mostrada(E().LayDemonstrativo));
        QCOMPARE(E().LayDemonstrativo->y(), 50);
        QCOMPARE(E().vCreditos->text(), QStringLiteral("123,45"));
        QCOMPARE(E().vDescontos->text(), QStringLiteral("25,00"));
        QCOMPARE(E().vSaldo->text(), QStringLiteral("1.000,00"));
        QCOMPARE(E().MyTitle->text(), QStringLiteral("Olá amigo Ana"));
        QCOMPARE(E().dtInicio.daysTo(E().dtFim), 365);
        for (const char *oculto : {"vBonus", "vUtilizacoes"}) {
            auto *valor = E().LayDemonstrativo->findChild<QLabel *>(QLatin1String(oculto));
            QVERIFY2(valor && valor->isHidden(), oculto); // held on the page, not shown
        }

        QTest::mouseClick(E().lbGeralDebitos, Qt::LeftButton);
        QVERIFY(Mostrada(E().LayDetalhe));
        QCOMPARE(E().lbTituloView->text(), QStringLiteral("Detalhes"));
        QCOMPARE(E().modelo->rowCount(), 4);
        QCOMPARE(E().modelo->linha(1).texto, QStringLiteral("Compra"));
        QVERIFY(E().modelo->linha(1).destaque);
        QVERIFY(!E().modelo->linha(2).destaque);
        QCOMPARE(E().modelo->index(1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
        QVERIFY(E().modelo->linha(3).texto.isEmpty() && E().modelo->linha(3).destaque); // the three-character line
        QVERIFY(E().TextoDoMemo().endsWith(QStringLiteral("\n"))); // closed by a blank line
        E().SpeedButton3Click();

        E().btUtilizacoesClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(E().lbTituloView->text(), QStringLiteral("Utilizações"));
        QCOMPARE(E().modelo->rowCount(), 2);
        QCOMPARE(E().TextoDoMemo(), QStringLiteral("Uso no parceiro\nOutro uso")); // no closing blank line
    }

    void theTwoRequestsReportFailuresDifferently() {
        respostaExtrato = {QStringLiteral("01") + documento, QString()}; // a refusal with no text: an empty status
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(dialogos, QStringList{QStringLiteral("Tente mais tarde...")});
        QVERIFY(!Mostrada(E().LayDemonstrativo));
        QVERIFY(Janela()->trocas().TimerFtpX->isActive());

        respostaExtrato = {QStringLiteral("01") + documento};
        E().btUtilizacoesClick();
        QVERIFY(consulta.wait(10000));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));

        respostaExtrato = {QStringLiteral("01") + documento, QStringLiteral("Cadastro não encontrado.")};
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(dialogos.last(), QStringLiteral("Cadastro não encontrado."));
    }

    void aShortSummaryLineShowsZeros() {
        respostaExtrato = {QStringLiteral("00") + documento, QStringLiteral("x;777")};
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(E().vCreditos->text(), QStringLiteral("7,77"));
        QCOMPARE(E().vSaldo->text(), QStringLiteral("0,00"));
        QCOMPARE(E().vDescontos->text(), QStringLiteral("0,00"));
    }

    // Tab stays on the page on top: the menu rows under the text page are not reached.
    void tabStaysOnThePageOnTop() {
        Janela()->lbFaleClick();
        QTRY_COMPARE(F().LayFaleComAgente->x(), 0);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(Janela()->focusWidget(), Qt::Key_Tab);
            QVERIFY(F().LayFaleComAgente->isAncestorOf(Janela()->focusWidget()));
        }
    }
};

QTEST_MAIN(Servicos)
#include "tst_Servicos.moc"
