// The registration wizard and the phone confirmation against a real FTP server, a scripted back
// office and a postal-code server: the switching tables, the date and phone checks, the lookup,
// the four code boxes, the request "I" as it arrives, and the registration that ends logged in.
#include "JanelaDeTeste.h"

#include "core/Status.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "ui/look/Seletor.h"
#include "ui/membership/ParDeSenhas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "util/TextoWire.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

// Each test runs against a fresh set of services built in init: a network environment with its FTP
// server, a Python postal-code server fed from a JSON file, and a back office double that answers
// each request the window sends through the FTP server's request and response areas. cleanup
// dismantles them in reverse order. The helpers below drive the wizard only through the window's
// own controls and read back what reached the back office. Tests that need the SMS code or the
// registration request therefore see the request exactly as it arrived, not as the window built
// it.
class Cadastro : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    // Answers every request with the reply scripted in init. It also keeps the requests it
    // received, in arrival order, for Pedidos to filter.
    std::unique_ptr<BackOfficeDouble> backOffice;
    // Serves the postal codes of ceps.json. Its port becomes cepBaseUrl, so a test that stops and
    // restarts it must write the new port back into the settings.
    std::unique_ptr<PythonServer> web;
    // Holds ceps.json for the whole test object. init writes the file again before each test
    // starts the server.
    QTemporaryDir dados;
    // Read by the back office's reply to code "0802" at the time the request arrives, so a test
    // sets it before the login is sent. init clears it.
    bool loginRecusado = false;
    // Read by the reply to code "1810" when the SMS request arrives: true answers "01" with a
    // failure text instead of "00". init clears it.
    bool smsFalha = false;

    // Reach the window's registration and confirmation screens. They are only usable between
    // AbrirJanela in init and FecharJanela in cleanup.
    TelaCadastro &T() { return Janela()->cadastro(); }
    TelaConfirmaTelefone &C() { return Janela()->confirmacao(); }

    // Gives the box focus first, so the keystrokes land and fire its typing handlers as a member's
    // would. keyClicks appends to any text already in the box and does not clear it.
    static void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    // Keeps only the requests with the given code, in arrival order. In the replies scripted in
    // init, "1810" is the SMS, "0801" the registration and "0802" the login.
    std::vector<PedidoRecebido> Pedidos(const QString &codigo) {
        std::vector<PedidoRecebido> r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == codigo) r.push_back(p);
        return r;
    }
    // Fills page 1 with one valid member. A true third argument to EscolherNaLista chooses by
    // keyboard, so the month and sex go through that path while the year and day go by mouse.
    void PreencherPagina1() {
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj")), QStringLiteral("11144477735"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtNome")), QStringLiteral("Maria da Silva"));
        EscolherNaLista(Controle<Seletor>(T(), QStringLiteral("cbAno")), QStringLiteral("1990"));
        EscolherNaLista(Controle<Seletor>(T(), QStringLiteral("cbMes")), QStringLiteral("05"), true);
        EscolherNaLista(Controle<Seletor>(T(), QStringLiteral("cbDia")), QStringLiteral("17"));
        EscolherNaLista(Controle<Seletor>(T(), QStringLiteral("cbSexo")), QStringLiteral("Feminino"), true);
    }
    // The spy is made before the postal code is typed, so a lookup that ends quickly is not
    // missed. The number is typed only after the lookup has finished, because the lookup runs when
    // the code box loses focus.
    void PreencherPagina2() {
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtFone")), QStringLiteral("91987654321"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtEmail")), QStringLiteral("maria@example.org"));
        QSignalSpy consulta(&T(), &TelaCadastro::cepConsultado);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("66010020"));
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setFocus(); // leaving the box looks the code up, behind the wait overlay
        QVERIFY(consulta.wait(5000));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtNumero")), QStringLiteral("12a"));
    }
    // Pages 1 and 2 done, the SMS sent: the confirmation page waits for the code.
    void AteAConfirmacao() {
        // Opens the wizard from the login page's registration control. Every test that reaches the
        // confirmation page goes through this same path.
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        PreencherPagina1();
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        PreencherPagina2();
        // Created before the click that sends the SMS, so a reply that comes back at once is still
        // counted.
        QSignalSpy sms(&C(), &TelaConfirmaTelefone::smsConcluido);
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar2")), Qt::LeftButton);
        QVERIFY(sms.wait(10000));
        QVERIFY(Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
    }
    // The code of the last SMS the back office was asked to send, as the member reads it.
    QString CodigoRecebido() {
        // The SMS request's second line holds the phone with its country code in its first 13
        // characters (for example "5591987654321"), and the code follows them. If that line were
        // "55919876543211234", mid(13) would give "1234". With no SMS sent the result is empty.
        const auto sms = Pedidos(QStringLiteral("1810"));
        return sms.empty() ? QString() : sms.back().linhas.value(1).mid(13);
    }
    void DigitarCodigo(const QString &codigo) {
        // Starts in the first box. After each character the page moves the focus to the next box,
        // so the next character is typed into whichever widget holds the focus.
        Controle<QLineEdit>(C(), QStringLiteral("edtNum1"))->setFocus();
        for (QChar c : codigo) {
            QTest::keyClicks(Janela()->focusWidget(), QString(c));
            // The page moves the focus later, not inside the keystroke. Without this, every
            // character would go into the box that had the focus at the start.
            QCoreApplication::processEvents(); // the deferred focus move
        }
    }

private Q_SLOTS:
    // Builds the services in dependency order: the environment first, then the postal-code server
    // whose port goes into its settings, then apply, and only then the back office and the window.
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        // A single known code, 66010020. Any other code the server is asked for is one it does not
        // hold.
        WriteAll(dados.filePath(QStringLiteral("ceps.json")),
                 R"({"66010020": {"cep": "66010-020", "logradouro": "Rua Dr. Malcher", "bairro": "Cidade Velha",
                     "localidade": "Belém", "uf": "PA", "ibge": "1501402"}})");
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
        QVERIFY(web->start());
        env->settings().cepBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        // 3000 ms leaves the lookups well inside the 5 to 10 second waits the tests use.
        env->settings().cepTimeoutMs = 3000;
        env->apply();
        // Cleared before the back office is built, because its reply reads both flags each time a
        // request arrives.
        loginRecusado = smsFalha = false;
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            QStringList linhas;
            // Registration: "00" followed by 14 characters of the request's second line, starting
            // at position 2. For "I100011144477735…" those are "00011144477735", the zero-padded
            // document.
            if (p.codigo() == QStringLiteral("0801")) {
                linhas = {QStringLiteral("00") + p.linhas.value(1).mid(2, 14)};
            } else if (p.codigo() == QStringLiteral("1810")) {
                linhas = smsFalha ? QStringList{QStringLiteral("01"), QStringLiteral("Falha no envio do SMS")}
                                  : QStringList{QStringLiteral("00")};
            } else if (p.codigo() == QStringLiteral("0802")) {
                // The document is the first 14 characters of the login line. In
                // "00011144477735s3nha   *" that is "00011144477735". The accepted reply repeats
                // it after "00" and adds the member's record lines; the refusal gives "01" and a
                // reason.
                const QString doc = p.linhas.value(1).left(14);
                linhas = loginRecusado
                             ? QStringList{QStringLiteral("01") + doc, QStringLiteral("Senha inválida")}
                             : QStringList{QStringLiteral("00") + doc,
                                           QStringLiteral("1;") + doc +
                                               QStringLiteral(
                                                   ";MARIA DA SILVA;Feminino;maria@example.org;19900517;66010020;PA;Belém;1501402;Cidade "
                                                   "Velha;55;91;987654321;12A;4711"),
                                           QStringLiteral("0;20261213;1000")};
            }
            // Every request is answered. A code not named above gets a reply with no lines.
            return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
        });
        AbrirJanela();
    }
    // The window is closed first, while the back office and the servers it may still be talking to
    // still exist.
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
    }

    // Each handler switches "Continuar" only when its precondition holds; otherwise the button
    // keeps the state it had.
    void continuarOnPageOne_data() {
        // antes is the state forced on the button before the handler runs. gatilho picks the
        // handler: 'd' document, 'n' name, 's' sex. sexo is the picker's index, with 0 meaning not
        // declared.
        QTest::addColumn<bool>("antes");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("sexo");
        QTest::addColumn<char>("gatilho");
        QTest::addColumn<bool>("depois");
        // By the rows: the document handler enables only with a name and a declared sex, disables
        // on an empty document, and otherwise leaves the button as it was.
        QTest::newRow("document typed, all set") << false << "1"
                                                 << "A" << 1 << 'd' << true;
        QTest::newRow("document emptied") << true << ""
                                          << "A" << 2 << 'd' << false;
        QTest::newRow("document typed, no name: untouched") << false << "1"
                                                            << "" << 1 << 'd' << false;
        QTest::newRow("document typed, sex not declared: untouched") << true << "1"
                                                                     << "A" << 0 << 'd' << true;
        // The name handler does not look at the sex: index 0 still enables once a document is
        // there.
        QTest::newRow("name typed, document set") << false << "1"
                                                  << "A" << 0 << 'n' << true;
        QTest::newRow("name emptied") << true << "1"
                                      << "" << 1 << 'n' << false;
        QTest::newRow("name typed, no document: untouched") << false << ""
                                                            << "A" << 1 << 'n' << false;
        // The sex handler enables with a declared sex, a document and a name. Going back to index
        // 0 disables. A missing name leaves the button as it was.
        QTest::newRow("sex chosen") << false << "1"
                                    << "A" << 2 << 's' << true;
        QTest::newRow("sex back to not declared") << true << "1"
                                                  << "A" << 0 << 's' << false;
        QTest::newRow("sex chosen, no name: untouched") << false << "1"
                                                        << "" << 1 << 's' << false;
    }
    void continuarOnPageOne() {
        QFETCH(bool, antes);
        QFETCH(QString, documento);
        QFETCH(QString, nome);
        QFETCH(int, sexo);
        QFETCH(char, gatilho);
        QFETCH(bool, depois);
        {
            // Blocks the picker's signals so setting the index does not run the sex handler. Only
            // the handler named by gatilho should act.
            const QSignalBlocker b(Controle<Seletor>(T(), QStringLiteral("cbSexo")));
            Controle<Seletor>(T(), QStringLiteral("cbSexo"))->setCurrentIndex(sexo);
        }
        Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj"))->setText(documento);
        Controle<QLineEdit>(T(), QStringLiteral("edtNome"))->setText(nome);
        // Set after the texts, so anything setText may have changed is overwritten by the state
        // the row starts from.
        Controle<QPushButton>(T(), QStringLiteral("btContinuar"))->setEnabled(antes);
        if (gatilho == 'd') T().edtCpfCnpjTyping();
        if (gatilho == 'n') T().edtNomeTyping();
        if (gatilho == 's') T().cbSexoChange();
        QCOMPARE(Controle<QPushButton>(T(), QStringLiteral("btContinuar"))->isEnabled(), depois);
    }

    // Same scheme as page 1, with gatilho 'c' for the postal code, 'e' for the e-mail and 'n' for
    // the number. The formatted code "66.010-020" is ten characters, and "66.010-02" one short.
    void continuarOnPageTwo_data() {
        QTest::addColumn<bool>("antes");
        QTest::addColumn<QString>("fone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<char>("gatilho");
        QTest::addColumn<bool>("depois");
        const QString fone = QStringLiteral("(91) 98765-4321"), cep = QStringLiteral("66.010-020");
        QTest::newRow("postal code complete") << false << fone << "a@b.c" << cep << "1" << 'c' << true;
        QTest::newRow("postal code short") << true << fone << "a@b.c"
                                           << "66.010-02"
                                           << "1" << 'c' << false;
        QTest::newRow("postal code, no number") << true << fone << "a@b.c" << cep << "" << 'c' << false;
        QTest::newRow("postal code, short phone: untouched") << false << "(91) 9876"
                                                             << "a@b.c" << cep << "1" << 'c' << false;
        QTest::newRow("e-mail of six") << false << fone << "a@b.co" << cep << "1" << 'e' << true;
        QTest::newRow("e-mail of five") << true << fone << "a@b.c" << cep << "1" << 'e' << false;
        // A short postal code makes the e-mail handler leave the button alone, so it stays enabled
        // as forced.
        QTest::newRow("e-mail, short postal code: untouched") << true << fone << "a@b.c"
                                                              << "66.010"
                                                              << "1" << 'e' << true;
        // Here an e-mail of one character is enough. The number handler only checks that the
        // e-mail is not empty, together with the code and the number.
        QTest::newRow("number typed") << false << fone << "a" << cep << "1" << 'n' << true;
        QTest::newRow("number, short postal code") << true << fone << "a"
                                                   << "66"
                                                   << "1" << 'n' << false;
        QTest::newRow("number, no e-mail: untouched") << false << fone << "" << cep << "1" << 'n' << false;
    }
    void continuarOnPageTwo() {
        QFETCH(bool, antes);
        QFETCH(QString, fone);
        QFETCH(QString, email);
        QFETCH(QString, cep);
        QFETCH(QString, numero);
        QFETCH(char, gatilho);
        QFETCH(bool, depois);
        Controle<QLineEdit>(T(), QStringLiteral("edtFone"))->setText(fone);
        Controle<QLineEdit>(T(), QStringLiteral("edtEmail"))->setText(email);
        Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->setText(cep);
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setText(numero);
        Controle<QPushButton>(T(), QStringLiteral("btContinuar2"))->setEnabled(antes);
        if (gatilho == 'c') T().edtCEPTyping();
        if (gatilho == 'e') T().edtEmailTyping();
        if (gatilho == 'n') T().edtNumeroTyping();
        QCOMPARE(Controle<QPushButton>(T(), QStringLiteral("btContinuar2"))->isEnabled(), depois);
    }

    // Choices in the order the member makes them, each through the opened list: "a1990" the
    // year, "m04" the month, "d31" the day by mouse; a capital letter ("A1990") by keyboard.
    void birthDates_data() {
        // nascimento is the saved date as year, month, day, with "00" for a part not chosen.
        // diaMostrado is what the day picker shows, where " - " is its empty entry.
        QTest::addColumn<QStringList>("escolhas");
        QTest::addColumn<QString>("nascimento");
        QTest::addColumn<QString>("diaMostrado");
        QTest::newRow("a real date") << QStringList{"a1985", "M05", "d17"} << "19850517"
                                     << "17";
        QTest::newRow("the last day of a year, by keyboard") << QStringList{"A1999", "M12", "D31"} << "19991231"
                                                             << "31";
        QTest::newRow("the first year of the list") << QStringList{"a1900", "m01", "d01"} << "19000101"
                                                    << "01";
        QTest::newRow("29 February, leap year") << QStringList{"a1992", "m02", "D29"} << "19920229"
                                                << "29";
        QTest::newRow("month and day not chosen") << QStringList{"A1990"} << "19900000"
                                                  << " - ";
        QTest::newRow("day not chosen") << QStringList{"a1990", "m03"} << "19900300"
                                        << " - ";
        QTest::newRow("the day stays when the month has it") << QStringList{"a1990", "m01", "d15", "M02"} << "19900215"
                                                             << "15";
        // A day the new month lacks is no longer shown, so it is not saved either.
        QTest::newRow("31 into a 30-day month") << QStringList{"a1990", "m01", "d31", "m04"} << "19900400"
                                                << " - ";
        // Leaving a leap year drops the 29th of February in the same way: "19900200".
        QTest::newRow("29 February, then a common year") << QStringList{"a1992", "m02", "d29", "a1990"} << "19900200"
                                                         << " - ";
    }
    void birthDates() {
        QFETCH(QStringList, escolhas);
        QFETCH(QString, nascimento);
        QFETCH(QString, diaMostrado);
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj")), QStringLiteral("11144477735"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtNome")), QStringLiteral("Maria"));
        EscolherNaLista(Controle<Seletor>(T(), QStringLiteral("cbSexo")), QStringLiteral("Feminino"));
        for (const QString &e : escolhas) {
            // The first letter, lowered, picks the picker. Its case picks mouse (lower) or
            // keyboard (upper), and the rest of the entry is the value to choose.
            const QChar qual = e.front().toLower();
            Seletor *s = qual == u'a'   ? Controle<Seletor>(T(), QStringLiteral("cbAno"))
                         : qual == u'm' ? Controle<Seletor>(T(), QStringLiteral("cbMes"))
                                        : Controle<Seletor>(T(), QStringLiteral("cbDia"));
            EscolherNaLista(s, e.mid(1), e.front().isUpper());
            // Each choice is checked right after it is made, so a later choice that drops the day
            // shows up only in diaMostrado.
            QCOMPARE(s->currentText(), e.mid(1));
        }
        QCOMPARE(Controle<Seletor>(T(), QStringLiteral("cbDia"))->currentText(), diaMostrado);
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        // Continuing works even with unchosen parts, and the date is read from the wizard's new
        // member once page 2 is reached.
        QCOMPARE(T().novo().Nascimento, nascimento);
        QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        QCOMPARE(T().novo().Sexo, QStringLiteral("Feminino"));
    }

    // Whichever way the entry changes, the value follows it; Escape closes the list, not the page.
    void whatThePickerShowsIsWhatIsSaved() {
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        // The year label mirrors the picker from the start, before any choice has been made.
        QCOMPARE(Controle<Seletor>(T(), QStringLiteral("cbAno"))->currentText(),
                 Controle<QLabel>(T(), QStringLiteral("lbAno"))->text()); // from the start
        Controle<Seletor>(T(), QStringLiteral("cbAno"))->setFocus(Qt::TabFocusReason);
        // One Down key on the closed picker moves to the next year, 1951. The label has to follow
        // it.
        QTest::keyClick(Controle<Seletor>(T(), QStringLiteral("cbAno")), Qt::Key_Down); // arrow keys on the closed picker
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbAno"))->text(), Controle<Seletor>(T(), QStringLiteral("cbAno"))->currentText());
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbAno"))->text(), QStringLiteral("1951"));
        // An angle delta of -120 is one wheel notch away from the user. On the focused picker it
        // moves to the next entry, 1952.
        QWheelEvent roda(QPointF(5, 5), Controle<Seletor>(T(), QStringLiteral("cbAno"))->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                         Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Controle<Seletor>(T(), QStringLiteral("cbAno")), &roda); // the mouse wheel on the focused picker
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbAno"))->text(), Controle<Seletor>(T(), QStringLiteral("cbAno"))->currentText());
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbAno"))->text(), QStringLiteral("1952"));
        // The wheel over a picker without the focus scrolls the page and changes nothing.
        QWheelEvent rodaDePassagem(QPointF(5, 5), Controle<Seletor>(T(), QStringLiteral("cbMes"))->mapToGlobal(QPointF(5, 5)), {},
                                   QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        // cbMes lacks the focus, so this notch is meant for the page: the index stays at 0 and the
        // label still matches.
        QApplication::sendEvent(Controle<Seletor>(T(), QStringLiteral("cbMes")), &rodaDePassagem);
        QCOMPARE(Controle<Seletor>(T(), QStringLiteral("cbMes"))->currentIndex(), 0);
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbMes"))->text(), Controle<Seletor>(T(), QStringLiteral("cbMes"))->currentText());

        Controle<Seletor>(T(), QStringLiteral("cbMes"))->setFocus(Qt::TabFocusReason);
        // Space opens the list. Down moves within it, and Escape must close only the list, with no
        // choice taken and no page change.
        QTest::keyClick(Controle<Seletor>(T(), QStringLiteral("cbMes")), Qt::Key_Space);
        QTRY_VERIFY(Controle<Seletor>(T(), QStringLiteral("cbMes"))->view()->isVisible());
        QTest::keyClick(Controle<Seletor>(T(), QStringLiteral("cbMes"))->view(), Qt::Key_Down);
        QTest::keyClick(Controle<Seletor>(T(), QStringLiteral("cbMes"))->view(), Qt::Key_Escape);
        QTRY_VERIFY(!Controle<Seletor>(T(), QStringLiteral("cbMes"))->view()->isVisible());
        Janela()->activateWindow();
        // 300 ms is long enough for a page slide-out to have started, so LayCad1 still being shown
        // means Escape did not leave the page.
        QTest::qWait(300); // a slide-out would have begun
        QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad1"))));
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbMes"))->text(),
                 Controle<Seletor>(T(), QStringLiteral("cbMes"))->currentText()); // the cancelled list changed nothing
        QCOMPARE(Controle<Seletor>(T(), QStringLiteral("cbMes"))->currentIndex(), 0);
    }

    void thePhoneGoesIntoItsFieldsAndTheSmsCarriesTheCode() {
        AteAConfirmacao();
        // Eleven digits typed are shown formatted, then split into the area code and the number,
        // and the country defaults to 55.
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtFone"))->text(), QStringLiteral("(91) 98765-4321"));
        QCOMPARE(T().novo().DDD, QStringLiteral("91"));
        QCOMPARE(T().novo().Fone, QStringLiteral("987654321"));
        QCOMPARE(T().novo().Pais, QStringLiteral("55"));
        QCOMPARE(Controle<QLabel>(C(), QStringLiteral("lbTelefone"))->text(), QStringLiteral("+55 (91) 98765-4321"));
        QCOMPARE(T().novo().CEP.Localidade, QStringLiteral("Belém"));
        QCOMPARE(T().novo().CEP.Numero, QStringLiteral("12A"));
        QCOMPARE(T().novo().CodCaptacao, QStringLiteral("VELMORA"));
        const auto sms = Pedidos(QStringLiteral("1810"));
        QCOMPARE(sms.size(), size_t(1));
        // The SMS goes to 55 + 91 + 987654321, thirteen characters before the code.
        QCOMPARE(sms[0].linhas.value(1).left(13), QStringLiteral("5591987654321"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}$")).match(CodigoRecebido()).hasMatch());

        // Another country code changes the member's country only.
        C().btVoltarClick();
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtFone")));
        QVERIFY(Controle<QLineEdit>(T(), QStringLiteral("edtFone"))->text().isEmpty());
        Controle<QLineEdit>(T(), QStringLiteral("edtPais"))->setFocus();
        // Two Backspaces remove "55". The "+" stays, so typing "44" shows "+44".
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtPais")), Qt::Key_Backspace);
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtPais")), Qt::Key_Backspace);
        QTest::keyClicks(Controle<QLineEdit>(T(), QStringLiteral("edtPais")), QStringLiteral("44"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtFone")), QStringLiteral("91987654321"));
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtPais"))->text(), QStringLiteral("+44"));
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar2")), Qt::LeftButton);
        QCOMPARE(T().novo().Pais, QStringLiteral("44"));
        QTRY_COMPARE_WITH_TIMEOUT(Pedidos(QStringLiteral("1810")).size(), size_t(2), 10000);
        // The second SMS still goes to 55 + 91…. Only the member's Pais takes the new country
        // code, as the test's own comment states.
        QCOMPARE(Pedidos(QStringLiteral("1810"))[1].linhas.value(1).left(13), QStringLiteral("5591987654321"));
    }

    void page2ChecksInTheirOrder() {
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        PreencherPagina1();
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        // Each case has only one bad field: a phone with ten digits, an e-mail of three
        // characters, and an empty postal code. Each message therefore belongs to that single
        // check.
        struct {
            const char *fone, *email, *cep, *mensagem;
        } casos[] = {
            {"9198765432", "maria@example.org", "66010020", "Telefone inválido !"},
            {"91987654321", "a@b", "66010020", "Email não informado !"},
            {"91987654321", "maria@example.org", "", "CEP não informado !"},
        };
        for (const auto &c : casos) {
            // Boxes are cleared first so a previous case's text cannot leak into the next one.
            for (QLineEdit *e : {Controle<QLineEdit>(T(), QStringLiteral("edtFone")), Controle<QLineEdit>(T(), QStringLiteral("edtEmail")),
                                 Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))})
                e->clear();
            Controle<QLineEdit>(T(), QStringLiteral("edtFone"))->setText(QString::fromLatin1(c.fone));
            Controle<QLineEdit>(T(), QStringLiteral("edtEmail"))->setText(QString::fromLatin1(c.email));
            Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->setText(QString::fromLatin1(c.cep));
            // Called directly rather than clicked, because the button may be disabled by the
            // typing rules while the check on press still runs.
            T().btContinuar2Click();
            QTRY_COMPARE(TextoDaMensagem(), QString::fromUtf8(c.mensagem));
            Janela()->camadaMensagem().lbBackClick();
            QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        }
        // None of the rejected cases reached the SMS request.
        QVERIFY(Pedidos(QStringLiteral("1810")).empty());
    }

    // Once per code; again after a failure.
    void thePostalCodeIsLookedUpOncePerCode() {
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        PreencherPagina1();
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        QSignalSpy consultas(&T(), &TelaCadastro::cepConsultado);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("66010020"));
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setFocus();
        QVERIFY(consultas.wait(5000));
        QCOMPARE(T().novo().CEP.Bairro, QStringLiteral("Cidade Velha"));
        Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->setFocus();
        // Leaving the box again with the same code must not start a second lookup. The 200 ms wait
        // lets one show up if it would.
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setFocus(); // same code: no second lookup
        QTest::qWait(200);
        QCOMPARE(consultas.size(), 1);

        // With the server stopped, a new code fails: the box is emptied, the address stays empty,
        // and an "Erro: " message is shown.
        web->stop(); // the service is out of reach
        Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->setFocus();
        Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->clear();
        QTest::keyClicks(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("01001000"));
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setFocus();
        QVERIFY(consultas.wait(10000));
        QVERIFY(Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->text().isEmpty());
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("Erro: ")));
        QVERIFY(T().novo().CEP.Cep.isEmpty());
        Janela()->camadaMensagem().lbBackClick();
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtCEP")));
        QTest::keyClicks(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("01001000"));
        Controle<QLineEdit>(T(), QStringLiteral("edtNumero"))->setFocus();
        QVERIFY(consultas.wait(10000)); // looked up again
        // Three lookups in all: the first success, the failed one, and the retry of the same
        // failed code. A failure is therefore not remembered as done.
        QCOMPARE(consultas.size(), 3);
    }

    // A lookup that finds nothing tells the member why and holds no address; "Continuar" pressed
    // straight from the box looks the code up first and goes on only with an address found.
    void aRegistrationNeedsAFoundAddress_data() {
        QTest::addColumn<QString>("codigo");
        // "" uses the service as it is. "/silent" is appended to its address for the time-out row.
        // "-" stops the server altogether.
        QTest::addColumn<QString>("caminho"); // where the service is reached; "-" for nowhere
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unknown code") << "99999999"
                                      << ""
                                      << "CEP não encontrado.";
        QTest::newRow("malformed code") << "6601002"
                                        << ""
                                        << "CEP não encontrado.";
        // The message is matched as a prefix, so the "no connection" row only checks "Erro: " and
        // accepts whatever reason follows.
        QTest::newRow("time-out") << "66010020"
                                  << "/silent"
                                  << "Erro: ErroTempoEsgotado";
        QTest::newRow("no connection") << "66010020"
                                       << "-"
                                       << "Erro: ";
    }
    void aRegistrationNeedsAFoundAddress() {
        QFETCH(QString, codigo);
        QFETCH(QString, caminho);
        QFETCH(QString, mensagem);
        const QString servico = env->settings().cepBaseUrl;
        // 1000 ms makes the time-out row finish well within the 10 s wait below.
        env->settings().cepTimeoutMs = 1000;
        if (caminho == QStringLiteral("-")) web->stop();
        else env->settings().cepBaseUrl += caminho;
        env->apply();
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        PreencherPagina1();
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtFone")), QStringLiteral("91987654321"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtEmail")), QStringLiteral("maria@example.org"));
        // The number is typed before the code, so the code box holds the focus when the button is
        // pressed, and pressing it is the first thing that leaves the box.
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtNumero")), QStringLiteral("12"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), codigo);
        QSignalSpy consulta(&T(), &TelaCadastro::cepConsultado);
        // Straight from the box; a short code keeps the button disabled, so Return moves on.
        if (Controle<QPushButton>(T(), QStringLiteral("btContinuar2"))->isEnabled())
            QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar2")), Qt::LeftButton);
        else QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), Qt::Key_Return);
        QVERIFY(consulta.wait(10000));
        // Exactly one lookup: leaving the box and pressing the button must not look the same code
        // up twice.
        QCOMPARE(consulta.size(), 1);
        QTRY_VERIFY2(TextoDaMensagem().startsWith(mensagem), qPrintable(TextoDaMensagem()));
        QVERIFY(T().novo().CEP.Cep.isEmpty());
        QVERIFY(Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->text().isEmpty());
        QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        QVERIFY(!Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
        QVERIFY(Pedidos(QStringLiteral("1810")).empty());
        Janela()->camadaMensagem().lbBackClick();
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtCEP")));

        // The service back, a known code: the same click looks it up and goes on.
        if (caminho == QStringLiteral("-")) {
            web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                                 QStringList{QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
            QVERIFY(web->start());
            env->settings().cepBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        } else {
            env->settings().cepBaseUrl = servico;
        }
        env->apply();
        // The box was emptied by the failure, so the known code is typed fresh, and the button's
        // own lookup goes on to the SMS.
        QTest::keyClicks(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("66010020"));
        QSignalSpy sms(&C(), &TelaConfirmaTelefone::smsConcluido);
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar2")), Qt::LeftButton);
        QVERIFY(sms.wait(10000));
        QVERIFY(Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
        QCOMPARE(T().novo().CEP.Localidade, QStringLiteral("Belém"));
        QCOMPARE(T().novo().CEP.Numero, QStringLiteral("12"));
    }

    // Leaving the page, by "Voltar" or by Escape, looks nothing up.
    void leavingThePageLooksNothingUp() {
        ClicarNoLogin(QStringLiteral("recCadTorcedor"));
        PreencherPagina1();
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        QSignalSpy consulta(&T(), &TelaCadastro::cepConsultado);
        // A code that differs from any earlier lookup is typed, so a lookup on leaving would be
        // counted.
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), QStringLiteral("01001000"));
        // Escape in the code box leaves the page back to page 1. The button brings page 2 back
        // with the code still typed.
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtCEP")), Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btContinuar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        Controle<QLineEdit>(T(), QStringLiteral("edtCEP"))->setFocus();
        QTest::mouseClick(Controle<QToolButton>(T(), QStringLiteral("btVoltarCad2")), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad2"))));
        QTest::qWait(300);
        // Neither way of leaving looked the code up, and no exchange is still running 300 ms
        // later.
        QCOMPARE(consulta.size(), 0);
        QVERIFY(!Janela()->trocas().trocaEmCurso());
    }

    void theFourCodeBoxes() {
        AteAConfirmacao();
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(C(), QStringLiteral("edtNum1")));
        // "12a4": the letter is taken and upper-cased, and after the fourth character the focus is
        // in the last box.
        DigitarCodigo(QStringLiteral("12a4"));
        QCOMPARE(Controle<QLineEdit>(C(), QStringLiteral("edtNum3"))->text(), QStringLiteral("A")); // a letter is taken, in upper case
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(C(), QStringLiteral("edtNum4")));
        QVERIFY(Controle<QPushButton>(C(), QStringLiteral("btValidar"))->isEnabled());
        Controle<QLineEdit>(C(), QStringLiteral("edtNum3"))->setFocus();
        // Backspace empties the third box and moves the focus back to the second. The button is
        // not re-checked, so the press below sends an incomplete code.
        QTest::keyClick(Controle<QLineEdit>(C(), QStringLiteral("edtNum3")), Qt::Key_Backspace);
        QVERIFY(Controle<QLineEdit>(C(), QStringLiteral("edtNum3"))->text().isEmpty());
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(C(), QStringLiteral("edtNum2")));
        QVERIFY(Controle<QPushButton>(C(), QStringLiteral("btValidar"))->isEnabled()); // Backspace does not re-check the boxes
        QTest::mouseClick(Controle<QPushButton>(C(), QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Código inválido !"));
        QVERIFY(Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
        // The rejected code leaves the first box as it was, and the page stays.
        QCOMPARE(Controle<QLineEdit>(C(), QStringLiteral("edtNum1"))->text(), QStringLiteral("1"));
    }

    void aWrongCodeThenAResendOfTheSameCode() {
        AteAConfirmacao();
        const QString codigo = CodigoRecebido();
        // Any code but the one sent: "0000", unless the real code is "0000", in which case "1111".
        DigitarCodigo(codigo == QStringLiteral("0000") ? QStringLiteral("1111") : QStringLiteral("0000"));
        QTest::mouseClick(Controle<QPushButton>(C(), QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Código inválido !"));
        Janela()->camadaMensagem().lbBackClick();
        QSignalSpy sms(&C(), &TelaConfirmaTelefone::smsConcluido);
        // Resending empties the four boxes at once, before the SMS reply has come back.
        QTest::mouseClick(Controle<Rotulo>(C(), QStringLiteral("lbReenviarSMS")), Qt::LeftButton);
        for (QLineEdit *e : {Controle<QLineEdit>(C(), QStringLiteral("edtNum1")), Controle<QLineEdit>(C(), QStringLiteral("edtNum2")),
                             Controle<QLineEdit>(C(), QStringLiteral("edtNum3")), Controle<QLineEdit>(C(), QStringLiteral("edtNum4"))})
            QVERIFY(e->text().isEmpty());
        QVERIFY(sms.wait(10000));
        const auto pedidos = Pedidos(QStringLiteral("1810"));
        QCOMPARE(pedidos.size(), size_t(2));
        // The resent SMS carries the same phone and the same code as the first, so the code read
        // earlier still validates.
        QCOMPARE(pedidos[1].linhas.value(1), pedidos[0].linhas.value(1)); // the same code again
        DigitarCodigo(codigo);
        // Return in the last box validates the code, like the button, and moves on to page 3.
        QTest::keyClick(Controle<QLineEdit>(C(), QStringLiteral("edtNum4")), Qt::Key_Return);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad3"))));
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
    }

    void aFailedSmsIsShownAndThePageWaits() {
        smsFalha = true;
        AteAConfirmacao();
        // The page shows the back office's failure text as it came and stays on the confirmation.
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Falha no envio do SMS"));
        QVERIFY(Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
    }

    void registrationEndsLoggedIn() {
        // "CNPJ" left chosen on the login page: a CPF still registers and logs in as a CPF.
        QTest::mouseClick(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCnpj")), Qt::LeftButton);
        AteAConfirmacao();
        DigitarCodigo(CodigoRecebido());
        QTest::mouseClick(Controle<QPushButton>(C(), QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad3"))));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha")), QStringLiteral("s3nha"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), QStringLiteral("s3nha"));
        QVERIFY(Controle<QPushButton>(T(), QStringLiteral("btenviar"))->isEnabled());
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        // Return in the second password box sends while the button is enabled.
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_Return);
        QVERIFY(login.wait(10000));
        QCOMPARE(login.first().at(0).toString(), Status::Aceito);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo MARIA"));
        QVERIFY(Janela()->sessao().online());
        for (QWidget *p : {Controle<QWidget>(T(), QStringLiteral("LayCad1")), Controle<QWidget>(T(), QStringLiteral("LayCad2")),
                           Controle<QWidget>(T(), QStringLiteral("LayCad3")), Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))})
            QVERIFY(!Mostrada(p));
        // The session's work file is named after the bare document.
        QVERIFY(QFileInfo::exists(env->workFile(QStringLiteral("11144477735.txt"))));

        // The request "I" as it arrived on the server.
        const auto cadastro = Pedidos(QStringLiteral("0801"));
        QCOMPARE(cadastro.size(), size_t(1));
        const QString r = cadastro[0].linhas.value(1);
        // 279 characters in fixed fields, the last one at 259 plus 20. Positions 202 to 231 are
        // not checked here.
        QCOMPARE(r.size(), 279);
        // "I1" followed by the document zero-padded to 14 characters: "00011144477735".
        QCOMPARE(r.left(16), QStringLiteral("I100011144477735"));
        QCOMPARE(r.mid(16, 60).trimmed(), QStringLiteral("MARIA DA SILVA"));
        // The declared sex is sent as its first letter: "Feminino" gives "F".
        QCOMPARE(r.mid(76, 1), QStringLiteral("F"));
        QCOMPARE(r.mid(77, 60).trimmed(), QStringLiteral("maria@example.org"));
        QCOMPARE(r.mid(137, 8), QStringLiteral("19900517"));
        // The postal code's eight digits, then the state's two letters.
        QCOMPARE(r.mid(145, 10), QStringLiteral("66010020PA"));
        QCOMPARE(r.mid(155, 40).trimmed(), QStringLiteral("Belém"));
        QCOMPARE(r.mid(195, 7), QStringLiteral("1501402"));
        QCOMPARE(r.mid(232, 2), QStringLiteral("55"));
        // Area code and number together: 2 + 9 digits.
        QCOMPARE(r.mid(234, 11), QStringLiteral("91987654321"));
        QCOMPARE(r.mid(245, 6).trimmed(), QStringLiteral("12A"));
        // The password padded to eight characters, with the number before it typed as "12a" and
        // sent upper-cased.
        QCOMPARE(r.mid(251, 8).trimmed(), QStringLiteral("s3nha"));
        QCOMPARE(r.mid(259, 20).trimmed(), QStringLiteral("VELMORA"));
        // The login line is the padded document, the password padded to eight ("s3nha" plus three
        // spaces), then "*".
        QCOMPARE(Pedidos(QStringLiteral("0802")).front().linhas.value(1), QStringLiteral("00011144477735s3nha   *"));
    }

    void aFailedLoginAfterRegistrationLeavesTheLoginPageReady() {
        loginRecusado = true;
        AteAConfirmacao();
        DigitarCodigo(CodigoRecebido());
        QTest::mouseClick(Controle<QPushButton>(C(), QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCad3"))));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha")), QStringLiteral("s3nha"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), QStringLiteral("s3nha"));
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btenviar")), Qt::LeftButton);
        QVERIFY(login.wait(10000));
        // The refused login after a finished registration tells the member to enter the password,
        // instead of showing the refusal reason.
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Cadastro realizado. Entre com a sua senha."));
        QVERIFY(Janela()->isVisible());
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        for (QWidget *p : {Controle<QWidget>(T(), QStringLiteral("LayCad1")), Controle<QWidget>(T(), QStringLiteral("LayCad2")),
                           Controle<QWidget>(T(), QStringLiteral("LayCad3"))})
            QVERIFY(!Mostrada(p));
        // The login page is left filled with the formatted document and the CPF choice, ready for
        // the password.
        QCOMPARE(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("111.444.777-35"));
        QVERIFY(Controle<QRadioButton>(*Janela(), QStringLiteral("rbCpf"))->isChecked());
        Janela()->camadaMensagem().lbBackClick();
        // Closing the message gives the focus to the password box, the one thing still to type.
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")));
    }

    // The password pair, on the registration's page 3 (the new password page shares it), typed
    // as a member types: the button follows the typing rules, and the pair is checked again when
    // it is pressed, so an emptied box never sends an empty password.
    void thePasswordPair_data() {
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        // -1 selects the whole second box with Ctrl+A, and the loop below then removes it with one
        // Backspace.
        QTest::addColumn<int>("apagadasDaSegunda"); // Backspaces in the second box afterwards; -1: all at once
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("envia");
        QTest::newRow("equal") << "abc"
                               << "abc" << 0 << true << "" << true;
        QTest::newRow("different") << "abc"
                                   << "abd" << 0 << false << "As senhas não coincidem" << false;
        // The button stays enabled after the box is emptied. Only the check on press keeps the
        // empty password from being sent.
        QTest::newRow("second emptied after matching") << "abc"
                                                       << "abc" << -1 << true << "" << false;
        // One Backspace turns "abc" into "ab", which no longer matches, so the button turns off
        // and the message appears.
        QTest::newRow("different after matching") << "abc"
                                                  << "abc" << 1 << false << "As senhas não coincidem" << false;
        QTest::newRow("only the second typed") << ""
                                               << "abc" << 0 << false << "" << false;
    }
    void thePasswordPair() {
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        QFETCH(int, apagadasDaSegunda);
        QFETCH(bool, habilitado);
        QFETCH(QString, mensagem);
        QFETCH(bool, envia);
        // Shows page 3 directly with duration 0, without going through the wizard, because only
        // the pair's behaviour is under test.
        Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(T(), QStringLiteral("LayCad3")), 0);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha")), primeira);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), segunda);
        if (apagadasDaSegunda < 0) QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_A, Qt::ControlModifier);
        // Runs max(1, n) times only when n is not 0: -1 gives one Backspace after the select-all,
        // 1 gives one, and 0 gives none.
        for (int i = 0; i < qMax(1, apagadasDaSegunda) && apagadasDaSegunda != 0; ++i)
            QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_Backspace);
        QCOMPARE(Controle<QPushButton>(T(), QStringLiteral("btenviar"))->isEnabled(), habilitado);
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbMsg"))->text(), mensagem);
        if (Controle<QPushButton>(T(), QStringLiteral("btenviar"))->isEnabled())
            QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btenviar")), Qt::LeftButton);
        else
            QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")),
                            Qt::Key_Return); // Return sends only while the button is enabled
        // Read right after the press: a sent pair has an exchange running at once. The wait after
        // it lets that exchange end before the requests are counted.
        QCOMPARE(Janela()->trocas().trocaEmCurso(), envia);
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        QCOMPARE(Pedidos(QStringLiteral("0801")).size(), size_t(envia ? 1 : 0));
        // The enabled-but-emptied row is the one the check on press stops, with its own message.
        if (habilitado && !envia) QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Informe a senha e a confirmação."));
    }

    void theEyeShowsAndMasksBothBoxes() {
        // One click shows both boxes' text and the next masks both again, so the pair always stays
        // in the same mode.
        QTest::mouseClick(Controle<QWidget>(T(), Nome::olhoDaSenha), Qt::LeftButton);
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Normal);
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2"))->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(Controle<QWidget>(T(), Nome::olhoDaSenha), Qt::LeftButton);
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Password);
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2"))->echoMode(), QLineEdit::Password);
    }
};

// Creates the application and runs each private slot in order, with init before and cleanup after
// each one.
QTEST_MAIN(Cadastro)
#include "tst_Cadastro.moc"
