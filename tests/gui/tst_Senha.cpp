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

class Senha : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    QString falha; // the step the back office refuses: "s", "sms", "S" or none

    TelaSenha &T() { return Janela()->senha(); }
    TelaConfirmaTelefone &C() { return Janela()->confirmacao(); }
    static void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    std::vector<PedidoRecebido> Pedidos(const QString &codigo) {
        std::vector<PedidoRecebido> r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == codigo) r.push_back(p);
        return r;
    }
    void Preencher() {
        Janela()->lbEsqueceuSenhaClick();
        QTRY_COMPARE(T().LayRecuperarSenha->x(), 0);
        Digitar(T().edtCpfCnpj, QStringLiteral("52998224725"));
        Digitar(T().edtEmail, QStringLiteral("ana.souza@example.org"));
        Digitar(T().edtFone, QStringLiteral("91987654321"));
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        falha.clear();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            const QString registro = p.linhas.value(1);
            QStringList linhas;
            if (p.codigo() == QStringLiteral("1810")) {
                linhas = falha == QStringLiteral("sms") ? QStringList{QStringLiteral("01"), QStringLiteral("Falha no envio do SMS")}
                                                         : QStringList{QStringLiteral("00")};
            } else if (p.codigo() == QStringLiteral("0801")) {
                const QString doc = registro.mid(2, 14), operacao = registro.left(1);
                linhas = falha == operacao ? QStringList{QStringLiteral("01") + doc, QStringLiteral("Recusado: ") + operacao}
                                           : QStringList{QStringLiteral("00") + doc};
            }
            return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
        });
        AbrirJanela();
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        env.reset();
    }

    void enviarNeedsADocumentAndAnEmailOnly() {
        Janela()->lbEsqueceuSenhaClick();
        Digitar(T().edtCpfCnpj, QStringLiteral("52998224725"));
        QCOMPARE(T().edtCpfCnpj->text(), QStringLiteral("529.982.247-25")); // formatted as typed
        QVERIFY(!T().btRecuperarSenha->isEnabled());
        Digitar(T().edtEmail, QStringLiteral("a"));
        QVERIFY(T().btRecuperarSenha->isEnabled());
        T().rbCnpj->setChecked(true);
        QVERIFY(T().edtCpfCnpj->text().isEmpty());
        QCOMPARE(T().edtCpfCnpj->placeholderText(), QStringLiteral("CNPJ"));
        Digitar(T().edtCpfCnpj, QStringLiteral("11222333000181"));
        QCOMPARE(T().edtCpfCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    }

    void leavingThePhoneBoxChecksItsDigits() {
        Janela()->lbEsqueceuSenhaClick();
        Digitar(T().edtFone, QStringLiteral("9198765432"));
        QCOMPARE(T().edtFone->text(), QStringLiteral("(91) 98765-432"));
        T().edtEmail->setFocus();
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Telefone inválido !"));
        Janela()->camadaMensagem().lbBackClick();
        QTRY_COMPARE(Janela()->focusWidget(), T().edtFone);
        // Leaving the page is not leaving the box.
        T().btVoltarRecuperar->click();
        QTRY_VERIFY(!Mostrada(T().LayRecuperarSenha));
        QTest::qWait(100);
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
    }

    // Each step of the chain failing in turn stops it where it failed.
    void theRecoveryChain_data() {
        QTest::addColumn<QString>("falha");
        QTest::newRow("'s' refused") << "s";
        QTest::newRow("SMS failed") << "sms";
        QTest::newRow("'S' refused") << "S";
        QTest::newRow("all accepted") << "";
    }
    void theRecoveryChain() {
        QFETCH(QString, falha);
        this->falha = falha;
        Preencher();
        QSignalSpy etapas(&T(), &TelaSenha::etapaConcluida);
        QTest::keyClick(T().edtFone, Qt::Key_Return); // Return in the phone box sends
        QVERIFY(etapas.wait(10000));
        const auto s = Pedidos(QStringLiteral("0801"));
        QCOMPARE(s.size(), size_t(1));
        const QString registro = s[0].linhas.value(1);
        QCOMPARE(registro.left(16), QStringLiteral("s100052998224725"));
        QCOMPARE(registro.mid(232, 13), QStringLiteral("5591987654321"));
        QVERIFY(registro.mid(251, 8).trimmed().size() == 4); // a fresh 4-digit value stands for the password
        if (falha == QStringLiteral("s")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Recusado: s"));
            QVERIFY(Pedidos(QStringLiteral("1810")).empty());
            QVERIFY(Mostrada(T().LayRecuperarSenha));
            return;
        }
        QVERIFY(etapas.wait(10000)); // the SMS
        const auto sms = Pedidos(QStringLiteral("1810"));
        QCOMPARE(sms.size(), size_t(1));
        QCOMPARE(sms[0].linhas.value(1), QStringLiteral("5591987654321") + CodigoSMS);
        if (falha == QStringLiteral("sms")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Falha no envio do SMS"));
            QVERIFY(T().edtFone->text().isEmpty());
            QVERIFY(!Mostrada(C().LayConfirmaTelefone));
            Janela()->camadaMensagem().lbBackClick();
            QTRY_COMPARE(Janela()->focusWidget(), T().edtFone);
            return;
        }
        QVERIFY(Mostrada(C().LayConfirmaTelefone));
        QCOMPARE(C().lbTelefone->text(), QStringLiteral("+55 (91) 98765-4321"));
        C().edtNum1->setFocus();
        for (QChar c : CodigoSMS) {
            QTest::keyClicks(Janela()->focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(C().btValidar, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(T().LayCadSenha));
        Digitar(T().edtSenha, QStringLiteral("nova1"));
        Digitar(T().edtSenha2, QStringLiteral("nova1"));
        const QString senhaAntes = Amigo.Senha, digitadaAntes = SenhaDigitada;
        QTest::keyClick(T().edtSenha2, Qt::Key_Return);
        QVERIFY(etapas.wait(10000));
        const auto novas = Pedidos(QStringLiteral("0801"));
        QCOMPARE(novas.size(), size_t(2));
        QCOMPARE(novas[1].linhas.value(1).left(16), QStringLiteral("S100052998224725"));
        QCOMPARE(novas[1].linhas.value(1).mid(251, 8), QStringLiteral("nova1   "));
        if (falha == QStringLiteral("S")) {
            QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Recusado: S"));
            QVERIFY(Mostrada(T().LayCadSenha));
            QCOMPARE(T().edtSenha2->text(), QStringLiteral("nova1"));
            // The back office kept the password it had, and so does the client.
            QCOMPARE(Amigo.Senha, senhaAntes);
            QCOMPARE(SenhaDigitada, digitadaAntes);
            return;
        }
        QCOMPARE(SenhaDigitada, QStringLiteral("nova1"));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Parabéns !"));
        QVERIFY(!Mostrada(T().LayCadSenha));
        QVERIFY(Mostrada(T().LayRecuperarSenha)); // what lay beneath
    }

    void theProfileChangesThePasswordWithoutAnySms() {
        T().lbMsg->setText(QStringLiteral("As senha não coincidem"));
        T().AbrirTrocaDeSenha();
        QVERIFY(Mostrada(T().LayCadSenha));
        QVERIFY(T().lbMsg->text().isEmpty());
        QCOMPARE(Janela()->focusWidget(), T().edtSenha);
        Digitar(T().edtSenha, QStringLiteral("abc"));
        Digitar(T().edtSenha2, QStringLiteral("abd"));
        QCOMPARE(T().lbMsg->text(), QStringLiteral("As senha não coincidem"));
        QVERIFY(!T().btenviar->isEnabled());
        QTest::keyClick(T().edtSenha2, Qt::Key_Return); // sends nothing while they differ
        QTest::keyClick(T().edtSenha2, Qt::Key_Backspace);
        QTest::keyClicks(T().edtSenha2, QStringLiteral("c"));
        QVERIFY(T().btenviar->isEnabled());
        QSignalSpy etapas(&T(), &TelaSenha::etapaConcluida);
        QTest::mouseClick(T().btenviar, Qt::LeftButton);
        QVERIFY(etapas.wait(10000));
        QCOMPARE(Pedidos(QStringLiteral("0801")).size(), size_t(1));
        QVERIFY(Pedidos(QStringLiteral("1810")).empty());
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."));
    }
};

QTEST_MAIN(Senha)
#include "tst_Senha.moc"
