// A fresh main window for each GUI test, shown offscreen, and the helpers the tests share.
#pragma once
#include "core/Amigo.h"
#include "core/Configuracao.h"
#include "core/ResumoDoAmigo.h"
#include "platform/SistemaOperacional.h"
#include "ui/frame/CamadaMensagem.h"
#include "ui/frame/Controle.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/membership/TelaCadastro.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaConfirmaTelefone.h"
#include "ui/membership/TelaSenha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/AvisoPagamento.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaNota.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"
#include "ui/shell/AcessoAoVivo.h"
#include "ui/shell/AvisoConfiguracao.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/shell/TelaLogin.h"
#include "ui/shell/TelaMenu.h"
#include "ui/shell/VerificacaoDeVersao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

inline JanelaPrincipal *Janela() { return JanelaPrincipal::atual(); }

// The design numbers some controls; the tests call them by what they are.
namespace Nome {
inline const QString olhoDaSenha = QStringLiteral("Image16");
inline const QString listaDeParceiros = QStringLiteral("lvView1");
inline const QString enviarNotaDigitada = QStringLiteral("Rectangle11");
inline const QString fecharNotaRecebida = QStringLiteral("Label21");
inline const QString relogioDaLeitura = QStringLiteral("Timer1");
inline const QString voltarDaNota = QStringLiteral("SpeedButton2");
inline const QString voltarDoPerfil = QStringLiteral("btBack2");
inline const QString voltarDoTexto = QStringLiteral("SpeedButton4");
} // namespace Nome

// Settings for tests that talk to no server: nothing listens where the FTP client would go.
inline void ConfigurarSemServidor() {
    Settings s;
    s.ftp.host = QStringLiteral("127.0.0.1");
    s.ftp.port = 1;
    s.ftp.password = QStringLiteral("configurada"); // set up, only out of reach
    DefinirConfiguracao(s);
}

// Creates the message form and the main window (settings must be in force) and waits for the
// login page.
inline void AbrirJanela() {
    InstalarAparencia();
    (new JanelaPrincipal)->show();
    QVERIFY(QTest::qWaitForWindowExposed(Janela()));
    QTRY_COMPARE(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin"))->pos().x(), 0);
}

inline void FecharJanela() {
    delete Janela();
    DefinirNomeProdutoSistema({});
}

// A page is on screen when it is attached to the content area and visible.
inline bool Mostrada(QWidget *pagina) { return pagina && pagina->parentWidget() == Janela()->areaDasPaginas() && pagina->isVisible(); }

// Ana's record as an online login leaves it in the session.
inline TAmigo Ana() {
    TAmigo ana = Janela()->sessao().amigo();
    ana.CpfCnpj = QStringLiteral("52998224725");
    ana.Tipo = QStringLiteral("1");
    ana.Ident = QStringLiteral("00000001001");
    ana.Nome = QStringLiteral("Ana Maria Souza");
    ana.Senha = QStringLiteral("1234");
    return ana;
}

// `registro` in the session as a login leaves it (online or in the limited mode), the menu on top.
inline bool EntrarNoMenu(const TAmigo &registro, bool online) {
    if (online) {
        Janela()->sessao().EntrarOnline(registro);
    } else {
        const std::optional<ResumoDoAmigo> resumo = LerResumoDoAmigo(registro.CpfCnpj);
        if (!resumo) return false;
        Janela()->sessao().EntrarLimitado(registro.CpfCnpj, *resumo);
    }
    Janela()->paginas().HideLayoutEfeito(Controle<QWidget>(*Janela(), QStringLiteral("LayLogin")), false);
    return Janela()->menu().Mostrar();
}

// The member summary file a login leaves in the working folder: the document, the ident, the
// first name, the situation and the date and time of the back office's answer.
inline bool GravarResumo(const QString &documento, const QString &ident, const QString &nome, const QString &situacao,
                         const QDateTime &quando) {
    QFile resumo(ArquivoDoResumo(documento));
    if (!resumo.open(QIODevice::WriteOnly)) return false;
    resumo.write(QStringLiteral("%1;%2;%3;%4;%5;%6\r\n")
                     .arg(documento.rightJustified(14, u'0'), ident.rightJustified(11, u'0'), nome.leftJustified(20), situacao,
                          quando.toString(QStringLiteral("yyyyMMdd")), quando.toString(QStringLiteral("HHmm")))
                     .toLatin1());
    return true;
}

// Ana logged in online, her member summary file in `pastaDeTrabalho`: the main menu on top.
inline bool EntrarNoMenuComoAna(const QString &pastaDeTrabalho) {
    QFile resumo(pastaDeTrabalho + QStringLiteral("/52998224725.txt"));
    if (!resumo.open(QIODevice::WriteOnly)) return false;
    resumo.write("00052998224725;00000001001;Ana                 ;0;20261201;0930\r\n");
    resumo.close();
    return EntrarNoMenu(Ana(), true);
}

// A menu row opened as a member does: a click on its caption (or Return on the row).
inline void AbrirNoMenu(const QString &linha, bool peloTeclado = false) {
    if (peloTeclado) {
        QWidget *l = Controle<QWidget>(*Janela(), linha);
        l->setFocus(Qt::TabFocusReason);
        QTest::keyClick(l, Qt::Key_Return);
        return;
    }
    QTest::mouseClick(Controle<QWidget>(*Janela(), linha + QStringLiteral("Legenda")), Qt::LeftButton);
}

// A control of the login page clicked as a member does.
inline void ClicarNoLogin(const QString &nome) { QTest::mouseClick(Controle<QWidget>(*Janela(), nome), Qt::LeftButton); }

// Picks `texto` in a picker as a member does: the list opened by a click (or by Space from the
// keyboard), the entry clicked in the list's view (or reached with the arrow keys and taken with
// Return). The offscreen platform leaves the closed list's window active; the main window gets
// the activation back, as a real desktop gives it.
inline void EscolherNaLista(QComboBox *seletor, const QString &texto, bool peloTeclado = false) {
    const int alvo = seletor->findText(texto);
    QVERIFY2(alvo >= 0, qPrintable(texto));
    QAbstractItemView *lista = seletor->view();
    if (peloTeclado) {
        seletor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(seletor, Qt::Key_Space);
    } else {
        QTest::mouseClick(seletor, Qt::LeftButton);
    }
    QTRY_VERIFY(lista->isVisible());
    if (peloTeclado) {
        for (int atual = lista->currentIndex().row(); atual != alvo; atual += atual < alvo ? 1 : -1)
            QTest::keyClick(lista, atual < alvo ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(lista, Qt::Key_Return);
    } else {
        const QModelIndex item = lista->model()->index(alvo, seletor->modelColumn(), lista->rootIndex());
        lista->scrollTo(item, QAbstractItemView::PositionAtCenter);
        // The list ignores a release too soon after it opened, or too near the click that opened
        // it: the pointer travels to the entry first, as a hand does.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseMove(lista->viewport(), lista->visualRect(item).center());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(item).center());
    }
    QTRY_VERIFY(!lista->isVisible());
    seletor->window()->activateWindow();
    QTRY_VERIFY(seletor->window()->isActiveWindow());
}

// Every screen's pages, by the screen's name: what the walks over the whole client visit.
inline QList<QPair<QString, QList<QWidget *>>> PaginasDasTelas() {
    return {
        {QStringLiteral("cadastro"), Janela()->cadastro().paginas()},
        {QStringLiteral("confirmacao"), Janela()->confirmacao().paginas()},
        {QStringLiteral("senha"), Janela()->senha().paginas()},
        {QStringLiteral("carteirinha"), Janela()->carteirinha().paginas()},
        {QStringLiteral("parceiros"), Janela()->parceiros().paginas()},
        {QStringLiteral("perfil"), Janela()->perfil().paginas()},
        {QStringLiteral("faleConosco"), Janela()->faleConosco().paginas()},
        {QStringLiteral("extrato"), Janela()->extrato().paginas()},
        {QStringLiteral("nota"), Janela()->nota().paginas()},
        {QStringLiteral("texto"), Janela()->texto().paginas()},
        {QStringLiteral("avisoPagamento"), Janela()->avisoPagamento().paginas()},
        {QStringLiteral("avisoConfiguracao"), Janela()->avisoConfiguracao().paginas()},
    };
}

inline QString TextoDaMensagem() {
    return Mostrada(Janela()->camadaMensagem().pagina()) ? Janela()->camadaMensagem().lbText->text() : QString();
}

// A test program that shows the live window in its own process: the browser engine needs the
// shared graphics contexts from the start (as the live program sets them) and, as root, no sandbox.
#define CORVALEN_TESTE_COM_NAVEGADOR(Classe)                                                                                               \
    int main(int argc, char **argv) {                                                                                                      \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                                                        \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                                                                       \
        QApplication app(argc, argv);                                                                                                      \
        Classe testes;                                                                                                                     \
        return QTest::qExec(&testes, argc, argv);                                                                                          \
    }
