// Many receipts at once, against real servers: twelve pictures given together (one holding three
// codes, one without a code, one of a receipt already in the list, one of a non-partner, one whose
// page gives no value), read into "Notas lidas" with the right rows; a missing value typed in
// its row; "Enviar todas" against the FTP back office with a refusal in the middle; a folder and
// a drop of several files take the same way; a client killed in the middle of "Enviar todas"
// loses no row's state.
#include "JanelaDeTeste.h"

#include "core/ArquivoDeNotas.h"
#include "core/ChaveNota.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "tests/support/TestCertificates.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/QRCode.h"
#include "ui/services/EnvioDasGuardadas.h"
#include "ui/services/LeitorQRCode.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaMinhasNotas.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaNotasLidas.h"
#include "ui/services/TelaParceiros.h"
#include "ui/shell/TelaLogin.h"
#include "util/TextoWire.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

const QString documento = QStringLiteral("00052998224725");
const QString parceiro = QStringLiteral("10452371000168"), outro = QStringLiteral("11444777000161");

// A valid NFC-e key of `cnpj` with receipt number `n`.
QString Chave(const QString &cnpj, int n) {
    const QString base = QStringLiteral("152612") + cnpj + QStringLiteral("65001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')) +
                         QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return base + QString::number(DigitoVerificadorChave(base));
}

QString Pagina(const QString &valor) {
    return QStringLiteral("<html><body><table><tr><td>Farmácia Boa Saúde</td></tr><tr><td>CNPJ: 10.452.371/0001-68</td></tr></table>"
                          "<table><tr><td>Valor a pagar R$:</td><td class=\"totalNumb txtMax\">%1</td></tr></table>"
                          "<p>Número: 1 Série: 1 Data de Emissão: 03/02/2024 09:05:07 - Via Consumidor</p></body></html>")
        .arg(valor);
}

QImage Codigo(const QString &texto) {
    ImagemQR qr;
    qr.tamanho = QSize(300, 300);
    GerarQRCode(texto, qr);
    return qr.figura;
}

// Several codes side by side on one white picture, as a photo of receipts laid on a table.
QImage LadoALado(const QList<QImage> &codigos) {
    const int lado = codigos.front().width(), passo = lado + 120;
    QImage foto(int(codigos.size()) * passo + 40, lado + 160, QImage::Format_RGB32);
    foto.fill(Qt::white);
    QPainter pintor(&foto);
    for (int i = 0; i < codigos.size(); ++i) pintor.drawImage(40 + i * passo, 40 + 40 * (i % 2), codigos.at(i));
    return foto;
}

// The member's login, typed and sent from the login page.
void DigitarLogin() {
    QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj")), QStringLiteral("52998224725"));
    QTest::keyClicks(Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha")), QStringLiteral("1234"));
    QTest::mouseClick(Controle<QPushButton>(*Janela(), QStringLiteral("btEntrar")), Qt::LeftButton);
}

// From the menu to "Informar Nota" of the one partner listed.
void EscolherParceiro() {
    AbrirNoMenu(QStringLiteral("btInformarNota"));
    TelaParceiros &p = Janela()->parceiros();
    Controle<QListView>(p, Nome::listaDeParceiros)->setFocus();
    Controle<QListView>(p, Nome::listaDeParceiros)->setCurrentIndex(p.modelo->index(0));
    QTest::keyClick(Controle<QListView>(p, Nome::listaDeParceiros), Qt::Key_Return);
}

// The client another test kills: started by the test as a program of its own (this one, with
// `papelDoCliente` set to its working folder, the FTP server's port, the authorities of the
// receipt pages and the pictures), it logs in, reads the pictures, presses "Enviar todas" and
// goes on until it is killed.
const char *const papelDoCliente = "CORVALEN_TESTE_CLIENTE_QUE_ENVIA";

int ClienteQueEnviaTodas() {
    static int argc = 1;
    static char nome[] = "tst_NotasLidas";
    static char *argv[] = {nome, nullptr};
    QApplication app(argc, argv);
    const QStringList papel = qEnvironmentVariable(papelDoCliente).split(u'\n');
    Settings s;
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = papel.value(1).toInt();
    s.ftp.user = QString::fromLatin1(FtpTestServer::user);
    s.ftp.password = QString::fromLatin1(FtpTestServer::password);
    s.identification = QStringLiteral("12345678901");
    s.pollIntervalMs = 30;
    s.workdir = papel.value(0);
    s.caFile = papel.value(2);
    s.receiptPageTimeoutMs = 5000;
    s.receiptAllowedHosts = {QStringLiteral("127.0.0.1")};
    DefinirConfiguracao(s);
    QDir::setCurrent(s.workdir);
    DefinirFonteEnderecoMAC([] { return QStringLiteral("0A-1B-2C-3D-4E-5F"); });
    InstalarAparencia();
    (new JanelaPrincipal)->show();
    const auto falha = [](const char *passo) {
        qCritical("cliente: %s", passo);
        return 3;
    };
    if (!QTest::qWaitForWindowExposed(Janela())) return falha("a janela não apareceu");
    if (!QTest::qWaitFor([] { return Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))->pos().x() == 0; }))
        return falha("a página de login não apareceu");
    DigitarLogin();
    if (!QTest::qWaitFor([] { return Mostrada(Controle<QWidget>(*Janela(), QStringLiteral("LayInicial"))); }, 20000))
        return falha("o menu não apareceu");
    EscolherParceiro();
    if (!QTest::qWaitFor([] { return Mostrada(Controle<QWidget>(Janela()->nota(), QStringLiteral("LayInformaNota"))); }))
        return falha("\"Informar Nota\" não apareceu");
    TelaNotasLidas &lidas = Janela()->nota().notasLidas();
    QSignalSpy lida(&lidas, &TelaNotasLidas::leituraConcluida);
    DefinirProximoArquivo(papel.mid(3).join(u'\n'));
    Controle<QAction>(Janela()->nota(), QStringLiteral("acQRCodeArquivo"))->trigger();
    if (!lida.wait(60000)) return falha("as imagens não foram lidas");
    QTest::mouseClick(Controle<QPushButton>(lidas, QStringLiteral("btEnviarTodas")), Qt::LeftButton);
    return app.exec();
}

} // namespace

class NotasLidas : public QObject {
    Q_OBJECT
public:
    static void initMain() {
        if (qEnvironmentVariableIsSet(papelDoCliente)) std::exit(ClienteQueEnviaTodas());
    }

private:
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::unique_ptr<PythonServer> web;
    TestCertificates certificados;
    QTemporaryDir paginas, figuras;
    QStringList pilha; // the twelve pictures, in the order given
    QString chaveRecusada;
    std::atomic<bool> fora{false}; // the back office answers nothing

    TelaNota &N() { return Janela()->nota(); }
    TelaNotasLidas &L() { return Janela()->nota().notasLidas(); }
    QTableWidget *Grade() { return Controle<QTableWidget>(L(), QStringLiteral("gradeNotas")); }

    QString Endereco(const QString &chave) const {
        return QStringLiteral("https://127.0.0.1:%1/nfce/consulta?p=%2|2|1|1|ABC123").arg(web->port()).arg(chave);
    }
    QString Situacao(int linha) { return Grade()->item(linha, 3)->text(); }
    // The row whose emitter column or state holds `texto`.
    int Linha(const QString &chave) {
        for (int i = 0; i < L().notas().size(); ++i)
            if (L().notas().at(i).chave == chave) return i;
        return -1;
    }
    QStringList ChavesEnviadas() const {
        QStringList r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == QStringLiteral("0811")) r << p.linhas.value(1);
        return r;
    }

    void AbrirInformarNota() {
        WriteAll(env->workFile(QStringLiteral("parceiros.txt")),
                 ParaWire(QStringLiteral("00") + documento +
                          QStringLiteral("1.3.0 \r\n1;00052998224725;Ana\r\n0;20261201;0930\r\n\r\n"
                                         "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua A, 10;Campina;Belém;PA\r\n")));
        QVERIFY(EntrarNoMenuComoAna(env->workdir()));
        EscolherParceiro();
        QVERIFY(Mostrada(Controle<QWidget>(N(), QStringLiteral("LayInformaNota"))));
    }

    // A new run of the client, logged in as the member typed it: what the kept receipts' sending
    // after the login reported (empty when it sent nothing; -1 when the login failed).
    QVariantList EntrarDeNovo() {
        FecharJanela();
        AbrirJanela();
        QSignalSpy concluido(&Janela()->guardadas(), &EnvioDasGuardadas::concluido);
        QSignalSpy login(&Janela()->login(), &TelaLogin::loginConcluido);
        DigitarLogin();
        if (!login.wait(20000) || login.at(0).at(0).toString() != QStringLiteral("00")) return QVariantList{-1};
        if (!concluido.wait(3000)) return QVariantList();
        return concluido.at(0);
    }

    // The pile given through "Ler QRCode" → "Abrir imagem do QRCode...", read to its end.
    void LerPilha(const QStringList &arquivos) {
        DefinirProximoArquivo(arquivos.join(u'\n'));
        QSignalSpy lida(&L(), &TelaNotasLidas::leituraConcluida);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QVERIFY(lida.wait(60000));
        QCOMPARE(lida.at(0).at(0).toBool(), false);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(certificados.ok());
        QDir(paginas.path()).mkpath(QStringLiteral("nfce"));
        const auto pagina = [this](const QString &chave, const QString &valor) {
            WriteAll(paginas.filePath(QStringLiteral("nfce/") + chave + QStringLiteral(".html")), Pagina(valor).toUtf8());
        };
        for (int n = 1; n <= 10; ++n) pagina(Chave(parceiro, n), QStringLiteral("87,40"));
        pagina(Chave(parceiro, 11), QStringLiteral("--")); // no value on the page
        chaveRecusada = Chave(parceiro, 5);
    }
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        web =
            std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                           QStringList{QStringLiteral("--certfile"), certificados.serverCert(), QStringLiteral("--keyfile"),
                                                       certificados.serverKey(), QStringLiteral("--static"), paginas.path()});
        QVERIFY(web->start());
        env->settings().caFile = certificados.caFile();
        env->settings().receiptPageTimeoutMs = 5000;
        env->settings().receiptAllowedHosts = {QStringLiteral("127.0.0.1")};
        env->apply();
        fora = false;
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            if (fora) return std::optional<RespostaRoteirizada>();
            if (p.codigo() != QStringLiteral("0811")) // a login
                return std::optional<RespostaRoteirizada>(
                    {Resposta({QStringLiteral("00") + documento + QStringLiteral("1.3.0 "),
                               QStringLiteral("1;") + documento +
                                   QStringLiteral(
                                       ";Ana;Feminino;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;12;1001"),
                               QStringLiteral("0;20261201;0930"),
                               QStringLiteral("@;10452371000168;Farmácia Boa Saúde;10,00;150,00;Rua A;Campina;Belém;PA")}),
                     0,
                     {},
                     0});
            // One receipt in the middle is refused, in the back office's own words.
            if (p.codigo() == QStringLiteral("0811") && p.linhas.value(1).mid(14, 14) == parceiro &&
                p.linhas.value(1).mid(31, 9) == chaveRecusada.mid(25, 9))
                return std::optional<RespostaRoteirizada>(
                    {Resposta({QStringLiteral("01") + documento, QStringLiteral("Nota já informada anteriormente")}), 0, {}, 0});
            return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("00") + documento}), 0, {}, 0});
        });
        // The twelve pictures.
        pilha.clear();
        const auto gravar = [this](const QString &nome, const QImage &figura) {
            const QString caminho = figuras.filePath(nome);
            QVERIFY(figura.save(caminho));
            pilha << caminho;
        };
        for (int n = 1; n <= 7; ++n) gravar(QStringLiteral("nota%1.png").arg(n), Codigo(Endereco(Chave(parceiro, n))));
        gravar(QStringLiteral("tres.png"), LadoALado({Codigo(Endereco(Chave(parceiro, 8))), Codigo(Endereco(Chave(parceiro, 9))),
                                                      Codigo(Endereco(Chave(parceiro, 10)))}));
        QImage semCodigo(400, 300, QImage::Format_RGB32);
        semCodigo.fill(QColor(230, 220, 200));
        gravar(QStringLiteral("sem-codigo.png"), semCodigo);
        gravar(QStringLiteral("de-novo.png"), Codigo(Endereco(Chave(parceiro, 1))));
        gravar(QStringLiteral("outra-loja.png"), Codigo(Endereco(Chave(outro, 12))));
        gravar(QStringLiteral("sem-valor.png"), Codigo(Endereco(Chave(parceiro, 11))));
        QCOMPARE(pilha.size(), 12);
        AbrirJanela();
        AbrirInformarNota();
    }
    void cleanup() {
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
    }

    // Twelve pictures in, fourteen rows out, each with its state; the progress ends at "12 de 12".
    void twelvePicturesReadIntoTheList() {
        LerPilha(pilha);
        QVERIFY(Mostrada(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas"))));
        QCOMPARE(Controle<QProgressBar>(L(), QStringLiteral("pbLeitura"))->text(), QStringLiteral("12 de 12"));
        QCOMPARE(Grade()->rowCount(), 14);
        for (int n = 1; n <= 10; ++n) {
            const int linha = Linha(Chave(parceiro, n));
            QVERIFY2(linha >= 0, qPrintable(QString::number(n)));
            QCOMPARE(Situacao(linha), QStringLiteral("pronta para enviar"));
            QCOMPARE(Grade()->item(linha, 2)->text(), QStringLiteral("87,40"));
            QCOMPARE(Grade()->item(linha, 1)->text(), QStringLiteral("03/02/2024 09:05"));
            QVERIFY(Grade()->item(linha, 0)->text().startsWith(QStringLiteral("Farmácia Boa Saúde")));
        }
        QStringList outras;
        for (int i = 0; i < Grade()->rowCount(); ++i)
            if (Situacao(i) != QStringLiteral("pronta para enviar")) outras << Situacao(i);
        outras.sort();
        QCOMPARE(outras, (QStringList{QStringLiteral("emitente não é parceiro"), QStringLiteral("já está na lista"),
                                      QStringLiteral("nenhum QRCode na imagem"), QStringLiteral("precisa do valor")}));
        QCOMPARE(ChavesEnviadas(), QStringList()); // nothing goes before "Enviar todas"
    }

    // The member types the missing value in its row, removes the repeated one with Delete, and
    // sends: every ready row goes in turn, the refusal in the middle does not stop the others,
    // and each row ends with its outcome; the non-partner is never sent.
    void theMemberCompletesAndSendsEveryOne() {
        LerPilha(pilha);
        const int semValor = Linha(Chave(parceiro, 11));
        Grade()->setFocus();
        Grade()->setCurrentCell(semValor, 2);
        QTest::keyClick(Grade(), Qt::Key_1); // typing starts the cell's editor
        QTRY_VERIFY(QApplication::focusWidget() != Grade());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,50"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(Situacao(semValor), QStringLiteral("pronta para enviar"));
        QCOMPARE(Grade()->item(semValor, 2)->text(), QStringLiteral("12,50"));

        int repetida = -1;
        for (int i = 0; i < Grade()->rowCount(); ++i)
            if (Situacao(i) == QStringLiteral("já está na lista")) repetida = i;
        QVERIFY(repetida >= 0);
        Grade()->setCurrentCell(repetida, 0);
        QTest::keyClick(Grade(), Qt::Key_Delete);
        QCOMPARE(Grade()->rowCount(), 13);

        QSignalSpy enviado(&L(), &TelaNotasLidas::envioConcluido);
        // From the list to "Enviar todas" with Tab, and Return.
        QPushButton *enviarTodas = Controle<QPushButton>(L(), QStringLiteral("btEnviarTodas"));
        Grade()->setFocus();
        for (int i = 0; i < 3 && QApplication::focusWidget() != enviarTodas; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), enviarTodas);
        QTest::keyClick(enviarTodas, Qt::Key_Return);
        QVERIFY(enviado.wait(60000));
        QCOMPARE(enviado.at(0).at(0).toInt(), 10);
        QCOMPARE(enviado.at(0).at(1).toInt(), 1);
        QCOMPARE(enviado.at(0).at(2).toInt(), 0);
        for (int n = 1; n <= 11; ++n)
            QCOMPARE(Situacao(Linha(Chave(parceiro, n))), Chave(parceiro, n) == chaveRecusada
                                                              ? QStringLiteral("recusada: Nota já informada anteriormente")
                                                              : QStringLiteral("enviada e recebida"));
        const QStringList enviadas = ChavesEnviadas();
        QCOMPARE(enviadas.size(), 11); // each ready row once, the refused one included; never the non-partner
        for (const QString &registro : enviadas) QCOMPARE(registro.mid(14, 14), parceiro);
        QVERIFY(
            std::any_of(enviadas.cbegin(), enviadas.cend(), [](const QString &r) { return r.endsWith(QStringLiteral("00000001250")); }));
        QVERIFY(!Controle<QPushButton>(L(), QStringLiteral("btEnviarTodas"))->isEnabled()); // nothing left to send

        // "Minhas notas", from the menu: every one of them, the refusal with its reason.
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas")), false);
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(N(), QStringLiteral("LayInformaNota")), false);
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->parceiros(), QStringLiteral("LayParceiros")), false);
        AbrirNoMenu(QStringLiteral("btMinhasNotas"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(Janela()->minhasNotas(), QStringLiteral("LayMinhasNotas"))));
        auto *minhas = Controle<QTableWidget>(Janela()->minhasNotas(), QStringLiteral("gradeMinhasNotas"));
        QCOMPARE(minhas->rowCount(), 11);
        int recusadas = 0;
        for (int i = 0; i < minhas->rowCount(); ++i)
            recusadas += minhas->item(i, 4)->text() == QStringLiteral("recusada: Nota já informada anteriormente");
        QCOMPARE(recusadas, 1);
        // Nine at 87,40 and one at 12,50 were received.
        QVERIFY2(Controle<QLabel>(Janela()->minhasNotas(), QStringLiteral("lbTotalDoMes"))->text().endsWith(QStringLiteral("R$ 799,10")),
                 qPrintable(Controle<QLabel>(Janela()->minhasNotas(), QStringLiteral("lbTotalDoMes"))->text()));
    }

    // The month filter: a receipt of an earlier month kept in the store, the list and the total
    // follow the month picked from the keyboard; newest first.
    void myReceiptsByMonth() {
        QString aviso, erro;
        {
            auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
            QVERIFY2(arquivo, qPrintable(erro));
            const auto nota = [](const QString &chave, const QDateTime &entregue, qint64 centavos, EstadoDaNota estado) {
                NotaRegistrada n;
                n.amigo = QStringLiteral("52998224725");
                n.chave = chave;
                n.parceiro = QStringLiteral("Farmácia Boa Saúde");
                n.emitente = QStringLiteral("10452371000168");
                n.emissao = entregue.addDays(-1);
                n.valorCentavos = centavos;
                n.entregue = entregue;
                n.estado = estado;
                return n;
            };
            const QDateTime agora = QDateTime::currentDateTime(), antes = agora.addMonths(-2);
            QVERIFY(arquivo->Registrar(nota(Chave(parceiro, 1), antes, 1000, EstadoDaNota::Recebida), erro));
            QVERIFY(arquivo->Registrar(nota(Chave(parceiro, 2), agora.addSecs(-60), 2000, EstadoDaNota::Recebida), erro));
            QVERIFY(arquivo->Registrar(nota(Chave(parceiro, 3), agora, 4000, EstadoDaNota::NaFila), erro));
        }
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(N(), QStringLiteral("LayInformaNota")), false);
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->parceiros(), QStringLiteral("LayParceiros")), false);
        AbrirNoMenu(QStringLiteral("btMinhasNotas"), true);
        TelaMinhasNotas &m = Janela()->minhasNotas();
        QTRY_VERIFY(Mostrada(Controle<QWidget>(m, QStringLiteral("LayMinhasNotas"))));
        auto *grade = Controle<QTableWidget>(m, QStringLiteral("gradeMinhasNotas"));
        QCOMPARE(grade->rowCount(), 3);
        QCOMPARE(grade->item(0, 4)->text(), QStringLiteral("na fila")); // newest first
        QCOMPARE(grade->item(2, 3)->text(), QStringLiteral("10,00"));
        auto *mes = Controle<QComboBox>(m, QStringLiteral("cbMes"));
        QCOMPARE(mes->count(), 3); // all months, this one, the earlier one
        mes->setFocus();
        QTest::keyClick(mes, Qt::Key_Down); // this month
        QCOMPARE(grade->rowCount(), 2);
        QVERIFY(Controle<QLabel>(m, QStringLiteral("lbTotalDoMes"))->text().endsWith(QStringLiteral("R$ 20,00"))); // the one received
        QTest::keyClick(mes, Qt::Key_Down);                                                                        // the earlier month
        QCOMPARE(grade->rowCount(), 1);
        QVERIFY(Controle<QLabel>(m, QStringLiteral("lbTotalDoMes"))->text().endsWith(QStringLiteral("R$ 10,00")));
    }

    // A folder chosen through "Abrir pasta de imagens...", and several files dropped on "Informar
    // Nota", go to the same list; a receipt read again is told so.
    void aFolderAndADropTakeTheSameWay() {
        QTemporaryDir pasta;
        for (int n = 1; n <= 3; ++n) QVERIFY(Codigo(Endereco(Chave(parceiro, n))).save(pasta.filePath(QStringLiteral("%1.png").arg(n))));
        QVERIFY(QFile::copy(pilha.at(8), pasta.filePath(QStringLiteral("leia-me.txt")))); // not a picture's name: left out
        DefinirProximoArquivo(pasta.path());
        QSignalSpy lida(&L(), &TelaNotasLidas::leituraConcluida);
        Controle<QAction>(N(), QStringLiteral("acQRCodePasta"))->trigger();
        QVERIFY(lida.wait(60000));
        QCOMPARE(Grade()->rowCount(), 3);
        QCOMPARE(Controle<QProgressBar>(L(), QStringLiteral("pbLeitura"))->text(), QStringLiteral("3 de 3"));

        // Back on "Informar Nota", two files dropped: one new receipt, one already listed.
        QTest::mouseClick(Controle<QToolButton>(L(), QStringLiteral("btVoltarNotasLidas")), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas"))));
        QWidget *pagina = Controle<QWidget>(N(), QStringLiteral("LayInformaNota"));
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(pilha.at(3)), QUrl::fromLocalFile(pilha.at(0))});
        QDragEnterEvent entra(QPoint(100, 100), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pagina, &entra);
        QVERIFY(entra.isAccepted());
        QDropEvent soltura(QPointF(100, 100), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pagina, &soltura);
        QVERIFY(lida.wait(60000));
        QCOMPARE(Grade()->rowCount(), 5);
        QCOMPARE(Situacao(Linha(Chave(parceiro, 4))), QStringLiteral("pronta para enviar"));
        QCOMPARE(Situacao(4), QStringLiteral("já está na lista"));
    }

    // A request the back office took but never answered may yet be credited: "sem resposta", not
    // offered to keep. With the server out of reach the rows say so and are kept on this
    // machine; the next online login sends them by themselves, each once, with one message; a
    // second login sends nothing.
    void keptWhileOutOfReachThenSentOnceAfterTheNextLogin() {
        fora = true;
        env->settings().pollAttempts = 3; // "Sem resposta" comes quickly
        env->apply();
        LerPilha({pilha.at(5), pilha.at(6)});
        QSignalSpy enviado(&L(), &TelaNotasLidas::envioConcluido);
        QPushButton *enviarTodas = Controle<QPushButton>(L(), QStringLiteral("btEnviarTodas"));
        QPushButton *guardar = Controle<QPushButton>(L(), QStringLiteral("btGuardarNotas"));
        QTest::mouseClick(enviarTodas, Qt::LeftButton);
        QVERIFY(enviado.wait(60000));
        for (int i = 0; i < 2; ++i) QCOMPARE(Situacao(i), QStringLiteral("sem resposta: confira no Demonstrativo se foi creditada"));
        QVERIFY(!guardar->isVisible());
        QVERIFY(!enviarTodas->isEnabled());

        env->ftp().stop(); // nothing listens: no request gets there
        LerPilha({pilha.at(0), pilha.at(1), pilha.at(4)});
        enviado.clear();
        QTest::mouseClick(enviarTodas, Qt::LeftButton);
        QVERIFY(enviado.wait(60000));
        QCOMPARE(enviado.at(0).at(2).toInt(), 3);
        for (int i = 2; i < 5; ++i) QVERIFY2(Situacao(i).startsWith(QStringLiteral("não enviada: ")), qPrintable(Situacao(i)));
        QTRY_VERIFY(guardar->isVisible());
        QTest::mouseClick(guardar, Qt::LeftButton);
        for (int i = 2; i < 5; ++i) QCOMPARE(Situacao(i), QStringLiteral("guardada para enviar depois"));
        QVERIFY(!guardar->isVisible());
        QCOMPARE(QFileInfo(env->workFile(QStringLiteral("notas.db"))).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);

        fora = false;
        QVERIFY(env->ftp().start());
        env->settings().ftp.port = env->ftp().port();
        env->settings().pollAttempts = 100;
        env->apply();
        const int antes = int(ChavesEnviadas().size());
        QCOMPARE(EntrarDeNovo(), (QVariantList{2, 1, 0}));
        QCOMPARE(int(ChavesEnviadas().size()), antes + 3); // the unanswered ones are not among them
        QTRY_VERIFY(TextoDaMensagem().contains(QStringLiteral("2 nota(s) guardada(s) foram enviadas e recebidas")));
        QVERIFY(TextoDaMensagem().contains(QStringLiteral("Nota já informada anteriormente")));

        QCOMPARE(EntrarDeNovo(), QVariantList()); // nothing left to send
        QCOMPARE(int(ChavesEnviadas().size()), antes + 3);
    }

    // The client killed while "Enviar todas" goes down the list: each outcome already received
    // stays, every row not yet answered (the one on its way included) waits in the store, and
    // the next online login sends those by themselves, so that every row ends with its outcome.
    void killedDuringSendAllLosesNoRowsState() {
        FecharJanela(); // the client here is a program of its own
        // The refused receipt first, then 1, 2, 3, 4, 6 and 7: killed as the fourth arrives.
        const QStringList figuras = {pilha.at(4), pilha.at(0), pilha.at(1), pilha.at(2), pilha.at(3), pilha.at(5), pilha.at(6)};
        QProcess cliente;
        std::atomic<qint64> pid{0};
        std::atomic<int> notas{0};
        backOffice->aoReceber([&pid, &notas](const PedidoRecebido &p) {
            if (p.codigo() == QStringLiteral("0811") && ++notas == 4) ::kill(pid_t(pid.load()), SIGKILL); // before its answer
        });
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(papelDoCliente),
                        (QStringList{env->workdir(), QString::number(env->ftp().port()), certificados.caFile()} + figuras).join(u'\n'));
        cliente.setProcessEnvironment(ambiente);
        cliente.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cliente.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(cliente.waitForStarted());
        pid = cliente.processId();
        QVERIFY(cliente.waitForFinished(120000));
        backOffice->aoReceber({});
        QCOMPARE(cliente.exitStatus(), QProcess::CrashExit);
        QCOMPARE(notas.load(), 4);

        const auto estados = [] {
            QString aviso, erro;
            const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
            QStringList r;
            for (const int n : {5, 1, 2, 3, 4, 6, 7}) {
                const std::optional<NotaRegistrada> nota =
                    arquivo ? arquivo->Da(QStringLiteral("52998224725"), Chave(parceiro, n)) : std::nullopt;
                r << (!nota                                    ? QStringLiteral("-")
                      : nota->estado == EstadoDaNota::Recebida ? QStringLiteral("recebida")
                      : nota->estado == EstadoDaNota::Recusada ? QStringLiteral("recusada: ") + nota->motivo
                                                               : QStringLiteral("na fila"));
            }
            return r;
        };
        const QString recusada = QStringLiteral("recusada: Nota já informada anteriormente"), recebida = QStringLiteral("recebida");
        const QString naFila = QStringLiteral("na fila");
        QCOMPARE(estados(), (QStringList{recusada, recebida, recebida, naFila, naFila, naFila, naFila}));

        QCOMPARE(EntrarDeNovo(), (QVariantList{4, 0, 0}));
        QCOMPARE(estados(), (QStringList{recusada, recebida, recebida, recebida, recebida, recebida, recebida}));
        // Each sent once, the one whose answer the killed client never read once more.
        QList<qsizetype> vezes;
        const QStringList enviadas = ChavesEnviadas();
        for (const int n : {5, 1, 2, 3, 4, 6, 7})
            vezes << std::count_if(enviadas.cbegin(), enviadas.cend(),
                                   [n](const QString &r) { return r.mid(31, 9) == Chave(parceiro, n).mid(25, 9); });
        QCOMPARE(vezes, (QList<qsizetype>{1, 1, 1, 2, 1, 1, 1}));
    }

    // The limited mode, where "Informar Nota" cannot be used: "Minhas notas" offers to read
    // receipts, the ready ones are kept (nothing goes to the back office) and shown waiting, and
    // they go by themselves after the next online login.
    void inTheLimitedModeReceiptsAreReadToBeKept() {
        FecharJanela();
        AbrirJanela();
        QVERIFY(EntrarNoMenu(Ana(), false));
        AbrirNoMenu(QStringLiteral("btMinhasNotas"), true);
        TelaMinhasNotas &m = Janela()->minhasNotas();
        QTRY_VERIFY(Mostrada(Controle<QWidget>(m, QStringLiteral("LayMinhasNotas"))));
        auto *ler = Controle<QPushButton>(m, QStringLiteral("btLerNotasParaGuardar"));
        QVERIFY(ler->isVisible());
        DefinirProximoArquivo((QStringList{pilha.at(0), pilha.at(1), pilha.at(2)}).join(u'\n'));
        QSignalSpy lida(&L(), &TelaNotasLidas::leituraConcluida);
        ler->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ler, Qt::Key_Return);
        QVERIFY(lida.wait(60000));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas"))));
        for (int i = 0; i < 3; ++i) QCOMPARE(Situacao(i), QStringLiteral("pronta para enviar"));
        QVERIFY(!Controle<QPushButton>(L(), QStringLiteral("btEnviarTodas"))->isVisible());
        QVERIFY(Controle<QLabel>(L(), QStringLiteral("lbResumo"))->text().startsWith(QStringLiteral("Sem conexão com o servidor")));

        // The keyboard is on the list; Tab goes on to "Guardar para enviar depois".
        QPushButton *guardar = Controle<QPushButton>(L(), QStringLiteral("btGuardarNotas"));
        QVERIFY(guardar->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), Grade());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), guardar);
        QTest::keyClick(guardar, Qt::Key_Space);
        for (int i = 0; i < 3; ++i) QCOMPARE(Situacao(i), QStringLiteral("guardada para enviar depois"));
        QVERIFY(!guardar->isVisible());
        QCOMPARE(QApplication::focusWidget(), Grade());
        QCOMPARE(ChavesEnviadas(), QStringList());

        // Back on "Minhas notas": the three wait.
        QTest::keyClick(Grade(), Qt::Key_Escape);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas"))));
        auto *minhas = Controle<QTableWidget>(m, QStringLiteral("gradeMinhasNotas"));
        QCOMPARE(minhas->rowCount(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(minhas->item(i, 4)->text(), QStringLiteral("na fila"));

        QCOMPARE(EntrarDeNovo(), (QVariantList{3, 0, 0}));
        QCOMPARE(ChavesEnviadas().size(), 3);
    }

    // Without the QR reader's module (a broken installation; this one runs again without it),
    // a pile gives one message and no rows.
    void withoutTheReaderOneMessage() {
        if (LeitorQRIndisponivel().isEmpty()) QSKIP("the reader's module is here; the test without it runs this");
        DefinirProximoArquivo(pilha.join(u'\n'));
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("O leitor de QRCode do Corvalen não pôde ser carregado")));
        QCOMPARE(Grade()->rowCount(), 0);
        QVERIFY(!Mostrada(Controle<QWidget>(L(), QStringLiteral("LayNotasLidas"))));
    }

    // "Cancelar" stops the reading: what was read stays, nothing more comes.
    void cancellingKeepsWhatWasRead() {
        QStringList muitas;
        for (int i = 0; i < 8; ++i) muitas += pilha;
        DefinirProximoArquivo(muitas.join(u'\n'));
        QSignalSpy lida(&L(), &TelaNotasLidas::leituraConcluida);
        Controle<QAction>(N(), QStringLiteral("acQRCodeArquivo"))->trigger();
        QTRY_VERIFY(Grade()->rowCount() > 0);
        QTRY_COMPARE(QApplication::focusWidget(), Controle<QPushButton>(L(), QStringLiteral("btCancelarLeitura")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(lida.wait(60000));
        QCOMPARE(lida.at(0).at(0).toBool(), true);
        const int linhas = Grade()->rowCount();
        QVERIFY2(linhas < 8 * 14, qPrintable(QString::number(linhas)));
        QTest::qWait(300);
        QCOMPARE(Grade()->rowCount(), linhas);
    }
};

QTEST_MAIN(NotasLidas)
#include "tst_NotasLidas.moc"
