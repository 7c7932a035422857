// The profile against a real FTP server, a scripted back office and a postal-code server: filling
// from the record, saving with the request "A" as it arrives, the date check, the phone split, the
// lookup once per code, the whole name in the title, the offline way to the card, and the photo
// written only after a new pick.
#include "JanelaDeTeste.h"

#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"
#include "tests/support/PythonServer.h"
#include "ui/look/Camera.h"
#include "ui/look/DataDeNascimento.h"
#include "ui/look/DialogoArquivo.h"
#include "ui/look/Seletor.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaSenha.h"
#include "ui/services/TelaPerfil.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {
// Runs the member's profile screen against a local network environment, a Python web server that
// knows one postal code from a JSON file, and a scripted back office whose responder is steered by
// three fields that each test sets. init builds these in order, opens the window, writes a work
// file and logs in online with a full record, and cleanup tears them down in reverse. The tests
// drive the screen through named controls, save through Salvar, which waits for the screen's
// alteracaoConcluida signal, and inspect the 0801 requests that the back office received. They
// read each request's second line as a fixed-width record at known offsets.
const QString documento = QStringLiteral("00052998224725");
}

class Perfil : public QObject {
    Q_OBJECT
    std::unique_ptr<NetEnvironment> env;
    std::unique_ptr<BackOfficeDouble> backOffice;
    std::unique_ptr<PythonServer> web;
    QTemporaryDir dados;
    // These three fields are reset in init and read by the responder on each request. The atomic
    // pair can be changed while a save is in flight.
    bool recusarTrocaDeSenha = false;
    std::atomic<bool> recusarAlteracao{false};
    std::atomic<int> atrasoMs{0};

    TelaPerfil &P() { return Janela()->perfil(); }
    // Only requests with code 0801 are kept. Both the change request A and the password request S
    // come through here, while the 0802 logins that check the current password are left out.
    std::vector<PedidoRecebido> Pedidos() {
        std::vector<PedidoRecebido> r;
        for (const PedidoRecebido &p : backOffice->pedidos())
            if (p.codigo() == QStringLiteral("0801")) r.push_back(p);
        return r;
    }
    QString Salvar() {
        // The spy is set before the click so that an emit made during the click is still caught.
        // The result is the signal's first argument: "00" on success, otherwise the refusal text.
        QSignalSpy fim(&P(), &TelaPerfil::alteracaoConcluida);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btAlterar")), Qt::LeftButton);
        if (!fim.wait(10000)) return QStringLiteral("<sem resposta>");
        return fim.first().at(0).toString();
    }

private Q_SLOTS:
    void init() {
        env = std::make_unique<NetEnvironment>(30);
        QVERIFY(env->ok());
        // The web server answers for this one code only. Any other code is a miss.
        WriteAll(dados.filePath(QStringLiteral("ceps.json")),
                 R"({"01001000": {"cep": "01001-000", "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"}})");
        web = std::make_unique<PythonServer>(SupportScript(QStringLiteral("web_server.py")),
                                             QStringList{QStringLiteral("--ceps"), dados.filePath(QStringLiteral("ceps.json"))});
        QVERIFY(web->start());
        // The lookup URL points at the server's chosen port. It takes effect only through apply on
        // the next line.
        env->settings().cepBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(web->port());
        env->apply();
        recusarTrocaDeSenha = false;
        recusarAlteracao = false;
        atrasoMs = 0;
        // The rules are checked in order: a refused A, then the 0802 password check, then a
        // refused S, and otherwise success delayed by atrasoMs.
        backOffice = std::make_unique<BackOfficeDouble>(env->ftp().requests(), env->ftp().responses(), [this](const PedidoRecebido &p) {
            if (recusarAlteracao && p.linhas.value(1).startsWith(u'A'))
                return std::optional<RespostaRoteirizada>(
                    {Resposta({QStringLiteral("01") + documento, QStringLiteral("Alteração não permitida.")}), 0, {}, 0});
            // The typed password sits at characters 14 to 21 of the request line. Only "1234" gets
            // the accepted three-line reply.
            if (p.codigo() == QStringLiteral("0802")) // the current password, checked by a login
                return std::optional<RespostaRoteirizada>(
                    {Resposta(p.linhas.value(1).mid(14, 8).trimmed() == QStringLiteral("1234")
                                  ? QStringList{QStringLiteral("00") + documento, QStringLiteral("1;") + documento + QStringLiteral(";ANA"),
                                                QStringLiteral("0;20261213;1000")}
                                  : QStringList{QStringLiteral("01") + documento, QStringLiteral("Senha inválida")}),
                     0,
                     {},
                     0});
            if (recusarTrocaDeSenha && p.linhas.value(1).startsWith(u'S'))
                return std::optional<RespostaRoteirizada>(
                    {Resposta({QStringLiteral("01") + documento, QStringLiteral("Senha recusada.")}), 0, {}, 0});
            // The current atrasoMs goes out as the second field of the reply. The slow-save test
            // raises it to 8000.
            return std::optional<RespostaRoteirizada>({Resposta({QStringLiteral("00") + documento}), atrasoMs.load(), {}, 0});
        });
        AbrirJanela();
        WriteAll(env->workFile(QStringLiteral("52998224725.txt")), "00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
        // The second argument, true, logs in online. offlineOpensTheCardAtOnce passes false to get
        // the limited mode.
        QVERIFY(EntrarNoMenu(AnaComoOBackOfficeATem(), true));
    }
    // Ana's whole record, as a login brings it.
    static TAmigo AnaComoOBackOfficeATem() {
        TAmigo ana = Ana();
        // The month and day are zero, so the page shows the year 1970 with " -" for the month.
        ana.Nascimento = QStringLiteral("19700000");
        ana.Sexo = QStringLiteral("F");
        ana.DDD = QStringLiteral("91");
        ana.Fone = QStringLiteral("987654321");
        ana.Email = QStringLiteral("ana@example.org");
        ana.CEP.Cep = QStringLiteral("66010020");
        ana.CEP.Localidade = QStringLiteral("Belém");
        ana.CEP.Uf = QStringLiteral("PA");
        ana.CEP.Bairro = QStringLiteral("Cidade Velha");
        ana.CEP.Numero = QStringLiteral("120");
        return ana;
    }
    void cleanup() {
        // The window closes first. The back office goes before the environment because it was
        // built on the environment's FTP request and response queues.
        FecharJanela();
        backOffice.reset();
        web.reset();
        env.reset();
    }

    void fillsFromTheRecordAndSavesTheRequestA() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QVERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));
        QVERIFY(Controle<QPushButton>(P(), QStringLiteral("btAlterar"))->isEnabled());
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbIdent"))->text(), QStringLiteral("00000001001"));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtNome"))->text(), QStringLiteral("Ana Maria Souza"));
        QCOMPARE(P().data->lbAno->text(), QStringLiteral("1970"));
        QCOMPARE(P().data->cbAno->currentText(), QStringLiteral("1970")); // the pickers show it too
        QCOMPARE(P().data->cbMes->currentText(), QStringLiteral(" -"));
        QCOMPARE(Controle<Seletor>(P(), QStringLiteral("cbSexo"))->currentText(), QStringLiteral("Feminino"));
        // The area code and the number are stored apart, as "91" and "987654321", and shown joined
        // as (91) 98765-4321 in a box the member cannot edit.
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtFone"))->text(), QStringLiteral("(91) 98765-4321"));
        QVERIFY(!Controle<QLineEdit>(P(), QStringLiteral("edtFone"))->isEnabled());
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->text(), QStringLiteral("66.010-020"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCidadeUF"))->text(), QStringLiteral("Belém / PA"));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtNumero"))->text(), QStringLiteral("120"));

        Controle<QLineEdit>(P(), QStringLiteral("edtNome"))->setText(QStringLiteral("ANA MARIA SOUZA LIMA"));
        QCOMPARE(Salvar(), QStringLiteral("00"));
        QCOMPARE(Janela()->sessao().amigo().Nascimento, QStringLiteral("19700000")); // untouched pickers skip the check
        QCOMPARE(Janela()->sessao().amigo().Sexo, QStringLiteral("Feminino"));
        QCOMPARE(Janela()->sessao().amigo().DDD, QStringLiteral("91"));
        QCOMPARE(Janela()->sessao().amigo().Fone, QStringLiteral("987654321"));
        QCOMPARE(Janela()->sessao().amigo().Pais, QStringLiteral("55"));
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Alteração realizada..."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Parabéns !"));
        QCOMPARE(Controle<QLabel>(*Janela(), QStringLiteral("MyTitle"))->text(),
                 QStringLiteral("Olá amigo ANA MARIA SOUZA LIMA")); // the whole name
        // Exactly one request means the save sent nothing else, such as a password change.
        const auto pedidos = Pedidos();
        QCOMPARE(pedidos.size(), size_t(1));
        const QString r = pedidos[0].linhas.value(1);
        // The record starts with a 16-character head, A1 plus the document. The name follows at 16
        // in a field 60 wide, the birth date at 137 (8 chars), the area code and phone at 234 (11
        // chars) and the password at 251 (8 chars).
        QCOMPARE(r.left(16), QStringLiteral("A100052998224725"));
        QCOMPARE(r.mid(16, 60).trimmed(), QStringLiteral("ANA MARIA SOUZA LIMA"));
        QCOMPARE(r.mid(137, 8), QStringLiteral("19700000"));
        QCOMPARE(r.mid(234, 11), QStringLiteral("91987654321"));
        QCOMPARE(r.mid(251, 8).trimmed(), QStringLiteral("1234"));
        // No new picture: no photo file was written.
        QVERIFY(!QFileInfo::exists(env->workFile(QStringLiteral("52998224725.png"))));
    }

    // A change refused, by the record's own check or by the back office, leaves nothing behind:
    // the profile opened again shows the member's data as the back office has them.
    void aRefusedChangeIsGoneAfterVoltar_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("recusaDoServidor");
        QTest::addColumn<QString>("mensagem");
        // 49 letters plus the 12 of "@example.org" make 61 characters, one over the limit of 60.
        QTest::newRow("an e-mail of 61 characters")
            << QString(49, u'a') + QStringLiteral("@example.org") << false << "Email longo demais: até 60 caracteres.";
        QTest::newRow("refused by the back office") << "ana.lima@example.org" << true << "Alteração não permitida.";
    }
    void aRefusedChangeIsGoneAfterVoltar() {
        QFETCH(QString, email);
        QFETCH(bool, recusaDoServidor);
        QFETCH(QString, mensagem);
        // The flag is set before the page opens, so only the A request of this test is refused.
        recusarAlteracao = recusaDoServidor;
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));
        QLineEdit *caixaEmail = Controle<QLineEdit>(P(), QStringLiteral("edtEmail"));
        caixaEmail->setFocus();
        caixaEmail->selectAll();
        QTest::keyClicks(caixaEmail, email);
        QLineEdit *caixaCep = Controle<QLineEdit>(P(), QStringLiteral("edtCEP"));
        caixaCep->setFocus();
        caixaCep->selectAll();
        QTest::keyClicks(caixaCep, QStringLiteral("01001000")); // a new address, found before the save
        QCOMPARE(Salvar(), mensagem);
        QTRY_COMPARE(TextoDaMensagem(), mensagem);
        // The e-mail check refuses the change locally and sends nothing. A refusal by the back
        // office comes after exactly one request.
        QCOMPARE(Pedidos().size(), size_t(recusaDoServidor ? 1 : 0));
        // The message is dismissed and the profile left by its back button, so reopening it fills
        // the page again from the session.
        Janela()->camadaMensagem().lbBackClick();
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        QTest::mouseClick(Controle<QToolButton>(P(), Nome::voltarDoPerfil), Qt::LeftButton);
        QTRY_VERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));

        AbrirNoMenu(QStringLiteral("btPerfil"));
        QTRY_VERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));
        // The same box pointers are reused, so these checks read the refilled page and not a new
        // one.
        QCOMPARE(caixaEmail->text(), QStringLiteral("ana@example.org"));
        QCOMPARE(caixaCep->text(), QStringLiteral("66.010-020"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCidadeUF"))->text(), QStringLiteral("Belém / PA"));
        QCOMPARE(Janela()->sessao().amigo().Email, QStringLiteral("ana@example.org")); // what "Mensalidade" copies
        QCOMPARE(Janela()->sessao().amigo().CEP.Cep, QStringLiteral("66010020"));
    }

    // A save given up on a slow back office after its request arrived: the member is told it may
    // still be carried out (nothing says it was undone), and the page stays as typed.
    void aSaveGivenUpAfterItReachedTheServerSaysItMayStillBeDone() {
        // 100 polls every 200 ms wait 20 s, far more than the 8 s delay, so the save is still
        // waiting when cancel is pressed.
        env->settings().pollIntervalMs = 200;
        env->settings().pollAttempts = 100;
        env->apply();
        atrasoMs = 8000;
        AbrirNoMenu(QStringLiteral("btPerfil"));
        Controle<QLineEdit>(P(), QStringLiteral("edtNome"))->setText(QStringLiteral("ANA MARIA SOUZA LIMA"));
        QSignalSpy fim(&P(), &TelaPerfil::alteracaoConcluida);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btAlterar")), Qt::LeftButton);
        // The cancel button may not exist yet, so the pointer is checked before its visibility.
        QTRY_VERIFY_WITH_TIMEOUT(Janela()->sobreposicoes().btCancelarAguarde && Janela()->sobreposicoes().btCancelarAguarde->isVisible(),
                                 5000);
        // The request has already reached the back office, which is the case the message below
        // covers.
        QCOMPARE(Pedidos().size(), size_t(1));
        QTest::mouseClick(Janela()->sobreposicoes().btCancelarAguarde, Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(),
                     QStringLiteral("O pedido já tinha chegado ao servidor e ainda pode ser atendido. Confira antes de enviar de novo."));
        QCOMPARE(Janela()->camadaMensagem().lbTitulo->text(), QStringLiteral("Cancelado"));
        QVERIFY(!Mostrada(Janela()->sobreposicoes().LayAguarde));
        QCOMPARE(fim.size(), 0); // no "Alteração realizada..." nor a refusal
        QVERIFY(Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtNome"))->text(), QStringLiteral("ANA MARIA SOUZA LIMA"));
    }

    // The date picked through the lists is the one the request "A" carries.
    void aDatePickedInTheListsIsTheOneSaved() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        EscolherNaLista(P().data->cbAno, QStringLiteral("1985"));
        EscolherNaLista(P().data->cbMes, QStringLiteral("03"), true);
        EscolherNaLista(P().data->cbDia, QStringLiteral("31"));
        QCOMPARE(Salvar(), QStringLiteral("00"));
        // The date is stored as year, month, day with no separators, and the request carries it at
        // 137.
        QCOMPARE(Janela()->sessao().amigo().Nascimento, QStringLiteral("19850331"));
        QCOMPARE(Pedidos().back().linhas.value(1).mid(137, 8), QStringLiteral("19850331"));
        // Shown again as stored.
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QCOMPARE(P().data->cbDia->currentText(), QStringLiteral("31"));
        QCOMPARE(P().data->cbMes->currentText(), QStringLiteral("03"));
    }

    void thePostalCodeIsLookedUpOncePerCode() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        // The spy is set before the focus moves, so any lookup caused by them is counted.
        QSignalSpy consultas(&P(), &TelaPerfil::cepConsultado);
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->setFocus();
        // Focus goes in and out with the code unchanged, which must not start a lookup.
        Controle<QLineEdit>(P(), QStringLiteral("edtNumero"))->setFocus(); // unchanged: no lookup
        QTest::qWait(200);
        QCOMPARE(consultas.size(), 0);
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->setFocus();
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->clear();
        QTest::keyClicks(Controle<QLineEdit>(P(), QStringLiteral("edtCEP")), QStringLiteral("01001000"));
        // Leaving the box after a new code starts the lookup, which the spy then awaits.
        Controle<QLineEdit>(P(), QStringLiteral("edtNumero"))->setFocus();
        QVERIFY(consultas.wait(10000));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCidadeUF"))->text(), QStringLiteral("São Paulo / SP"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbBairro"))->text(), QStringLiteral("Sé"));
        // A new address found by the lookup does not clear the house number already stored.
        QCOMPARE(Janela()->sessao().amigo().CEP.Numero, QStringLiteral("120"));
        // Leaving the box again with the same code adds no lookup, so the count stays at 1.
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->setFocus();
        Controle<QLineEdit>(P(), QStringLiteral("edtNumero"))->setFocus();
        QTest::qWait(200);
        QCOMPARE(consultas.size(), 1);
    }

    // A lookup that finds nothing leaves the stored address on the page and in the record; the
    // request "A" then carries the stored one. "Alterar dados" pressed straight from the box
    // looks the code up first.
    void aLookupThatFindsNothingKeepsTheStoredAddress_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("caminho"); // "-": nobody listens
        QTest::addColumn<QString>("mensagem");
        // An empty path leaves the URL as it is, so the server answers that it does not know the
        // code.
        QTest::newRow("unknown code") << "99999999"
                                      << ""
                                      << "CEP não encontrado.";
        // Seven digits cannot form a code, which is reported as not found.
        QTest::newRow("malformed code") << "0100100"
                                        << ""
                                        << "CEP não encontrado.";
        // The "/silent" path is appended to the URL, and the row expects the lookup to run out of
        // time.
        QTest::newRow("time-out") << "01001000"
                                  << "/silent"
                                  << "Erro: ErroTempoEsgotado";
        // The server is stopped, so only the "Erro: " prefix is certain.
        QTest::newRow("no connection") << "01001000"
                                       << "-"
                                       << "Erro: ";
    }
    void aLookupThatFindsNothingKeepsTheStoredAddress() {
        QFETCH(QString, codigo);
        QFETCH(QString, caminho);
        QFETCH(QString, mensagem);
        // A 1 s timeout lets the time-out row finish well inside the 10 s wait below.
        env->settings().cepTimeoutMs = 1000;
        if (caminho == QStringLiteral("-")) web->stop();
        else env->settings().cepBaseUrl += caminho;
        env->apply();
        AbrirNoMenu(QStringLiteral("btPerfil"));
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->setFocus();
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->selectAll();
        QTest::keyClicks(Controle<QLineEdit>(P(), QStringLiteral("edtCEP")), codigo);
        // The spy is set after typing and before the click, because pressing "Alterar dados"
        // straight from the box is what starts the lookup.
        QSignalSpy consulta(&P(), &TelaPerfil::cepConsultado);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btAlterar")), Qt::LeftButton); // straight from the box
        QVERIFY(consulta.wait(10000));
        QTRY_VERIFY2(TextoDaMensagem().startsWith(mensagem), qPrintable(TextoDaMensagem()));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->text(), QStringLiteral("66.010-020"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCidadeUF"))->text(), QStringLiteral("Belém / PA"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbBairro"))->text(), QStringLiteral("Cidade Velha"));
        QCOMPARE(Janela()->sessao().amigo().CEP.Cep, QStringLiteral("66010020"));
        // While the lookup fails the save goes no further, so no request is sent.
        QVERIFY(Pedidos().empty());
        Janela()->camadaMensagem().lbBackClick();
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));

        QCOMPARE(Salvar(), QStringLiteral("00"));
        const QString r = Pedidos().back().linhas.value(1);
        // The 8-digit code and the 2-letter state share characters 145 to 154. The city follows at
        // 155 (40 wide) and the district at 202 (30 wide).
        QCOMPARE(r.mid(145, 10), QStringLiteral("66010020PA"));
        QCOMPARE(r.mid(155, 40).trimmed(), QStringLiteral("Belém"));
        QCOMPARE(r.mid(202, 30).trimmed(), QStringLiteral("Cidade Velha"));
    }

    void aFoundCodeStraightFromTheBoxIsLookedUpThenSaved() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->setFocus();
        Controle<QLineEdit>(P(), QStringLiteral("edtCEP"))->selectAll();
        QTest::keyClicks(Controle<QLineEdit>(P(), QStringLiteral("edtCEP")), QStringLiteral("01001000"));
        QCOMPARE(Salvar(), QStringLiteral("00"));
        QCOMPARE(Controle<QLabel>(P(), QStringLiteral("lbCidadeUF"))->text(), QStringLiteral("São Paulo / SP"));
        const QString r = Pedidos().back().linhas.value(1);
        QCOMPARE(r.mid(145, 10), QStringLiteral("01001000SP"));
        QCOMPARE(r.mid(155, 40).trimmed(), QStringLiteral("São Paulo"));
        // The house number sits at 245 in a field 6 wide.
        QCOMPARE(r.mid(245, 6).trimmed(), QStringLiteral("120")); // the house number stays
    }

    // The country code comes from the record, not a fixed 55; a value that does not fit is
    // refused by name and nothing is sent.
    void theCountryCodeComesFromTheRecord() {
        TAmigo britanica = AnaComoOBackOfficeATem();
        britanica.Pais = QStringLiteral("44");
        QVERIFY(EntrarNoMenu(britanica, true));
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtPais"))->text(), QStringLiteral("+44"));
        QCOMPARE(Salvar(), QStringLiteral("00"));
        // The country code takes two characters at 232 of the request.
        QCOMPARE(Pedidos().back().linhas.value(1).mid(232, 2), QStringLiteral("44"));
        // Three digits do not fit the two characters at 232.
        Controle<QLineEdit>(P(), QStringLiteral("edtPais"))->setText(QStringLiteral("351"));
        Controle<QLineEdit>(P(), QStringLiteral("edtNumero"))->setText(QStringLiteral("1234567"));
        QVERIFY(Salvar().startsWith(QStringLiteral("Código do país")));
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("Código do país")));
        // The count stays at 1, the earlier accepted save, because the refused save sent nothing.
        QCOMPARE(Pedidos().size(), size_t(1));
    }

    // A stored code of three digits is shown whole, and saving it is refused by name, nothing
    // sent and nothing said to have worked.
    void aThreeDigitCountryCodeIsShownWholeAndRefused() {
        TAmigo portuguesa = AnaComoOBackOfficeATem();
        portuguesa.Pais = QStringLiteral("351");
        QVERIFY(EntrarNoMenu(portuguesa, true));
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QCOMPARE(Controle<QLineEdit>(P(), QStringLiteral("edtPais"))->text(), QStringLiteral("+351"));
        QVERIFY(Salvar().startsWith(QStringLiteral("Código do país")));
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("Código do país")));
        QVERIFY(Pedidos().empty());
        // The refusal leaves the session's stored code as it was.
        QCOMPARE(Janela()->sessao().amigo().Pais, QStringLiteral("351"));
    }

    void aPhotoIsWrittenOnlyAfterANewPick() {
        const QString arquivo = dados.filePath(QStringLiteral("paisagem.png"));
        // The source is landscape, 800 by 400. The saved photo is the portrait 300 by 360, so the
        // center pixel must still be the source's red.
        QImage paisagem(800, 400, QImage::Format_RGB32);
        paisagem.fill(Qt::red);
        QVERIFY(paisagem.save(arquivo));
        AbrirNoMenu(QStringLiteral("btPerfil"));
        // The file picker used by btnFotos is told beforehand which file it will return.
        DefinirProximoArquivo(arquivo);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnFotos")), Qt::LeftButton);
        QCOMPARE(Salvar(), QStringLiteral("00"));
        const QImage foto(env->workFile(QStringLiteral("52998224725.png")));
        QCOMPARE(foto.size(), QSize(300, 360)); // cut to a portrait and scaled
        QCOMPARE(QColor(foto.pixel(150, 180)), QColor(Qt::red));
        // Saved again without a new pick: the file stays as it is.
        const QDateTime antes = QFileInfo(env->workFile(QStringLiteral("52998224725.png"))).lastModified();
        // The 20 ms pause means a second write would show a later modification time.
        QTest::qWait(20);
        QCOMPARE(Salvar(), QStringLiteral("00"));
        QCOMPARE(QFileInfo(env->workFile(QStringLiteral("52998224725.png"))).lastModified(), antes);
    }

    // The webcam through its wrapper: a picture taken, no camera, a cancel.
    void theCamera() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        // An empty picture with a message stands for a missing camera. An empty picture alone
        // stands for a cancel.
        DefinirProximaFoto(QImage(), QStringLiteral("Nenhuma câmera encontrada neste computador."));
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnCamera")), Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Nenhuma câmera encontrada neste computador."));
        Janela()->camadaMensagem().lbBackClick();
        QTRY_VERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        DefinirProximaFoto(QImage()); // cancelled: nothing said, nothing changed
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnCamera")), Qt::LeftButton);
        QVERIFY(!Mostrada(Janela()->camadaMensagem().pagina()));
        // A 480 by 640 portrait is scaled to 300 by 360, and a corner pixel keeps the blue.
        QImage retrato(480, 640, QImage::Format_RGB32);
        retrato.fill(Qt::blue);
        DefinirProximaFoto(retrato);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnCamera")), Qt::LeftButton);
        QCOMPARE(Salvar(), QStringLiteral("00"));
        const QImage foto(env->workFile(QStringLiteral("52998224725.png")));
        QCOMPARE(foto.size(), QSize(300, 360));
        QCOMPARE(QColor(foto.pixel(10, 10)), QColor(Qt::blue));
    }

    // The real way: the webcam's module is loaded on this first use (Qt Multimedia was not in the
    // process before), and a machine without a camera says so.
    void theCameraModuleLoadsOnFirstUse() {
        const auto carregado = [] {
            // The process's memory map is searched for a mapped library whose path contains
            // "Multimedia".
            QFile mapas(QStringLiteral("/proc/self/maps"));
            return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains("Multimedia");
        };
        // Any /dev/video device means a real camera window would open and wait, so the test is
        // skipped.
        if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
            QSKIP("this machine has a camera: its window would wait for the member");
        // The library must be absent before the first click for the later check to mean anything.
        QVERIFY(!carregado());
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnCamera")), Qt::LeftButton);
        QVERIFY(carregado());
        QCOMPARE(TextoDaMensagem(), QStringLiteral("Nenhuma câmera encontrada neste computador."));
    }

    // A photo that cannot be written is reported in the message layer, and nothing is sent.
    void aPhotoThatCannotBeWrittenStopsTheSave() {
        QDir(env->workdir()).mkdir(QStringLiteral("52998224725.png")); // a folder where the file would go
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QImage retrato(300, 360, QImage::Format_RGB32);
        retrato.fill(Qt::green);
        DefinirProximaFoto(retrato);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btnCamera")), Qt::LeftButton);
        // The save is clicked directly rather than through Salvar, and the test then waits for the
        // error message.
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btAlterar")), Qt::LeftButton);
        QTRY_VERIFY(TextoDaMensagem().startsWith(QStringLiteral("Não foi possível gravar")));
        // The 200 ms pause gives a late request time to arrive before the check that none was
        // sent.
        QTest::qWait(200);
        QVERIFY(Pedidos().empty());
    }

    void passwordChangeAndCardFromTheProfile() {
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btSenha")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->senha(), QStringLiteral("LayCadSenha"))));
        // The password page is hidden at once so that the profile's card button can be clicked
        // next.
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->senha(), QStringLiteral("LayCadSenha")), false);
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("RecCarteirinha")), Qt::LeftButton);
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->carteirinha(), QStringLiteral("LayCarteirinha"))));
    }

    // A refused password change leaves the accepted password, which the next "A" carries.
    void aRefusedPasswordChangeKeepsTheAcceptedPassword() {
        // Only S requests are refused, so the later A save still succeeds.
        recusarTrocaDeSenha = true;
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QTest::mouseClick(Controle<QPushButton>(P(), QStringLiteral("btSenha")), Qt::LeftButton);
        TelaSenha &senha = Janela()->senha();
        QVERIFY(Mostrada(Controle<QWidget>(senha, QStringLiteral("LayCadSenha"))));
        Controle<QLineEdit>(senha, QStringLiteral("edtSenhaAtual"))->setFocus();
        QTest::keyClicks(Controle<QLineEdit>(senha, QStringLiteral("edtSenhaAtual")), QStringLiteral("1234"));
        for (QLineEdit *caixa :
             {Controle<QLineEdit>(senha, QStringLiteral("edtSenha")), Controle<QLineEdit>(senha, QStringLiteral("edtSenha2"))}) {
            caixa->setFocus();
            QTest::keyClicks(caixa, QStringLiteral("nova99"));
        }
        QTest::mouseClick(Controle<QPushButton>(senha, QStringLiteral("btenviar")), Qt::LeftButton);
        QTRY_COMPARE(TextoDaMensagem(), QStringLiteral("Senha recusada."));
        // The refused S request carried the new password, padded to 8 characters.
        QCOMPARE(Pedidos().back().linhas.value(1).mid(251, 8), QStringLiteral("nova99  "));
        Janela()->camadaMensagem().lbBackClick();
        Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(senha, QStringLiteral("LayCadSenha")), false);
        QCOMPARE(Salvar(), QStringLiteral("00"));
        QCOMPARE(Pedidos().back().linhas.value(1).left(1), QStringLiteral("A"));
        // The next A goes back to the accepted password, "1234", padded the same way.
        QCOMPARE(Pedidos().back().linhas.value(1).mid(251, 8), QStringLiteral("1234    "));
    }

    void offlineOpensTheCardAtOnce() {
        // false logs in to the limited mode. In that mode the profile button opens the card, and
        // the edit buttons on the profile stay disabled.
        QVERIFY(EntrarNoMenu(AnaComoOBackOfficeATem(), false)); // the limited mode
        AbrirNoMenu(QStringLiteral("btPerfil"));
        QVERIFY(!Mostrada(Controle<QWidget>(P(), QStringLiteral("LayPerfil"))));
        QVERIFY(Mostrada(Controle<QWidget>(Janela()->carteirinha(), QStringLiteral("LayCarteirinha"))));
        QVERIFY(!Controle<QPushButton>(P(), QStringLiteral("btAlterar"))->isEnabled());
        QVERIFY(!Controle<QPushButton>(P(), QStringLiteral("btSenha"))->isEnabled());
    }
};

QTEST_MAIN(Perfil)
#include "tst_Perfil.moc"
