// The main menu page.
#include "TelaMenu.h"

#include "core/Atualizacao.h"
#include "core/ResumoDoAmigo.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/CamposFixos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One row of the menu, 55 high (more for a larger desktop text). The mouse opens it from its icon and caption only (the whole
// row for "Sair"); the keyboard reaches it with Tab and opens it with Return or Space.
class LinhaMenu : public QWidget {
public:
    // An empty `acao` leaves the row out of the Tab chain and without click handlers, and
    // `linhaInteira` makes the row itself take the clicks, with the icon and caption letting mouse
    // events pass through to it.
    LinhaMenu(const QString &nome, const QString &icone, const QString &legenda, const QString &segunda, std::function<void()> acao,
              bool linhaInteira)
        : acao_(std::move(acao)), linhaInteira_(linhaInteira) {
        setObjectName(nome);
        setFixedHeight(55);
        setFocusPolicy(acao_ ? Qt::StrongFocus : Qt::NoFocus);
        // The accessible name joins both lines, as in "Sair, Fechar aplicativo"; a row without a
        // second line carries its caption alone.
        TornarBotaoAcessivel(this, segunda.isEmpty() ? legenda : legenda + QStringLiteral(", ") + segunda);
        // Without this attribute a plain QWidget subclass does not paint a style-sheet background,
        // and the focus tint below would never show.
        setAttribute(Qt::WA_StyledBackground);
        // The selector matches the row's own object name, so the tint falls on this row and not on
        // its labels, whose names end in "Icone" and "Legenda".
        setStyleSheet(QStringLiteral("#%1:focus { background: rgba(0, 0, 128, 28); }").arg(nome));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(18, 0, 18, 0);
        h->setSpacing(16);
        auto *figura = new Rotulo;
        figura->setObjectName(nome + QStringLiteral("Icone"));
        figura->setPixmap(Figura(icone, QSize(32, 32)));
        figura->setCursor(Qt::PointingHandCursor);
        // The second line is a smaller span under the caption, 10 points times EscalaDoTexto(); a
        // scale of 2 sets it at 20pt.
        auto *texto =
            new Rotulo(segunda.isEmpty() ? legenda
                                         : legenda + QStringLiteral("<br><span style='font-size:%1pt'>").arg(10 * EscalaDoTexto()) +
                                               segunda + QStringLiteral("</span>"));
        texto->setObjectName(nome + QStringLiteral("Legenda"));
        texto->setFont(FonteArredondada(16));
        texto->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #9a9a9a; }").arg(Css(Cores::Navy)));
        texto->setCursor(Qt::PointingHandCursor);
        h->addWidget(figura);
        h->addWidget(texto);
        h->addStretch(1);
        // The 55 set above is only a floor here: a two-line caption whose size hint is 60 high
        // makes the row 62.
        setFixedHeight(qMax(55, texto->sizeHint().height() + 2)); // a larger desktop text keeps both lines
        if (linhaInteira_) {
            setCursor(Qt::PointingHandCursor);
            // The children ignore the mouse so that press and release land on the row itself,
            // where mouseReleaseEvent decides.
            figura->setAttribute(Qt::WA_TransparentForMouseEvents);
            texto->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else if (acao_) {
            // Only the icon and the caption open the row; a click on the empty stretch beside them
            // does nothing.
            for (Rotulo *r : {figura, texto}) QObject::connect(r, &Rotulo::clicado, this, [this] { abrir(); });
        }
    }

protected:
    void keyPressEvent(QKeyEvent *e) override {
        // Auto-repeat is ignored so that holding Return opens the screen once; Enter covers the
        // numeric keypad's key.
        if (acao_ && !e->isAutoRepeat() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            abrir();
            return;
        }
        // Up and Down are consumed even on the first or last row, so they never reach the parent.
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
            vizinha(e->key() == Qt::Key_Down);
            return;
        }
        // Any other key goes to QWidget's handler, which ignores it and lets it travel on to the
        // parent.
        QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override {
        QWidget::focusInEvent(e);
        // The row the keyboard reached is shown whole ("Sair" is below the fold at the default size).
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(w)) {
                // Margins of 0 bring the row just into view, with no extra space around it.
                rolagem->ensureWidgetVisible(this, 0, 0);
                break;
            }
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        // "Sair": a release inside the row, as for a button; one dragged out of it does nothing.
        if (linhaInteira_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) abrir();
        QWidget::mouseReleaseEvent(e);
    }

private:
    void abrir() {
        // The check guards each path into the action (the key, the labels' click and the release)
        // against a disabled row or an empty hand-off.
        if (isEnabled() && acao_) acao_();
    }
    // The arrows move among the rows that can be opened, as Tab does.
    void vizinha(bool abaixo) {
        QList<QWidget *> linhas;
        // Siblings come in children() order, the order the rows were added; the cast skips the
        // version label and the layout, which are children of the same list widget.
        for (QObject *irma : parentWidget()->children())
            if (auto *linha = dynamic_cast<LinhaMenu *>(irma); linha && linha->isEnabled() && linha->focusPolicy() != Qt::NoFocus)
                linhas << linha;
        // A row missing from the list gives -1 and nothing moves; at the ends `ali` falls outside,
        // so with 12 openable rows Down on index 11 gives 12 and the focus stays, without
        // wrapping.
        const qsizetype aqui = linhas.indexOf(this);
        const qsizetype ali = aqui + (abaixo ? 1 : -1);
        if (aqui >= 0 && ali >= 0 && ali < linhas.size()) linhas.at(ali)->setFocus(abaixo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    std::function<void()> acao_;
    bool linhaInteira_;
};

} // namespace

// The page is built once here; Mostrar only refreshes the greeting and which rows are enabled.
TelaMenu::TelaMenu(const Moldura &moldura, Acoes acoes) : acoes_(std::move(acoes)), moldura_(moldura) {
    setObjectName(QStringLiteral("TelaMenu"));
    criarPagina();
}

// Deleting the page takes every widget under it, rows and labels included.
TelaMenu::~TelaMenu() { delete LayInicial; }

void TelaMenu::criarPagina() {
    LayInicial = NovaPagina(QStringLiteral("LayInicial"));
    NomearPagina(LayInicial, QStringLiteral("Menu"));
    auto *coluna = new QVBoxLayout(LayInicial);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    BarraSuperior barra = NovaBarraSuperior({}, QStringLiteral("MyTitle"), QStringLiteral("Olá amigo"), true);
    barra.barra->setObjectName(QStringLiteral("myToolBar"));
    MyTitle = barra.titulo;
    coluna->addWidget(barra.barra);

    auto *lista = new QWidget;
    auto *linhas = new QVBoxLayout(lista);
    linhas->setContentsMargins(0, 6, 0, 0);
    linhas->setSpacing(0);
    // The list sits in a scroll area with stretch 1, so at the default size the last rows are
    // reached by scrolling.
    coluna->addWidget(NovaRolagem(lista), 1);

    // `acao` is a pointer to an Acoes member, so the table names each hand-off and the loop reads
    // it out of `acoes_` with `.*`.
    struct Entrada {
        const char *nome, *icone, *legenda;
        std::function<void()> Acoes::*acao;
        bool doServidor; // needs the back office
    };
    const Entrada entradas[] = {
        {"btPromocoes", "menu_promocoes", "Promoções", &Acoes::promocoes, false},
        {"btParceiro", "menu_parceiros", "Parceiros", &Acoes::parceiros, false},
        {"btContribuicao", "menu_mensalidade", "Mensalidade", &Acoes::mensalidade, true},
        {"btInformarNota", "menu_nota", "Informar Nota", &Acoes::informarNota, true},
        {"btMinhasNotas", "menu_minhas_notas", "Minhas notas", &Acoes::minhasNotas, false}, // this machine's record
        {"btVelmoraAoVivo", "menu_aovivo", "Velmora ao Vivo", &Acoes::aoVivo, true},
        {"btFinanceiro", "menu_demonstrativo", "Demonstrativo", &Acoes::demonstrativo, true},
        {"btPerfil", "menu_perfil", "Perfil", &Acoes::perfil, false},
        {"btFaleComAgente", "menu_fale", "Fale com a gente", &Acoes::faleConosco, false},
        {"btInfor", "menu_informacoes", "Informações gerais", &Acoes::informacoes, false},
        {"btPrivacidade", "menu_privacidade", "Política de Privacidade", &Acoes::privacidade, false},
    };
    for (const Entrada &e : entradas) {
        // Each row gets its own copy of the hand-off taken at build time; an empty one makes a row
        // that cannot be focused or opened.
        auto *linha = new LinhaMenu(QString::fromLatin1(e.nome), QString::fromLatin1(e.icone), QString::fromUtf8(e.legenda), {},
                                    acoes_.*e.acao, false);
        linhas->addWidget(linha);
        // Only rows marked `doServidor` are collected, so Mostrar can switch them off in the
        // limited mode.
        if (e.doServidor) linhasDoServidor_ << linha;
    }
    // "Sair" is always added last, with `linhaInteira` true so that the whole row takes the click.
    linhas->addWidget(new LinhaMenu(QStringLiteral("btSair"), QStringLiteral("menu_sair"), QStringLiteral("Sair"),
                                    QStringLiteral("Fechar aplicativo"), acoes_.sair, true));

    // A plain QLabel, not a LinhaMenu, so the arrow keys pass over it.
    auto *versao = new QLabel(QStringLiteral("Versão ") + VersaoDoPrograma() + QStringLiteral(" · Corvalen, feito pela equipe Velmora"));
    versao->setObjectName(QStringLiteral("btVersao"));
    versao->setFixedHeight(23);
    versao->setAlignment(Qt::AlignCenter);
    EmNavy(versao, 10);
    linhas->addWidget(versao);
    // The stretch keeps the rows at the top when the scroll area is taller than the list.
    linhas->addStretch(1);
}

bool TelaMenu::Mostrar() {
    Sessao &sessao = moldura_.sessao;
    const std::optional<ResumoDoAmigo> resumo = LerResumoDoAmigo(sessao.amigo().CpfCnpj);
    if (!resumo && !sessao.online()) return false; // the limited mode needs the summary of an earlier login
    // Online with no summary file, an empty ResumoDoAmigo is noted in its place.
    sessao.AnotarResumo(resumo.value_or(ResumoDoAmigo{}));
    // Set again on every show, so rows turned off in a limited session come back on after an
    // online login.
    for (QWidget *linha : std::as_const(linhasDoServidor_)) linha->setEnabled(sessao.online());
    // Only the first name greets here; Saudar also puts the greeting into the page's name.
    Saudar(PrimeiroNome(sessao.amigo().Nome));
    moldura_.paginas.ShowLayoutEfeito(LayInicial, 0);
    return true;
}

void TelaMenu::Saudar(const QString &nome) {
    MyTitle->setText(QStringLiteral("Olá amigo ") + nome);
    NomearPagina(LayInicial, QStringLiteral("Menu — ") + MyTitle->text());
}
