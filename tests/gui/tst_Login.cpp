// The login page and the main menu against a real FTP server and a scripted back office.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

namespace {

const QString documento = QStringLiteral("00052998224725");

QStringList Aceite(const QString &nome = QStringLiteral("Ana Maria Souza")) {
    return {QStringLiteral("00") + documento + QStringLiteral("1.3.0 "),
            QStringLiteral("1;") + documento + u';' + nome +
                QStringLiteral(";Feminino;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;12;1001"),
            QStringLiteral("0;20261201;0930"),
            QStringLiteral("@;10452371000168;Farmácia Boa Saúde;10,00;150,00;Rua A;Campina;Belém;PA")};
}

} // namespace

class Login : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    QStringList resposta;

    // On the radio's indicator: the rest of its row is not part of the button.
    void Clicar(QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }
    void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    QString Entrar(const QString &doc, const QString &senha) {
        Digitar(frm1->edtCpfCnpj, doc);
        Digitar(frm1->edtSenha, senha);
        QSignalSpy concluido(frm1, &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(frm1->btEntrar, Qt::LeftButton);
        if (!concluido.wait(20000)) return QStringLiteral("<sem resposta>");
        return concluido.takeFirst().at(0).toString();
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        resposta = Aceite();
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, {}, 0});
        });
        for (const char *n : {"infoamigo.txt", "infoprom.txt", "infoparc.txt", "infopriv.txt"})
            WriteAll(QDir(env->ftp().publicFolder()).filePath(QString::fromLatin1(n)), "texto publicado");
        AbrirJanela();
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        env.reset();
    }

    void entrarEnablesWithOneCharacterInEachField() {
        QVERIFY(!frm1->btEntrar->isEnabled());
        QCOMPARE(frm1->edtCpfCnpj->placeholderText(), QStringLiteral(" CPF"));
        Digitar(frm1->edtCpfCnpj, QStringLiteral("1"));
        QVERIFY(!frm1->btEntrar->isEnabled());
        Digitar(frm1->edtSenha, QStringLiteral("x"));
        QVERIFY(frm1->btEntrar->isEnabled());
        // Switching the kind empties the document without re-evaluating the rule.
        Clicar(frm1->rbCnpj);
        QVERIFY(frm1->edtCpfCnpj->text().isEmpty());
        QCOMPARE(frm1->edtCpfCnpj->placeholderText(), QStringLiteral("CNPJ"));
        QCOMPARE(Amigo.Tipo, QStringLiteral("2"));
        QVERIFY(frm1->btEntrar->isEnabled());
        Clicar(frm1->rbCpf);
        QCOMPARE(Amigo.Tipo, QStringLiteral("1"));
        QCOMPARE(frm1->edtCpfCnpj->placeholderText(), QStringLiteral("CPF"));
    }

    void leavingTheDocumentReformatsIt() {
        Digitar(frm1->edtCpfCnpj, QStringLiteral("5299822472599"));
        frm1->edtSenha->setFocus();
        QTRY_COMPARE(frm1->edtCpfCnpj->text(), QStringLiteral("529.982.247-25"));
        frm1->edtCpfCnpj->clear();
        frm1->edtCpfCnpj->setFocus();
        frm1->edtSenha->setFocus();
        QTRY_COMPARE(frm1->edtCpfCnpj->text(), QStringLiteral("..-"));
        // Return moves on to the password with the caret at its end.
        Digitar(frm1->edtSenha, QStringLiteral("abc"));
        frm1->edtCpfCnpj->setText(QStringLiteral("52998224725"));
        frm1->edtCpfCnpj->setFocus();
        QTest::keyClick(frm1->edtCpfCnpj, Qt::Key_Return);
        QTRY_VERIFY(frm1->edtSenha->hasFocus());
        QCOMPARE(frm1->edtSenha->cursorPosition(), 3);
        QCOMPARE(frm1->edtCpfCnpj->text(), QStringLiteral("529.982.247-25"));
    }

    void returnInThePasswordLogsInEvenWhileEntrarIsDisabled() {
        QVERIFY(!frm1->btEntrar->isEnabled());
        frm1->edtSenha->setFocus();
        QTest::keyClick(frm1->edtSenha, Qt::Key_Return);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("CPF inválido..."));
        QCOMPARE(frmMsg->lbTitulo->text(), QStringLiteral("Ops!"));
        Clicar(frm1->rbCnpj);
        Digitar(frm1->edtCpfCnpj, QStringLiteral("11222333000180"));
        frm1->edtSenha->setFocus();
        QTest::keyClick(frm1->edtSenha, Qt::Key_Return);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("CNPJ inválido..."));
        QCOMPARE(backOffice->pedidos().size(), size_t(0)); // nothing reached the back office
    }

    void acceptedLoginShowsTheMenuOnline() {
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QVERIFY(flgOnline);
        QTRY_VERIFY(Mostrada(frm1->LayInicial));
        QVERIFY(!Mostrada(frm1->LayLogin));
        QVERIFY(!Mostrada(frm5->LayAguarde));
        QCOMPARE(frm1->MyTitle->text(), QStringLiteral("Olá amigo Ana"));
        for (QWidget *linha : {frm1->btContribuicao, frm1->btInformarNota, frm1->btVelmoraAoVivo, frm1->btFinanceiro})
            QVERIFY(linha->isEnabled());
        QCOMPARE(Amigo.Status, QStringLiteral("0"));
        QCOMPARE(Amigo.DHConsulta, QStringLiteral("01/12/2026 09:30"));
        QCOMPARE(SenhaDigitada, QStringLiteral("1234"));
        QVERIFY(frm1->TimerFtpX->isActive());
        // The information texts come down in the background.
        QTRY_COMPARE(ReadAll(env->workFile(QStringLiteral("infopriv.txt"))), QByteArray("texto publicado"));
        // The photo was asked for, as there was none.
        QCOMPARE(backOffice->pedidos().front().linhas.value(1).right(1), QStringLiteral("*"));
    }

    void refusalIsShownAsItComes() {
        resposta = {QStringLiteral("01") + documento, QStringLiteral("Senha inválida, confira e tente de novo")};
        QCOMPARE(Entrar(QStringLiteral("529.982.247-25"), QStringLiteral("x")), resposta[1]);
        QTRY_COMPARE(TextoDaMensagem(), resposta[1]);
        QVERIFY(Mostrada(frm1->LayLogin));
        QVERIFY(!Mostrada(frm1->LayInicial));
        QVERIFY(!flgOnline);
    }

    void unreachableWithASummaryGivesTheLimitedMenu() {
        WriteAll(env->workFile(QStringLiteral("52998224725.txt")),
                 "00052998224725;00000001001;Concei\xe7\xe3o           ;0;20261130;1805\r\n");
        QDir(env->ftp().requests()).removeRecursively(); // the exchange fails after connecting
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QString());
        QTRY_VERIFY(Mostrada(frm1->LayInicial));
        QCOMPARE(frm1->MyTitle->text(), QStringLiteral("Olá amigo Conceição"));
        QCOMPARE(Amigo.Ident, QStringLiteral("00000001001"));
        QCOMPARE(Amigo.DHConsulta, QStringLiteral("30/11/2026 18:05"));
        for (QWidget *linha : {frm1->btContribuicao, frm1->btInformarNota, frm1->btVelmoraAoVivo, frm1->btFinanceiro})
            QVERIFY(!linha->isEnabled());
        QVERIFY(frm1->btPerfil->isEnabled());
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Servidor não acessível, funções limitadas..."));
    }

    void unreachableWithoutASummaryClosesTheProgram() {
        QDir(env->ftp().requests()).removeRecursively();
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QString());
        QTRY_VERIFY(!frm1->isVisible());
    }

    void otherFailuresStayOnTheLoginPage() {
        env->ftp().stop();
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("Erro desconhecido, tente novamente..."));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Erro desconhecido, tente novamente..."));
        QVERIFY(Mostrada(frm1->LayLogin));
    }

    void theGreetingIsTheFirstWord() {
        resposta = Aceite(QStringLiteral("  Ana Maria  "));
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QTRY_COMPARE(frm1->MyTitle->text(), QStringLiteral("Olá amigo Ana"));
    }

    void eyeIconUnmasksAndMasksThePassword() {
        QCOMPARE(frm1->edtSenha->echoMode(), QLineEdit::Password);
        QTest::mouseClick(frm1->Image16, Qt::LeftButton);
        QCOMPARE(frm1->edtSenha->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(frm1->Image16, Qt::LeftButton);
        QCOMPARE(frm1->edtSenha->echoMode(), QLineEdit::Password);
    }

    void keepAliveIsSilentBeforeTheFirstLoginAndDuringATransaction() {
        QVERIFY(!frm1->TimerFtpX->isActive());
        QCOMPARE(Entrar(QStringLiteral("52998224725"), QStringLiteral("1234")), QStringLiteral("00"));
        QTRY_VERIFY(QFileInfo::exists(env->workFile(QStringLiteral("infopriv.txt"))));
        QCOMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 0);
        QCOMPARE(frm1->TimerFtpX->interval(), 30000);

        // A tick while a transaction runs sends nothing and re-arms the timer.
        EmTransacao = true;
        frm1->TimerFtpXTimer();
        QVERIFY(!frm1->TimerFtpX->isActive());
        QTRY_VERIFY(frm1->TimerFtpX->isActive());
        QTest::qWait(200);
        QCOMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 0);

        EmTransacao = false;
        frm1->TimerFtpXTimer();
        QTRY_COMPARE(env->ftp().commandCount(QStringLiteral("NOOP")), 1);
        QTRY_VERIFY(frm1->TimerFtpX->isActive());
    }
};

QTEST_MAIN(Login)
#include "tst_Login.moc"
