// corvalen-screenshots: renders every page built so far to PNG files, offscreen, so that the
// look can be reviewed. Usage: corvalen-screenshots OUTPUT_DIR
#include "JanelaAoVivo.h"
#include "core/Amigo.h"
#include "core/ArquivoDeNotas.h"
#include "core/Configuracao.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Controle.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/look/Seletor.h"
#include "ui/membership/ParDeSenhas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/AvisoPagamento.h"
#include "ui/services/ModeloParceiros.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaMinhasNotas.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"
#include "ui/shell/JanelaAtualizacao.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/shell/TelaMenu.h"
#include "ui/start/JanelaAbertura.h"
#include "util/TextoWire.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Looked up through atual() at each use rather than kept in a variable, so every step reaches the
// window current at that moment.
JanelaPrincipal *Janela() { return JanelaPrincipal::atual(); }

// A click on a control that answers to one ("Entrar", a menu row's caption, a link).
void Clicar(const QString &nome) {
    // The main window is searched by object name first, then each page PaginasDe lists; the first
    // match wins.
    QObject *alvo = Janela()->findChild<QObject *>(nome);
    if (!alvo)
        for (QWidget *pagina : PaginasDe(*Janela()))
            if ((alvo = pagina->findChild<QObject *>(nome))) break;
    // A Rotulo gets its clicado signal emitted and a button gets a real click. A name not found,
    // or an object of another kind, is silently ignored, so a renamed control yields only an
    // unchanged picture.
    if (auto *rotulo = qobject_cast<Rotulo *>(alvo)) Q_EMIT rotulo->clicado();
    else if (auto *botao = qobject_cast<QAbstractButton *>(alvo)) botao->click();
}

void Esperar(int ms) {
    // A nested event loop rather than a sleep, so timers, animations and queued signals keep
    // running during the wait.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

void Gravar(QWidget *janela, const QDir &saida, const char *nome) {
    Esperar(450); // slides done
    const QString caminho = saida.filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    // The whole window is grabbed. The path is printed on stdout so the caller can list the files
    // made.
    janela->grab().save(caminho);
    std::printf("%s\n", qPrintable(caminho));
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium's sandbox for the live window's browser is turned off for this run, set in the
    // environment before the application object exists.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt requires this attribute before the application object is constructed, hence before
    // QApplication below.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the live window's browser
    QApplication app(argc, argv);
    // Closing a window, such as the live window at the end, does not ask the application to quit
    // while pictures are still being taken.
    app.setQuitOnLastWindowClosed(false);
    QStringList argumentos = app.arguments().mid(1);
    // "--escuro": the pages under a dark desktop's palette, to see that the client keeps its own.
    const bool escuro = argumentos.removeAll(QStringLiteral("--escuro")) > 0;
    if (argumentos.size() != 1) {
        std::fprintf(stderr, "usage: corvalen-screenshots [--escuro] OUTPUT_DIR\n");
        return 2;
    }
    if (escuro) {
        QPalette paleta;
        // Background roles turn dark grey and text roles white. The other roles keep Qt's
        // defaults, which is enough to show whether a page paints its own colours.
        for (QPalette::ColorRole papel : {QPalette::Window, QPalette::Base, QPalette::Button})
            paleta.setColor(papel, QColor(0x20, 0x20, 0x24));
        for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) paleta.setColor(papel, Qt::white);
        QApplication::setPalette(paleta);
    }
    const QDir saida(argumentos.front());
    // The output folder is created along with any missing parents; an existing one is reused.
    QDir().mkpath(saida.path());
    // Everything the pages read and write goes into this temporary folder. It is made current so
    // the sample files below, written by bare name, land there.
    QTemporaryDir trabalho;
    QDir::setCurrent(trabalho.path());
    // A default Settings with only the working folder set, put in force before any window is
    // built.
    Settings s;
    s.workdir = trabalho.path();
    DefinirConfiguracao(s);
    // The look is installed before the first window, so every page is built with it.
    InstalarAparencia();

    // Not deleted here; it is reached afterwards through JanelaAbertura::atual().
    new JanelaAbertura;
    JanelaAbertura::atual()->relogio->setInterval(60000); // keep it while it is photographed
    JanelaAbertura::atual()->show();
    JanelaAbertura::atual()->relogio->setInterval(60000);
    // Time for the splash to be shown and painted before it is grabbed.
    Esperar(1100);
    // Saved directly rather than through Gravar, so no extra wait is added.
    JanelaAbertura::atual()->grab().save(saida.filePath(QStringLiteral("splash.png")));
    std::printf("%s\n", qPrintable(saida.filePath(QStringLiteral("splash.png"))));
    // From here on, every page is reached through the window Janela() returns.
    JanelaAbertura::atual()->Entregar();

    Controle<QLineEdit>(*Janela(), QStringLiteral("edtCpfCnpj"))->setText(QStringLiteral("529.982.247-25"));
    Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->setText(QStringLiteral("1234"));
    // setText does not emit textEdited, which Qt sends only for user edits, so it is emitted by
    // hand for the handlers that react to typing.
    Q_EMIT Controle<QLineEdit>(*Janela(), QStringLiteral("edtSenha"))->textEdited(QStringLiteral("1234"));
    Gravar(Janela(), saida, "login");

    // The membership pages, filled as a new member would fill them.
    TelaCadastro &cadastro = Janela()->cadastro();
    Controle<QLineEdit>(cadastro, QStringLiteral("edtCpfCnpj"))->setText(QStringLiteral("111.444.777-35"));
    Controle<QLineEdit>(cadastro, QStringLiteral("edtNome"))->setText(QStringLiteral("MARIA DA SILVA"));
    Controle<Seletor>(cadastro, QStringLiteral("cbSexo"))->setCurrentIndex(1);
    Clicar(QStringLiteral("recCadTorcedor"));
    Gravar(Janela(), saida, "cadastro1");
    // The second layer's fields are filled before it is shown, so the picture includes them.
    Controle<QLineEdit>(cadastro, QStringLiteral("edtFone"))->setText(QStringLiteral("(91) 98765-4321"));
    Controle<QLineEdit>(cadastro, QStringLiteral("edtEmail"))->setText(QStringLiteral("maria@example.org"));
    Controle<QLineEdit>(cadastro, QStringLiteral("edtCEP"))->setText(QStringLiteral("66.010-020"));
    Controle<QLineEdit>(cadastro, QStringLiteral("edtNumero"))->setText(QStringLiteral("12A"));
    Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(cadastro, QStringLiteral("LayCad2")), 0);
    Gravar(Janela(), saida, "cadastro2");
    TelaConfirmaTelefone &confirma = Janela()->confirmacao();
    Controle<QLabel>(confirma, QStringLiteral("lbTelefone"))->setText(QStringLiteral("+55 (91) 98765-4321"));
    Controle<QLineEdit>(confirma, QStringLiteral("edtNum1"))->setText(QStringLiteral("4"));
    Controle<QLineEdit>(confirma, QStringLiteral("edtNum2"))->setText(QStringLiteral("7"));
    Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(confirma, QStringLiteral("LayConfirmaTelefone")), 0);
    Gravar(Janela(), saida, "confirmar-telefone");
    // Two passwords that differ, so the picture shows the pair's mismatch state. edtSenhaTyping is
    // called directly, since no typing happens here.
    Controle<QLineEdit>(cadastro, QStringLiteral("edtSenha"))->setText(QStringLiteral("abc"));
    Controle<QLineEdit>(cadastro, QStringLiteral("edtSenha2"))->setText(QStringLiteral("abd"));
    cadastro.senhas->edtSenhaTyping();
    Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(cadastro, QStringLiteral("LayCad3")), 0);
    Gravar(Janela(), saida, "cadastro3");
    // All four layers are hidden before the password pages, so later pictures do not show them
    // underneath.
    for (QWidget *p :
         {Controle<QWidget>(cadastro, QStringLiteral("LayCad1")), Controle<QWidget>(cadastro, QStringLiteral("LayCad2")),
          Controle<QWidget>(cadastro, QStringLiteral("LayCad3")), Controle<QWidget>(confirma, QStringLiteral("LayConfirmaTelefone"))})
        Janela()->paginas().HideLayoutEfeito(p, false);
    TelaSenha &senha = Janela()->senha();
    Controle<QLineEdit>(senha, QStringLiteral("edtCpfCnpj"))->setText(QStringLiteral("529.982.247-25"));
    Controle<QLineEdit>(senha, QStringLiteral("edtEmail"))->setText(QStringLiteral("ana.souza@example.org"));
    Controle<QLineEdit>(senha, QStringLiteral("edtFone"))->setText(QStringLiteral("(91) 98765-4321"));
    // Opens the recovery layer on the page whose fields were just filled.
    Clicar(QStringLiteral("lbEsqueceuSenha"));
    Gravar(Janela(), saida, "recuperar-senha");
    // The change-of-password layer opens over the recovery one; both are hidden afterwards in
    // reverse order.
    senha.AbrirTrocaDeSenha();
    Gravar(Janela(), saida, "nova-senha");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(senha, QStringLiteral("LayCadSenha")), false);
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(senha, QStringLiteral("LayRecuperarSenha")), false);

    // Named after the same document digits given to the sample record below, and written into the
    // working folder before the online entry.
    QFile resumo(QStringLiteral("52998224725.txt"));
    resumo.open(QIODevice::WriteOnly);
    resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
    resumo.close();
    // Ana, as an online login leaves her.
    TAmigo ana = Janela()->sessao().amigo();
    ana.CpfCnpj = QStringLiteral("52998224725");
    ana.Nome = QStringLiteral("Ana Maria Souza");
    ana.Email = QStringLiteral("ana.souza@example.org");
    ana.Ident = QStringLiteral("00000001001");
    ana.Nascimento = QStringLiteral("19850412");
    ana.Sexo = QStringLiteral("Feminino");
    ana.DDD = QStringLiteral("91");
    ana.Fone = QStringLiteral("987654321");
    ana.CEP.Cep = QStringLiteral("66010020");
    ana.CEP.Localidade = QStringLiteral("Belém");
    ana.CEP.Uf = QStringLiteral("PA");
    ana.CEP.Bairro = QStringLiteral("Cidade Velha");
    ana.CEP.Numero = QStringLiteral("120");
    // EntrarOnline gets the filled record before the login layer is hidden and the menu shown.
    Janela()->sessao().EntrarOnline(ana);
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin")), false);
    Janela()->menu().Mostrar();
    // Today's date is used, so the summary shown does not depend on the day the tool runs.
    Janela()->sessao().AnotarResumo({ana.Ident, QStringLiteral("Ana"), QStringLiteral("0"),
                                     QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 09:30")});
    Gravar(Janela(), saida, "menu");
    Clicar(QStringLiteral("btContribuicaoLegenda"));
    Gravar(Janela(), saida, "mensalidade");
    // avisoPagamento is closed through its btSairClick handler before the next menu row is
    // clicked.
    Janela()->avisoPagamento().btSairClick();
    Clicar(QStringLiteral("btPerfilLegenda"));
    Gravar(Janela(), saida, "perfil");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->perfil(), QStringLiteral("LayPerfil")), false);
    // Opened through its own click handler rather than by Clicar.
    Janela()->carteirinha().RecCarteirinhaClick();
    Gravar(Janela(), saida, "carteirinha");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->carteirinha(), QStringLiteral("LayCarteirinha")), false);

    // The member services, from files as the back office leaves them.
    QFile parceiros(QStringLiteral("parceiros.txt"));
    parceiros.open(QIODevice::WriteOnly);
    // Converted by ParaWire before writing; the page reads the file back when the partner row is
    // clicked below.
    parceiros.write(ParaWire(QStringLiteral("0005299822472500000000000000\r\n"
                                            "@;10452371000168;Farmácia Boa Saúde;10;1500;Rua Dr. Malcher, 120;Cidade Velha;Belém;PA\r\n"
                                            "@;11222333000181;Padaria Pão Quente;5;80;Av. Nazaré, 10;Nazaré;Belém;PA\r\n"
                                            "@;33000167000101;Posto Estrela;3;200;Rod. BR-316, km 2;Centro;Ananindeua;PA\r\n")));
    parceiros.close();
    Clicar(QStringLiteral("btParceiroLegenda"));
    Gravar(Janela(), saida, "parceiros");
    TelaParceiros &telaParceiros = Janela()->parceiros();
    // The first row of the partner model is selected, opening its detail layer for the next
    // picture.
    telaParceiros.listaParceirosItemClick(telaParceiros.modelo->index(0), true);
    Gravar(Janela(), saida, "parceiro");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaParceiros, QStringLiteral("LayParceiroDetail")), false);
    TelaNota &telaNota = Janela()->nota();
    // The receipt page is opened for a partner, then its labels and discount field are set by hand
    // to fixed sample values.
    telaNota.AbrirParaParceiro();
    Controle<QLabel>(telaNota, QStringLiteral("lbValorPago"))->setText(QStringLiteral("87,40"));
    Controle<QLabel>(telaNota, QStringLiteral("lbDtEmissao"))->setText(QStringLiteral("12/12/2026 10:15:32"));
    Controle<QLineEdit>(telaNota, QStringLiteral("edtDesc"))->setText(QStringLiteral("8,74"));
    Gravar(Janela(), saida, "informar-nota");
    // Switches the page to typing the receipt by hand; its fields are filled next.
    telaNota.RectDigitarClick();
    Controle<QLineEdit>(telaNota, QStringLiteral("cnpjEmit"))->setText(QStringLiteral("10.452.371/0001-68"));
    Controle<QLineEdit>(telaNota, QStringLiteral("serieEmit"))->setText(QStringLiteral("1"));
    Controle<QLineEdit>(telaNota, QStringLiteral("notaEmit"))->setText(QStringLiteral("4521"));
    Controle<QLineEdit>(telaNota, QStringLiteral("valorEmit"))->setText(QStringLiteral("87,40"));
    Gravar(Janela(), saida, "digitar-nota");
    Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(telaNota, QStringLiteral("LayNotaRecebida")), 0);
    Gravar(Janela(), saida, "nota-recebida");
    // The receipt layers are hidden in the reverse order of their opening.
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaNota, QStringLiteral("LayNotaRecebida")), false);
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaNota, QStringLiteral("LayDigitarNota")), false);
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaNota, QStringLiteral("LayInformaNota")), false);

    // "Minhas notas", from a record of three receipts: received, refused, kept.
    {
        QString aviso, erro;
        // If the record cannot be opened, nothing is registered and the list page shows no notes.
        const auto arquivo = ArquivoDeNotas::DaPastaDeTrabalho(aviso, erro);
        const QDateTime agora = QDateTime::currentDateTime();
        const struct {
            const char *chave, *parceiro;
            qint64 centavos;
            EstadoDaNota estado;
            int dias;
        } notas[] = {
            {"15261210452371000168650010000045211000045210", "Farmácia Boa Saúde", 8740, EstadoDaNota::Recebida, 3},
            {"15261231870422000190650010000012341000012340", "Açaí da Praça", 2350, EstadoDaNota::Recusada, 2},
            {"15261220981634000122650010000077771000077770", "Supermercado Ver-o-Peso", 30000, EstadoDaNota::NaFila, 0},
        };
        for (const auto &n : notas) {
            NotaRegistrada r;
            r.amigo = ana.CpfCnpj;
            r.chave = QString::fromLatin1(n.chave);
            r.parceiro = QString::fromUtf8(n.parceiro);
            // The issuer is taken from the key itself, so the two stay consistent.
            r.emitente = r.chave.mid(6, 14);
            // Dates count back from now: with dias 3, the note was delivered three days ago and
            // issued four days ago.
            r.entregue = agora.addDays(-n.dias);
            r.emissao = r.entregue.addDays(-1);
            r.valorCentavos = n.centavos;
            r.estado = n.estado;
            // Only the refused note gets a reason.
            if (n.estado == EstadoDaNota::Recusada) r.motivo = QStringLiteral("Nota já informada anteriormente");
            if (arquivo) arquivo->Registrar(r, erro);
        }
    }
    // Opened after the three notes are registered, so its list shows them.
    Janela()->minhasNotas().Abrir();
    Gravar(Janela(), saida, "minhas-notas");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->minhasNotas(), QStringLiteral("LayMinhasNotas")), false);
    // The partner page is put back on its list before the next service is opened.
    telaParceiros.btVoltarListaClick();
    Clicar(QStringLiteral("btFaleComAgenteLegenda"));
    Controle<QPlainTextEdit>(Janela()->faleConosco(), QStringLiteral("mTexto"))
        ->setPlainText(QStringLiteral("Gostaria de sugerir novos parceiros em Ananindeua."));
    Gravar(Janela(), saida, "fale-conosco");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->faleConosco(), QStringLiteral("LayFaleComAgente")), false);
    QFile extrato(QStringLiteral("extrato.txt"));
    extrato.open(QIODevice::WriteOnly);
    extrato.write(ParaWire(QStringLiteral("0005299822472500000000000000\r\nR;12345;500;0;100000;2500\r\n"
                                          "* 1Data        Descrição                         Valor\r\n"
                                          "* 005/11/2026  Nota 004711                      +12,30\r\n"
                                          "* 112/11/2026  Bônus de aniversário              +5,00\r\n"
                                          "* 020/11/2026  Nota 004802                      +48,15\r\n")));
    extrato.close();
    TelaExtrato &telaExtrato = Janela()->extrato();
    Controle<QLabel>(telaExtrato, QStringLiteral("MyTitle"))->setText(QStringLiteral("Olá amigo Ana"));
    // The totals are overwritten with fixed figures only when the summary was read.
    if (telaExtrato.LerResumo()) {
        Controle<QLabel>(telaExtrato, QStringLiteral("vCreditos"))->setText(QStringLiteral("123,45"));
        Controle<QLabel>(telaExtrato, QStringLiteral("vDescontos"))->setText(QStringLiteral("25,00"));
        Controle<QLabel>(telaExtrato, QStringLiteral("vSaldo"))->setText(QStringLiteral("1.000,00"));
    }
    Janela()->paginas().ShowLayoutEfeito(Controle<QWidget>(telaExtrato, QStringLiteral("LayDemonstrativo")), 50);
    Gravar(Janela(), saida, "demonstrativo");
    // The details are opened from the statement layer through lbGeralDebitosClick.
    telaExtrato.lbGeralDebitosClick();
    Gravar(Janela(), saida, "detalhes");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaExtrato, QStringLiteral("LayDetalhe")), false);
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(telaExtrato, QStringLiteral("LayDemonstrativo")), false);

    // Written into the working folder before the privacy row is clicked, for the text page to
    // show.
    QFile texto(QStringLiteral("infopriv.txt"));
    texto.open(QIODevice::WriteOnly);
    texto.write(ParaWire(QStringLiteral("POLÍTICA DE PRIVACIDADE\r\n\r\nO programa trata os seus dados pessoais conforme a lei. "
                                        "Senhas são guardadas de forma cifrada.\r\n")));
    texto.close();
    Clicar(QStringLiteral("btPrivacidadeLegenda"));
    Gravar(Janela(), saida, "texto");
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(Janela()->texto(), QStringLiteral("LayTexto")), false);

    // The exit confirmation, the wait overlay and an error message are each shown and pictured in
    // turn. The message is left up, since it is the last picture of the main window.
    Janela()->sobreposicoes().MostrarSair();
    Gravar(Janela(), saida, "sair");
    Janela()->paginas().HideLayoutEfeito(Janela()->sobreposicoes().LaySair, false);

    Janela()->sobreposicoes().ShowAguarde();
    Gravar(Janela(), saida, "aguarde");
    Janela()->sobreposicoes().HideAguarde();

    Janela()->camadaMensagem().MostrarFalha(QStringLiteral("CPF inválido..."));
    Gravar(Janela(), saida, "mensagem");

    // The update window, its entrance ended, then with the download's progress box.
    const VersoesDoPrograma versoes{QStringLiteral("Corvalenv1.3"), QStringLiteral("Corvalenv1.4")};
    JanelaAtualizacao atualizacao(QCoreApplication::applicationFilePath());
    atualizacao.Oferecer(versoes);
    atualizacao.show();
    // Three seconds for the entrance to end, plus Gravar's own wait.
    Esperar(3000);
    Gravar(&atualizacao, saida, "atualizacao");
    // The progress box is shown and raised by hand over its background, and the bar is set to 40
    // of 100, as in a download under way.
    Controle<QWidget>(atualizacao, QStringLiteral("RecFtpBackgroud"))->show();
    Controle<QWidget>(atualizacao, QStringLiteral("RecFtpBackgroud"))->raise();
    Controle<QWidget>(atualizacao, QStringLiteral("recFtpProgress"))->show();
    Controle<QWidget>(atualizacao, QStringLiteral("recFtpProgress"))->raise();
    Controle<QLabel>(atualizacao, QStringLiteral("lbApk"))->setText(QStringLiteral("Versão 1.4"));
    Controle<QProgressBar>(atualizacao, QStringLiteral("ProgressBar1"))->setRange(0, 100);
    Controle<QProgressBar>(atualizacao, QStringLiteral("ProgressBar1"))->setValue(40);
    Gravar(&atualizacao, saida, "atualizacao-progresso");

    // The live window with its error layout: a player page that cannot be reached.
    QWidget *aoVivo = NovaJanelaAoVivo(QUrl(QStringLiteral("http://127.0.0.1:1/player")), QString(), QStringLiteral("Ana"));
    aoVivo->show();
    // Time for the failed load to reach the error layout.
    Esperar(3000);
    Gravar(aoVivo, saida, "aovivo-erro");
    aoVivo->close();
    // Returning deletes the temporary working folder and the sample files written into it.
    return 0;
}
