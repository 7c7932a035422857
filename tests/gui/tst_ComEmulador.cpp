// The client against the back-office emulator, as the demo runs them: a demo member logs in and
// reaches the menu with the greeting and the published texts; a new person registers (the SMS
// code read from the emulator's outbox) and lands on the menu; a member recovers the password
// and logs in with the new one; a member hands in a typed receipt and one by the picture of its
// QR code (the demo's consumer pages) and finds both credited in the statement.
#include "JanelaDeTeste.h"

#include "core/ChaveNota.h"
#include "core/Configuracao.h"
#include "core/LeituraPaginaConsumidor.h"
#include "core/TextoHtml.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/QRCode.h"
#include "ui/look/Seletor.h"
#include "ui/membership/ParDeSenhas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/services/LeitorQRCode.h"
#include "ui/services/ModeloExtrato.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

// Each test function gets a fresh set of services: init builds the network environment, the
// address web server and the back-office emulator, then opens the window; cleanup takes them down
// again. The temporary directories, by contrast, live as long as the test object, so every test
// function shares them.
class ComEmulador : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    // The emulator process. It is started in init with the FTP root taken from env, plus a
    // database file and an SMS outbox in dados, and it is terminated in cleanup.
    QProcess backOffice;
    // dados holds the emulator's bo.db and sms.txt, and CodigoEnviado reads that outbox. controle
    // is handed to the web server as --control; the live test drops a stream-off file in it and
    // removes the file afterwards, since the directory carries over to later tests.
    QTemporaryDir dados, controle;
    // Held by pointer so that init can start a new server for each test and cleanup can stop it
    // with reset().
    std::unique_ptr<PythonServer> web;

private Q_SLOTS:
    // Order matters here. env must exist before its settings can be edited, the web server must be
    // started before its port can go into those settings, and apply() runs only after every edit.
    // The emulator is started after apply() because it needs env's FTP root.
    void init() {
        env = std::make_unique<NetEnvironment>(100);
        QVERIFY(env->ok());
        // The demo's address service.
        web = std::make_unique<PythonServer>(
            SupportScript(QStringLiteral("web_server.py")),
            QStringList{QStringLiteral("--ceps"), QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/ceps.json"),
                        QStringLiteral("--static"), QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/web"),
                        QStringLiteral("--control"), controle.path()});
        // port() is only read after a successful start; if the start fails, QVERIFY ends init and
        // the test function is skipped.
        QVERIFY(web->start());
        // The client's CEP lookups and its live playlist both go to the local web server,
        // addressed by the port it actually took.
        env->settings().cepBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        env->settings().livePlaylistUrl = QStringLiteral("http://127.0.0.1:%1/aovivo/playlist.m3u8").arg(web->port());
        env->settings().receiptAllowedHosts << QStringLiteral("127.0.0.1");
        env->apply();
        // The emulator serves from the same FTP root as the client's environment and writes every
        // SMS it "sends" to sms.txt, where the tests read the codes back.
        backOffice.start(QStringLiteral(CORVALEN_BACKOFFICE),
                         {QStringLiteral("--root"), env->ftp().root(), QStringLiteral("--db"), dados.filePath(QStringLiteral("bo.db")),
                          QStringLiteral("--outbox"), dados.filePath(QStringLiteral("sms.txt"))});
        // The emulator's first output is taken as the sign that it is ready. The window only opens
        // after that, giving up after 30 s.
        QVERIFY(backOffice.waitForReadyRead(30000));
        AbrirJanela();
    }
    // Teardown runs in reverse order of setup. The window closes first, so no exchange is still
    // talking to the emulator or the web server when they stop.
    void cleanup() {
        FecharJanela();
        backOffice.terminate();
        // Waits at most 5 s for the emulator to exit before the web server and the environment go.
        backOffice.waitForFinished(5000);
        web.reset();
        env.reset();
    }

    // Logs in as a seeded demo member, then visits the privacy text, a partner's text and the
    // statement, going back to the menu between visits.
    void demoMemberReachesTheMenu() {
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
        // Both spies are created before the click, so a signal emitted during the exchange cannot
        // be missed.
        QSignalSpy concluido(&Janela()->login(), &TelaLogin::loginConcluido);
        QSignalSpy versao(&Janela()->versao(), &VerificacaoDeVersao::concluida);
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        QVERIFY(concluido.wait(30000));
        // "00" as the first argument is the success code these tests expect from every exchange.
        QCOMPARE(concluido.first().at(0).toString(), QStringLiteral("00"));
        QVERIFY(versao.wait(15000)); // an online login looks for a newer version: none published
        QCOMPARE(versao.first().at(0).toBool(), false);
        // QTRY_ polls, because the menu appears after the login signal and not with it.
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo Ana"));
        QVERIFY(Controle<QWidget>(*Janela(), QStringLiteral("btFinanceiro"))->isEnabled());
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("52998224725.png")) > 0); // the emulator's drawn photo, after the menu
        QTRY_VERIFY(TamanhoArquivoDe(QStringLiteral("infopriv.txt")) > 0);
        AbrirNoMenu(QStringLiteral("btPrivacidade"));
        QVERIFY(Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("POLÍTICA DE PRIVACIDADE")));
        // Return to the menu before opening the next page.
        Janela()->texto().btVoltarClick();

        // The seed partners, one partner's details and text.
        TelaParceiros &p = Janela()->parceiros();
        AbrirNoMenu(QStringLiteral("btParceiro"));
        // The seed data must yield at least one partner, since the next step opens row 0.
        QVERIFY(p.modelo->rowCount() > 0);
        p.listaParceirosItemClick(p.modelo->index(0), true);
        QVERIFY(Mostrada(Controle<QWidget>(p, QStringLiteral("LayParceiroDetail"))));
        QSignalSpy texto(&p, &TelaParceiros::textoMostrado);
        // Asking for the partner's "more" text starts a fetch that ends with textoMostrado; the
        // test then checks that the text page is not empty.
        p.lbMaisClick();
        QVERIFY(texto.wait(15000));
        QVERIFY(!Controle<QPlainTextEdit>(Janela()->texto(), QStringLiteral("mTexto"))->toPlainText().isEmpty());
        Janela()->texto().btVoltarClick();
        p.btVoltarDetalheClick();
        p.btVoltarListaClick();

        // A year of statement entries.
        TelaExtrato &e = Janela()->extrato();
        QSignalSpy consulta(&e, &TelaExtrato::consultaConcluida);
        AbrirNoMenu(QStringLiteral("btFinanceiro"));
        QVERIFY(consulta.wait(15000));
        QCOMPARE(consulta.first().at(0).toString(), QStringLiteral("00"));
        QVERIFY(Mostrada(Controle<QWidget>(e, QStringLiteral("LayDemonstrativo"))));
        // Any value other than "0,00" shows that the demo's entries reached the credits total.
        QVERIFY(Controle<QLabel>(e, QStringLiteral("vCreditos"))->text() != QStringLiteral("0,00"));
        e.lbGeralDebitosClick();
        // After switching to the general/debits listing, more than one row must be present.
        QVERIFY(e.modelo->rowCount() > 1);
    }

    // Walks the three registration pages. The phone is confirmed with the code the emulator wrote
    // to its outbox, and the final send logs the new person in.
    void aNewPersonRegistersAndLandsOnTheMenu() {
        TelaCadastro &t = Janela()->cadastro();
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("recCadTorcedor")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(t, QStringLiteral("LayCad1"))));
        // Digitar types one character at a time, so any masks or focus moves in the form react as
        // they would to a person typing.
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtCpfCnpj")), QStringLiteral("11144477735"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtNome")), QStringLiteral("Rita Nova"));
        Controle<Seletor>(t, QStringLiteral("cbSexo"))->setCurrentIndex(1);
        QTest::mouseClick(Controle<QPushButton>(t, QStringLiteral("btContinuar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(t, QStringLiteral("LayCad2"))));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtFone")), QStringLiteral("91988887777"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtEmail")), QStringLiteral("rita@example.org"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtCEP")), QStringLiteral("66010020"));
        // Moving the focus off the CEP box is followed by a wait for the address exchange to end;
        // the looked-up state must then be "PA".
        Controle<QLineEdit>(t, QStringLiteral("edtNumero"))->setFocus();
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso()); // the address looked up
        QCOMPARE(Janela()->sessao().amigo().CEP.Uf, QStringLiteral("PA"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtNumero")), QStringLiteral("7"));
        QTest::keyClick(Controle<QLineEdit>(t, QStringLiteral("edtNumero")), Qt::Key_Return);
        TelaConfirmaTelefone &c = Janela()->confirmacao();
        QTRY_VERIFY(Mostrada(Controle<QWidget>(c, QStringLiteral("LayConfirmaTelefone"))));
        // The outbox line for this phone carries the 55 prefix, e.g. "+5591988887777:".
        const QString codigo = CodigoEnviado(QStringLiteral("5591988887777"));
        // CodigoEnviado returns an empty string after about 10 s without a matching line, and a
        // found code is always 4 characters, so this check tells the two cases apart.
        QVERIFY2(codigo.size() == 4, "no SMS in the emulator's outbox");
        // Waits for the SMS exchange to end before typing, so the code boxes are ready to take
        // input.
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        // The whole code goes in through the first box; Digitar's per-character event processing
        // lets the focus move through the remaining boxes.
        Digitar(Controle<QLineEdit>(c, QStringLiteral("edtNum1")), codigo);
        QTRY_VERIFY(Controle<QPushButton>(c, QStringLiteral("btValidar"))->isEnabled());
        QTest::mouseClick(Controle<QPushButton>(c, QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(t, QStringLiteral("LayCad3"))));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtSenha")), QStringLiteral("rita1"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtSenha2")), QStringLiteral("rita1"));
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(t, QStringLiteral("btenviar")), Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        // The greeting shows the registered name in capitals, "RITA", unlike the demo member's
        // "Ana".
        QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(), QStringLiteral("Olá amigo RITA"));
    }

    // Recovers the password through the SMS code and then logs in with the new password.
    void aMemberRecoversThePasswordAndLogsInWithTheNewOne() {
        TelaSenha &t = Janela()->senha();
        QTest::mouseClick(Controle<Rotulo>(*Janela(), QStringLiteral("lbEsqueceuSenha")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(t, QStringLiteral("LayRecuperarSenha"))));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtEmail")), QStringLiteral("ana.souza@example.org"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtFone")), QStringLiteral("91987654321"));
        QSignalSpy etapas(&t, &TelaSenha::etapaConcluida);
        QSignalSpy sms(&Janela()->confirmacao(), &TelaConfirmaTelefone::smsConcluido);
        QTest::keyClick(Controle<QLineEdit>(t, QStringLiteral("edtFone")), Qt::Key_Return);
        // Waits up to 30 s for the SMS step; by then the first recovery step has finished, and its
        // second argument must be "00".
        QTRY_COMPARE_WITH_TIMEOUT(sms.size(), 1, 30000);
        QCOMPARE(etapas.at(0).at(1).toString(), QStringLiteral("00"));
        TelaConfirmaTelefone &c = Janela()->confirmacao();
        QTRY_VERIFY(Mostrada(Controle<QWidget>(c, QStringLiteral("LayConfirmaTelefone"))));
        QTRY_VERIFY(!Janela()->trocas().trocaEmCurso());
        Digitar(Controle<QLineEdit>(c, QStringLiteral("edtNum1")), CodigoEnviado(QStringLiteral("5591987654321")));
        QTRY_VERIFY(Controle<QPushButton>(c, QStringLiteral("btValidar"))->isEnabled());
        QTest::mouseClick(Controle<QPushButton>(c, QStringLiteral("btValidar")), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(t, QStringLiteral("LayCadSenha"))));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtSenha")), QStringLiteral("nova"));
        Digitar(Controle<QLineEdit>(t, QStringLiteral("edtSenha2")), QStringLiteral("nova"));
        QTest::mouseClick(Controle<QPushButton>(t, QStringLiteral("btenviar")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(TextoDaMensagem(), QStringLiteral("Senha alterada com sucesso."), 30000);
        // The success message must be dismissed before the page's back button can be reached.
        Janela()->camadaMensagem().lbBackClick();
        QTest::mouseClick(Controle<QToolButton>(t, QStringLiteral("btVoltarRecuperar")), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(t, QStringLiteral("LayRecuperarSenha"))));

        // The login screen again, now with the new password instead of the demo's.
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("nova"));
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
    }

    // The demo's receipt pictures name a consumer page the demo serves, under a good NFC-e key,
    // and each page reads as the README tells: the amount paid, or nothing for the one whose
    // total is laid out in a way no portal uses.
    void theDemoReceiptPicturesReadBack() {
        // Expected amount for each demo picture. The empty QString marks the page whose total
        // cannot be read, and that page still reads as Lida.
        const QHash<QString, QString> valores = {
            {QStringLiteral("nota-acai-da-praca.png"), QStringLiteral("23,50")},
            {QStringLiteral("nota-acai-pagina-detalhada.png"), QStringLiteral("21,15")},
            {QStringLiteral("nota-farmacia-boa-saude.png"), QStringLiteral("87,40")},
            {QStringLiteral("nota-farmacia-sem-valor-legivel.png"), QString()},
            {QStringLiteral("nota-mercearia-alfa-numerica.png"), QStringLiteral("87,40")},
            {QStringLiteral("nota-supermercado-com-desconto.png"), QStringLiteral("300,00")},
            {QStringLiteral("nota-supermercado-ver-o-peso.png"), QStringLiteral("1.254,90")},
        };
        const QDir notas(QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/notas"));
        const QStringList figuras = notas.entryList({QStringLiteral("*.png")});
        // Matching counts make an added or removed picture fail here instead of passing unchecked.
        QCOMPARE(figuras.size(), valores.size());
        for (const QString &nome : figuras) {
            const QString texto = LerQRCode(QImage(notas.filePath(nome)));
            QString erro;
            // The key is taken from the decoded text, and any failure is reported in erro; the key
            // must also pass MotivoChaveInvalida.
            const QString chave = ChaveDoQRCode(texto, erro);
            QVERIFY2(erro.isEmpty() && MotivoChaveInvalida(chave).isEmpty(), qPrintable(nome));
            // The pictures name port 47443 over https, but the pages are read from the demo's
            // files below, so that address is never contacted here.
            QVERIFY(texto.startsWith(QStringLiteral("https://127.0.0.1:47443/nfce/consulta?p=")));
            // Each consumer page is stored under the receipt's key, e.g. web/nfce/<key>.html.
            QFile pagina(QStringLiteral(CORVALEN_SOURCE_DIR "/scripts/demo-data/web/nfce/") + chave + QStringLiteral(".html"));
            QVERIFY2(pagina.open(QIODevice::ReadOnly), qPrintable(nome));
            // The pages carry a {{ONTEM}} placeholder, replaced with yesterday as dd/MM/yyyy; this
            // is why the emission date checked below is always yesterday.
            const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
            const DadosPaginaConsumidor d =
                LerPaginaConsumidor(DecodificarPagina(pagina.readAll()).replace(QStringLiteral("{{ONTEM}}"), ontem), chave);
            QCOMPARE(d.leitura, LeituraDaPagina::Lida);
            QVERIFY2(valores.contains(nome), qPrintable(nome));
            QCOMPARE(d.valorPago, valores.value(nome));
            QCOMPARE(d.emissao.date(), QDate::currentDate().addDays(-1));
        }
    }

    // Logs in a member in good standing, hands in one typed receipt and one by QR picture, then
    // finds both in the statement.
    void aMemberHandsInTwoReceiptsAndSeesTheCredit() {
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("39053344705"));
        Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("amigo10"));
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
        QVERIFY(login.wait(30000));
        QCOMPARE(login.first().at(0).toString(), QStringLiteral("00"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));

        // "Informar Nota", the first partner, a typed receipt of today.
        TelaParceiros &p = Janela()->parceiros();
        TelaNota &n = Janela()->nota();
        AbrirNoMenu(QStringLiteral("btInformarNota"));
        p.listaParceirosItemClick(p.modelo->index(0), true);
        QVERIFY(Mostrada(Controle<QWidget>(n, QStringLiteral("LayInformaNota"))));
        QTest::mouseClick(Controle<QPushButton>(n, QStringLiteral("RectDigitar")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(n, QStringLiteral("LayDigitarNota"))));
        // The partner chosen from row 0 supplies the issuer's CNPJ, so the typed receipt names
        // that partner.
        Digitar(Controle<QLineEdit>(n, QStringLiteral("cnpjEmit")), Janela()->sessao().parceiro().CpfCnpj);
        Digitar(Controle<QLineEdit>(n, QStringLiteral("serieEmit")), QStringLiteral("1"));
        Digitar(Controle<QLineEdit>(n, QStringLiteral("notaEmit")), QStringLiteral("777"));
        Digitar(Controle<QLineEdit>(n, QStringLiteral("valorEmit")), QStringLiteral("5000"));
        // The spy collects both submissions: at(0) is the typed receipt and at(1) is the one from
        // the picture.
        QSignalSpy envio(&n, &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(n, Nome::enviarNotaDigitada), Qt::LeftButton);
        QVERIFY(envio.wait(30000));
        QCOMPARE(envio.at(0).at(0).toString(), QStringLiteral("00"));
        QVERIFY(Mostrada(Controle<QWidget>(n, QStringLiteral("LayNotaRecebida"))));
        QTest::mouseClick(Controle<Rotulo>(n, Nome::fecharNotaRecebida), Qt::LeftButton);
        QTRY_VERIFY(Mostrada(Controle<QWidget>(n, QStringLiteral("LayInformaNota"))) &&
                    !Mostrada(Controle<QWidget>(n, QStringLiteral("LayNotaRecebida"))));

        // Then one by the picture of its QR code, its page served as the demo serves it.
        const QString chave = QStringLiteral("15261210452371000168650010000045211000045213");
        // Only the size is set; placement and figure keep their defaults.
        ImagemQR qr;
        qr.tamanho = QSize(360, 360);
        // The URL points at the local web server on its actual port, with the key after p=, so
        // reading the picture leads the client to the page the demo serves for that key.
        QVERIFY(GerarQRCode(QStringLiteral("http://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|31E7F303").arg(web->port()).arg(chave), qr));
        // pasta lives until the end of the function, so nota.png still exists when the read is
        // triggered.
        QTemporaryDir pasta;
        QVERIFY(qr.figura.save(pasta.filePath(QStringLiteral("nota.png"))));
        // The saved picture is queued as the next file choice, so triggering acQRCodeArquivo reads
        // it without any dialog interaction.
        DefinirProximoArquivo(pasta.filePath(QStringLiteral("nota.png")));
        QSignalSpy lida(&n, &TelaNota::leituraConcluida);
        Controle<QAction>(n, QStringLiteral("acQRCodeArquivo"))->trigger();
        QVERIFY(lida.wait(15000));
        // Both the amount and yesterday's date come from the served page, not from anything typed.
        QCOMPARE(Controle<QLabel>(n, QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));
        QCOMPARE(n.DtEmissao.date(), QDate::currentDate().addDays(-1));
        QTest::mouseClick(Controle<QPushButton>(n, QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QVERIFY(envio.wait(30000));
        QCOMPARE(envio.at(1).at(0).toString(), QStringLiteral("00"));
        QTest::mouseClick(Controle<Rotulo>(n, Nome::fecharNotaRecebida), Qt::LeftButton);
        // Closing after the second receipt returns to the partner list, whereas the first close
        // returned to LayInformaNota.
        QTRY_VERIFY(Mostrada(Controle<QWidget>(p, QStringLiteral("LayParceiros"))) &&
                    !Mostrada(Controle<QWidget>(n, QStringLiteral("LayNotaRecebida"))));
        p.btVoltarListaClick();
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(p, QStringLiteral("LayParceiros"))));

        // Both in the statement.
        TelaExtrato &e = Janela()->extrato();
        QSignalSpy consulta(&e, &TelaExtrato::consultaConcluida);
        AbrirNoMenu(QStringLiteral("btFinanceiro"));
        QVERIFY(consulta.wait(15000));
        e.lbGeralDebitosClick();
        QStringList linhas;
        // The row texts are joined so that the failure message shows the whole statement.
        for (int i = 0; i < e.modelo->rowCount(); ++i) linhas << e.modelo->index(i).data().toString();
        // The typed number 777 is listed zero-padded as "Nota 000777".
        QVERIFY2(linhas.join(u'\n').contains(QStringLiteral("Nota 000777")), qPrintable(linhas.join(u'\n')));
        QVERIFY(linhas.join(u'\n').contains(QStringLiteral("Nota 004521")));
    }

    // The live row against the emulator: the overdue member is refused with its text; a member in
    // good standing with the stream off the air hears so.
    void theLiveRowAnswersAsTheBackOfficeAndTheStreamSay() {
        // Logs in with the given document and password and waits for the menu; both of the test's
        // logins go through it.
        const auto entrar = [this](const QString &doc, const QString &senha) {
            Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), doc);
            Digitar(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), senha);
            QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
            QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
            QVERIFY(login.wait(30000));
            QTRY_VERIFY(Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))));
        };
        // This member is overdue. Logging in shows a notice, which is dismissed on the next line
        // before the menu is used.
        entrar(QStringLiteral("16899535009"), QStringLiteral("senha"));
        Janela()->camadaMensagem().lbBackClick(); // the overdue notice
        QSignalSpy aoVivo(&Janela()->aoVivo(), &AcessoAoVivo::concluido);
        AbrirNoMenu(QStringLiteral("btVelmoraAoVivo"));
        QVERIFY(aoVivo.wait(30000));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Acesso disponível apenas para amigos em dia com a mensalidade."));
        // Refused access must leave the live program closed.
        QVERIFY(!Janela()->aoVivo().programa().aberto());
        // Closing and reopening the window brings back a fresh login screen for the second member.
        FecharJanela();
        AbrirJanela();

        entrar(QStringLiteral("39053344705"), QStringLiteral("amigo10"));
        // An empty stream-off file in the directory given to the web server as --control makes the
        // live check report the stream as offline.
        WriteAll(controle.filePath(QStringLiteral("stream-off")), "");
        QSignalSpy aoVivo2(&Janela()->aoVivo(), &AcessoAoVivo::concluido);
        AbrirNoMenu(QStringLiteral("btVelmoraAoVivo"));
        QVERIFY(aoVivo2.wait(30000));
        // The exchange itself still reports "00"; only the message reports that the stream is off.
        QCOMPARE(aoVivo2.at(0).at(0).toString(), QStringLiteral("00"));
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Desculpe!\nTransmissão em Offline"));
        // The file is removed so that later tests, which share controle, see the stream on.
        QFile::remove(controle.filePath(QStringLiteral("stream-off")));
    }

private:
    // QFileInfo reports size 0 for a file that does not exist, so "> 0" waits for the file to be
    // both written and non-empty.
    qint64 TamanhoArquivoDe(const QString &nome) { return QFileInfo(env->workFile(nome)).size(); }
    static void Digitar(QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        for (QChar c : texto) {
            // Keys go to whichever widget holds the window's focus, not to caixa itself, so typing
            // follows the focus into the next code box.
            QTest::keyClicks(caixa->window()->focusWidget(), QString(c));
            QCoreApplication::processEvents(); // the code boxes move the focus after each digit
        }
    }
    // The last code the emulator sent to this phone, from its outbox.
    QString CodigoEnviado(const QString &fone) {
        // Polls the outbox up to 200 times, 50 ms apart, about 10 s in total; it returns empty if
        // no line for this phone appears.
        QString codigo;
        for (int i = 0; i < 200 && codigo.isEmpty(); ++i) {
            codigo = UltimoCodigo(fone);
            if (codigo.isEmpty()) QTest::qWait(50);
        }
        return codigo;
    }
    QString UltimoCodigo(const QString &fone) {
        // The whole outbox is read and split again on each call, so lines written since the last
        // poll are included.
        const QStringList linhas = QString::fromUtf8(ReadAll(dados.filePath(QStringLiteral("sms.txt")))).split(u'\n');
        QString codigo;
        for (const QString &l : linhas)
            if (l.contains(QStringLiteral("+") + fone + u':')) codigo = l.right(4);
        return codigo;
    }
};

// Creates the application and a single ComEmulador, then runs the private slots in order, with
// init and cleanup around each one.
QTEST_MAIN(ComEmulador)
#include "tst_ComEmulador.moc"
