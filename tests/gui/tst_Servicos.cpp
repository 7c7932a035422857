// The member services against real servers: the partner list from a small "parceiros.txt", its
// accessory, browsing and receipt modes and the partner's text; the contact e-mail as it arrives
// at a real SMTP server; the statement summary and details with their two failure reports.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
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

// The member's CPF padded with zeros to 14 digits, as the replies carry it after their
// two-character status.
const QString documento = QStringLiteral("00052998224725");

// A parceiros.txt as the list reads it, converted by ParaWire: three header lines, an empty line,
// then one "@" line per partner with document, name, percent, value and address fields separated
// by ";". Only the two "@" lines become rows.
QByteArray ParceirosDeTeste() {
    return ParaWire(QStringLiteral("00") + documento +
                    QStringLiteral("1.3.0 \r\n"
                                   "1;00052998224725;Ana\r\n"
                                   "0;20261201;0930\r\n"
                                   "\r\n"
                                   "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua A, 10;Campina;Belém;PA\r\n"
                                   "@;11222333000181;Padaria Pão Quente;5;80,5;Av. B;Centro;Ananindeua;PA\r\n"));
}

} // namespace

// Qt Test case for the member services: init starts a NetEnvironment, an SMTP server writing into
// caixa and a BackOfficeDouble replying from respostaExtrato, opens the window logged in and
// writes parceiros.txt; cleanup closes the window before the servers go.
class Servicos : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    // Answers every back-office request from respostaExtrato.
    std::unique_ptr<BackOfficeDouble> backOffice;
    // The SMTP server the contact form sends to, started in each init and stopped early by
    // aMessageNotSentKeepsItsText.
    std::unique_ptr<PythonServer> smtp;
    // The server's mail folder, made once with the test object rather than in init, so mail
    // delivered by any function lands in the same folder.
    QTemporaryDir caixa;
    // A test reassigns it before clicking to script the next answer, since the reply function
    // copies it at each request.
    QStringList respostaExtrato;

    TelaParceiros &P() { return Janela()->parceiros(); }
    TelaExtrato &E() { return Janela()->extrato(); }
    TelaFaleConosco &F() { return Janela()->faleConosco(); }

    void AbrirMenu() { QVERIFY(EntrarNoMenuComoAna(env->workdir())); }
    // A click on the middle of a row, or on its accessory.
    void ClicarItem(int linha, bool noAcessorio) {
        // The row's rectangle in viewport coordinates, taken from the model index of that row.
        const QRect r = Controle<QListView>(P(), Nome::listaDeParceiros)->visualRect(P().modelo->index(linha));
        // Either the accessory's centre, or a point a quarter of the width left of the row's
        // centre, away from the accessory.
        const QPoint ponto = noAcessorio ? DesenhoParceiro::AreaDoAcessorio(r).center() : r.center() - QPoint(r.width() / 4, 0);
        // Clicks go to the viewport, where a QListView receives its mouse events.
        QTest::mouseClick(Controle<QListView>(P(), Nome::listaDeParceiros)->viewport(), Qt::LeftButton, {}, ponto);
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        // The SMTP server stores what it receives in caixa and accepts the given user and
        // password.
        smtp = std::make_unique<PythonServer>(SupportScript(QStringLiteral("smtp_server.py")),
                                              QStringList{QStringLiteral("--maildir"), caixa.path(), QStringLiteral("--user"),
                                                          QStringLiteral("contato@example.org"), QStringLiteral("--password"),
                                                          QStringLiteral("pw")});
        QVERIFY(smtp->start());
        // Points the app's mail settings at the local server with plain SMTP and the same
        // credentials; env->apply() comes after all of them so the changed settings take effect.
        env->settings().smtpHost = QStringLiteral("127.0.0.1");
        env->settings().smtpPort = smtp->port();
        env->settings().smtpMailbox = QStringLiteral("contato@example.org");
        env->settings().smtpPassword = QStringLiteral("pw");
        env->settings().smtpSecurity = SmtpSecurity::None;
        env->apply();
        // Default reply: status with the member's document, a summary line of semicolon-separated
        // amounts in cents, then detail lines, the last of them the three-character "*x1".
        respostaExtrato = {QStringLiteral("00") + documento,
                           QStringLiteral("x;12345;500;0;100000;2500"),
                           QStringLiteral("* 1Data      Valor"),
                           QStringLiteral("*01Compra"),
                           QStringLiteral("*00Compra"),
                           QStringLiteral("00Compra"),
                           QString(),
                           QStringLiteral("*x1")};
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            QStringList linhas = respostaExtrato;
            // A 0809 under a success status gets the status line and two use lines instead; under
            // a failing status every code gets respostaExtrato unchanged.
            if (p.codigo() == QStringLiteral("0809") && respostaExtrato.value(0).startsWith(QStringLiteral("00")))
                linhas = respostaExtrato.mid(0, 1) + QStringList{QStringLiteral("*01Uso no parceiro"), QStringLiteral("*00Outro uso")};
            return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
        });
        AbrirJanela();
        AbrirMenu();
        // Written once the menu is open; aBadNumberStopsTheReadingAndNoFileShowsNothing overwrites
        // it and later removes it.
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")), ParceirosDeTeste());
    }
    void cleanup() {
        // The window first, then the double, the SMTP server and the environment.
        FecharJanela();
        backOffice.reset();
        smtp.reset();
        env.reset();
    }

    void thePartnerListAndItsAccessory() {
        // The click goes to the caption label inside btParceiro.
        QTest::mouseClick(
            Controle<QWidget>(*Janela(), QStringLiteral("btParceiro"))->findChild<QLabel *>(QStringLiteral("btParceiroLegenda")),
            Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiros"))));
        QCOMPARE(Controle<QWidget>(P(), QStringLiteral("LayParceiros"))->y(), 50);
        QCOMPARE(P().modelo->rowCount(), 2); // header and empty lines skipped
        QCOMPARE(P().modelo->index(1).data().toString(), QStringLiteral("Padaria Pão Quente"));
        ClicarItem(0, false); // beside the accessory: nothing
        QVERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
        // A double click anywhere on the row opens it, as desktop lists do.
        const QRect linha = Controle<QListView>(P(), Nome::listaDeParceiros)->visualRect(P().modelo->index(1));
        QTest::mouseDClick(Controle<QListView>(P(), Nome::listaDeParceiros)->viewport(), Qt::LeftButton, {}, linha.center());
        QTRY_VERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbTituloParceiro"))->text(), QStringLiteral("Padaria Pão Quente"));
        QTest::mouseClick(Controle<QToolButton>(P(), QStringLiteral("SpeedButton3")), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
        // The accessory opens the detail at once and records the partner in the session.
        ClicarItem(0, true);
        QVERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbTituloParceiro"))->text(), QStringLiteral("Farmácia Boa Saúde"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCpfCnpjParceiro"))->text(), QStringLiteral("10.452.371/0001-68"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbPercent"))->text(), QStringLiteral("10%"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbValor"))->text(), QStringLiteral("R$ 1.500,00"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbLogradouro"))->text(), QStringLiteral("Rua A, 10"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbLocalidade"))->text(), QStringLiteral("Belém"));
        QCOMPARE(Janela()->sessao().parceiro().CpfCnpj, QStringLiteral("10452371000168"));
        QCOMPARE(Janela()->sessao().parceiro().Nome, QStringLiteral("Farmácia Boa Saúde"));

        // From the keyboard: Return on the selected item.
        P().btVoltarDetalheClick();
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
        Controle<QListView>(P(), Nome::listaDeParceiros)->setFocus();
        Controle<QListView>(P(), Nome::listaDeParceiros)->setCurrentIndex(P().modelo->index(1));
        QTest::keyClick(Controle<QListView>(P(), Nome::listaDeParceiros), Qt::Key_Return);
        // The percent is shown with two digits, 5 as "05%", and "80,5", read with a decimal comma,
        // shows as "R$ 80,50".
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbPercent"))->text(), QStringLiteral("05%"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbValor"))->text(), QStringLiteral("R$ 80,50"));
        QVERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));

        // "Voltar" of the list empties it.
        P().btVoltarListaClick();
        QCOMPARE(P().modelo->rowCount(), 0);
    }

    void receiptModeHandsThePartnerOver() {
        int entregues = 0;
        // Set before the list opens in receipt mode; counts how many times a partner is handed
        // over.
        P().aoEscolherParaNota = [&] { ++entregues; };
        AbrirNoMenu(QStringLiteral("btInformarNota"));
        // In receipt mode the accessory hands the partner over once, setting it in the session and
        // leaving the detail closed.
        ClicarItem(1, true);
        QCOMPARE(entregues, 1);
        QCOMPARE(Janela()->sessao().parceiro().Nome, QStringLiteral("Padaria Pão Quente"));
        QVERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiroDetail"))));
    }

    void aBadNumberStopsTheReadingAndNoFileShowsNothing() {
        // Three partners: A is read, B has "muito" where the percent goes and stops the reading,
        // so C is never reached and one row stays.
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")),
                 "@;10452371000168;A;10;1500;;;;\r\n@;11222333000181;B;muito;1;;;;\r\n@;1;C;1;1;;;;\r\n");
        AbrirNoMenu(QStringLiteral("btParceiro"));
        QCOMPARE(P().modelo->rowCount(), 1);
        // The message quotes the text that could not be read.
        QTRY_VERIFY(TextoDaMensagem().contains(QStringLiteral("'muito'")));
        Janela()->camadaMensagem().lbBackClick();
        P().btVoltarListaClick();
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiros"))));
        // With no file at all, opening the list leaves its page hidden.
        QFile::remove(env->workFile(QStringLiteral("parceiros.txt")));
        AbrirNoMenu(QStringLiteral("btParceiro"));
        QVERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayParceiros"))));
    }

    void thePartnerTextIsFetchedOnceThenReadFromTheDevice() {
        // The partner's text sits in the FTP public folder under the partner's document with
        // ".txt".
        WriteAll(QDir(env->ftp().publicFolder()).filePath(QStringLiteral("10452371000168.txt")),
                 ParaWire(QStringLiteral("Descontos às terças.")));
        AbrirNoMenu(QStringLiteral("btParceiro"));
        ClicarItem(0, true);
        QSignalSpy texto(&P(), &TelaParceiros::textoMostrado);
        QTest::mouseClick(Controle<Rotulo>(P(), QStringLiteral("lbMais")), Qt::LeftButton);
        QVERIFY(texto.wait(10000));
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
        QCOMPARE(Controle<QLabel>(Janela()->texto(), QStringLiteral("lbTextoTitulo"))->text(), QStringLiteral("+ Informações"));
        QCOMPARE(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText(),
                 QStringLiteral("Descontos às terças."));
        // The RETR count after the first fetch; it must be unchanged after the second showing,
        // which the spy has already recorded without any wait.
        const int baixados = env->ftp().commandCount(QStringLiteral("RETR"));
        Janela()->texto().btVoltarClick();
        P().lbMaisClick(); // the second time: at once, from the device
        QCOMPARE(texto.size(), 2);
        QCOMPARE(env->ftp().commandCount(QStringLiteral("RETR")), baixados);

        // A partner without a text: the page comes up empty.
        P().btVoltarDetalheClick();
        ClicarItem(1, true);
        P().lbMaisClick();
        QVERIFY(texto.wait(10000));
        QVERIFY(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText().isEmpty());
    }

    // A partner's text that cannot be fetched is a failure told with its reason, never an empty
    // page taken for "no text".
    void aPartnerTextThatCannotBeFetchedIsSaid() {
        AbrirNoMenu(QStringLiteral("btParceiro"));
        ClicarItem(0, true);
        // With the FTP server stopped the fetch has to fail, hence the 20-second allowance below.
        env->ftp().stop();
        QTest::mouseClick(Controle<Rotulo>(P(), QStringLiteral("lbMais")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível obter as informações do parceiro")), 20000);
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        // The reason goes under lbDetalhes, and the text page stays closed.
        QVERIFY(Janela()->camadaMensagem().lbDetalhes->isVisible());
        QVERIFY(!Mostrada(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto"))));
    }

    void theContactMessageArrivesAndTheMemberIsThanked() {
        QTest::mouseClick(
            Controle<QWidget>(*Janela(), QStringLiteral("btFaleComAgente"))->findChild<QLabel *>(QStringLiteral("btFaleComAgenteLegenda")),
            Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(F(), QStringLiteral("LayFaleComAgente"))));
        QTest::mouseClick(Controle<QPushButton>(F(), QStringLiteral("btFaleComAgente")), Qt::LeftButton);
        // Sending with an empty text is refused; no mail goes out, as the single .eml found later
        // shows.
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Texto não informado."));
        Janela()->camadaMensagem().lbBackClick();
        TAmigo ana = Janela()->sessao().amigo();
        ana.Email = QStringLiteral("ana.souza@example.org");
        // Gives the member an e-mail through the session, so it appears as Reply-To and in the
        // signature.
        Janela()->sessao().Confirmar(ana);
        EscolherNaLista(Controle<QComboBox>(F(), QStringLiteral("cbFaleComAgente")), QStringLiteral("Reclamações"));
        Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))->setFocus();
        Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))
            ->insertPlainText(QStringLiteral("Olá, sou a Conceição.")); // typed, accents included
        // Return adds the line break that reaches the body as "\r\n".
        QTest::keyClick(Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto")), Qt::Key_Return);
        Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))->insertPlainText(QStringLiteral("Ação!"));
        QSignalSpy envio(&F(), &TelaFaleConosco::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(F(), QStringLiteral("btFaleComAgente")), Qt::LeftButton);
        QVERIFY(envio.wait(15000));
        // The first argument of envioConcluido is true for a delivered message.
        QCOMPARE(envio.first().at(0).toBool(), true);
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Obrigado !"));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Agradecemos pelo seu contato."));
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QVERIFY(!Mostrada(Controle<QWidget>(F(), QStringLiteral("LayFaleComAgente"))));
        // Exactly one .eml in caixa: the empty-text attempt sent nothing.
        const QStringList mensagens = QDir(caixa.path()).entryList({QStringLiteral("*.eml")}, QDir::Files);
        QCOMPARE(mensagens.size(), 1);
        const QByteArray m = ReadAll(QDir(caixa.path()).filePath(mensagens.front()));
        QVERIFY(m.contains("X-Envelope-To: contato@example.org"));
        // The subject goes out as a MIME encoded word: the UTF-8 bytes in base64 between
        // "=?UTF-8?B?" and "?=".
        QVERIFY(m.contains("Subject: =?UTF-8?B?" + QStringLiteral("Reclamações").toUtf8().toBase64() + "?="));
        QVERIFY(m.contains("text/plain; charset=utf-8"));
        // Who wrote follows the text, and an answer goes to the member; the programme's mailbox
        // stays the sender.
        QVERIFY(m.contains("\r\nReply-To: ana.souza@example.org\r\n"));
        QVERIFY(m.contains("From: \"Corvalen\" <contato@example.org>"));
        // 10 is the length of "base64\r\n\r\n", so the body starts just past the blank line that
        // ends the part's headers.
        const qsizetype inicio = m.indexOf("base64\r\n\r\n") + 10;
        // The line breaks of the base64 wrapping are dropped before decoding, and the bytes are
        // read as UTF-8.
        const QString corpo = QString::fromUtf8(QByteArray::fromBase64(m.mid(inicio).replace("\r\n", "")));
        // The typed text with CRLF line ends, a "--" separator, then the name, the formatted
        // document and the e-mail.
        QCOMPARE(corpo, QStringLiteral("Olá, sou a Conceição.\r\nAção!\r\n\r\n--\r\nNome: Ana Maria Souza\r\n"
                                       "Documento: 529.982.247-25\r\nEmail: ana.souza@example.org"));

        // Opened again from the menu: emptied.
        AbrirNoMenu(QStringLiteral("btFaleComAgente"));
        QCOMPARE(Controle<QComboBox>(F(), QStringLiteral("cbFaleComAgente"))->currentIndex(), 0);
        QVERIFY(Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))->toPlainText().isEmpty());
    }

    void aMessageNotSentKeepsItsText() {
        // Stopped before the form opens, so the send cannot reach it.
        smtp->stop();
        AbrirNoMenu(QStringLiteral("btFaleComAgente"));
        Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))->setPlainText(QStringLiteral("Minha mensagem"));
        QSignalSpy envio(&F(), &TelaFaleConosco::envioConcluido);
        // Called directly instead of a click; envioConcluido still marks the end of the attempt.
        F().btFaleComAgenteClick();
        QVERIFY(envio.wait(15000));
        QTRY_VERIFY(TextoDaMensagem().endsWith(QStringLiteral("Verifique sua internet.")));
        QVERIFY(Mostrada(Controle<QWidget>(F(), QStringLiteral("LayFaleComAgente"))));
        QCOMPARE(Controle<QPlainTextEdit>(F(), QStringLiteral("mTexto"))->toPlainText(), QStringLiteral("Minha mensagem"));
    }

    void theStatementSummaryAndDetails() {
        // Spy made before opening, since opening btFinanceiro starts the query.
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        AbrirNoMenu(QStringLiteral("btFinanceiro"));
        QVERIFY(consulta.wait(10000));
        QVERIFY(Mostrada(Controle<QWidget>(E(), QStringLiteral("LayDemonstrativo"))));
        QCOMPARE(Controle<QWidget>(E(), QStringLiteral("LayDemonstrativo"))->y(), 50);
        // 12345 cents show as 123,45, 2500 as 25,00 and 100000 as 1.000,00, with a dot for
        // thousands.
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vCreditos"))->text(), QStringLiteral("123,45"));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vDescontos"))->text(), QStringLiteral("25,00"));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vSaldo"))->text(), QStringLiteral("1.000,00"));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo Ana"));
        QCOMPARE(E().dtInicio.daysTo(E().dtFim), 365);
        for (const char *oculto : {"vBonus", "vUtilizacoes"}) {
            auto *valor = Controle<QWidget>(E(), QStringLiteral("LayDemonstrativo"))->findChild<QLabel *>(QLatin1String(oculto));
            QVERIFY2(valor && valor->isHidden(), oculto); // held on the page, not shown
        }

        QTest::mouseClick(Controle<Rotulo>(E(), QStringLiteral("lbGeralDebitos")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(E(), QStringLiteral("LayDetalhe"))));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("lbTituloView"))->text(), QStringLiteral("Detalhes"));
        // Four rows, one per line starting with "*": the third character sets the highlight ("1"
        // highlighted, "0" not) and the text starts after it, so "*x1" is an empty highlighted
        // row, while "00Compra" and the empty line are left out.
        QCOMPARE(E().modelo->rowCount(), 4);
        QCOMPARE(E().modelo->linha(1).texto, QStringLiteral("Compra"));
        QVERIFY(E().modelo->linha(1).destaque);
        QVERIFY(!E().modelo->linha(2).destaque);
        // A highlighted row is drawn in pure blue through ForegroundRole.
        QCOMPARE(E().modelo->index(1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
        QVERIFY(E().modelo->linha(3).texto.isEmpty() && E().modelo->linha(3).destaque); // the three-character line
        QVERIFY(E().TextoDoMemo().endsWith(QStringLiteral("\n")));                      // closed by a blank line
        E().btVoltarDetalheClick();

        // A second request, answered by the 0809 branch of the reply function.
        E().btUtilizacoesClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("lbTituloView"))->text(), QStringLiteral("Utilizações"));
        QCOMPARE(E().modelo->rowCount(), 2);
        QCOMPARE(E().TextoDoMemo(), QStringLiteral("Uso no parceiro\nOutro uso")); // no closing blank line
    }

    void theTwoRequestsReportFailuresDifferently() {
        respostaExtrato = {QStringLiteral("01") + documento, QString()}; // a refusal with no text: an empty status
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        // An empty reason gives "Tente mais tarde..." under "Ops!", the summary page stays hidden,
        // and the timer relogioDaManutencao is running afterwards.
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Tente mais tarde..."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        QVERIFY(!Mostrada(Controle<QWidget>(E(), QStringLiteral("LayDemonstrativo"))));
        Janela()->camadaMensagem().lbBackClick();
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());

        // A status line with no second line at all, on the utilizações request, is reported with a
        // different text from the empty reason above.
        respostaExtrato = {QStringLiteral("01") + documento};
        E().btUtilizacoesClick();
        QVERIFY(consulta.wait(10000));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));

        Janela()->camadaMensagem().lbBackClick();
        // A reason sent by the back office is shown as it came.
        respostaExtrato = {QStringLiteral("01") + documento, QStringLiteral("Cadastro não encontrado.")};
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Cadastro não encontrado."));
        Janela()->camadaMensagem().lbBackClick();

        // The back office out of reach: told like every other failure, its reason under "Detalhes".
        env->ftp().stop();
        E().btExtratoClick();
        // A longer wait: with the FTP server stopped the request has to fail first.
        QVERIFY(consulta.wait(20000));
        QTRY_COMPARE(TextoDaMensagem(), Status::ErroDesconhecido);
        QVERIFY(Janela()->camadaMensagem().lbDetalhes->isVisible());
    }

    void aShortSummaryLineShowsZeros() {
        // A summary with only its first amount: 777 cents shows as 7,77 and the missing amounts as
        // 0,00.
        respostaExtrato = {QStringLiteral("00") + documento, QStringLiteral("x;777")};
        QSignalSpy consulta(&E(), &TelaExtrato::consultaConcluida);
        E().btExtratoClick();
        QVERIFY(consulta.wait(10000));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vCreditos"))->text(), QStringLiteral("7,77"));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vSaldo"))->text(), QStringLiteral("0,00"));
        QCOMPARE(Controle<QLabel>(E(), QStringLiteral("vDescontos"))->text(), QStringLiteral("0,00"));
    }

    // Tab stays on the page on top: the menu rows under the text page are not reached.
    void tabStaysOnThePageOnTop() {
        AbrirNoMenu(QStringLiteral("btFaleComAgente"));
        // Waits for the page to slide to x 0 before tabbing.
        QTRY_COMPARE(Controle<QWidget>(F(), QStringLiteral("LayFaleComAgente"))->x(), 0);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(Janela()->focusWidget(), Qt::Key_Tab);
            QVERIFY(Controle<QWidget>(F(), QStringLiteral("LayFaleComAgente"))->isAncestorOf(Janela()->focusWidget()));
        }
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each test function.
QTEST_MAIN(Servicos)
#include "tst_Servicos.moc"
