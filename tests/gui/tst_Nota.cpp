// Handing in receipts against real servers: a typed receipt as its "0811" arrives at the FTP
// server, the checks before sending, the consumer page read from a real HTTPS server, and a QR
// code given as a picture file, on the clipboard or by the webcam.
#include "JanelaDeTeste.h"

#include "core/ChaveNota.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"
#include "ui/look/Camera.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/membership/QRCode.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "util/TextoWire.h"

#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

const QString documento = QStringLiteral("00052998224725");

// A valid NFC-e key from its first 43 digits.
QString Chave(const QString &base43) { return base43 + QString::number(DigitoVerificadorChave(base43)); }
const QString chavePagina = Chave(QStringLiteral("1526121045237100016865001000004521100004521"));
const QString chaveCnpjErrado = Chave(QStringLiteral("1526121045237100016865001000004522100004522"));
const QString chaveSemData = Chave(QStringLiteral("1526121045237100016865001000004523100004523"));
const QString chaveSemPagina = Chave(QStringLiteral("1526121045237100016865001000004524100004524"));

QString PaginaDeConsumidor(const QString &cnpj, const QString &emissao) {
    return QStringLiteral("<html><body>\n<table>\n<tr><td>Farmácia Boa Saúde</td></tr>\n<tr><td>CNPJ: %1</td></tr>\n"
                          "<tr><td>Inscrição Estadual: 15.104.523-0</td></tr>\n</table>\n<table>\n"
                          "<tr><td>Qtd. Total de Itens</td><td class=\"totalNumb\">4</td></tr>\n"
                          "<tr><td>Valor Total R$</td><td class=\"totalNumb txtMax\">87,40</td></tr>\n</table>\n"
                          "<p>Número: 4521 Série: 1 Data de Emissão: %2 - Via Consumidor</p>\n</body></html>\n")
        .arg(cnpj, emissao);
}

QByteArray ParceirosDeTeste() {
    return ParaWire(QStringLiteral("00") + documento + QStringLiteral("1.3.0 \r\n1;00052998224725;Ana\r\n0;20261201;0930\r\n\r\n"
                                                                      "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua A, 10;Campina;Belém;PA\r\n"));
}

} // namespace

class Nota : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::unique_ptr<PythonServer> web;
    TestCertificates certificados;
    QTemporaryDir paginas;
    QStringList resposta; // what the back office answers to "0811"

    TelaNota &N() { return *Janela()->telaNota; }

    QString Endereco(const QString &chave) const {
        return QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|ABC123").arg(web->port()).arg(chave);
    }
    QImage FiguraDoCodigo(const QString &texto) {
        ImagemQR qr;
        qr.tamanho = QSize(300, 300);
        if (!GerarQRCode(texto, qr)) return {};
        return qr.figura;
    }

    // Menu, "Informar Nota", the partner: the receipt screen on top.
    void AbrirInformarNota() {
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")), ParceirosDeTeste());
        QVERIFY(EntrarNoMenuComoAna(env->workdir()));
        Janela()->lbCarteirinhaClick();
        TelaParceiros &p = *Janela()->telaParceiros;
        p.lvView1->setFocus();
        p.lvView1->setCurrentIndex(p.modelo->index(0));
        QTest::keyClick(p.lvView1, Qt::Key_Return);
        QVERIFY(Mostrada(N().LayInformaNota));
        QCOMPARE(N().LayInformaNota->y(), 0);
    }
    // The 0811 records that reached the server.
    QStringList RegistrosDeNota() const {
        QStringList r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == QStringLiteral("0811")) r << p.linhas.value(1);
        return r;
    }
    void Digitar(QWidget *onde, const QString &texto) {
        for (QChar c : texto) {
            QTest::keyClicks(onde, QString(c));
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(certificados.ok());
        QDir(paginas.path()).mkpath(QStringLiteral("nfce"));
        const auto gravar = [this](const QString &chave, const QString &texto) {
            WriteAll(paginas.filePath(QStringLiteral("nfce/") + chave + QStringLiteral(".html")), texto.toUtf8());
        };
        gravar(chavePagina, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-68"), QStringLiteral("03/02/2024 09:05:07")));
        gravar(chaveCnpjErrado, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-69"), QStringLiteral("03/02/2024 09:05:07")));
        gravar(chaveSemData, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-68"), QStringLiteral("ontem à tarde")));
    }
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--certfile"), certificados.serverCert(), QStringLiteral("--keyfile"),
                                                         certificados.serverKey(), QStringLiteral("--static"), paginas.path()});
        QVERIFY(web->start());
        env->settings().caFile = certificados.caFile();
        env->settings().receiptPageTimeoutMs = 3000;
        env->apply();
        resposta = {QStringLiteral("00") + documento};
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, {}, 0});
        });
        AbrirJanela();
        AbrirInformarNota();
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
        flgInformarNota = false;
    }

    // The whole typed way from the keyboard: the focus moves, the CNPJ rewritten on leaving,
    // the request as the server gets it, the thank-you page and the way back.
    void aTypedReceiptFromTheKeyboard() {
        N().lbLerQRCode->setFocus();
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Tab); // to "Digitar"
        QCOMPARE(Janela()->focusWidget(), N().RectDigitar);
        QTest::keyClick(N().RectDigitar, Qt::Key_Return);
        QVERIFY(Mostrada(N().LayDigitarNota));
        QCOMPARE(N().lbNomeParceiro->text(), QStringLiteral("Farmácia Boa Saúde"));
        QCOMPARE(N().dataEmit->date(), QDate::currentDate());
        QTRY_COMPARE(Janela()->focusWidget(), N().cnpjEmit);

        Digitar(N().cnpjEmit, QStringLiteral("10452371000168"));
        QCOMPARE(Janela()->focusWidget(), N().serieEmit); // 14 digits: on to the series
        QCOMPARE(N().cnpjEmit->text(), QStringLiteral("10.452.371/0001-68"));
        Digitar(N().serieEmit, QStringLiteral("1"));
        QTest::keyClick(N().serieEmit, Qt::Key_Tab);
        Digitar(N().notaEmit, QStringLiteral("123"));
        QTest::keyClick(N().notaEmit, Qt::Key_Tab);
        Digitar(N().descontoEmit, QStringLiteral("100"));
        QCOMPARE(N().descontoEmit->text(), QStringLiteral("1,00"));
        QTest::keyClick(N().descontoEmit, Qt::Key_Tab);
        Digitar(N().valorEmit, QStringLiteral("1234"));
        QCOMPARE(N().valorEmit->text(), QStringLiteral("12,34"));
        N().dataEmit->setDate(QDate(2024, 2, 3));
        N().horaEmit->setTime(QTime(9, 5, 7));

        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::keyClick(N().valorEmit, Qt::Key_Return);
        QVERIFY(Janela()->trocaEmCurso());
        QVERIFY(!Janela()->TimerFtpX->isActive()); // the keep-alive waits for the exchange
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(enviado.at(0).at(0).toString(), QStringLiteral("00"));
        QVERIFY(Janela()->TimerFtpX->isActive());
        QCOMPARE(RegistrosDeNota(), QStringList{documento + QStringLiteral("10452371000168") + QStringLiteral("001") +
                                                QStringLiteral("000000123") + QStringLiteral("20240203090507") +
                                                QStringLiteral("00000000100") + QStringLiteral("00000001234")});
        QVERIFY(Mostrada(N().LayNotaRecebida));
        QVERIFY(!Mostrada(N().LayDigitarNota));
        QTRY_COMPARE(Janela()->focusWidget(), N().Label21);
        QTest::keyClick(N().Label21, Qt::Key_Return);
        QTRY_VERIFY(!Mostrada(N().LayNotaRecebida));
        QVERIFY(Mostrada(N().LayInformaNota));

        // "Digitar" again starts from empty boxes; "Voltar" and Escape go back a page each.
        N().RectDigitarClick();
        QCOMPARE(N().cnpjEmit->text(), QString());
        QCOMPARE(N().valorEmit->text(), QString());
        QTest::keyClick(N().cnpjEmit, Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(N().LayDigitarNota));
        QTest::mouseClick(N().SpeedButton2, Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(N().LayInformaNota));
        QVERIFY(Mostrada(Janela()->telaParceiros->LayParceiros));
    }

    void leavingTheCnpjBoxPadsIt() {
        N().RectDigitarClick();
        N().cnpjEmit->setFocus();
        Digitar(N().cnpjEmit, QStringLiteral("123"));
        N().serieEmit->setFocus();
        QCOMPARE(N().cnpjEmit->text(), QStringLiteral("00.000.000/0001-23"));
        N().cnpjEmit->clear();
        N().cnpjEmit->setFocus();
        N().notaEmit->setFocus();
        QCOMPARE(N().cnpjEmit->text(), QStringLiteral("00.000.000/0000-00"));
        // Series of 3 and number of 9 characters move on by themselves.
        N().serieEmit->setFocus();
        Digitar(N().serieEmit, QStringLiteral("12"));
        QCOMPARE(Janela()->focusWidget(), N().serieEmit);
        Digitar(N().serieEmit, QStringLiteral("3"));
        QCOMPARE(Janela()->focusWidget(), N().notaEmit);
        Digitar(N().notaEmit, QStringLiteral("123456789"));
        QCOMPARE(Janela()->focusWidget(), N().descontoEmit);
    }

    void theChecksBeforeSending_data() {
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem"); // empty: sent
        QTest::newRow("discount above value") << "1000" << "500" << "O desconto não pode ser maior que o valor nota.";
        QTest::newRow("value empty") << "" << "" << "Valor da Nota não informado.";
        QTest::newRow("value zero") << "" << "000" << "Valor da Nota não informado.";
        QTest::newRow("discount equal to value") << "500" << "500" << "";
    }
    void theChecksBeforeSending() {
        QFETCH(QString, desconto);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        N().RectDigitarClick();
        Digitar(N().descontoEmit, desconto);
        Digitar(N().valorEmit, valor);
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        N().Rectangle11Click();
        if (!mensagem.isEmpty()) {
            QCOMPARE(TextoDaMensagem(), mensagem);
            QCOMPARE(Janela()->camadaMensagem->lbTitulo->text(), QStringLiteral("Ops!"));
            QVERIFY(!Janela()->trocaEmCurso());
            QVERIFY(Mostrada(N().LayDigitarNota));
        } else {
            QTRY_COMPARE(enviado.count(), 1);
            QCOMPARE(RegistrosDeNota().size(), 1);
            QCOMPARE(RegistrosDeNota().at(0).mid(54), QStringLiteral("00000000500") + QStringLiteral("00000000500"));
        }
    }

    void aRefusalKeepsThePage() {
        resposta = {QStringLiteral("01") + documento, QStringLiteral("Esta nota já foi informada.")};
        N().RectDigitarClick();
        Digitar(N().valorEmit, QStringLiteral("1000"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        N().Rectangle11Click();
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Esta nota já foi informada."));
        QVERIFY(Mostrada(N().LayDigitarNota));
        QCOMPARE(N().valorEmit->text(), QStringLiteral("10,00"));
        QVERIFY(Janela()->TimerFtpX->isActive());
    }

    // How any reader starts a reading: the code's text and key set, Timer1 started.
    void theConsumerPageIsRead() {
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        N().StrQRCode = Endereco(chavePagina);
        N().ChaveAcesso = chavePagina;
        N().Timer1->start();
        QTRY_COMPARE(lida.count(), 1);
        QVERIFY(lida.at(0).at(0).toBool());
        QCOMPARE(N().lbValorPago->text(), QStringLiteral("87,40"));
        QCOMPARE(N().lbDtEmissao->text(), QStringLiteral("03/02/2024 09:05:07"));
        QVERIFY(!N().Timer1->isActive()); // one tick per reading
        QVERIFY(!Mostrada(Janela()->sobreposicoes->LayAguarde) || !Janela()->trocaEmCurso());

        // Sent with the key of the code, then the thank-you page leads back to the partner list.
        N().edtDesc->setText(QStringLiteral("7,40"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(N().btEnviarNota, Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(RegistrosDeNota(), QStringList{documento + chavePagina.mid(6, 14) + chavePagina.mid(22, 3) + chavePagina.mid(25, 9) +
                                                QStringLiteral("20240203090507") + QStringLiteral("00000000740") +
                                                QStringLiteral("00000008740")});
        QVERIFY(Mostrada(N().LayNotaRecebida));
        QVERIFY(!Mostrada(N().LayInformaNota));
        QTest::keyClick(N().Label21, Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(N().LayNotaRecebida));
        QVERIFY(Mostrada(Janela()->telaParceiros->LayParceiros));
        // The keyboard goes on with the list beneath: Return opens the partner again.
        QCOMPARE(Janela()->focusWidget(), Janela()->telaParceiros->lvView1);
        QTest::keyClick(Janela()->telaParceiros->lvView1, Qt::Key_Return);
        QVERIFY(Mostrada(N().LayInformaNota));
    }

    void readingsThatShowNothing() {
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        // A wrong check digit in the issuer's CNPJ: nothing shown, no message.
        N().StrQRCode = Endereco(chaveCnpjErrado);
        N().Timer1Timer();
        QTRY_COMPARE(lida.count(), 1);
        QVERIFY(!lida.at(0).at(0).toBool());
        QCOMPARE(N().lbValorPago->text(), QString());
        QCOMPARE(TextoDaMensagem(), QString());
        // No page for the key (404): the same.
        N().StrQRCode = Endereco(chaveSemPagina);
        N().Timer1Timer();
        QTRY_COMPARE(lida.count(), 2);
        QCOMPARE(TextoDaMensagem(), QString());
        // No "?p=": the overlay comes and goes, nothing else.
        N().StrQRCode = QStringLiteral("https://127.0.0.1:%1/nfce/consulta").arg(web->port());
        N().Timer1Timer();
        QVERIFY(Janela()->trocaEmCurso());
        QVERIFY(Janela()->sobreposicoes->LayAguarde->isVisible());
        QTRY_COMPARE(lida.count(), 3);
        QVERIFY(!Janela()->trocaEmCurso());
        QTRY_VERIFY(!Janela()->sobreposicoes->LayAguarde->isVisible());
        QCOMPARE(TextoDaMensagem(), QString());
        // The page's date cannot be read: the value shows, sending stops at the date.
        N().StrQRCode = Endereco(chaveSemData);
        N().ChaveAcesso = chaveSemData;
        N().Timer1Timer();
        QTRY_COMPARE(lida.count(), 4);
        QCOMPARE(N().lbValorPago->text(), QStringLiteral("87,40"));
        N().btEnviarNotaClick();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Data de Emissão não informada."));
        QVERIFY(RegistrosDeNota().isEmpty());
    }

    void aReadingThatFailsTellsTheMember_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("unreachable") << "https://127.0.0.1:1/nfce/consulta?p=1" << "sem conexão com o servidor da nota";
        QTest::newRow("silent") << "https://127.0.0.1:%1/silent/x?p=1" << "não respondeu a tempo";
        QTest::newRow("endless") << "https://127.0.0.1:%1/endless/x?p=1" << "maior que o limite";
        QTest::newRow("another scheme") << "file:///etc/passwd?p=1" << "não é uma página da web";
    }
    void aReadingThatFailsTellsTheMember() {
        QFETCH(QString, endereco);
        QFETCH(QString, motivo);
        env->settings().receiptPageTimeoutMs = 1500;
        env->settings().httpMaxBytes = 256 * 1024;
        env->apply();
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        N().StrQRCode = endereco.contains(QStringLiteral("%1")) ? endereco.arg(web->port()) : endereco;
        N().Timer1Timer();
        QTRY_COMPARE_WITH_TIMEOUT(lida.count(), 1, 10000);
        QVERIFY(!Janela()->trocaEmCurso());
        QVERIFY(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível ler a nota: ")));
        QVERIFY2(TextoDaMensagem().contains(motivo), qPrintable(TextoDaMensagem()));
    }

    void anUntrustedServerIsRefused() {
        PythonServer estranho(SupportScript(QStringLiteral("web_server.py")),
                              QStringList{QStringLiteral("--certfile"), certificados.untrustedCert(), QStringLiteral("--keyfile"),
                                          certificados.untrustedKey(), QStringLiteral("--static"), paginas.path()});
        QVERIFY(estranho.start());
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        N().StrQRCode = QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2").arg(estranho.port()).arg(chavePagina);
        N().Timer1Timer();
        QTRY_COMPARE(lida.count(), 1);
        QVERIFY(TextoDaMensagem().contains(QStringLiteral("certificado")));
        QCOMPARE(N().lbValorPago->text(), QString());
    }

    // The desktop's ways to give the code: a picture file, the clipboard, the webcam.
    void aCodeFromAPictureFileOrTheClipboard() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("nota.png"));
        QVERIFY(FiguraDoCodigo(Endereco(chavePagina)).save(arquivo));
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);

        N().lbLerQRCode->setFocus();
        QVERIFY(N().lbLerQRCode->font().underline()); // where the keyboard is
        QTest::keyClick(N().lbLerQRCode, Qt::Key_Return);
        QTRY_VERIFY(N().mnLerQRCode->isVisible());
        QCOMPARE(N().mnLerQRCode->activeAction(), N().acQRCodeArquivo); // Return takes the first way
        N().mnLerQRCode->close();
        DefinirProximoArquivo(arquivo);
        N().acQRCodeArquivo->trigger();
        QCOMPARE(N().StrQRCode, Endereco(chavePagina));
        QCOMPARE(N().ChaveAcesso, chavePagina);
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(N().lbValorPago->text(), QStringLiteral("87,40"));

        N().lbValorPago->clear();
        QGuiApplication::clipboard()->setImage(FiguraDoCodigo(Endereco(chaveSemData)));
        N().acQRCodeAreaTransferencia->trigger();
        QCOMPARE(N().ChaveAcesso, chaveSemData);
        QTRY_COMPARE(lida.count(), 2);
        QCOMPARE(N().lbValorPago->text(), QStringLiteral("87,40"));

        DefinirProximaFoto(FiguraDoCodigo(Endereco(chavePagina)));
        N().acQRCodeCamera->trigger();
        QCOMPARE(N().ChaveAcesso, chavePagina);
        QTRY_COMPARE(lida.count(), 3);
    }

    void codesThatAreRefused_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no ?p=") << "https://nfce.example/consulta?chave=1" << "O QRCode lido não é de uma NFC-e: falta o endereço da consulta (\"?p=\").";
        QTest::newRow("43 digits") << QStringLiteral("https://nfce.example/c?p=%1|2").arg(chavePagina.left(43))
                                   << "O QRCode lido não traz uma chave de acesso de 44 dígitos.";
        QString trocada = chavePagina;
        trocada[30] = trocada.at(30) == u'1' ? u'2' : u'1';
        QTest::newRow("one digit changed") << QStringLiteral("https://nfce.example/c?p=%1|2").arg(trocada)
                                           << "A chave de acesso não confere: dígito verificador inválido.";
        QTest::newRow("model 55") << QStringLiteral("https://nfce.example/c?p=%1|2").arg(Chave(QStringLiteral("1526121045237100016855001000004521100004521")))
                                  << "A chave de acesso não é de uma NFC-e (modelo 55, esperado 65).";
    }
    void codesThatAreRefused() {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        N().ChaveAcesso = chavePagina; // from an earlier code
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("nota.png"));
        QVERIFY(FiguraDoCodigo(texto).save(arquivo));
        DefinirProximoArquivo(arquivo);
        N().acQRCodeArquivo->trigger();
        QCOMPARE(TextoDaMensagem(), mensagem);
        QVERIFY(!N().Timer1->isActive());
        QCOMPARE(N().ChaveAcesso, QString()); // the earlier key is not sent with it
        Janela()->camadaMensagem->lbBackClick();
        N().btEnviarNotaClick();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("QRCode da NFCe não lido."));
    }

    void picturesWithoutACode() {
        QTemporaryDir pasta;
        const QString vazia = pasta.filePath(QStringLiteral("branca.png"));
        QImage branca(200, 200, QImage::Format_RGB32);
        branca.fill(Qt::white);
        QVERIFY(branca.save(vazia));
        DefinirProximoArquivo(vazia);
        N().acQRCodeArquivo->trigger();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Nenhum QRCode foi encontrado na imagem."));
        Janela()->camadaMensagem->lbBackClick();

        const QString estragada = pasta.filePath(QStringLiteral("estragada.png"));
        WriteAll(estragada, "not a picture");
        DefinirProximoArquivo(estragada);
        N().acQRCodeArquivo->trigger();
        QVERIFY(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível abrir a imagem: ")));
        Janela()->camadaMensagem->lbBackClick();

        QGuiApplication::clipboard()->setText(QStringLiteral("só texto"));
        N().acQRCodeAreaTransferencia->trigger();
        QVERIFY(TextoDaMensagem().startsWith(QStringLiteral("A área de transferência não tem uma imagem.")));
        Janela()->camadaMensagem->lbBackClick();

        DefinirProximaFoto({}, QStringLiteral("Nenhuma câmera encontrada neste computador."));
        N().acQRCodeCamera->trigger();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Nenhuma câmera encontrada neste computador."));
        Janela()->camadaMensagem->lbBackClick();
        QTRY_COMPARE(TextoDaMensagem(), QString());
        DefinirProximaFoto({}); // cancelled: nothing said
        N().acQRCodeCamera->trigger();
        QCOMPARE(TextoDaMensagem(), QString());
    }

    void withoutAnyWayTheAndroidMessage() {
        env->settings().receiptQrReading = false;
        env->apply();
        N().StrQRCode = QStringLiteral("velho");
        QTest::mouseClick(N().ImageQRCode, Qt::LeftButton);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Função disponível apenas em sistema Android."));
        QCOMPARE(N().StrQRCode, QString());
        QVERIFY(!N().mnLerQRCode->isVisible());
    }
};

QTEST_MAIN(Nota)
#include "tst_Nota.moc"
