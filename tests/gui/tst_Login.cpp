// The login page and the main menu against a real FTP server and a scripted back office.
#include "JanelaDeTeste.h"

#include "core/Status.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// The 14-place document as it appears in the back office's answers; the answer lines are built on
// it, and one test swaps it in every line for an alphanumeric CNPJ.
const QString documento = QStringLiteral("00052998224725");

// An accepted login as the back office sends it: the "00" status line with the document, the
// member's record with the given name, a line carrying the status and consult time the session
// reads back, and a line that begins with '@'.
QStringList Aceite(const QString &nome = QStringLiteral("Ana Maria Souza")) {
    return {QStringLiteral("00") + documento + QStringLiteral("1.3.0 "),
            QStringLiteral("1;") + documento + u';' + nome +
                QStringLiteral(";Feminino;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;12;1001"),
            QStringLiteral("0;20261201;0930"), QStringLiteral("@;10452371000168;Farmácia Boa Saúde;10,00;150,00;Rua A;Campina;Belém;PA")};
}

} // namespace

class Login : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    // The lines the double answers with; a test may replace it before logging in, and the double's
    // callback reads it at each request through this, so the change takes effect.
    QStringList resposta;

    // On the radio's indicator: the rest of its row is not part of the button.
    void Clicar(QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }
    // Focus first so the keys land in this box and the box that loses focus runs its own handling,
    // such as the document's reformatting.
    void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    // Types both fields and clicks "Entrar"; the spy exists before the click so a fast answer is
    // not missed. Returns the first argument of loginConcluido, or "<sem resposta>" after 20 s
    // without it, as when the document is refused before anything is sent.
    QString Entrar(const QString &doc, const QString &senha) {
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), doc);
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), senha);
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        if (!concluido.wait(20000)) return QStringLiteral("<sem resposta>");
        return concluido.takeFirst().at(0).toString();
    }

private Q_SLOTS:
    // Every request is answered at once with the current resposta, no photo and no photo delay.
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        resposta = Aceite();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, {}, 0});
        });
        // Four published texts in the server's public folder give the background download after a
        // login something to fetch.
        for (const char *n : {"infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt"})
            WriteAll(QDir(env->ftp().publicFolder()).filePath(QString::fromLatin1(n)), "texto publicado");
        AbrirJanela();
    }
    // The window goes first, while the double and the environment it may still be talking to
    // exist; the environment, which holds the server's folders, goes last.
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        env.reset();
    }

    void entrarEnablesWithOneCharacterInEachField() {
        QVERIFY(!Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))->isEnabled());
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->placeholderText(), QStringLiteral("CPF"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("1"));
        QVERIFY(!Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))->isEnabled());
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("x"));
        QVERIFY(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))->isEnabled());
        // Switching the kind empties the document without re-evaluating the rule.
        Clicar(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCnpj")));
        QVERIFY(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text().isEmpty());
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->placeholderText(), QStringLiteral("CNPJ"));
        QVERIFY(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))->isEnabled());
        Clicar(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCpf")));
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->placeholderText(), QStringLiteral("CPF"));
    }

    void leavingTheDocumentReformatsIt() {
        // Thirteen digits typed; on leaving, only the first eleven stay, masked: "5299822472599"
        // becomes "529.982.247-25".
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("5299822472599"));
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
        QTRY_COMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("529.982.247-25"));
        // An emptied box that gains and then loses focus must stay empty, with no mask punctuation
        // written into it.
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->clear();
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setFocus();
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
        QTest::qWait(50);
        QVERIFY(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text().isEmpty()); // the prompt stays, not "..-"
        // Return moves on to the password with the caret at its end.
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("abc"));
        // The password holds "abc"; Return in the document box moves focus on with the caret after
        // its third character and also reformats the document.
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setText(QStringLiteral("52998224725"));
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setFocus();
        QTest::keyClick(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), Qt::Key_Return);
        QTRY_VERIFY(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->hasFocus());
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->cursorPosition(), 3);
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("529.982.247-25"));
    }

    // Return in the password box does what "Entrar" would: nothing while it is disabled (an
    // empty box), the document's check once both are typed.
    void returnInThePasswordDoesWhatEntrarWould() {
        // Only the document is typed, so "Entrar" is disabled and Return in the empty password box
        // must start nothing.
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        QVERIFY(!Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar"))->isEnabled());
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
        QTest::keyClick(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), Qt::Key_Return);
        // 300 ms is enough for an exchange to have begun, so none running, no message and no
        // request together show that nothing started.
        QTest::qWait(300); // an exchange would have begun
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        QCOMPARE(backOffice->pedidos().size(), size_t(0));

        Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->clear();
        // A CPF whose check does not hold is refused on the client: the message appears and no
        // request reaches the back office.
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224700"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
        QTest::keyClick(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), Qt::Key_Return);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("CPF inválido..."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
        // Dismisses the message so the next clicks reach the login page underneath.
        Janela()->camadaMensagem().lbBackClick();
        Clicar(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCnpj")));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("11222333000180"));
        Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setFocus();
        QTest::keyClick(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), Qt::Key_Return);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("CNPJ inválido..."));
        QCOMPARE(backOffice->pedidos().size(), size_t(0)); // nothing reached the back office
    }

    void acceptedLoginShowsTheMenuOnline() {
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QVERIFY(Janela()->sessao().online());
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QVERIFY(!Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
        // The greeting takes only the first word of the member's name from the answer.
        QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo Ana"));
        for (QWidget *linha : {Controle<QWidget>(*Janela(), QStringLiteral("btContribuicao")),
                               Controle<QWidget>(*Janela(), QStringLiteral("btInformarNota")),
                               Controle<QWidget>(*Janela(), QStringLiteral("btVelmoraAoVivo")),
                               Controle<QWidget>(*Janela(), QStringLiteral("btFinanceiro"))})
            QVERIFY(linha->isEnabled());
        QCOMPARE(Janela()->sessao().amigo().Status, QStringLiteral("0"));
        QCOMPARE(Janela()->sessao().amigo().DHConsulta, QStringLiteral("01/12/2026 09:30"));
        QCOMPARE(Janela()->sessao().amigo().Senha, QStringLiteral("1234"));
        // The keep-alive timer starts only once a login succeeds; before that it stays off.
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        // The information texts come down in the background.
        QTRY_COMPARE(ReadAll(env->workFile(QStringLiteral("infopriv.txt"))), QByteArray("texto publicado"));
        // The photo was asked for, as there was none.
        QCOMPARE(backOffice->pedidos().front().linhas.value(1).right(1), QStringLiteral("*"));
    }

    // A company with an alphanumeric CNPJ, typed in small letters: shown and sent in capitals, in
    // the document's 14 places of the login record.
    void anAlphanumericCnpjLogsIn() {
        // The new document replaces the old one in every answer line, so the accepted answer
        // matches the CNPJ typed below.
        resposta.replaceInStrings(documento, QStringLiteral("12ABC34501DE35"));
        Clicar(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCnpj")));
        // This local name hides the namespace constant; from here on documento is the edit box,
        // not the string.
        QLineEdit *documento = Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"));
        QCOMPARE(Entrar(QStringLiteral("12abc34501de35"), QStringLiteral("novo2026")), QStringLiteral("00"));
        // Typed in small letters, it is shown in capitals with the CNPJ mask, and the session and
        // the request keep it unmasked.
        QCOMPARE(documento->text(), QStringLiteral("12.ABC.345/01DE-35"));
        QCOMPARE(Janela()->sessao().amigo().CpfCnpj, QStringLiteral("12ABC34501DE35"));
        QCOMPARE(Janela()->sessao().amigo().Tipo, QStringLiteral("2"));
        const auto login = backOffice->pedidos().front();
        QCOMPARE(login.linhas.value(1).left(14), QStringLiteral("12ABC34501DE35"));
        // A wrong check digit is refused before anything is sent.
        FecharJanela();
        AbrirJanela();
        Clicar(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCnpj")));
        // Refused before sending, loginConcluido never fires, so Entrar waits its full 20 s and
        // returns the no-answer marker.
        QCOMPARE(Entrar(QStringLiteral("12ABC34501DE36"), QStringLiteral("x")), QStringLiteral("<sem resposta>"));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("CNPJ inválido..."));
        QCOMPARE(backOffice->pedidos().size(), size_t(1));
    }

    void refusalIsShownAsItComes() {
        // A refusal: status "01" with the document, then the back office's own sentence, which
        // Entrar returns as the signal's first argument and the message shows unchanged.
        resposta = {QStringLiteral("01") + documento, QStringLiteral("Senha inválida, confira e tente de novo")};
        QCOMPARE(Entrar(QStringLiteral("529.982.247-25"), QStringLiteral("x")), resposta[1]);
        QTRY_COMPARE(TextoDaMensagem(), resposta[1]);
        QVERIFY(!Janela()->camadaMensagem().lbDetalhes->isVisible()); // the back office's own words need no details
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QVERIFY(!Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QVERIFY(!Janela()->sessao().online());
    }

    // Out of reach, whether the server is down or the exchange broke after connecting: the
    // limited mode with an earlier login's summary, else a message and the login page as it was.
    void outOfReach_data() {
        QTest::addColumn<bool>("servidorParado");
        QTest::addColumn<bool>("comResumo");
        QTest::newRow("exchange broke, summary") << false << true;
        QTest::newRow("server down, summary") << true << true;
        QTest::newRow("exchange broke, no summary") << false << false;
        QTest::newRow("server down, no summary") << true << false;
    }
    void outOfReach() {
        QFETCH(bool, servidorParado);
        QFETCH(bool, comResumo);
        // An earlier login's summary in the work folder, named after the document, is what lets
        // the limited mode open the menu and greet the member without the server.
        if (comResumo)
            WriteAll(env->workFile(QStringLiteral("52998224725.txt")),
                     "00052998224725;00000001001;Concei\xe7\xe3o           ;0;20261130;1805\r\n");
        if (servidorParado) env->ftp().stop();
        else QDir(env->ftp().requests()).removeRecursively(); // the exchange fails after connecting
        Entrar(QStringLiteral("52998224725"), QStringLiteral("1234"));
        QVERIFY(!Janela()->sessao().online());
        if (comResumo) {
            QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
            QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo Conceição"));
            QCOMPARE(Janela()->sessao().amigo().Ident, QStringLiteral("00000001001"));
            QCOMPARE(Janela()->sessao().amigo().DHConsulta, QStringLiteral("30/11/2026 18:05"));
            // In the limited mode the four rows that need the server are disabled while the
            // profile stays available.
            for (QWidget *linha : {Controle<QWidget>(*Janela(), QStringLiteral("btContribuicao")),
                                   Controle<QWidget>(*Janela(), QStringLiteral("btInformarNota")),
                                   Controle<QWidget>(*Janela(), QStringLiteral("btVelmoraAoVivo")),
                                   Controle<QWidget>(*Janela(), QStringLiteral("btFinanceiro"))})
                QVERIFY(!linha->isEnabled());
            QVERIFY(Controle<QWidget>(*Janela(), QStringLiteral("btPerfil"))->isEnabled());
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, funções limitadas..."));
        } else {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));
            QVERIFY(Janela()->isVisible());
            QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
            QVERIFY(!Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
            // The login page keeps what was typed, so the member can try again without retyping.
            QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->text(), QStringLiteral("1234")); // nothing typed is lost
        }
    }

    // A first start without settings: the member is told the client is not set up (not that a
    // server is out of reach), the settings page is offered, and nothing is sent anywhere.
    void aClientWithoutSettingsSaysSoInsteadOfAnUnreachableServer() {
        // With the FTP password empty, the client reports itself as not set up rather than a
        // server out of reach, and sends no request.
        env->settings().ftp.password.clear();
        env->apply();
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("O Corvalen ainda não está configurado")));
        QVERIFY(!Janela()->camadaMensagem().lbDetalhes->isVisible());
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->avisoConfiguracao(), QStringLiteral("LayConfiguracao"))));
        QVERIFY(!Janela()->sessao().online());
        QCOMPARE(backOffice->pedidos().size(), size_t(0));
    }

    // The member reads the usual sentence; "Detalhes", from the keyboard, tells support why.
    void eachConnectionFailureTellsItsOwnReasonUnderDetalhes_data() {
        // quebra picks the one setting to break; motivo is text that must appear in the technical
        // details for that failure.
        QTest::addColumn<QString>("quebra");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("wrong FTP password") << QStringLiteral("senha") << QStringLiteral("530");
        QTest::newRow("unknown host") << QStringLiteral("nome") << QStringLiteral("Could not resolve host: nao-existe.invalid");
        QTest::newRow("nobody listening") << QStringLiteral("porta") << QStringLiteral("Couldn't connect");
    }
    void eachConnectionFailureTellsItsOwnReasonUnderDetalhes() {
        QFETCH(QString, quebra);
        QFETCH(QString, motivo);
        // The window is closed before the settings change and reopened after apply, so the new
        // window starts with the broken setting.
        FecharJanela();
        const QString senhaCerta = env->settings().ftp.password;
        if (quebra == QStringLiteral("senha")) env->settings().ftp.password = QStringLiteral("errada-987");
        if (quebra == QStringLiteral("nome")) env->settings().ftp.host = QStringLiteral("nao-existe.invalid");
        // Port 1 has no listener, so the connection is refused.
        if (quebra == QStringLiteral("porta")) env->settings().ftp.port = 1;
        env->apply();
        AbrirJanela();
        Entrar(QStringLiteral("52998224725"), QStringLiteral("1234"));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, por favor tente mais tarde..."));
        CamadaMensagem &camada = Janela()->camadaMensagem();
        QVERIFY(camada.lbDetalhes->isVisible());
        QVERIFY(!camada.lbTecnico->isVisible());
        // Up to four Tabs from wherever the focus sits; the comparison after the loop fails if
        // "Detalhes" cannot be reached from the keyboard.
        for (int i = 0; i < 4 && QApplication::focusWidget() != camada.lbDetalhes; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), camada.lbDetalhes);
        QTest::keyClick(camada.lbDetalhes, Qt::Key_Return);
        QVERIFY(camada.lbTecnico->isVisible());
        const QString tecnico = camada.lbTecnico->text();
        // The details name the host and port tried and the reason, and must not reveal the FTP
        // password, wrong or right, or the member's password.
        QVERIFY2(tecnico.contains(QStringLiteral("FTP %1:%2").arg(env->settings().ftp.host).arg(env->settings().ftp.port)),
                 qPrintable(tecnico));
        QVERIFY2(tecnico.contains(motivo), qPrintable(tecnico));
        QVERIFY(!tecnico.contains(QStringLiteral("errada-987")) && !tecnico.contains(senhaCerta));
        QVERIFY(!tecnico.contains(QStringLiteral("1234")));
    }

    void noAnswerStaysOnTheLoginPage() {
        // With the double gone nothing answers the request, so the login ends with
        // Status::SemResposta, which is also the text shown.
        backOffice.reset(); // nobody answers
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), Status::SemResposta);
        QTRY_COMPARE(TextoDaMensagem(), Status::SemResposta);
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
    }

    void thePhotoComesAfterTheMenuOnItsOwnConnection() {
        // The photo is written 300 ms after the answer: polling must outlast that on a loaded machine
        // (the schedule is absolute, so slow downloads no longer stretch it).
        env->settings().pollAttempts = 100;
        env->apply();
        backOffice.reset();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            // The answer comes at once; the photo bytes are written 300 ms after it.
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, QByteArray("\x89PNG-foto"), 300});
        });
        QSignalSpy foto(&Janela()->login(), &TelaLogin::fotoConcluida);
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial")))); // the menu does not wait for the photo
        // The menu is already up while the photo file does not yet exist; fotoConcluida then
        // reports success and the file holds the bytes sent.
        QVERIFY(!QFileInfo::exists(env->workFile(QStringLiteral("52998224725.png"))));
        QVERIFY(foto.wait(10000));
        QCOMPARE(foto.first().at(0).toBool(), true);
        QCOMPARE(ReadAll(env->workFile(QStringLiteral("52998224725.png"))), QByteArray("\x89PNG-foto"));
    }

    // One login at a time: a second click within the overlay's slide, and Tab, typing and Return
    // behind the overlay, start nothing and change nothing.
    void theWaitOverlayTakesTheKeyboardAndOneLoginRuns() {
        backOffice.reset();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            // Each answer is held back 1000 ms, long enough for the clicks and keys below to land
            // during the wait.
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 1000, {}, 0});
        });
        env->settings().pollIntervalMs = 200; // the answer comes at about the sixth poll
        env->settings().pollAttempts = 100;   // and a loaded machine does not lose it
        env->apply();
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        // The last argument delays this second click 40 ms, so it falls while the overlay slides
        // in; only one login may result.
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton, {}, QPoint(),
                          40); // 40 ms later, mid-slide
        // ExecutarTroca refuses to start while an exchange is running, so other screens cannot
        // start a second one either.
        QVERIFY(!ExecutarTroca(
            Janela()->trocas(), [] {}, [] {})); // and no screen gets a second one
        // The wait's indicator ("Aguarde...", busy) holds the keyboard.
        QWidget *espera = Janela()->sobreposicoes().indicadorEspera;
        QTRY_COMPARE(Janela()->focusWidget(), espera);
        QVERIFY(QAccessible::queryAccessibleInterface(espera)->state().busy);
        // Each key sent to the focused widget must leave the focus on the indicator, and the
        // password keeps its text.
        for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QTest::keyClick(Janela()->focusWidget(), tecla);
            QCOMPARE(Janela()->focusWidget(), espera);
        }
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->text(), QStringLiteral("1234"));
        QVERIFY(concluido.wait(20000));
        // A further 300 ms catches a second completion or a second request had one started.
        QTest::qWait(300);
        QCOMPARE(concluido.size(), 1);
        QCOMPARE(backOffice->pedidos().size(), size_t(1));
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
    }

    // Closed while the server holds an answer back: the window goes at once, the exchange is
    // cancelled, nothing new starts, and the window's end does not wait for the server.
    void closingDuringAnExchange() {
        // A one-minute deadline and a server that never sends the answer file keep the exchange
        // running until the window is closed.
        env->settings().deadlineMs = 60000;
        env->apply();
        env->ftp().setHostile(QStringLiteral("silent-retr"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        // Waits until the request has reached the server, so the close happens during polling.
        QVERIFY(backOffice->esperarPedidos(1));
        QTest::qWait(300); // now polling, and the server is silent
        Janela()->close();
        QVERIFY(!Janela()->isVisible());
        // Once the window is closed, no exchange may start through it.
        QVERIFY(!ExecutarTroca(
            Janela()->trocas(), [] {}, [] {}));
        QElapsedTimer relogio;
        relogio.start();
        // Deleting the window must return within 3 s instead of waiting on the silent server;
        // Janela() reports null afterwards.
        delete Janela();
        QVERIFY2(relogio.elapsed() < 3000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(Janela(), nullptr);
    }

    void theGreetingIsTheFirstWord() {
        // Leading and trailing spaces and a second word: the greeting still shows only "Ana".
        resposta = Aceite(QStringLiteral("  Ana Maria  "));
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QTRY_COMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo Ana"));
    }

    void eyeIconUnmasksAndMasksThePassword() {
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Password);
        // Each click on the eye toggles the password between masked and plain.
        QTest::mouseClick(Controle<Rotulo>(*Janela(), Nome::olhoDaSenha), Qt::LeftButton);
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(Controle<Rotulo>(*Janela(), Nome::olhoDaSenha), Qt::LeftButton);
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Password);
    }

    void keepAliveIsSilentBeforeTheFirstLoginAndDuringATransaction() {
        QVERIFY(!Janela()->trocas().relogioDaManutencao->isActive());
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QTRY_VERIFY(QFileInfo::exists(env->workFile(QStringLiteral("infopriv.txt"))));
        // Background downloads after the login send no NOOP; only the keep-alive does, and its
        // timer ticks every 30 s.
        QCOMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 0);
        QCOMPARE(Janela()->trocas().relogioDaManutencao->interval(), 30000);

        // A tick while a transaction holds the connection sends nothing and re-arms the timer.
        std::promise<void> fim;
        std::promise<void> tomada;
        // A thread holds the FTP session's recursive mutex as a transaction would; the main thread
        // waits for tomada so the tick below surely finds the lock taken.
        std::thread transacao([&] {
            const std::lock_guard<std::recursive_mutex> sessao(Janela()->trocas().ftp().session());
            tomada.set_value();
            fim.get_future().wait();
        });
        tomada.get_future().wait();
        // A tick that finds the session busy sends no NOOP; the timer stops and is armed again
        // shortly after.
        Janela()->trocas().ManterConexao();
        QVERIFY(!Janela()->trocas().relogioDaManutencao->isActive());
        QTRY_VERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        QTest::qWait(200);
        QCOMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 0);
        // The lock is released and the thread joined before the next tick, which then finds the
        // session free and sends exactly one NOOP.
        fim.set_value();
        transacao.join();

        Janela()->trocas().ManterConexao();
        QTRY_COMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 1);
        QTRY_VERIFY(Janela()->trocas().relogioDaManutencao->isActive());

        // A tick while work off the connection runs (a receipt page's reading) keeps it alive,
        // during that work and after it.
        std::atomic<bool> soltar{false};
        // An exchange whose work spins until soltar is set; the last argument marks work that does
        // not hold the connection, so keep-alive is still due during it.
        QVERIFY(ExecutarTroca(
            Janela()->trocas(),
            [&soltar] {
                while (!soltar) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            },
            [] {}, false));
        // The tick during that work sends the second NOOP and re-arms the timer.
        Janela()->trocas().ManterConexao();
        QTRY_COMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 2);
        QTRY_VERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        // Releasing the work ends the exchange, and the timer stays armed after it.
        soltar = true;
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
    }
};

QTEST_MAIN(Login)
#include "tst_Login.moc"
