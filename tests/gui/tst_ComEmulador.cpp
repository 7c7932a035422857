// The client against the back-office emulator, as the demo runs them: a demo member logs in and
// reaches the menu with the greeting and the published texts; a new person registers (the SMS
// code read from the emulator's outbox) and lands on the menu; a member recovers the password
// and logs in with the new one; a member hands in a typed receipt and one by the picture of its
// QR code (the demo's consumer pages) and finds both credited in the statement.
#include "JanelaDeTeste.h"

#include "core/ChaveNota.h"
#include "core/Configuracao.h"
#include "ui/look/Seletor.h"
#include "ui/membership/ParDeSenhas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/services/ModeloExtrato.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/LeitorQRCode.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaNota.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/QRCode.h"
#include "ui/services/TelaParceiros.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

class ComEmulador : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    QProcess backOffice;
    QTemporaryDir dados, controle;
    std::unique_ptr<PythonServer> web;

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(100);
        QVERIFY(env->ok());
        // The demo's address service.
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--ceps"), QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/ceps.json"),
                                                         QStringLiteral("--static"), QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/web"),
                                                         QStringLiteral("--control"), controle.path()});
        QVERIFY(web->start());
        env->settings().cepBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        env->settings().livePlaylistUrl = QStringLiteral("http://127.0.0.1:%1/aovivo/playlist.m3u8").arg(web->port());
        env->settings().receiptAllowedHosts << QStringLiteral("127.0.0.1");
        env->apply();
        backOffice.start(QStringLiteral(CORVALEN_BACKOFFICE),
                         {QStringLiteral("--root"), env->ftp().root(), QStringLiteral("--db"), dados.filePath(QStringLiteral("bo.db")),
                          QStringLiteral("--outbox"), dados.filePath(QStringLiteral("sms.txt"))});
        QVERIFY(backOffice.waitForReadyRead(30000));
        AbrirJanela();
    }
    void cleanup() {
        FecharJanela();
        backOffice.terminate();
        backOffice.waitForFinished(5000);
        web.reset();
        env.reset();
    }

    void demoMemberReachesTheMenu() {
        QTest::keyClicks(Janela()->edtCpfCnpj, QStringLiteral("52998224725"));
        QTest::keyClicks(Janela()->edtSenha, QStringLiteral("1234"));
        QSignalSpy concluido(Janela(), &JanelaPrincipal::loginConcluido);
        QSignalSpy versao(Janela(), &JanelaPrincipal::verificacaoConcluida);
        QTest::mouseClick(Janela()->btEntrar, Qt::LeftButton);
        QVERIFY(concluido.wait(30000));
        QCOMPARE(concluido.first().at(0).toString(), QStringLiteral("00"));
        QVERIFY(versao.wait(15000)); // an online login looks for a newer version: none published
        QCOMPARE(versao.first().at(0).toBool(), false);
        QTRY_VERIFY(Mostrada(Janela()->LayInicial));
        QCOMPARE(Janela()->MyTitle->text(), QStringLiteral("Olá amigo Ana"));
        QVERIFY(Janela()->btFinanceiro->isEnabled());
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("52998224725.png")) > 0); // the emulator's drawn photo, after the menu
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("infopriv.txt")) > 0);
        Janela()->lbPrivacidadeClick();
        QVERIFY(Janela()->texto().mTexto->toPlainText().startsWith(QStringLiteral("POLÍTICA DE PRIVACIDADE")));
        Janela()->texto().SpeedButton4Click();

        // The seed partners, one partner's details and text.
        TelaParceiros &p = Janela()->parceiros();
        Janela()->lbParceiroClick();
        QVERIFY(p.modelo->rowCount() > 0);
        p.lvView1ItemClickEx(p.modelo->index(0), true);
        QVERIFY(Mostrada(p.LayParceiroDetail));
        QSignalSpy texto(&p, &TelaParceiros::textoMostrado);
        p.lbMaisClick();
        QVERIFY(texto.wait(15000));
        QVERIFY(!Janela()->texto().mTexto->toPlainText().isEmpty());
        Janela()->texto().SpeedButton4Click();
        p.SpeedButton3Click();
        p.SpeedButton1Click();

        // A year of statement entries.
        TelaExtrato &e = Janela()->extrato();
        QSignalSpy consulta(&e, &TelaExtrato::consultaConcluida);
        Janela()->lbFinanceiroClick();
        QVERIFY(consulta.wait(15000));
        QCOMPARE(consulta.first().at(0).toString(), QStringLiteral("00"));
        QVERIFY(Mostrada(e.LayDemonstrativo));
        QVERIFY(e.vCreditos->text() != QStringLiteral("0,00"));
        e.lbGeralDebitosClick();
        QVERIFY(e.modelo->rowCount() > 1);
    }

    void aNewPersonRegistersAndLandsOnTheMenu() {
        TelaCadastro &t = Janela()->cadastro();
        QTest::mouseClick(Janela()->recCadTorcedor, Qt::LeftButton);
        QVERIFY(Mostrada(t.LayCad1));
        Digitar(t.edtCpfCnpj, QStringLiteral("11144477735"));
        Digitar(t.edtNome, QStringLiteral("Rita Nova"));
        t.cbSexo->setCurrentIndex(1);
        QTest::mouseClick(t.btContinuar, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(t.LayCad2));
        Digitar(t.edtFone, QStringLiteral("91988887777"));
        Digitar(t.edtEmail, QStringLiteral("rita@example.org"));
        Digitar(t.edtCEP, QStringLiteral("66010020"));
        t.edtNumero->setFocus();
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso()); // the address looked up
        QCOMPARE(Amigo.CEP.Uf, QStringLiteral("PA"));
        Digitar(t.edtNumero, QStringLiteral("7"));
        QTest::keyClick(t.edtNumero, Qt::Key_Return);
        TelaConfirmaTelefone &c = Janela()->confirmacao();
        QTRY_VERIFY(Mostrada(c.LayConfirmaTelefone));
        const QString codigo = CodigoEnviado(QStringLiteral("5591988887777"));
        QVERIFY2(codigo.size() == 4, "no SMS in the emulator's outbox");
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        Digitar(c.edtNum1, codigo);
        QTRY_VERIFY(c.btValidar->isEnabled());
        QTest::mouseClick(c.btValidar, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(t.LayCad3));
        Digitar(t.edtSenha, QStringLiteral("rita1"));
        Digitar(t.edtSenha2, QStringLiteral("rita1"));
        QSignalSpy login(Janela(), &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(t.btenviar, Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Janela()->LayInicial));
        QCOMPARE(Janela()->MyTitle->text(), QStringLiteral("Olá amigo RITA"));
    }

    void aMemberRecoversThePasswordAndLogsInWithTheNewOne() {
        TelaSenha &t = Janela()->senha();
        QTest::mouseClick(Janela()->lbEsqueceuSenha, Qt::LeftButton);
        QVERIFY(Mostrada(t.LayRecuperarSenha));
        Digitar(t.edtCpfCnpj, QStringLiteral("52998224725"));
        Digitar(t.edtEmail, QStringLiteral("ana.souza@example.org"));
        Digitar(t.edtFone, QStringLiteral("91987654321"));
        QSignalSpy etapas(&t, &TelaSenha::etapaConcluida);
        QTest::keyClick(t.edtFone, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(etapas.size(), 2, 30000);
        QCOMPARE(etapas.at(0).at(1).toString(), QStringLiteral("00"));
        TelaConfirmaTelefone &c = Janela()->confirmacao();
        QTRY_VERIFY(Mostrada(c.LayConfirmaTelefone));
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        Digitar(c.edtNum1, CodigoEnviado(QStringLiteral("5591987654321")));
        QTRY_VERIFY(c.btValidar->isEnabled());
        QTest::mouseClick(c.btValidar, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(t.LayCadSenha));
        Digitar(t.edtSenha, QStringLiteral("nova"));
        Digitar(t.edtSenha2, QStringLiteral("nova"));
        QTest::mouseClick(t.btenviar, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."), 30000);
        Janela()->camadaMensagem().lbBackClick();
        QTest::mouseClick(t.btVoltarRecuperar, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(t.LayRecuperarSenha));

        Digitar(Janela()->edtCpfCnpj, QStringLiteral("52998224725"));
        Digitar(Janela()->edtSenha, QStringLiteral("nova"));
        QSignalSpy login(Janela(), &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(Janela()->btEntrar, Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Janela()->LayInicial));
    }

    // The demo's receipt pictures name a consumer page the demo serves, under a good NFC-e key.
    void theDemoReceiptPicturesReadBack() {
        const QDir notas(QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/notas"));
        const QStringList figuras = notas.entryList({QStringLiteral("*.png")});
        QVERIFY(!figuras.isEmpty());
        for (const QString &nome : figuras) {
            const QString texto = LerQRCode(QImage(notas.filePath(nome)));
            QString erro;
            const QString chave = ChaveDoQRCode(texto, erro);
            QVERIFY2(erro.isEmpty() && MotivoChaveInvalida(chave).isEmpty(), qPrintable(nome));
            QVERIFY(texto.startsWith(QStringLiteral("https://127.0.0.1:47443/nfce/consulta?p=")));
            QVERIFY(QFileInfo::exists(QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/web/nfce/") + chave + QStringLiteral(".html")));
        }
    }

    void aMemberHandsInTwoReceiptsAndSeesTheCredit() {
        Digitar(Janela()->edtCpfCnpj, QStringLiteral("39053344705"));
        Digitar(Janela()->edtSenha, QStringLiteral("amigo10"));
        QSignalSpy login(Janela(), &JanelaPrincipal::loginConcluido);
        QTest::mouseClick(Janela()->btEntrar, Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Janela()->LayInicial));

        // "Informar Nota", the first partner, a typed receipt of today.
        TelaParceiros &p = Janela()->parceiros();
        TelaNota &n = Janela()->nota();
        Janela()->lbCarteirinhaClick();
        p.lvView1ItemClickEx(p.modelo->index(0), true);
        QVERIFY(Mostrada(n.LayInformaNota));
        QTest::mouseClick(n.RectDigitar, Qt::LeftButton);
        QVERIFY(Mostrada(n.LayDigitarNota));
        Digitar(n.cnpjEmit, Parceiro.CpfCnpj);
        Digitar(n.serieEmit, QStringLiteral("1"));
        Digitar(n.notaEmit, QStringLiteral("777"));
        Digitar(n.valorEmit, QStringLiteral("5000"));
        QSignalSpy envio(&n, &TelaNota::envioConcluido);
        QTest::mouseClick(n.Rectangle11, Qt::LeftButton);
        QVERIFY(envio.wait(30000));
        QCOMPARE(envio.at(0).at(0).toString(), QStringLiteral("00"));
        QVERIFY(Mostrada(n.LayNotaRecebida));
        QTest::mouseClick(n.Label21, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(n.LayInformaNota) && !Mostrada(n.LayNotaRecebida));

        // Then one by the picture of its QR code, its page served as the demo serves it.
        const QString chave = QStringLiteral("15261210452371000168650010000045211000045213");
        ImagemQR qr;
        qr.tamanho = QSize(360, 360);
        QVERIFY(GerarQRCode(QStringLiteral("http://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|31E7F303").arg(web->port()).arg(chave), qr));
        QTemporaryDir pasta;
        QVERIFY(qr.figura.save(pasta.filePath(QStringLiteral("nota.png"))));
        DefinirProximoArquivo(pasta.filePath(QStringLiteral("nota.png")));
        QSignalSpy lida(&n, &TelaNota::leituraConcluida);
        n.acQRCodeArquivo->trigger();
        QVERIFY(lida.wait(15000));
        QCOMPARE(n.lbValorPago->text(), QStringLiteral("87,40"));
        QCOMPARE(n.DtEmissao.date(), QDate::currentDate().addDays(-1));
        QTest::mouseClick(n.btEnviarNota, Qt::LeftButton);
        QVERIFY(envio.wait(30000));
        QCOMPARE(envio.at(1).at(0).toString(), QStringLiteral("00"));
        QTest::mouseClick(n.Label21, Qt::LeftButton);
        QTRY_VERIFY(Mostrada(p.LayParceiros) && !Mostrada(n.LayNotaRecebida));
        p.SpeedButton1Click();
        QTRY_VERIFY(!Mostrada(p.LayParceiros));

        // Both in the statement.
        TelaExtrato &e = Janela()->extrato();
        QSignalSpy consulta(&e, &TelaExtrato::consultaConcluida);
        Janela()->lbFinanceiroClick();
        QVERIFY(consulta.wait(15000));
        e.lbGeralDebitosClick();
        QStringList linhas;
        for (int i = 0; i < e.modelo->rowCount(); ++i) linhas << e.modelo->index(i).data().toString();
        QVERIFY2(linhas.join(u'\n').contains(QStringLiteral("Nota 000777")), qPrintable(linhas.join(u'\n')));
        QVERIFY(linhas.join(u'\n').contains(QStringLiteral("Nota 004521")));
    }

    // The live row against the emulator: the overdue member is refused with its text; a member in
    // good standing with the stream off the air hears so.
    void theLiveRowAnswersAsTheBackOfficeAndTheStreamSay() {
        const auto entrar = [this](const QString &doc, const QString &senha) {
            Digitar(Janela()->edtCpfCnpj, doc);
            Digitar(Janela()->edtSenha, senha);
            QSignalSpy login(Janela(), &JanelaPrincipal::loginConcluido);
            QTest::mouseClick(Janela()->btEntrar, Qt::LeftButton);
            QVERIFY(login.wait(30000));
            QTRY_VERIFY(Mostrada(Janela()->LayInicial));
        };
        entrar(QStringLiteral("16899535009"), QStringLiteral("senha"));
        Janela()->camadaMensagem().lbBackClick(); // the overdue notice
        QSignalSpy aoVivo(Janela(), &JanelaPrincipal::aoVivoConcluido);
        Janela()->lbVelmoraAoVivoClick();
        QVERIFY(aoVivo.wait(30000));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Acesso disponível apenas para amigos em dia com a mensalidade."));
        QVERIFY(!Janela()->frmVelmoraAoVivo);
        FecharJanela();
        AbrirJanela();

        entrar(QStringLiteral("39053344705"), QStringLiteral("amigo10"));
        WriteAll(controle.filePath(QStringLiteral("stream-off")), "");
        QSignalSpy aoVivo2(Janela(), &JanelaPrincipal::aoVivoConcluido);
        Janela()->lbVelmoraAoVivoClick();
        QVERIFY(aoVivo2.wait(30000));
        QCOMPARE(aoVivo2.at(0).at(0).toString(), QStringLiteral("00"));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
        QFile::remove(controle.filePath(QStringLiteral("stream-off")));
    }

private:
    qint64 TamanhoArquivoDe(const QString &nome) { return QFileInfo(env->workFile(nome)).size(); }
    static void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        for (QChar c : texto) {
            QTest::keyClicks(caixa->window()->focusWidget(), QString(c));
            QCoreApplication::processEvents(); // the code boxes move the focus after each digit
        }
    }
    // The last code the emulator sent to this phone, from its outbox.
    QString CodigoEnviado(const QString &fone) {
        QString codigo;
        for (int i = 0; i < 200 && codigo.isEmpty(); ++i) {
            codigo = UltimoCodigo(fone);
            if (codigo.isEmpty()) QTest::qWait(50);
        }
        return codigo;
    }
    QString UltimoCodigo(const QString &fone) {
        const QStringList linhas = QString::fromUtf8(ReadAll(dados.filePath(QStringLiteral("sms.txt")))).split(u'\n');
        QString codigo;
        for (const QString &l : linhas)
            if (l.contains(QStringLiteral("+") + fone + u':')) codigo = l.right(4);
        return codigo;
    }
};

CORVALEN_TESTE_COM_NAVEGADOR(ComEmulador)
#include "tst_ComEmulador.moc"
