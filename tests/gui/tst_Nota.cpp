// Handing in receipts against real servers: a typed receipt as its "0811" arrives at the FTP
// server, the checks before sending, the consumer page read from a real HTTPS server, and a QR
// code given as a picture file, on the clipboard or by the webcam.
#include "JanelaDeTeste.h"

#include "core/ArquivoDeNotas.h"
#include "core/ChaveNota.h"
#include "core/Status.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PaginasDeExemplo.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"
#include "ui/look/Camera.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/QRCode.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "util/Numeros.h"
#include "util/TextoWire.h"

#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {

// The member's document. It heads the partner file's first line and every expected 0811 record.
// Its last eleven digits, 52998224725, are the id under which the notes store is searched in the
// refusal and keep tests.
const QString documento = QStringLiteral("00052998224725");

// A valid NFC-e key from its first 43 digits.
QString Chave(const QString &base43) { return base43 + QString::number(DigitoVerificadorChave(base43)); }
// Each key is built from 43 digits plus the check digit that Chave appends. Positions 6–19 carry
// the emitter's CNPJ, 22–24 the series and 25–33 the number, as the record checks below slice
// them. For chavePagina those give 10452371000168, 001 and 000004521.
const QString chavePagina = Chave(QStringLiteral("1526121045237100016865001000004521100004521"));
// An emitter with an alphanumeric CNPJ (A1.B2C.3D4/0001-93).
const QString chaveAlfanumerica = Chave(QStringLiteral("152612A1B2C3D400019365001000004522100004522"));
// The key's CNPJ is correct, but the page written for it in initTestCase prints
// 10.452.371/0001-69. The reading must therefore reject that page rather than trust it.
const QString chaveCnpjErrado = Chave(QStringLiteral("1526121045237100016865001000004522100004522"));
// The page for this key prints "ontem à tarde" as its date of issue, so the value is read but the
// date must be typed.
const QString chaveSemData = Chave(QStringLiteral("1526121045237100016865001000004523100004523"));
// No page is ever written for this key, so the static server answers 404 for it.
const QString chaveSemPagina = Chave(QStringLiteral("1526121045237100016865001000004524100004524"));
// The page for this key has its 87,40 replaced by "--", so no amount can be read and the member
// types the values.
const QString chaveSemValor = Chave(QStringLiteral("1526121045237100016865001000004525100004525"));

// Builds a consumer page with a fixed total of 87,40, four items and number 4521. Only the CNPJ
// line (%1) and the date of issue (%2) vary, which is how the "wrong CNPJ", "no date" and
// alphanumeric pages are made from one template.
QString PaginaDeConsumidor(const QString &cnpj, const QString &emissao) {
    return QStringLiteral("<html><body>\n<table>\n<tr><td>Farmácia Boa Saúde</td></tr>\n<tr><td>CNPJ: %1</td></tr>\n"
                          "<tr><td>Inscrição Estadual: 15.104.523-0</td></tr>\n</table>\n<table>\n"
                          "<tr><td>Qtd. Total de Itens</td><td class=\"totalNumb\">4</td></tr>\n"
                          "<tr><td>Valor Total R$</td><td class=\"totalNumb txtMax\">87,40</td></tr>\n</table>\n"
                          "<p>Número: 4521 Série: 1 Data de Emissão: %2 - Via Consumidor</p>\n</body></html>\n")
        .arg(cnpj, emissao);
}

// A key for each page shape, told apart by their number.
QString ChaveDaForma(int n) {
    // Thirty fixed digits, the shape index padded to four places, then nine more, giving 43 digits
    // before the check digit. The index lands in positions 30–33, the tail of the number field.
    // For n = 2 the number field reads 000000002, so every shape gets its own key and page file.
    return Chave(QStringLiteral("152612104523710001686500100000") + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) +
                 QStringLiteral("100004521"));
}

// Consumer pages as real states' pages shape them, written for these tests: bytes, and the
// Content-Type the server gives them.
struct FormaDePagina {
    // The row's data tag in realPageShapes_data.
    const char *nome;
    // The raw bytes served for the page. They are not always UTF-8: some rows are Latin-1 so that
    // charset detection is exercised.
    QByteArray bytes;
    // Written to the key's .type file next to the page; the server uses it as the Content-Type
    // header.
    QByteArray tipo;
    // The text lbValorPago must show after reading. An empty string means no amount may be taken,
    // and then edtValorPago must be visible.
    const char *valor;
    // The exact DtEmissao expected. A page without seconds expects 09:05:00, not 09:05:07.
    QDateTime emissao;
};
// The list is rebuilt on every call. Its index is the only link between a shape, the key
// ChaveDaForma(n) makes for it, the files initTestCase writes and the data row. Inserting or
// reordering entries stays consistent as long as all three loops use the same index.
QList<FormaDePagina> FormasDePagina() {
    // The common date of issue, 03/02/2024 09:05:07, that every shape with seconds must yield
    // whatever its markup.
    const QDateTime emissao(QDate(2024, 2, 3), QTime(9, 5, 7));
    // toLatin1 stores each accented letter as one byte. Without it these rows would be served as
    // UTF-8 and the ISO-8859-1 paths would not be reached.
    const auto latin1 = [](const QString &t) { return t.toLatin1(); };
    return {
        {"markup around labels and values",
         QStringLiteral("<html><body><div id=\"u20\" class=\"txtTopo\">FARMÁCIA BOA SAÚDE</div>"
                        "<div class=\"text\"><strong>CNPJ:</strong>\n 10.452.371/0001-68</div>"
                        "<div id=\"linhaTotal\"><label>Qtd. total de itens:</label><span class=\"totalNumb\">4</span></div>"
                        "<div id=\"linhaTotal\"><label>Valor a pagar R$:</label><span class=\"totalNumb txtMax\">34,56</span></div>"
                        "<li><strong>Data de Emissão:</strong> 03/02/2024 09:05:07 - Via Consumidor</li></body></html>")
             .toUtf8(),
         "text/html; charset=utf-8", "34,56", emissao},
        {"entities, one-digit day and month, no seconds",
         QByteArray("<html><body><p>CNPJ:&nbsp;10.452.371/0001-68</p><p>Inscri&ccedil;&atilde;o Estadual: 15</p>"
                    "<table><tr><td>Valor pago R$&nbsp;</td><td>12,00</td></tr></table>"
                    "<p>Data de Emiss&#227;o: 3/2/2024 9:05 - Via Consumidor</p></body></html>"),
         "text/html", "12,00", QDateTime(QDate(2024, 2, 3), QTime(9, 5))},
        {"ISO-8859-1 by the header, a time-zone suffix",
         latin1(QStringLiteral("<html><body><td>CNPJ: 10.452.371/0001-68</td><td>Inscrição Estadual:</td>"
                               "<td>Valor total R$</td><td class=\"totalNumb\">1.234,56</td>"
                               "<td>Emissão: 03/02/2024 09:05:07-03:00 - Via Consumidor</td></body></html>")),
         "text/html; charset=ISO-8859-1", "1.234,56", emissao},
        {"ISO-8859-1 by the page's meta",
         latin1(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>"
                               "<body>CNPJ: 10452371000168 Valor Total R$ 5,90 Data de Emissão: 03/02/2024 09:05:07</body></html>")),
         "text/html", "5,90", emissao},
        {"Latin-1 told by the bytes alone",
         latin1(QStringLiteral("<body>CNPJ: 10.452.371/0001-68 Valor Total R$: 7,00 Data de Emissão: 03/02/2024 09:05:07</body>")),
         "text/html", "7,00", emissao},
        {"an amount with no label is not taken",
         QByteArray("<body><td>99,99</td><td>CNPJ: 10.452.371/0001-68</td><td>Total: 88,88</td>"
                    "<td>Data de Emiss&atilde;o: 03/02/2024 09:05:07</td></body>"),
         "text/html; charset=utf-8", "", emissao},
    };
}

// The partner file in wire form. The header is "00" plus the member's document, and a single
// partner row carries CNPJ 10452371000168 and the name "Farmácia Boa Saúde". AbrirInformarNota
// opens that row at index 0, and the typed-receipt tests expect its name.
QByteArray ParceirosDeTeste() {
    return ParaWire(QStringLiteral("00") + documento +
                    QStringLiteral("1.3.0 \r\n1;00052998224725;Ana\r\n0;20261201;0930\r\n\r\n"
                                   "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua A, 10;Campina;Belém;PA\r\n"));
}

} // namespace

// Runs each receipt test against a fresh network environment, an FTP back-office double and an
// HTTPS static server holding the consumer pages. Tests start on the receipt screen of a member
// already in the menu and observe results through widgets, signals, the 0811 records the double
// received and the notes store.
class Nota : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    // Replaced in every init so that requests and answers never carry over between tests.
    // RegistrosDeNota reads the requests it has recorded.
    std::unique_ptr<BackOfficeDouble> backOffice;
    // The HTTPS server for the consumer pages, restarted per test with the CA-signed certificate
    // and the pages directory as its static root.
    std::unique_ptr<PythonServer> web;
    // Supplies the CA file the app is told to trust, a server certificate signed under it, and an
    // untrusted pair for anUntrustedServerIsRefused.
    TestCertificates certificados;
    // Holds nfce/<key>.html and .type files written once in initTestCase and served by every
    // test's web server.
    QTemporaryDir paginas;
    // Each string is one line of the answer. init resets it to the accepting "00" line, and a test
    // may replace it before sending, as aRefusalKeepsThePage does.
    QStringList resposta;          // what the back office answers to "0811"
    // Read inside the back office's handler. While true, the handler returns an empty optional, so
    // a request is taken but never answered.
    std::atomic<bool> fora{false}; // the back office answers nothing

    // Shortcut to the test window's receipt screen, whose widgets the tests look up by object
    // name.
    TelaNota &N() { return Janela()->nota(); }

    QString Endereco(const QString &chave) const {
        return QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|ABC123").arg(web->port()).arg(chave);
    }
    // Draws the text as a 300×300 QR picture. On failure it returns a null image, whose save()
    // fails, so the callers' QVERIFY stops the test.
    QImage FiguraDoCodigo(const QString &texto) {
        ImagemQR qr;
        qr.tamanho = QSize(300, 300);
        if (!GerarQRCode(texto, qr)) return {};
        return qr.figura;
    }

    // Menu, "Informar Nota", the partner: the receipt screen on top.
    void AbrirInformarNota() {
        // The partner file is written into the work folder before entering the menu so that the
        // list opened below shows this single partner.
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")), ParceirosDeTeste());
        QVERIFY(EntrarNoMenuComoAna(env->workdir()));
        AbrirNoMenu(QStringLiteral("btInformarNota"));
        TelaParceiros &p = Janela()->parceiros();
        // The list gets focus and row 0 before Return, so the partner is opened the keyboard way,
        // as a member would.
        Controle<QListView>(p, Nome::listaDeParceiros)->setFocus();
        Controle<QListView>(p, Nome::listaDeParceiros)->setCurrentIndex(p.modelo->index(0));
        QTest::keyClick(Controle<QListView>(p, Nome::listaDeParceiros), Qt::Key_Return);
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));
        // The receipt layout must start at the top of its parent. A y other than 0 would mean
        // something above pushed it down.
        QCOMPARE(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))->y(), 0);
    }
    // The 0811 records that reached the server.
    QStringList RegistrosDeNota() const {
        QStringList r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == QStringLiteral("0811")) r << p.linhas.value(1);
        return r;
    }
    // One character per key click, with the event loop run after each. Handlers that react per
    // keystroke, such as moving on after 14 CNPJ places or 3 series characters, then run before
    // the next character. A single keyClicks call would deliver the whole string to the starting
    // widget.
    void Digitar(QWidget *onde, const QString &texto) {
        for (QChar c : texto) {
            QTest::keyClicks(onde, QString(c));
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    // Runs once, before any test. Each page is stored under its key, so a reading of <key> finds
    // nfce/<key>.html. The certificates must be ready because every init starts a server with
    // them.
    void initTestCase() {
        QVERIFY(certificados.ok());
        QDir(paginas.path()).mkpath(QStringLiteral("nfce"));
        const auto gravar = [this](const QString &chave, const QString &texto) {
            WriteAll(paginas.filePath(QStringLiteral("nfce/") + chave + QStringLiteral(".html")), texto.toUtf8());
        };
        gravar(chavePagina, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-68"), QStringLiteral("03/02/2024 09:05:07")));
        gravar(chaveCnpjErrado, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-69"), QStringLiteral("03/02/2024 09:05:07")));
        gravar(chaveSemData, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-68"), QStringLiteral("ontem à tarde")));
        // One page and one .type file per shape, under the key ChaveDaForma gives its index. The
        // data rows of realPageShapes use the same index.
        for (int n = 0; n < FormasDePagina().size(); ++n) {
            const FormaDePagina f = FormasDePagina().at(n);
            WriteAll(paginas.filePath(QStringLiteral("nfce/") + ChaveDaForma(n) + QStringLiteral(".html")), f.bytes);
            WriteAll(paginas.filePath(QStringLiteral("nfce/") + ChaveDaForma(n) + QStringLiteral(".type")), f.tipo);
        }
        gravar(chaveAlfanumerica, PaginaDeConsumidor(QStringLiteral("A1.B2C.3D4/0001-93"), QStringLiteral("03/02/2024 09:05:07")));
        gravar(chaveSemValor, PaginaDeConsumidor(QStringLiteral("10.452.371/0001-68"), QStringLiteral("03/02/2024 09:05:07"))
                                  .replace(QStringLiteral("87,40"), QStringLiteral("--")));
    }
    // Every test gets its own environment, web server, settings and back office, then opens the
    // window and the receipt screen. Settings changed by one test, such as a stopped FTP or a
    // shorter timeout, therefore never reach the next.
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        web =
            std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                           QStringList{QStringLiteral("--certfile"), certificados.serverCert(), QStringLiteral("--keyfile"),
                                                       certificados.serverKey(), QStringLiteral("--static"), paginas.path()});
        QVERIFY(web->start());
        // The CA file is what lets the app accept the test server's certificate. The untrusted
        // server's certificate is not under it.
        env->settings().caFile = certificados.caFile();
        env->settings().receiptPageTimeoutMs = 3000;
        env->settings().receiptAllowedHosts = {QStringLiteral("127.0.0.1")}; // the test's own pages, named whole
        // Settings take effect only through apply(). Tests that change settings later call it
        // again.
        env->apply();
        resposta = {QStringLiteral("00") + documento};
        fora = false;
        // The handler answers every request, of any code, with the current resposta unless fora is
        // set. Changing either between steps of a test changes the next answer.
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &) {
            if (fora) return std::optional<RespostaRoteirizada>();
            return std::optional<RespostaRoteirizada>({Resposta(resposta), 0, {}, 0});
        });
        AbrirJanela();
        AbrirInformarNota();
    }
    // The window is closed before the back office, the web server and the environment go, the
    // reverse of the order init built them in.
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
    }

    // The whole typed way from the keyboard: the focus moves, the CNPJ rewritten on leaving,
    // the request as the server gets it, the thank-you page and the way back.
    void aTypedReceiptFromTheKeyboard() {
        // Focus starts on "Ler QRCode" so that one Tab must reach "Digitar", checking the tab
        // order between the two.
        Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode"))->setFocus();
        QTest::keyClick(Janela()->focusWidget(), Qt::Key_Tab); // to "Digitar"
        QCOMPARE(Janela()->focusWidget(), Controle<QPushButton>(N(), QStringLiteral("RectDigitar")));
        QTest::keyClick(Controle<QPushButton>(N(), QStringLiteral("RectDigitar")), Qt::Key_Return);
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayDigitarNota"))));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbNomeParceiro"))->text(), QStringLiteral("Farmácia Boa Saúde"));
        QCOMPARE(Controle<QDateEdit>(N(), QStringLiteral("dataEmit"))->date(), QDate::currentDate());
        // QTRY because the CNPJ box gets focus only after the typed-receipt layout has been shown.
        QTRY_COMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")));

        Digitar(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), QStringLiteral("10452371000168"));
        // Fourteen digits fill the CNPJ, so focus has moved on without a Tab. Leaving the box
        // rewrites it with its mask.
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("serieEmit"))); // 14 digits: on to the series
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->text(), QStringLiteral("10.452.371/0001-68"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("1"));
        QTest::keyClick(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), Qt::Key_Tab);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), QStringLiteral("123"));
        QTest::keyClick(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), Qt::Key_Tab);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("descontoEmit")), QStringLiteral("100"));
        // Amounts fill from the cents: "100" reads 1,00 and "1234" reads 12,34.
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("descontoEmit"))->text(), QStringLiteral("1,00"));
        QTest::keyClick(Controle<QLineEdit>(N(), QStringLiteral("descontoEmit")), Qt::Key_Tab);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("valorEmit")), QStringLiteral("1234"));
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("valorEmit"))->text(), QStringLiteral("12,34"));
        Controle<QDateEdit>(N(), QStringLiteral("dataEmit"))->setDate(QDate(2024, 2, 3));
        Controle<QTimeEdit>(N(), QStringLiteral("horaEmit"))->setTime(QTime(9, 5, 7));

        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        // Return in the value box sends, just like the send button.
        QTest::keyClick(Controle<QLineEdit>(N(), QStringLiteral("valorEmit")), Qt::Key_Return);
        QVERIFY(Janela()->trocas().trocaEmCurso());
        // The keep-alive timer is stopped while the exchange runs and restarted once it ends, as
        // the checks around the signal show.
        QVERIFY(!Janela()->trocas().relogioDaManutencao->isActive()); // the keep-alive waits for the exchange
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(enviado.at(0).at(0).toString(), QStringLiteral("00"));
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        // Worked record: documento, CNPJ 10452371000168, series 1 as 001, number 123 as 000000123,
        // 2024-02-03 09:05:07 as 20240203090507, then discount 1,00 and value 12,34 as
        // eleven-digit cents, 00000000100 and 00000001234.
        QCOMPARE(RegistrosDeNota(),
                 QStringList{documento + QStringLiteral("10452371000168") + QStringLiteral("001") + QStringLiteral("000000123") +
                             QStringLiteral("20240203090507") + QStringLiteral("00000000100") + QStringLiteral("00000001234")});
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayNotaRecebida"))));
        QVERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayDigitarNota"))));
        // After sending, the thank-you page takes the keyboard, so Return on its close control
        // goes back.
        QTRY_COMPARE(Janela()->focusWidget(), Controle<Rotulo>(N(), Nome::fecharNotaRecebida));
        QTest::keyClick(Controle<Rotulo>(N(), Nome::fecharNotaRecebida), Qt::Key_Return);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayNotaRecebida"))));
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));

        // "Digitar" again starts from empty boxes; "Voltar" and Escape go back a page each.
        N().RectDigitarClick();
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->text(), QString());
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("valorEmit"))->text(), QString());
        // Escape leaves the typed page for the choice page; the back button then leaves the
        // receipt screen for the partner list.
        QTest::keyClick(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayDigitarNota"))));
        QTest::mouseClick(Controle<QToolButton>(N(), Nome::voltarDaNota), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->parceiros(), QStringLiteral("LayParceiros"))));
    }

    // Leaving the box pads a short CNPJ with leading zeros to 14 places: "123" becomes
    // 00000000000123, shown as 00.000.000/0001-23.
    void leavingTheCnpjBoxPadsIt() {
        N().RectDigitarClick();
        Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->setFocus();
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), QStringLiteral("123"));
        Controle<QLineEdit>(N(), QStringLiteral("serieEmit"))->setFocus();
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->text(), QStringLiteral("00.000.000/0001-23"));
        // An emptied box left again becomes all zeros, 00.000.000/0000-00, not an empty text.
        Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->clear();
        Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->setFocus();
        Controle<QLineEdit>(N(), QStringLiteral("notaEmit"))->setFocus();
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"))->text(), QStringLiteral("00.000.000/0000-00"));
        // Series of 3 and number of 9 characters move on by themselves.
        Controle<QLineEdit>(N(), QStringLiteral("serieEmit"))->setFocus();
        // Two series characters keep focus. The third completes the three places and moves on, and
        // nine number characters move on in the same way.
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("12"));
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("serieEmit")));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("3"));
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("notaEmit")));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), QStringLiteral("123456789"));
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("descontoEmit")));
    }

    // A typed receipt is a receipt: an emitter with good check digits, a series and a number,
    // then the amounts, each missing part with its message and nothing sent.
    void theChecksBeforeSending_data() {
        // Each row types the given fields, with empty strings typing nothing, and presses send. A
        // non-empty mensagem must appear and nothing may be sent. An empty one means the record
        // goes out.
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem"); // empty: sent
        const QString cnpj = QStringLiteral("10452371000168");
        // With nothing typed, the CNPJ is checked first, so its message wins over the missing
        // series and number.
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "500"
                                       << "CNPJ do emitente inválido.";
        QTest::newRow("CNPJ check digit") << "10452371000169"
                                          << "1"
                                          << "12"
                                          << ""
                                          << "500"
                                          << "CNPJ do emitente inválido.";
        QTest::newRow("no series") << cnpj << ""
                                   << "12"
                                   << ""
                                   << "500"
                                   << "Série da nota não informada.";
        QTest::newRow("no number") << cnpj << "1"
                                   << ""
                                   << ""
                                   << "500"
                                   << "Número da nota não informado.";
        // A discount of 10,00 against a value of 5,00.
        QTest::newRow("discount above value") << cnpj << "1"
                                              << "12"
                                              << "1000"
                                              << "500"
                                              << "O desconto não pode ser maior que o valor nota.";
        QTest::newRow("value empty") << cnpj << "1"
                                     << "12"
                                     << ""
                                     << ""
                                     << "Valor da Nota não informado.";
        // "000" reads 0,00, which counts as no value at all, so it gets the same message as an
        // empty box.
        QTest::newRow("value zero") << cnpj << "1"
                                    << "12"
                                    << ""
                                    << "000"
                                    << "Valor da Nota não informado.";
        // Typed, but more than the record can carry: said so, nothing sent.
        QTest::newRow("value too large") << cnpj << "1"
                                         << "12"
                                         << ""
                                         << "99999999999999999999"
                                         << "Valor inválido: informe um valor entre 0,00 e 999.999.999,99.";
        QTest::newRow("discount too large") << cnpj << "1"
                                            << "12"
                                            << "99999999999999999999"
                                            << "500"
                                            << "Valor inválido: informe um valor entre 0,00 e 999.999.999,99.";
        // A discount equal to the value passes: only a larger discount is refused.
        QTest::newRow("discount equal to value") << cnpj << "1"
                                                 << "12"
                                                 << "500"
                                                 << "500"
                                                 << "";
    }
    // Fields are typed into named boxes, not by following focus, so automatic focus moves do not
    // change where text lands.
    void theChecksBeforeSending() {
        QFETCH(QString, cnpj);
        QFETCH(QString, serie);
        QFETCH(QString, nota);
        QFETCH(QString, desconto);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        N().RectDigitarClick();
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), cnpj);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), serie);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), nota);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("descontoEmit")), desconto);
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("valorEmit")), valor);
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        Controle<QPushButton>(N(), Nome::enviarNotaDigitada)->click();
        if (!mensagem.isEmpty()) {
            QCOMPARE(TextoDaMensagem(), mensagem);
            // The message layer's title must read "Ops!" for a refused check.
            QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Ops!"));
            QVERIFY(!Janela()->trocas().trocaEmCurso());
            QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayDigitarNota"))));
            // Gives a request that should not have been made time to reach the FTP double before
            // it is confirmed there is none.
            QTest::qWait(100);
            QVERIFY(RegistrosDeNota().isEmpty());
        } else {
            QTRY_COMPARE(enviado.count(), 1);
            QCOMPARE(RegistrosDeNota().size(), 1);
            // Offsets 14–39 hold CNPJ, series and number: 10452371000168, 001 and 000000012.
            QCOMPARE(RegistrosDeNota().at(0).mid(14, 26), QStringLiteral("10452371000168001000000012"));
            // From offset 54, the eleven-digit discount and value: 5,00 each as 00000000500.
            QCOMPARE(RegistrosDeNota().at(0).mid(54), QStringLiteral("00000000500") + QStringLiteral("00000000500"));
        }
    }

    void aRefusalKeepsThePage() {
        // A "01" first line refuses, and its second line is the reason the member is shown and the
        // store keeps.
        resposta = {QStringLiteral("01") + documento, QStringLiteral("Esta nota já foi informada.")};
        N().RectDigitarClick();
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), QStringLiteral("10452371000168"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("1"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), QStringLiteral("7"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("valorEmit")), QStringLiteral("1000"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        Controle<QPushButton>(N(), Nome::enviarNotaDigitada)->click();
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Esta nota já foi informada."));
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayDigitarNota"))));
        // The refused receipt stays on screen as typed, so "10,00" is still in the value box.
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("valorEmit"))->text(), QStringLiteral("10,00"));
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());
        // "Minhas notas" will tell it, with the back office's words; nothing is offered to keep.
        QVERIFY(!Controle<QPushButton>(N(), QStringLiteral("btGuardarNotaDigitada"))->isVisible());
        QString aviso, erro;
        // The notes store in the work folder is read back. aviso and erro are out parameters
        // required by the call.
        const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
        QVERIFY(arquivo);
        const QList<NotaRegistrada> notas = arquivo->DoAmigo(QStringLiteral("52998224725"));
        QCOMPARE(notas.size(), 1);
        QCOMPARE(notas.front().estado, EstadoDaNota::Recusada);
        QCOMPARE(notas.front().motivo, QStringLiteral("Esta nota já foi informada."));
        QCOMPARE(notas.front().parceiro, QStringLiteral("Farmácia Boa Saúde"));
    }

    // A receipt sent while the back office cannot be reached: the message says so and the page
    // offers "Guardar para enviar depois"; a box edited makes another receipt and the offer
    // goes; sent again and kept from the keyboard, it waits in the store for the next login.
    // One the back office took but never answered is not offered (it may yet be credited).
    void aReceiptThatFindsNoBackOfficeCanBeKept() {
        // The back office now takes requests without answering. With three poll attempts, each
        // send gives up far sooner than the default number of attempts would allow.
        fora = true;
        env->settings().pollAttempts = 3;
        env->apply();
        N().RectDigitarClick();
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit")), QStringLiteral("10452371000168"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("1"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), QStringLiteral("8"));
        auto *valor = Controle<QLineEdit>(N(), QStringLiteral("valorEmit"));
        // The click puts focus in the value box, where Return in enviar sends and where focus must
        // come back after each message.
        QTest::mouseClick(valor, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), valor);
        Digitar(valor, QStringLiteral("100"));
        auto *guardar = Controle<QPushButton>(N(), QStringLiteral("btGuardarNotaDigitada"));
        QVERIFY(!guardar->isVisible());
        // Sends with Return and waits up to 30 s for the end of the exchange. It returns the
        // status text, or "(nada)" if the signal never came.
        const auto enviar = [this, valor] {
            QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
            QTest::keyClick(valor, Qt::Key_Return);
            return enviado.wait(30000) ? enviado.at(0).at(0).toString() : QStringLiteral("(nada)");
        };
        // Escape reaches the message only once the message page holds the focus, so that focus is
        // awaited first.
        const auto fecharMensagem = [] { // Escape, once the message has the keyboard
            QTRY_COMPARE(QApplication::focusWidget(), Janela()->camadaMensagem().pagina());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(TextoDaMensagem().isEmpty());
        };
        // The request reached the FTP double, but no answer came. Because the back office may
        // still credit it, no "keep" is offered.
        QCOMPARE(enviar(), Status::SemResposta); // taken, never answered
        QCOMPARE(TextoDaMensagem(), Status::SemResposta);
        QVERIFY(!guardar->isVisible());
        fecharMensagem();

        // With nothing listening, the send fails outright, and only this case offers to keep the
        // receipt.
        env->ftp().stop(); // now nothing listens
        QCOMPARE(enviar(), Status::ErroDesconhecido);
        QCOMPARE(TextoDaMensagem(), Status::ErroDesconhecido);
        QTRY_VERIFY(guardar->isVisible());
        fecharMensagem();
        // Typing "0" after 1,00 makes 10,00. The receipt differs from the one that failed, so the
        // offer is withdrawn.
        Digitar(valor, QStringLiteral("0"));
        QCOMPARE(valor->text(), QStringLiteral("10,00"));
        QVERIFY(!guardar->isVisible());

        QCOMPARE(enviar(), Status::ErroDesconhecido);
        QTRY_VERIFY(guardar->isVisible());
        fecharMensagem();
        QTRY_COMPARE(QApplication::focusWidget(), valor);
        // On through the date's and the time's fields.
        for (int i = 0; i < 12 && QApplication::focusWidget() != guardar; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), guardar);
        // Space presses the focused push button.
        QTest::keyClick(guardar, Qt::Key_Space);
        QTRY_VERIFY(TextoDaMensagem().contains(QStringLiteral("será enviada sozinha depois do próximo login")));
        QVERIFY(!guardar->isVisible());
        QString aviso, erro;
        const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
        QVERIFY(arquivo);
        // The queue under the member's id must hold exactly this receipt: its typed key, 1000
        // cents for 10,00 and the partner's name.
        const QList<NotaRegistrada> fila = arquivo->NaFila(QStringLiteral("52998224725"));
        QCOMPARE(fila.size(), 1);
        QCOMPARE(fila.front().chave, ChaveDigitada(QStringLiteral("10452371000168"), QStringLiteral("1"), QStringLiteral("8")));
        QCOMPARE(fila.front().valorCentavos, 1000);
        QCOMPARE(fila.front().parceiro, QStringLiteral("Farmácia Boa Saúde"));
    }

    // The receipt's address pasted as text (as it comes from a phone): the key's parts shown,
    // the page read, sent; then a second receipt after it carries nothing of the first.
    void aPastedAddressIsReadAndSent() {
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        // Started as a login would, so the test can see the timer running again after the page is
        // read.
        Janela()->trocas().relogioDaManutencao->start(); // as after a login
        QGuiApplication::clipboard()->setText(Endereco(chavePagina));
        Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode"))->setFocus();
        QTest::keyClick(Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode")), Qt::Key_V, Qt::ControlModifier);
        // The key and its parts are set at once from the pasted text, before the page reading
        // ends. Series 001 and number 000004521 come from positions 22–24 and 25–33 of the key.
        QCOMPARE(N().ChaveAcesso, chavePagina);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbCnpjEmit"))->text(), QStringLiteral("10.452.371/0001-68"));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbSerie"))->text(), QStringLiteral("001"));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbNota"))->text(), QStringLiteral("000004521"));
        QTRY_COMPARE(lida.count(), 1);
        QVERIFY(lida.at(0).at(0).toBool());
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbDtEmissao"))->text(), QStringLiteral("03/02/2024 09:05:07"));
        QCOMPARE(TextoDaMensagem(), QString());
        QVERIFY(!Controle<QLineEdit>(N(), QStringLiteral("edtValorPago"))->isVisible()); // nothing to type
        // The reading timer is stopped once the single reading has ended.
        QVERIFY(!Controle<QTimer>(N(), Nome::relogioDaLeitura)->isActive());             // one tick per reading
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive());

        // Sent with the key of the code, then the thank-you page leads back to the partner list.
        Controle<QLineEdit>(N(), QStringLiteral("edtDesc"))->setText(QStringLiteral("7,40"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(N(), QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        // Discount 7,40 becomes 00000000740 and the page's 87,40 becomes 00000008740. The date
        // comes from the page, 03/02/2024 09:05:07.
        QCOMPARE(RegistrosDeNota(),
                 QStringList{documento + chavePagina.mid(6, 14) + chavePagina.mid(22, 3) + chavePagina.mid(25, 9) +
                             QStringLiteral("20240203090507") + QStringLiteral("00000000740") + QStringLiteral("00000008740")});
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayNotaRecebida"))));
        QVERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));
        QTest::keyClick(Controle<Rotulo>(N(), Nome::fecharNotaRecebida), Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(N(), QStringLiteral("LayNotaRecebida"))));
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->parceiros(), QStringLiteral("LayParceiros"))));
        // The keyboard goes on with the list beneath: Return opens the partner again, empty.
        QCOMPARE(Janela()->focusWidget(), Controle<QListView>(Janela()->parceiros(), Nome::listaDeParceiros));
        QTest::keyClick(Controle<QListView>(Janela()->parceiros(), Nome::listaDeParceiros), Qt::Key_Return);
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));
        for (QLabel *valor : {Controle<QLabel>(N(), QStringLiteral("lbCnpjEmit")), Controle<QLabel>(N(), QStringLiteral("lbValorPago")),
                              Controle<QLabel>(N(), QStringLiteral("lbDtEmissao"))})
            QVERIFY(valor->text().isEmpty());
        QVERIFY(Controle<QLineEdit>(N(), QStringLiteral("edtDesc"))->text().isEmpty());
        QVERIFY(N().ChaveAcesso.isEmpty());

        // The second receipt, without a discount: nothing of the first goes with it.
        QGuiApplication::clipboard()->setText(Endereco(chaveSemData));
        QTest::keyClick(Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode")), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(lida.count(), 2);
        // The chaveSemData page has no readable date, so it is typed. Its record then carries
        // 20240204100000 and zero discount, not the first receipt's 7,40.
        Controle<QDateTimeEdit>(N(), QStringLiteral("dtEmissao"))->setDateTime(QDateTime(QDate(2024, 2, 4), QTime(10, 0, 0)));
        QTest::mouseClick(Controle<QPushButton>(N(), QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 2);
        QCOMPARE(RegistrosDeNota().at(1), documento + chaveSemData.mid(6, 14) + chaveSemData.mid(22, 3) + chaveSemData.mid(25, 9) +
                                              QStringLiteral("20240204100000") + QStringLiteral("00000000000") +
                                              QStringLiteral("00000008740"));
    }

    // Every reading ends in an outcome the member sees; the key stays, and what the page did not
    // give is typed and sent.
    void everyReadingEndsInAClearOutcome_data() {
        // pedeValor and pedeData say whether the value box and the date box must be shown after
        // reading. The send then uses typed data for those and the page's for the rest.
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("pedeValor");
        QTest::addColumn<bool>("pedeData");
        QTest::newRow("issuer's CNPJ wrong") << chaveCnpjErrado << "Não foi possível ler os dados desta nota; digite os valores." << true
                                             << true;
        QTest::newRow("no page (404)")
            << chaveSemPagina << "Não foi possível ler a nota: a página da nota respondeu com o código 404. Digite o valor e a data."
            << true << true;
        QTest::newRow("no date") << chaveSemData << "Não foi possível ler a data de emissão desta nota; digite a data." << false << true;
        QTest::newRow("no value") << chaveSemValor << "Não foi possível ler o valor desta nota; digite os valores." << true << false;
    }
    void everyReadingEndsInAClearOutcome() {
        QFETCH(QString, chave);
        QFETCH(QString, mensagem);
        QFETCH(bool, pedeValor);
        QFETCH(bool, pedeData);
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        Janela()->trocas().relogioDaManutencao->start(); // as after a login
        // Reading from a QR text that is already in hand. true means the text was accepted as a
        // receipt; the page result comes later with leituraConcluida.
        QVERIFY(N().UsarTextoQRCode(Endereco(chave)));
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(TextoDaMensagem(), mensagem);
        QCOMPARE(N().ChaveAcesso, chave);
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("edtValorPago"))->isVisible(), pedeValor);
        QCOMPARE(Controle<QDateTimeEdit>(N(), QStringLiteral("dtEmissao"))->isVisible(), pedeData);
        // The keep-alive runs again after a failed reading as well as after a good one.
        QVERIFY(Janela()->trocas().relogioDaManutencao->isActive()); // the keep-alive runs again whatever the outcome
        Janela()->camadaMensagem().lbBackClick();
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        // 1250 typed reads 12,50 and is sent as 00000001250. Where the value was read, the page's
        // 87,40 is sent as 00000008740.
        if (pedeValor) Digitar(Controle<QLineEdit>(N(), QStringLiteral("edtValorPago")), QStringLiteral("1250"));
        if (pedeData) Controle<QDateTimeEdit>(N(), QStringLiteral("dtEmissao"))->setDateTime(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(N(), QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        const QString r = RegistrosDeNota().value(0);
        // The record's key parts come from the read key even when the page was rejected, so the
        // member's typed values still go with the right receipt.
        QCOMPARE(r.mid(14, 26), chave.mid(6, 14) + chave.mid(22, 3) + chave.mid(25, 9));
        QCOMPARE(r.mid(40, 14), QStringLiteral("20240203090507"));
        QCOMPARE(r.mid(65), pedeValor ? QStringLiteral("00000001250") : QStringLiteral("00000008740"));
    }

    // Real page shapes, read on their text: markup, entities, charsets, date forms; never an
    // amount that is not its label's.
    void realPageShapes_data() {
        QTest::addColumn<int>("forma");
        // One row per shape, named by its nome, carrying its index for the key and the expected
        // results.
        for (int n = 0; n < FormasDePagina().size(); ++n) QTest::newRow(FormasDePagina().at(n).nome) << n;
    }
    void realPageShapes() {
        QFETCH(int, forma);
        const FormaDePagina f = FormasDePagina().at(forma);
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        // On refusal, the message on screen and the key go into the failure text.
        QVERIFY2(N().UsarTextoQRCode(Endereco(ChaveDaForma(forma))), qPrintable(TextoDaMensagem() + ChaveDaForma(forma)));
        QTRY_COMPARE(lida.count(), 1);
        QVERIFY(lida.at(0).at(0).toBool());
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QString::fromLatin1(f.valor));
        QCOMPARE(N().DtEmissao, f.emissao);
        // The typed-value box appears exactly when no amount was taken from the page.
        QCOMPARE(Controle<QLineEdit>(N(), QStringLiteral("edtValorPago"))->isVisible(), QByteArray(f.valor).isEmpty());
    }

    // The portals' layouts through the screen: what the member sees, and what "Enviar" sends
    // (the amount paid, or the one typed where nothing of the page could be used).
    void portalPagesThroughTheScreen_data() {
        // Each row serves a sample portal page, encoded as codificacao says, with the given
        // Content-Type and HTTP status. valor is what the screen must show; mensagem is the
        // message expected, empty for none.
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<int>("codificacao");
        QTest::addColumn<QByteArray>("tipo"); // the Content-Type the portal gives
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("valor"); // shown; empty when the member types it
        QTest::addColumn<QString>("mensagem");
        const QByteArray utf8("text/html; charset=utf-8"), semCharset("text/html");
        // MetaQueMente names a page whose meta tag states a charset its bytes do not use.
        const int utf = int(Codificacao::Utf8), latin1 = int(Codificacao::Latin1), mente = int(Codificacao::MetaQueMente);
        QTest::newRow("short layout with a discount") << "curta-com-desconto.html" << utf << utf8 << 200 << "122,53"
                                                      << "";
        QTest::newRow("short layout, cash with change") << "curta-dinheiro-com-troco.html" << mente << semCharset << 200 << "122,53"
                                                        << "";
        QTest::newRow("detailed layout in ISO-8859-1")
            << "detalhada-em-abas.html" << latin1 << QByteArray("text/html; charset=ISO-8859-1") << 200 << "122,53"
            << "";
        QTest::newRow("a state's labels, the meta lies") << "estadual-moeda-entre-parenteses.html" << mente << semCharset << 200 << "39,52"
                                                         << "";
        QTest::newRow("drawn by the page's script") << "script-html-escapado.html" << latin1 << semCharset << 200 << "122,53"
                                                    << "";
        const QString verificacao = QStringLiteral("O portal da nota pediu a verificação de um navegador; digite os valores.");
        // A page that asks for a browser check yields no value and the same message, whether it
        // comes with 200 or 403.
        QTest::newRow("a captcha") << "verificacao-captcha.html" << utf << utf8 << 200 << "" << verificacao;
        QTest::newRow("an anti-robot check (403)") << "verificacao-navegador.html" << utf << utf8 << 403 << "" << verificacao;
        // A page whose content belongs to another receipt is not used at all, so even its date
        // must be typed.
        QTest::newRow("another receipt's page") << "outra-nota.html" << utf << utf8 << 200 << ""
                                                << "Esta página não é da nota lida; digite os valores.";
    }
    void portalPagesThroughTheScreen() {
        QFETCH(QString, pagina);
        QFETCH(int, codificacao);
        QFETCH(QByteArray, tipo);
        QFETCH(int, status);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        // The portal serves the page under the key the fixtures print.
        QTemporaryDir portal;
        QVERIFY(QDir(portal.path()).mkpath(QStringLiteral("nfce")));
        const QString arquivo = portal.filePath(QStringLiteral("nfce/") + chavePagina);
        WriteAll(arquivo + QStringLiteral(".html"), PaginaDeExemplo(pagina, Codificacao(codificacao)));
        WriteAll(arquivo + QStringLiteral(".type"), tipo);
        // The .status file makes the server answer with that HTTP code, here 200 or 403.
        WriteAll(arquivo + QStringLiteral(".status"), QByteArray::number(status));
        PythonServer servidor(SupportScript(QStringLiteral("web_server.py")),
                              {QStringLiteral("--certfile"), certificados.serverCert(), QStringLiteral("--keyfile"),
                               certificados.serverKey(), QStringLiteral("--static"), portal.path()});
        QVERIFY(servidor.start());

        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        QGuiApplication::clipboard()->setText(
            QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|ABC123").arg(servidor.port()).arg(chavePagina));
        QTest::keyClick(Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode")), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(lida.count(), 1);
        // The signal's flag here is true exactly when a value was shown.
        QCOMPARE(lida.at(0).at(0).toBool(), !valor.isEmpty());
        QCOMPARE(TextoDaMensagem(), mensagem);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), valor);
        QLineEdit *valorDigitado = Controle<QLineEdit>(N(), QStringLiteral("edtValorPago"));
        QDateTimeEdit *dataDigitada = Controle<QDateTimeEdit>(N(), QStringLiteral("dtEmissao"));
        QCOMPARE(valorDigitado->isVisible(), valor.isEmpty());
        QCOMPARE(dataDigitada->isVisible(), valor.isEmpty()); // nothing of another page is used, not even its date
        QString emissao = QStringLiteral("20240203090507");
        // Where nothing could be used, the member closes the message and types 12,50 and a new
        // date, and those go into the record.
        if (valor.isEmpty()) {
            Janela()->camadaMensagem().lbBackClick();
            QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
            Digitar(valorDigitado, QStringLiteral("1250"));
            dataDigitada->setDateTime(QDateTime(QDate(2024, 2, 4), QTime(10, 0, 0)));
            emissao = QStringLiteral("20240204100000");
        }
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(N(), QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        // Converts the shown or typed text to cents. qRound rather than truncation, because 122.53
        // × 100 may come out just under 12253 as a double. For example, "122,53" gives 12253,
        // padded to 00000012253.
        const QString centavos = QString::number(qRound(ValorDoTexto(valor.isEmpty() ? QStringLiteral("12,50") : valor) * 100));
        QCOMPARE(RegistrosDeNota(), QStringList{documento + chavePagina.mid(6, 14) + chavePagina.mid(22, 3) + chavePagina.mid(25, 9) +
                                                emissao + QStringLiteral("00000000000") + centavos.rightJustified(11, u'0')});
    }

    // The emitter's alphanumeric CNPJ typed in small letters: on to the series after 14 places,
    // shown and sent in capitals.
    // The time box shows its step arrows, one up and one down at its right edge, in navy.
    void theTimeBoxShowsItsArrows() {
        N().RectDigitarClick();
        QTimeEdit *hora = Controle<QTimeEdit>(N(), QStringLiteral("horaEmit"));
        QTRY_VERIFY(hora->isVisible());
        // The grab is in device pixels, so each logical coordinate below is multiplied by the
        // device pixel ratio.
        const QImage figura = hora->grab().toImage();
        const qreal escala = figura.devicePixelRatio();
        // Counts navy pixels in a strip from 18 to 4 logical pixels left of the right edge,
        // between rows de and ate.
        const auto navyEm = [&](int de, int ate) {
            int n = 0;
            for (int y = int(de * escala); y < int(ate * escala); ++y)
                for (int x = int((hora->width() - 18) * escala); x < int((hora->width() - 4) * escala); ++x)
                    if (QColor(figura.pixel(x, y)) == Cores::Navy) ++n;
            return n;
        };
        // At least six navy pixels in the upper half and six in the lower half count as an arrow
        // in each.
        QVERIFY2(navyEm(3, hora->height() / 2 - 1) >= 6, "no up arrow");
        QVERIFY2(navyEm(hora->height() / 2 + 1, hora->height() - 3) >= 6, "no down arrow");
    }

    void aTypedReceiptOfAnAlphanumericEmitter() {
        N().RectDigitarClick();
        QLineEdit *cnpj = Controle<QLineEdit>(N(), QStringLiteral("cnpjEmit"));
        QTRY_COMPARE(Janela()->focusWidget(), cnpj);
        // Lowercase letters are accepted. The 14th place moves focus on, and the mask shows
        // capitals.
        Digitar(cnpj, QStringLiteral("a1b2c3d4000193"));
        QCOMPARE(Janela()->focusWidget(), Controle<QLineEdit>(N(), QStringLiteral("serieEmit")));
        QCOMPARE(cnpj->text(), QStringLiteral("A1.B2C.3D4/0001-93"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("serieEmit")), QStringLiteral("1"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("notaEmit")), QStringLiteral("4522"));
        Digitar(Controle<QLineEdit>(N(), QStringLiteral("valorEmit")), QStringLiteral("8740"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(N(), Nome::enviarNotaDigitada), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        // The record carries the CNPJ in capitals at offsets 14–27.
        QCOMPARE(RegistrosDeNota().value(0).mid(14, 14), QStringLiteral("A1B2C3D4000193"));
    }

    // A receipt of an emitter with an alphanumeric CNPJ: read from its code's picture, shown in
    // capitals, and its key carried whole by "0811".
    void aReceiptOfAnAlphanumericEmitter() {
        // Fixes the full key Chave makes for this emitter, including the check digit it appends.
        QCOMPARE(chaveAlfanumerica, QStringLiteral("152612A1B2C3D4000193650010000045221000045225"));
        QTemporaryDir pasta;
        // The code is given as a picture file and read through the file action.
        // DefinirProximoArquivo supplies the path that action opens.
        QVERIFY(FiguraDoCodigo(Endereco(chaveAlfanumerica)).save(pasta.filePath(QStringLiteral("nota.png"))));
        DefinirProximoArquivo(pasta.filePath(QStringLiteral("nota.png")));
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(lida.at(0).at(0).toBool(), true);
        QCOMPARE(N().ChaveAcesso, chaveAlfanumerica);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbCnpjEmit"))->text(), QStringLiteral("A1.B2C.3D4/0001-93"));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));
        QSignalSpy enviado(&N(), &TelaNota::envioConcluido);
        QTest::mouseClick(Controle<QPushButton>(N(), QStringLiteral("btEnviarNota")), Qt::LeftButton);
        QTRY_COMPARE(enviado.count(), 1);
        QCOMPARE(RegistrosDeNota().value(0).mid(14, 14), QStringLiteral("A1B2C3D4000193"));
    }

    // The QR text's shapes as states print them, each giving the same key and page.
    void realCodeShapes_data() {
        QTest::addColumn<QString>("forma"); // %1 the server's port, %2 the key
        QTest::newRow("online, version 2") << "https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|ABC123";
        QTest::newRow("p after another parameter") << "https://127.0.0.1:%1/nfce/consulta?tpAmb=1&p=%2|2|1";
        // Here the parameter is a capital P and the bars are percent-encoded, in both %7C and %7c
        // forms.
        QTest::newRow("capital P, encoded bar") << "https://127.0.0.1:%1/nfce/consulta?P=%2%7C2%7c1%7C1%7CABC";
        // An offline code carries more bar-separated parts after the key than an online one.
        QTest::newRow("offline form") << "https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|03|87.40|6A6F|1|E1D2";
        QTest::newRow("key with blanks") << "https://127.0.0.1:%1/nfce/consulta?p=%2|2";
    }
    void realCodeShapes() {
        QFETCH(QString, forma);
        QString chave = chavePagina;
        // Spaces are inserted every four characters from position 40 down to 4, ten in all,
        // working from the end so the earlier positions do not shift. The reading must remove them
        // and get chavePagina back.
        if (QByteArray(QTest::currentDataTag()) == "key with blanks")
            for (int i = 40; i > 0; i -= 4) chave.insert(i, u' ');
        const QString texto = forma.arg(web->port()).arg(chave);
        QTemporaryDir pasta;
        QVERIFY(FiguraDoCodigo(texto).save(pasta.filePath(QStringLiteral("nota.png"))));
        DefinirProximoArquivo(pasta.filePath(QStringLiteral("nota.png")));
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(N().ChaveAcesso, chavePagina);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));
    }

    // Only the hosts of the settings' list; a host named otherwise is refused before any
    // connection, by name.
    void onlyAllowedHostsAreFetched() {
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        QVERIFY(N().UsarTextoQRCode(QStringLiteral("https://localhost:%1/nfce/consulta?p=%2").arg(web->port()).arg(chavePagina)));
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Não foi possível ler a nota: o endereço do QRCode (localhost) não é de uma página "
                                                   "oficial de consulta da NFC-e. Digite o valor e a data."));
        // A refused host still leaves the key, and the value box is shown so the member can type.
        QCOMPARE(N().ChaveAcesso, chavePagina); // the key stays: the member can type the values
        QVERIFY(Controle<QLineEdit>(N(), QStringLiteral("edtValorPago"))->isVisible());
    }

    // A picture dropped on the page, a big photo decoded while the window keeps answering, and a
    // picture with two receipts where the member picks one.
    void picturesDroppedBigOrWithSeveralCodes() {
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        QMimeData solto;
        solto.setImageData(FiguraDoCodigo(Endereco(chavePagina)));
        // The drag-enter must be accepted, or a real drop would never reach the page.
        QDragEnterEvent entra(QPoint(50, 50), Qt::CopyAction, &solto, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Controle<QWidget>(N(), QStringLiteral("LayInformaNota")), &entra);
        QVERIFY(entra.isAccepted());
        QDropEvent solta(QPointF(50, 50), Qt::CopyAction, &solto, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Controle<QWidget>(N(), QStringLiteral("LayInformaNota")), &solta);
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(N().ChaveAcesso, chavePagina);

        // Twelve megapixels, the code small in a corner: the event loop turns all the while.
        QImage foto(4000, 3000, QImage::Format_RGB32);
        foto.fill(QColor(200, 190, 170));
        QPainter pintor(&foto);
        pintor.drawImage(3200, 2200, FiguraDoCodigo(Endereco(chaveSemData)));
        pintor.end();
        int voltas = 0;
        QTimer relogio;
        // The timer ticks every 10 ms while decoding runs. At least three ticks show the event
        // loop kept turning during the decode.
        connect(&relogio, &QTimer::timeout, this, [&voltas] { ++voltas; });
        relogio.start(10);
        QSignalSpy decodificada(&N(), &TelaNota::figuraLida);
        QGuiApplication::clipboard()->setImage(foto);
        Controle<QAction>(N(), QStringLiteral("acQRCodeAreaTransferencia"))->trigger();
        QVERIFY(decodificada.wait(30000));
        relogio.stop();
        // figuraLida's first argument is the number of codes found in the picture: one here, two
        // for the picture below.
        QCOMPARE(decodificada.at(0).at(0).toInt(), 1);
        QVERIFY2(voltas >= 3, qPrintable(QString::number(voltas)));
        QTRY_COMPARE(N().ChaveAcesso, chaveSemData);
        QTRY_COMPARE(lida.count(), 2);
        Janela()->camadaMensagem().lbBackClick();

        const QImage primeira = FiguraDoCodigo(Endereco(chavePagina)), outra = FiguraDoCodigo(Endereco(chaveSemValor));
        // Two codes side by side on white: the second starts 100 px past the first's width and 40
        // px lower, with margins all around.
        QImage duas(primeira.width() + outra.width() + 120, qMax(primeira.height(), outra.height()) + 80, QImage::Format_RGB32);
        duas.fill(Qt::white);
        pintor.begin(&duas);
        pintor.drawImage(20, 20, primeira);
        pintor.drawImage(primeira.width() + 100, 60, outra);
        pintor.end();
        QTemporaryDir pasta;
        QVERIFY(duas.save(pasta.filePath(QStringLiteral("duas.png"))));
        DefinirProximoArquivo(pasta.filePath(QStringLiteral("duas.png")));
        QSignalSpy decodificadas(&N(), &TelaNota::figuraLida);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QVERIFY(decodificadas.wait(10000));
        QCOMPARE(decodificadas.at(0).at(0).toInt(), 2);
        QTRY_VERIFY(Controle<QMenu>(N(), QStringLiteral("mnEscolherNota"))->isVisible());
        QCOMPARE(Controle<QMenu>(N(), QStringLiteral("mnEscolherNota"))->actions().size(), 2);
        QAction *segunda = nullptr;
        // The menu entry for chaveSemValor is found by the number in its text, key positions
        // 25–33.
        for (QAction *a : Controle<QMenu>(N(), QStringLiteral("mnEscolherNota"))->actions())
            if (a->text().contains(chaveSemValor.mid(25, 9))) segunda = a;
        QVERIFY(segunda);
        segunda->trigger();
        // Choosing the entry sets the key at once, before the page reading ends.
        Controle<QMenu>(N(), QStringLiteral("mnEscolherNota"))->close();
        QCOMPARE(N().ChaveAcesso, chaveSemValor);
        QTRY_COMPARE(lida.count(), 3);
    }

    void aReadingThatFailsTellsTheMember_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("motivo");
        // Port 1 has nothing listening, so the connection fails.
        QTest::newRow("unreachable") << "https://127.0.0.1:1/nfce/consulta?p=1"
                                     << "sem conexão com o servidor da nota";
        // The /silent and /endless paths are served by the test server script. With the shorter
        // timeout and 256 KiB limit set below, those rows end with the time or size message within
        // the ten-second wait.
        QTest::newRow("silent") << "https://127.0.0.1:%1/silent/x?p=1"
                                << "não respondeu a tempo";
        QTest::newRow("endless") << "https://127.0.0.1:%1/endless/x?p=1"
                                 << "maior que o limite";
        // A non-web scheme is refused as not a web page.
        QTest::newRow("another scheme") << "file:///etc/passwd?p=1"
                                        << "não é uma página da web";
    }
    void aReadingThatFailsTellsTheMember() {
        QFETCH(QString, endereco);
        QFETCH(QString, motivo);
        env->settings().receiptPageTimeoutMs = 1500;
        env->settings().httpMaxBytes = 256 * 1024;
        env->apply();
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        // Setting StrQRCode directly and calling LerPaginaDaNota skips QR decoding and goes
        // straight to the page fetch. Only rows with %1 get the server's port.
        N().StrQRCode = endereco.contains(QStringLiteral("%1")) ? endereco.arg(web->port()) : endereco;
        N().LerPaginaDaNota();
        QTRY_COMPARE_WITH_TIMEOUT(lida.count(), 1, 10000);
        // No back-office exchange may be running after a failed reading.
        QVERIFY(!Janela()->trocas().trocaEmCurso());
        QVERIFY(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível ler a nota: ")));
        QVERIFY2(TextoDaMensagem().contains(motivo), qPrintable(TextoDaMensagem()));
    }

    void anUntrustedServerIsRefused() {
        // This server's certificate is not under the CA the app trusts, so the connection is
        // refused and no value is shown.
        PythonServer estranho(SupportScript(QStringLiteral("web_server.py")),
                              QStringList{QStringLiteral("--certfile"), certificados.untrustedCert(), QStringLiteral("--keyfile"),
                                          certificados.untrustedKey(), QStringLiteral("--static"), paginas.path()});
        QVERIFY(estranho.start());
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);
        N().StrQRCode = QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2").arg(estranho.port()).arg(chavePagina);
        N().LerPaginaDaNota();
        QTRY_COMPARE(lida.count(), 1);
        // The message must name the certificate as the reason.
        QVERIFY(TextoDaMensagem().contains(QStringLiteral("certificado")));
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QString());
    }

    // The desktop's ways to give the code: a picture file, the clipboard, the webcam.
    void aCodeFromAPictureFileOrTheClipboard() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("nota.png"));
        QVERIFY(FiguraDoCodigo(Endereco(chavePagina)).save(arquivo));
        QSignalSpy lida(&N(), &TelaNota::leituraConcluida);

        Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode"))->setFocus();
        // The focused label shows an underline as its focus mark.
        QVERIFY(Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode"))->font().underline()); // where the keyboard is
        QTest::keyClick(Controle<Rotulo>(N(), QStringLiteral("lbLerQRCode")), Qt::Key_Return);
        QTRY_VERIFY(Controle<QMenu>(N(), QStringLiteral("mnLerQRCode"))->isVisible());
        // Return opens the menu with the picture-file way already active.
        QCOMPARE(Controle<QMenu>(N(), QStringLiteral("mnLerQRCode"))->activeAction(),
                 Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))); // Return takes the first way
        Controle<QMenu>(N(), QStringLiteral("mnLerQRCode"))->close();
        DefinirProximoArquivo(arquivo);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        // QTRY because the decoded text is set only after the picture has been read.
        QTRY_COMPARE(N().StrQRCode, Endereco(chavePagina));
        QCOMPARE(N().ChaveAcesso, chavePagina);
        QTRY_COMPARE(lida.count(), 1);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));

        // Cleared so that 87,40 below must come from the second reading.
        Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->clear();
        QGuiApplication::clipboard()->setImage(FiguraDoCodigo(Endereco(chaveSemData)));
        Controle<QAction>(N(), QStringLiteral("acQRCodeAreaTransferencia"))->trigger();
        QTRY_COMPARE(N().ChaveAcesso, chaveSemData);
        QTRY_COMPARE(lida.count(), 2);
        QCOMPARE(Controle<QLabel>(N(), QStringLiteral("lbValorPago"))->text(), QStringLiteral("87,40"));

        // The next camera capture is set to this picture.
        DefinirProximaFoto(FiguraDoCodigo(Endereco(chavePagina)));
        // The chaveSemData page had no date, so the message asking for it is closed first.
        Janela()->camadaMensagem().lbBackClick(); // the date the page lacked was asked for
        Controle<QAction>(N(), QStringLiteral("acQRCodeCamera"))->trigger();
        QTRY_COMPARE(N().ChaveAcesso, chavePagina);
        QTRY_COMPARE(lida.count(), 3);
    }

    void codesThatAreRefused_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // An address without p= has no key.
        QTest::newRow("an address, not a receipt's") << "https://nfce.example/consulta?chave=1"
                                                     << "O endereço lido não é de uma NFC-e: falta a chave de acesso (\"p=\").";
        QTest::newRow("no address") << "Promoção de Natal"
                                    << "O QRCode lido não é de uma NFC-e: falta o endereço da consulta (\"?p=\").";
        // Forty-three digits are one short of a key.
        QTest::newRow("43 digits") << QStringLiteral("https://nfce.example/c?p=%1|2").arg(chavePagina.left(43))
                                   << "O QRCode lido não traz uma chave de acesso de 44 dígitos.";
        // Position 30 lies in the number field. chavePagina has '4' there, which becomes '1', so
        // the check digit no longer fits.
        QString trocada = chavePagina;
        trocada[30] = trocada.at(30) == u'1' ? u'2' : u'1';
        QTest::newRow("one digit changed") << QStringLiteral("https://nfce.example/c?p=%1|2").arg(trocada)
                                           << "A chave de acesso não confere: dígito verificador inválido.";
        // Positions 20–21 carry the model. This key has 55 there where an NFC-e has 65, and its
        // own check digit is valid.
        QTest::newRow("model 55")
            << QStringLiteral("https://nfce.example/c?p=%1|2").arg(Chave(QStringLiteral("1526121045237100016855001000004521100004521")))
            << "A chave de acesso não é de uma NFC-e (modelo 55, esperado 65).";
    }
    void codesThatAreRefused() {
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        // A key left from an earlier code. A refused code must clear it, or "Enviar" would send
        // that receipt.
        N().ChaveAcesso = chavePagina; // from an earlier code
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("nota.png"));
        QVERIFY(FiguraDoCodigo(texto).save(arquivo));
        DefinirProximoArquivo(arquivo);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_COMPARE(TextoDaMensagem(), mensagem);
        // No reading timer may be left running after a refusal.
        QVERIFY(!Controle<QTimer>(N(), Nome::relogioDaLeitura)->isActive());
        QCOMPARE(N().ChaveAcesso, QString()); // the earlier key is not sent with it
        Janela()->camadaMensagem().lbBackClick();
        // With no key, sending stops at once with "QRCode da NFCe não lido."
        N().btEnviarNotaClick();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("QRCode da NFCe não lido."));
    }

    void picturesWithoutACode() {
        QTemporaryDir pasta;
        const QString vazia = pasta.filePath(QStringLiteral("branca.png"));
        // A white picture decodes, but it contains no code.
        QImage branca(200, 200, QImage::Format_RGB32);
        branca.fill(Qt::white);
        QVERIFY(branca.save(vazia));
        DefinirProximoArquivo(vazia);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Nenhum QRCode foi encontrado na imagem."));
        Janela()->camadaMensagem().lbBackClick();

        const QString estragada = pasta.filePath(QStringLiteral("estragada.png"));
        // A file named .png that does not hold a picture fails at opening, with the reason after
        // the prefix.
        WriteAll(estragada, "not a picture");
        DefinirProximoArquivo(estragada);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível abrir a imagem: ")));
        Janela()->camadaMensagem().lbBackClick();

        // Text on the clipboard is refused by the clipboard picture way.
        QGuiApplication::clipboard()->setText(QStringLiteral("só texto"));
        Controle<QAction>(N(), QStringLiteral("acQRCodeAreaTransferencia"))->trigger();
        QVERIFY(TextoDaMensagem().startsWith(QStringLiteral("A área de transferência não tem uma imagem.")));
        Janela()->camadaMensagem().lbBackClick();

        // A camera error is shown as given.
        DefinirProximaFoto({}, QStringLiteral("Nenhuma câmera encontrada neste computador."));
        Controle<QAction>(N(), QStringLiteral("acQRCodeCamera"))->trigger();
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Nenhuma câmera encontrada neste computador."));
        Janela()->camadaMensagem().lbBackClick();
        QTRY_COMPARE(TextoDaMensagem(), QString());
        // An empty picture with no error stands for a cancelled capture, and nothing is shown.
        DefinirProximaFoto({}); // cancelled: nothing said
        Controle<QAction>(N(), QStringLiteral("acQRCodeCamera"))->trigger();
        QCOMPARE(TextoDaMensagem(), QString());
    }

    void withoutAnyWayTheAndroidMessage() {
        // With QR reading turned off in the settings, clicking the QR image shows the Android-only
        // message.
        env->settings().receiptQrReading = false;
        env->apply();
        // A stale QR text that the click must clear.
        N().StrQRCode = QStringLiteral("velho");
        QTest::mouseClick(Controle<Rotulo>(N(), QStringLiteral("ImageQRCode")), Qt::LeftButton);
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Função disponível apenas em sistema Android."));
        QCOMPARE(N().StrQRCode, QString());
        QVERIFY(!Controle<QMenu>(N(), QStringLiteral("mnLerQRCode"))->isVisible());
    }
};

// Generates main() with an application object and runs every private slot of Nota as a test, with
// init and cleanup around each.
QTEST_MAIN(Nota)
#include "tst_Nota.moc"
