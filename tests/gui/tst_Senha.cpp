// Password recovery and change against a real FTP server and a scripted back office: the
// "Enviar" rule, the phone check, the chain "s" → SMS → confirmation → new password → "S" with
// each step failing in turn, and the change from the profile without any SMS.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "ui/membership/ParDeSenhas.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

// Qt Test case for the password pages: init builds a fresh NetEnvironment and a BackOfficeDouble
// for each test function and opens the window, and cleanup closes the window and releases both, so
// neither recorded requests nor the falha setting carry over from one function to the next.
class Senha : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    // Built on the request and response places of env's FTP server, so cleanup releases it before
    // env.
    std::unique_ptr<BackOfficeDouble> backOffice;
    // Read by the double's reply function at each request: matched against the operation letter of
    // a 0801 record, and checked for "sms" when a 1810 arrives.
    QString falha; // the step the back office refuses: "s", "sms", "S" or none

    // Shortcuts to pages of the window opened by AbrirJanela, looked up through Janela() at each
    // call.
    TelaSenha &T() { return Janela()->senha(); }
    TelaConfirmaTelefone &C() { return Janela()->confirmacao(); }
    // Focus comes first so the keys reach the box the way a member's typing would, through the
    // per-key masks the tests check, such as 52998224725 showing as 529.982.247-25.
    static void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    // Keeps the recorded requests of one code in their arrival order, so a test can count them and
    // index them, as novas[1] is the second 0801.
    std::vector<PedidoRecebido> Pedidos(const QString &codigo) {
        std::vector<PedidoRecebido> r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == codigo) r.push_back(p);
        return r;
    }
    // Opens the recovery form from the login link and waits until LayRecuperarSenha has slid to x
    // 0 before typing a valid CPF, an e-mail and an 11-digit phone.
    void Preencher() {
        ClicarNoLogin(QStringLiteral("lbEsqueceuSenha"));
        QTRY_COMPARE(Controle<QWidget>(T(), QStringLiteral("LayRecuperarSenha"))->x(), 0);
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtEmail")), QStringLiteral("ana.souza@example.org"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtFone")), QStringLiteral("91987654321"));
    }

private Q_SLOTS:
    // falha is cleared before the double exists, so a data row of theRecoveryChain does not reach
    // the next function; the reply function answers by request code and reads the record from the
    // request's second line.
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        falha.clear();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            // QStringList::value gives an empty string when the request has no second line, so the
            // slicing below never reads past the list.
            const QString registro = p.linhas.value(1);
            QStringList linhas;
            if (p.codigo() == QStringLiteral("1810")) {
                // The SMS request succeeds with a bare "00" and fails with "01" plus the reason
                // the page is expected to show.
                linhas = falha == QStringLiteral("sms") ? QStringList{QStringLiteral("01"), QStringLiteral("Falha no envio do SMS")}
                                                        : QStringList{QStringLiteral("00")};
            } else if (p.codigo() == QStringLiteral("0802")) { // the current password, checked by a login
                // The document is the first 14 characters and the password the next 8, space
                // padded, so "atual1" arrives as "atual1  " and is trimmed before the comparison;
                // success echoes the document with two more lines, and any other password gets
                // "01" with a reason.
                const QString doc = registro.left(14);
                linhas = registro.mid(14, 8).trimmed() == QStringLiteral("atual1")
                             ? QStringList{QStringLiteral("00") + doc, QStringLiteral("1;") + doc + QStringLiteral(";ANA"),
                                           QStringLiteral("0;20261213;1000")}
                             : QStringList{QStringLiteral("01") + doc, QStringLiteral("Senha inválida")};
            } else if (p.codigo() == QStringLiteral("0801")) {
                // The operation letter comes first and the document starts at offset 2: for
                // "s100052998224725…" the operation is "s" and doc is "00052998224725". A refusal
                // needs falha to equal that letter, so falha "S" lets the "s" step through and
                // refuses only the second 0801.
                const QString doc = registro.mid(2, 14), operacao = registro.left(1);
                linhas = falha == operacao ? QStringList{QStringLiteral("01") + doc, QStringLiteral("Recusado: ") + operacao}
                                           : QStringList{QStringLiteral("00") + doc};
            }
            // Every request gets a scripted answer; codes not handled above get an empty line
            // list, and the other three fields stay 0 and empty.
            return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
        });
        // Opened only once the double is answering, so every request the window sends meets it.
        AbrirJanela();
    }
    void cleanup() {
        // Reverse of init: the window goes before the double and the environment the double is
        // built on.
        FecharJanela();
        backOffice.reset();
        env.reset();
    }

    // Enviar depends on a document and a non-empty e-mail box only; changing the document type
    // empties the box and switches it to the CNPJ mask.
    void enviarNeedsADocumentAndAnEmailOnly() {
        ClicarNoLogin(QStringLiteral("lbEsqueceuSenha"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("529.982.247-25")); // formatted as typed
        // A full CPF alone leaves Enviar disabled.
        QVERIFY(!Controle<QPushButton>(T(), QStringLiteral("btRecuperarSenha"))->isEnabled());
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtEmail")), QStringLiteral("a"));
        // One letter is enough: the form of the e-mail is not checked to enable the button.
        QVERIFY(Controle<QPushButton>(T(), QStringLiteral("btRecuperarSenha"))->isEnabled());
        Controle<QRadioButton>(T(), QStringLiteral("rbCnpj"))->setChecked(true);
        // Switching to CNPJ empties the box, so the CPF typed before does not stay under the CNPJ
        // mask.
        QVERIFY(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj"))->text().isEmpty());
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj"))->placeholderText(), QStringLiteral("CNPJ"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj")), QStringLiteral("11222333000181"));
        QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtCpfCnpj"))->text(), QStringLiteral("11.222.333/0001-81"));
    }

    // The phone is checked when the member asks to go on: Tab and Shift+Tab pass over a box left
    // empty or half typed (it once threw the focus back and held the keyboard there).
    void thePhoneIsCheckedOnEnviarNotOnLeavingItsBox() {
        Preencher();
        auto *fone = Controle<QLineEdit>(T(), QStringLiteral("edtFone"));
        fone->clear();
        // Ten digits, one short of the 11 that Preencher typed, leave the mask half filled as
        // "(91) 98765-432".
        Digitar(fone, QStringLiteral("9198765432"));
        QCOMPARE(fone->text(), QStringLiteral("(91) 98765-432"));
        for (const Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
            fone->setFocus();
            QTest::keyClick(fone, tecla);
            // After the focus leaves, a 100 ms wait gives any message raised by leaving the box
            // time to appear before checking that none did.
            QTRY_VERIFY(Janela()->focusWidget() != fone);
            QTest::qWait(100);
            QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        }
        QTest::keyClick(fone, Qt::Key_Return); // Return in the phone box sends
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Telefone inválido !"));
        // No 0801 went out, so the phone is refused before anything is sent.
        QVERIFY(Pedidos(QStringLiteral("0801")).empty());
        Janela()->camadaMensagem().lbBackClick();
        // Closing the message returns the focus to the phone box for correction.
        QTRY_COMPARE(Janela()->focusWidget(), fone);
    }

    // Each step of the chain failing in turn stops it where it failed.
    void theRecoveryChain_data() {
        // One row per step that can fail, matched with falha inside the double; the empty row runs
        // the chain to its end.
        QTest::addColumn<QString>("falha");
        QTest::newRow("'s' refused") << "s";
        QTest::newRow("SMS failed") << "sms";
        QTest::newRow("'S' refused") << "S";
        QTest::newRow("all accepted") << "";
    }
    void theRecoveryChain() {
        QFETCH(QString, falha);
        // Copied into the member the reply function reads, since the local only shadows it.
        this->falha = falha;
        Preencher();
        // Spies are made before the Return so that no emission is missed.
        QSignalSpy etapas(&T(), &TelaSenha::etapaConcluida);
        QSignalSpy envioDoCodigo(&C(), &TelaConfirmaTelefone::smsConcluido);
        // Kept to show that neither a refused nor an accepted recovery changes the session's
        // password.
        const QString senhaAntes = Janela()->sessao().amigo().Senha;
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtFone")), Qt::Key_Return); // Return in the phone box sends
        // First etapaConcluida: the reply to the "s" request has been handled.
        QVERIFY(etapas.wait(10000));
        const auto s = Pedidos(QStringLiteral("0801"));
        QCOMPARE(s.size(), size_t(1));
        const QString registro = s[0].linhas.value(1);
        // The operation letter, one more character, then the CPF padded with zeros to 14 digits.
        QCOMPARE(registro.left(16), QStringLiteral("s100052998224725"));
        // The typed phone with 55 before it, 13 characters from offset 232.
        QCOMPARE(registro.mid(232, 13), QStringLiteral("5591987654321"));
        QVERIFY(registro.mid(251, 8).trimmed().size() == 4); // a fresh 4-digit value stands for the password
        // Refused at "s": no SMS request is made and the recovery form stays shown.
        if (falha == QStringLiteral("s")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Recusado: s"));
            QVERIFY(Pedidos(QStringLiteral("1810")).empty());
            QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayRecuperarSenha"))));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(envioDoCodigo.size(), 1, 10000); // the SMS
        const auto sms = Pedidos(QStringLiteral("1810"));
        QCOMPARE(sms.size(), size_t(1));
        // The SMS record holds the same 13-character phone followed by the code the member has to
        // type.
        QCOMPARE(sms[0].linhas.value(1).left(13), QStringLiteral("5591987654321"));
        const QString codigo = sms[0].linhas.value(1).mid(13); // as the member reads it
        QCOMPARE(codigo.size(), 4);
        if (falha == QStringLiteral("sms")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Falha no envio do SMS"));
            // After a failed SMS the phone box is emptied, the confirmation page stays hidden, and
            // closing the message puts the focus back in the phone box.
            QVERIFY(Controle<QLineEdit>(T(), QStringLiteral("edtFone"))->text().isEmpty());
            QVERIFY(!Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
            Janela()->camadaMensagem().lbBackClick();
            QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtFone")));
            return;
        }
        QVERIFY(Mostrada(Controle<QWidget>(C(), QStringLiteral("LayConfirmaTelefone"))));
        QCOMPARE(Controle<QLabel>(C(), QStringLiteral("lbTelefone"))->text(), QStringLiteral("+55 (91) 98765-4321"));
        Controle<QLineEdit>(C(), QStringLiteral("edtNum1"))->setFocus();
        // One character at a time into whatever has focus, with events processed between keys, so
        // the page itself must move the focus from edtNum1 to the following boxes; otherwise every
        // character would land in the same box.
        for (QChar c : codigo) {
            QTest::keyClicks(Janela()->focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(Controle<QPushButton>(C(), QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCadSenha"))));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha")), QStringLiteral("nova1"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), QStringLiteral("nova1"));
        // Return in the second box sends the new password.
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_Return);
        // Second etapaConcluida: the reply to the "S" request.
        QVERIFY(etapas.wait(10000));
        const auto novas = Pedidos(QStringLiteral("0801"));
        QCOMPARE(novas.size(), size_t(2));
        QCOMPARE(novas[1].linhas.value(1).left(16), QStringLiteral("S100052998224725"));
        // The new password takes the same 8-character field that held the 4-digit value in the
        // first request, padded with spaces: "nova1" becomes "nova1   ".
        QCOMPARE(novas[1].linhas.value(1).mid(251, 8), QStringLiteral("nova1   "));
        if (falha == QStringLiteral("S")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Recusado: S"));
            // A refused "S" leaves the member on LayCadSenha with the typed passwords still in
            // their boxes.
            QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCadSenha"))));
            QCOMPARE(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2"))->text(), QStringLiteral("nova1"));
            // The back office kept the password it had, and so does the client.
            QCOMPARE(Janela()->sessao().amigo().Senha, senhaAntes);
            return;
        }
        // The recovered password is the member's at the next login, not before.
        QCOMPARE(Janela()->sessao().amigo().Senha, senhaAntes);
        // A completed recovery does not log the member in.
        QVERIFY(!Janela()->sessao().online());
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Parabéns !"));
        QVERIFY(!Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCadSenha"))));
        // Done: the login page, the recovery form emptied (Escape leads nowhere back into it).
        QVERIFY(!Mostrada(Controle<QWidget>(T(), QStringLiteral("LayRecuperarSenha"))));
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        // The message page holds the focus, so the first Escape reaches it.
        QTRY_COMPARE(Janela()->focusWidget(), static_cast<QWidget *>(Janela()->camadaMensagem().pagina()));
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Escape); // closes the message
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        // A second Escape, now from the login page, must still leave the recovery form hidden
        // after 300 ms.
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Escape);
        QTest::qWait(300);
        QVERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))));
        QVERIFY(!Mostrada(Controle<QWidget>(T(), QStringLiteral("LayRecuperarSenha"))));
        for (const char *caixa : {"edtCpfCnpj", "edtEmail", "edtFone"})
            QVERIFY(Controle<QLineEdit>(T(), QString::fromLatin1(caixa))->text().isEmpty());
    }

    // From the profile: the current password first, confirmed with the back office; a wrong one
    // sends no new password. No SMS on this way.
    void theProfileChangesThePasswordWithTheCurrentOneAndWithoutAnySms() {
        QVERIFY(EntrarNoMenu(Ana(), true));
        // A message left on the page beforehand, so the check below shows that AbrirTrocaDeSenha
        // clears lbMsg.
        Controle<QLabel>(T(), QStringLiteral("lbMsg"))->setText(QStringLiteral("As senhas não coincidem"));
        T().AbrirTrocaDeSenha();
        QVERIFY(Mostrada(Controle<QWidget>(T(), QStringLiteral("LayCadSenha"))));
        QVERIFY(Controle<QLabel>(T(), QStringLiteral("lbMsg"))->text().isEmpty());
        // Opening the change puts the focus in the current-password box.
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtSenhaAtual")));
        QTest::keyClicks(Janela()->focusWidget(), QStringLiteral("errada"));
        // Return here only moves on to edtSenha; nothing is sent, as the single 0802 counted after
        // the first click shows.
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Return);
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtSenha")));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha")), QStringLiteral("abc"));
        Digitar(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), QStringLiteral("abd"));
        // The mismatch is reported while typing and keeps btenviar disabled.
        QCOMPARE(Controle<QLabel>(T(), QStringLiteral("lbMsg"))->text(), QStringLiteral("As senhas não coincidem"));
        QVERIFY(!Controle<QPushButton>(T(), QStringLiteral("btenviar"))->isEnabled());
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_Return); // sends nothing while they differ
        // Backspace and "c" turn "abd" into "abc", equal to the first box, which enables btenviar.
        QTest::keyClick(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), Qt::Key_Backspace);
        QTest::keyClicks(Controle<QLineEdit>(T(), QStringLiteral("edtSenha2")), QStringLiteral("c"));
        QVERIFY(Controle<QPushButton>(T(), QStringLiteral("btenviar"))->isEnabled());

        // A wrong current password: said, and nothing else goes.
        QSignalSpy etapas(&T(), &TelaSenha::etapaConcluida);
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btenviar")), Qt::LeftButton);
        QVERIFY(etapas.wait(10000));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Senha atual incorreta."));
        // The wrong password stops at the 0802 check: exactly one 0802 and no 0801.
        QVERIFY(Pedidos(QStringLiteral("0801")).empty());
        QCOMPARE(Pedidos(QStringLiteral("0802")).size(), size_t(1));
        Janela()->camadaMensagem().lbBackClick();
        // The keys typed next are appended, so this pass depends on the refusal having emptied
        // edtSenhaAtual: "erradaatual1" would be cut to "erradaat" and refused again.
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(T(), QStringLiteral("edtSenhaAtual")));

        // The right one: the new password goes out and becomes the session's.
        QTest::keyClicks(Janela()->focusWidget(), QStringLiteral("atual1"));
        QTest::mouseClick(Controle<QPushButton>(T(), QStringLiteral("btenviar")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."), 10000);
        // One 0801 in all, since the refused try sent none, carrying "abc" padded to 8 characters.
        QCOMPARE(Pedidos(QStringLiteral("0801")).size(), size_t(1));
        QCOMPARE(Pedidos(QStringLiteral("0801")).front().linhas.value(1).mid(251, 8), QStringLiteral("abc     "));
        QVERIFY(Pedidos(QStringLiteral("1810")).empty());
        QCOMPARE(Janela()->sessao().amigo().Senha, QStringLiteral("abc")); // accepted: the session's now
    }
};

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each test function.
QTEST_MAIN(Senha)
#include "tst_Senha.moc"
