// The main menu page: the greeting, the rows, the member summary file and the text rows.
#include "JanelaPrincipal.h"

#include "core/Amigo.h"
#include "core/AoVivo.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Globais.h"
#include "ui/frame/PilhaDePaginas.h"
#include "ui/frame/Sobreposicoes.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "ui/membership/TelaCarteirinha.h"
#include "ui/membership/TelaTexto.h"
#include "ui/services/AvisoPagamento.h"
#include "ui/services/ModuloAoVivo.h"
#include "ui/services/TelaExtrato.h"
#include "ui/services/TelaFaleConosco.h"
#include "ui/services/TelaParceiros.h"
#include "ui/services/TelaPerfil.h"
#include "util/Caminhos.h"
#include "util/CamposFixos.h"
#include "util/Datas.h"
#include "util/Documentos.h"
#include "util/TextoWire.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One row of the menu, 55 high (more for a larger desktop text). The mouse opens it from its icon and caption only (the whole
// row for "Sair"); the keyboard reaches it with Tab and opens it with Return or Space.
class LinhaMenu : public QWidget {
public:
    // An empty acao gives a row that takes no focus and opens on no click. With linhaInteira, the
    // icon and caption ignore the mouse, so the release reaches mouseReleaseEvent and the whole
    // row opens; otherwise only clicks on the icon and caption open it.
    LinhaMenu(const QString &nome, const QString &icone, const QString &legenda, const QString &segunda, std::function<void()> acao,
              bool linhaInteira)
        : acao_(std::move(acao)), linhaInteira_(linhaInteira) {
        setObjectName(nome);
        setFixedHeight(55);
        setFocusPolicy(acao_ ? Qt::StrongFocus : Qt::NoFocus);
        // The accessible name joins both lines, for example "Sair, Fechar aplicativo".
        TornarBotaoAcessivel(this, segunda.isEmpty() ? legenda : legenda + QStringLiteral(", ") + segunda);
        // Without WA_StyledBackground a plain QWidget would not paint the focus background that
        // the style sheet sets.
        setAttribute(Qt::WA_StyledBackground);
        // The selector names this row's object name, so the tint marks the focused row and not its
        // child labels.
        setStyleSheet(QStringLiteral("#%1:focus { background: rgba(0, 0, 128, 28); }").arg(nome));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(18, 0, 18, 0);
        h->setSpacing(16);
        auto *figura = new Rotulo;
        figura->setObjectName(nome + QStringLiteral("Icone"));
        figura->setPixmap(Figura(icone, QSize(32, 32)));
        figura->setCursor(Qt::PointingHandCursor);
        // The second line is drawn smaller: with a text scale of 2, the span asks for 20pt.
        auto *texto =
            new Rotulo(segunda.isEmpty() ? legenda
                                         : legenda + QStringLiteral("<br><span style='font-size:%1pt'>").arg(10 * EscalaDoTexto()) +
                                               segunda + QStringLiteral("</span>"));
        texto->setObjectName(nome + QStringLiteral("Legenda"));
        texto->setFont(FonteArredondada(16));
        // The grey colour for disabled captions shows the rows that btMenuClick disables while
        // offline.
        texto->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #9a9a9a; }").arg(Css(Cores::Navy)));
        texto->setCursor(Qt::PointingHandCursor);
        h->addWidget(figura);
        h->addWidget(texto);
        h->addStretch(1);
        // Overrides the earlier 55: a caption whose size hint is 70 makes the row 72 high.
        setFixedHeight(qMax(55, texto->sizeHint().height() + 2)); // a larger desktop text keeps both lines
        if (linhaInteira_) {
            setCursor(Qt::PointingHandCursor);
            figura->setAttribute(Qt::WA_TransparentForMouseEvents);
            texto->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (acao_) {
            // Each click goes through abrir, which checks again that the row is enabled.
            for (Rotulo *r : {figura, texto}) QObject::connect(r, &Rotulo::clicado, this, [this] { abrir(); });
        }
    }

protected:
    void keyPressEvent(QKeyEvent *e) override {
        // Auto-repeat is ignored, so holding Return opens the row once.
        if (acao_ && !e->isAutoRepeat() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            abrir();
            return;
        }
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
            vizinha(e->key() == Qt::Key_Down);
            return;
        }
        // Every other key, Tab among them, goes on to the default handling.
        QWidget::keyPressEvent(e);
    }
    // Walks up the parents to the nearest QScrollArea and scrolls it, with no margin, until this
    // row is in view.
    void focusInEvent(QFocusEvent *e) override {
        QWidget::focusInEvent(e);
        // The row the keyboard reached is shown whole ("Sair" is below the fold at the default size).
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(w)) {
                rolagem->ensureWidgetVisible(this, 0, 0);
                break;
            }
    }
    // The base handler runs whether or not the row opened.
    void mouseReleaseEvent(QMouseEvent *e) override {
        // "Sair": a release inside the row, as for a button; one dragged out of it does nothing.
        if (linhaInteira_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) abrir();
        QWidget::mouseReleaseEvent(e);
    }

private:
    // Both the mouse and the keyboard paths end here, so a disabled row never runs its action.
    void abrir() {
        if (isEnabled() && acao_) acao_();
    }
    // The arrows move among the rows that can be opened, as Tab does.
    void vizinha(bool abaixo) {
        // Sibling rows are gathered in child order, which here is the order they were added to the
        // layout. Disabled rows are skipped: offline, Down from Parceiros goes straight to Perfil.
        QList<QWidget *> linhas;
        for (QObject *irma : parentWidget()->children())
            if (auto *linha = dynamic_cast<LinhaMenu *>(irma); linha && linha->isEnabled() && linha->focusPolicy() != Qt::NoFocus)
                linhas << linha;
        const qsizetype aqui = linhas.indexOf(this);
        const qsizetype ali = aqui + (abaixo ? 1 : -1);
        // Nothing moves past the first or last row, or when this row is not in the list.
        if (aqui >= 0 && ali >= 0 && ali < linhas.size()) linhas.at(ali)->setFocus(abaixo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    std::function<void()> acao_;
    bool linhaInteira_;
};

} // namespace

// Builds the menu page: a top bar whose greeting btMenuClick fills in later, and a scrolling list
// of rows that ends with Sair and the version line.
void JanelaPrincipal::criarPaginaInicial() {
    LayInicial = NovaPagina(QStringLiteral("LayInicial"));
    auto *coluna = new QVBoxLayout(LayInicial);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    BarraSuperior barra = NovaBarraSuperior({}, QStringLiteral("MyTitle"), QStringLiteral("Olá amigo"), true);
    myToolBar = barra.barra;
    myToolBar->setObjectName(QStringLiteral("myToolBar"));
    MyTitle = barra.titulo;
    coluna->addWidget(myToolBar);

    auto *lista = new QWidget;
    auto *linhas = new QVBoxLayout(lista);
    linhas->setContentsMargins(0, 6, 0, 0);
    linhas->setSpacing(0);
    coluna->addWidget(NovaRolagem(lista), 1);

    // Each entry stores the created row through its pointer, so the members such as btContribuicao
    // can be enabled later, and names the handler the row calls.
    struct Entrada {
        QWidget **linha;
        const char *nome, *icone, *legenda;
        void (JanelaPrincipal::*acao)();
    };
    const Entrada entradas[] = {
        {&btPromocoes, "btPromocoes", "menu_promocoes", "Promoções", &JanelaPrincipal::lbAvisosClick},
        {&btParceiro, "btParceiro", "menu_parceiros", "Parceiros", &JanelaPrincipal::lbParceiroClick},
        {&btContribuicao, "btContribuicao", "menu_mensalidade", "Mensalidade", &JanelaPrincipal::lbContribuicaoClick},
        {&btInformarNota, "btInformarNota", "menu_nota", "Informar Nota", &JanelaPrincipal::lbInformarNotaClick},
        {&btVelmoraAoVivo, "btVelmoraAoVivo", "menu_aovivo", "Velmora ao Vivo", &JanelaPrincipal::lbVelmoraAoVivoClick},
        {&btFinanceiro, "btFinanceiro", "menu_demonstrativo", "Demonstrativo", &JanelaPrincipal::lbFinanceiroClick},
        {&btPerfil, "btPerfil", "menu_perfil", "Perfil", &JanelaPrincipal::lbPerfilClick},
        {&btFaleComAgente, "btFaleComAgente", "menu_fale", "Fale com a gente", &JanelaPrincipal::lbFaleClick},
        {&btInfor, "btInfor", "menu_informacoes", "Informações gerais", &JanelaPrincipal::lbInforClick},
        {&btPrivacidade, "btPrivacidade", "menu_privacidade", "Política de Privacidade", &JanelaPrincipal::lbPrivacidadeClick},
    };
    // The table's order is both the order on screen and the order of arrow-key moves; an entry
    // without a handler would give an inert row.
    for (const Entrada &e : entradas) {
        std::function<void()> acao;
        if (e.acao) acao = [this, f = e.acao] { (this->*f)(); };
        *e.linha = new LinhaMenu(QString::fromLatin1(e.nome), QString::fromLatin1(e.icone), QString::fromUtf8(e.legenda), {},
                                 std::move(acao), false);
        linhas->addWidget(*e.linha);
    }
    btSair = new LinhaMenu(
        QStringLiteral("btSair"), QStringLiteral("menu_sair"), QStringLiteral("Sair"), QStringLiteral("Fechar aplicativo"),
        [this] { btSairClick(); }, true);
    linhas->addWidget(btSair);

    // A plain QLabel takes no focus, so Tab and the arrows never stop on the version line.
    auto *versao = new QLabel(QStringLiteral("Versão ") + VersaoDoPrograma() + QStringLiteral(" · Corvalen, feito pela equipe Velmora"));
    versao->setObjectName(QStringLiteral("btVersao"));
    versao->setFixedHeight(23);
    versao->setAlignment(Qt::AlignCenter);
    EmNavy(versao, 10);
    btVersao = versao;
    linhas->addWidget(btVersao);
    linhas->addStretch(1);
}

// Enables the four rows that need the server only when online, and clears Status and DHConsulta so
// that values from before do not survive a missing summary. Offline, the summary's Ident and Nome
// also replace the member's; online they are left as the login set them.
bool JanelaPrincipal::btMenuClick() {
    for (QWidget *linha : {btContribuicao, btInformarNota, btVelmoraAoVivo, btFinanceiro}) linha->setEnabled(flgOnline);
    Amigo.Status.clear();
    Amigo.DHConsulta.clear();

    QFile resumo(CaminhoArquivo(SoDocumento(Amigo.CpfCnpj) + QStringLiteral(".txt")));
    if (resumo.open(QIODevice::ReadOnly)) {
        // Only the first line is used, split on ';'; value() returns an empty string for any
        // missing field, so a short line leaves those fields empty.
        const QStringList campos = LinhasDaWire(resumo.readAll()).value(0).split(u';');
        if (!flgOnline) {
            Amigo.Ident = campos.value(1);
            Amigo.Nome = campos.value(2);
        }
        Amigo.Status = campos.value(3);
        // Fields 4 and 5 become a date and a time joined by one space.
        Amigo.DHConsulta = FormataData(campos.value(4)) + u' ' + FormataHora(campos.value(5));
    } else if (!flgOnline) {
        return false; // the limited mode needs the summary of an earlier login
    }
    // The greeting uses the first name of whatever Nome holds at this point.
    MyTitle->setText(QStringLiteral("Olá amigo ") + PrimeiroNome(Amigo.Nome));
    paginas().ShowLayoutEfeito(LayInicial, 0);
    return true;
}

// texto() creates the text screen the first time it is used.
void JanelaPrincipal::abrirTexto(const QString &arquivo, const QString &titulo) { texto().Abrir(CaminhoArquivo(arquivo), titulo); }

void JanelaPrincipal::lbInforClick() { abrirTexto(QStringLiteral("infoamigo.txt"), QStringLiteral("Informações")); }
void JanelaPrincipal::lbAvisosClick() { abrirTexto(QStringLiteral("infoprom.txt"), QStringLiteral("Promoções")); }
void JanelaPrincipal::lbPrivacidadeClick() { abrirTexto(QStringLiteral("infopriv.txt"), QStringLiteral("Política de Privacidade")); }

// Partners and Informar Nota open the same screen; flgInformarNota, set just before, is the only
// difference between them.
void JanelaPrincipal::lbParceiroClick() {
    flgInformarNota = false;
    parceiros().btParceirosClick();
}

void JanelaPrincipal::lbContribuicaoClick() { avisoPagamento().Abrir(Amigo.Email); }

void JanelaPrincipal::lbInformarNotaClick() {
    flgInformarNota = true;
    parceiros().btParceirosClick();
}

void JanelaPrincipal::lbFinanceiroClick() { extrato().Abrir(PrimeiroNome(Amigo.Nome)); }

void JanelaPrincipal::lbPerfilClick() { perfil().Abrir(flgOnline); }

void JanelaPrincipal::lbFaleClick() { faleConosco().Abrir(); }

void JanelaPrincipal::btSairClick() { sobreposicoes_->MostrarSair(); }

// The MAC address is looked up on the first use and then kept in MacLocal. The document and the
// MAC are copied so that the query lambda does not read Amigo or MacLocal.
void JanelaPrincipal::lbVelmoraAoVivoClick() {
    FtpClient *ftp = &trocas_->ftp();
    if (MacLocal.isEmpty()) MacLocal = EnderecoMACAtual();
    const QString documento = Amigo.CpfCnpj, mac = MacLocal;
    const std::atomic<bool> *cancelar = trocas_->cancelamentoWeb();
    struct Resposta {
        QString status;
        bool noAr = false;
    };
    // The access is registered, then the stream checked, both behind the wait overlay and
    // within their time limits.
    ExecutarTroca(
        *trocas_,
        [ftp, documento, mac, cancelar] {
            Resposta r;
            ConsultarAoVivo(*ftp, documento, mac, r.status);
            // The stream is checked only after the access is accepted; otherwise noAr stays false.
            if (r.status == Status::Aceito) r.noAr = TransmissaoDisponivel(cancelar);
            return r;
        },
        [this](const Resposta &r) {
            // Goes straight to abrirAoVivo when the access was refused, when the live window
            // already exists, or when ComecarTroca(false) refuses to start.
            if (r.status != Status::Aceito || frmVelmoraAoVivo || !trocas_->ComecarTroca(false)) {
                abrirAoVivo(r.status, r.noAr);
                return;
            }
            // The browser engine loads on this thread and holds the window for a moment: the wait
            // is up (slid in and painted) before it starts, and goes when the window is made.
            QTimer::singleShot(PilhaDePaginas::deslizamentoMs + 50, this, [this, r] {
                if (trocas_->encerrando()) return;
                QString erro;
                frmVelmoraAoVivo = CriarJanelaAoVivo(QUrl(Configuracao().livePlayerUrl), Configuracao().caFile, erro);
                // Pairs with the ComecarTroca above; it runs before any message appears.
                trocas_->TerminarTroca();
                // When creation fails, abrirAoVivo then finds no window and adds nothing, so this
                // is the only message the member sees.
                if (!frmVelmoraAoVivo) MostrarFalha(QStringLiteral("Não foi possível abrir a transmissão: ") + erro);
                abrirAoVivo(r.status, r.noAr);
            });
        });
}

// With an accepted access, the window is shown and brought to the front only when the stream is on
// air; without a window nothing is added here. An empty status gives the generic message, and any
// other status is shown as it is. aoVivoConcluido is emitted on every path.
void JanelaPrincipal::abrirAoVivo(const QString &status, bool noAr) {
    if (status == Status::Aceito) {
        if (frmVelmoraAoVivo && noAr) {
            frmVelmoraAoVivo->show();
            frmVelmoraAoVivo->raise();
            frmVelmoraAoVivo->activateWindow();
        } else if (frmVelmoraAoVivo) {
            MostrarFalha(QStringLiteral("Desculpe!\rTransmissão em Offline"));
        }
    } else if (status.isEmpty()) {
        MostrarFalha(QStringLiteral("Algo deu errado, tente mais tarde..."));
    } else {
        MostrarFalha(status);
    }
    Q_EMIT aoVivoConcluido(status, noAr);
}
