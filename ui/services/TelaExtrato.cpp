// The statement summary and details.
#include "TelaExtrato.h"

#include "ModeloExtrato.h"
#include "core/Amigo.h"
#include "core/Status.h"
#include "core/Transacoes.h"
#include "ui/frame/Trocas.h"
#include "ui/look/Acessibilidade.h"
#include "ui/look/Aparencia.h"
#include "ui/look/Pecas.h"
#include "util/Caminhos.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each summary figure starts as "0,00", right-aligned, until btExtratoClick writes the value it
// read.
QLabel *ValorResumo(const QString &nome) {
    auto *l = new QLabel(QStringLiteral("0,00"));
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFocusPolicy(Qt::StrongFocus); // a screen reader's user reaches the figure with Tab
    EmNavy(l, 16);
    // The keyboard on it shows as a thin frame, as on a clickable picture.
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid transparent; border-radius: 4px; padding: 0 2px; }"
                                    "QLabel:focus { border-color: %1; }")
                         .arg(Css(Cores::Navy)));
    return l;
}

// A focusable caption in `cor` that acts as a link: its clicks arrive through Rotulo's clicado
// signal, which the constructor connects.
Rotulo *Link(const QString &nome, const QString &texto, const QColor &cor) {
    auto *l = new Rotulo(texto);
    l->setObjectName(nome);
    l->setFont(FonteArredondada(16, true));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Css(cor)));
    l->setCursor(Qt::PointingHandCursor);
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

} // namespace

// Builds two pages: the summary card, and the detail page with the memo and the list stacked in
// one place. Both pages belong to this object and are deleted in its destructor.
TelaExtrato::TelaExtrato(const Moldura &moldura) : moldura_(moldura) {
    setObjectName(QStringLiteral("frm6"));

    const PaginaComBarra paginaResumo =
        NovaPaginaComBarra(QStringLiteral("LayDemonstrativo"), QStringLiteral("SpeedButton1"), QStringLiteral("lbTituloDemonstrativo"),
                           QStringLiteral("Demonstrativos"), {16, 16, 16, 16}, 6);
    LayDemonstrativo = paginaResumo.pagina;
    btVoltarDemonstrativo = paginaResumo.voltar;
    QVBoxLayout *coluna = paginaResumo.coluna;
    QFrame *cartao = NovoCartao(10);
    auto *grade = new QGridLayout(cartao);
    grade->setContentsMargins(0, 0, 0, 12);
    grade->setVerticalSpacing(10);
    auto *resumo = new QLabel(QStringLiteral("Resumo"));
    resumo->setAlignment(Qt::AlignCenter);
    resumo->setFixedHeight(40);
    resumo->setFont(FonteArredondada(18, true));
    resumo->setStyleSheet(QStringLiteral("color: %1; background: %2; border-top-left-radius: 10px; border-top-right-radius: 10px;")
                              .arg(Css(Cores::Khaki), Css(Cores::Navy)));
    // Row 0 of the grid is the header, spanning both columns.
    grade->addWidget(resumo, 0, 0, 1, 2);
    vCreditos = ValorResumo(QStringLiteral("vCreditos"));
    vBonus = ValorResumo(QStringLiteral("vBonus"));
    vUtilizacoes = ValorResumo(QStringLiteral("vUtilizacoes"));
    vSaldo = ValorResumo(QStringLiteral("vSaldo"));
    vDescontos = ValorResumo(QStringLiteral("vDescontos"));
    vBonus->hide(); // kept, not shown
    vUtilizacoes->hide();
    lbUtilizacoes = Link(QStringLiteral("lbUtilizacoes"), QStringLiteral("Utilizações"), Cores::Navy);
    lbUtilizacoes->setFont(FonteArredondada(16));
    auto *creditos = new QLabel(QStringLiteral("Créditos"));
    auto *saldo = new QLabel(QStringLiteral("Saldo"));
    for (QLabel *l : {creditos, saldo}) EmNavy(l, 16);
    // Rows 1 to 3 hold Créditos, the clickable Utilizações caption beside vDescontos (not
    // vUtilizacoes), and Saldo. After the loop n is 4, the row that holds the hidden pair.
    const std::pair<QWidget *, QLabel *> linhas[] = {{creditos, vCreditos}, {lbUtilizacoes, vDescontos}, {saldo, vSaldo}};
    int n = 1;
    for (const auto &[legenda, valor] : linhas) {
        grade->addWidget(legenda, n, 0);
        grade->addWidget(valor, n, 1);
        ++n;
    }
    grade->addWidget(vBonus, n, 0); // held on the card, hidden
    grade->addWidget(vUtilizacoes, n, 1);
    // This replaces the margins set when the grid was made; only these last ones take effect.
    grade->setContentsMargins(16, 0, 16, 12);
    coluna->addWidget(cartao);
    lbGeralDebitos = Link(QStringLiteral("lbGeralDebitos"), QStringLiteral("Detalhes"), Cores::Teal);
    coluna->addWidget(lbGeralDebitos, 0, Qt::AlignRight);
    coluna->addStretch(1);
    LayDemonstrativo->setFocusProxy(vCreditos); // the summary is read first

    LayDetalhe = NovaPagina(QStringLiteral("LayDetalhe"));
    auto *detalhe = new QVBoxLayout(LayDetalhe);
    detalhe->setContentsMargins(0, 0, 0, 0);
    detalhe->setSpacing(0);
    // Abrir later rewrites this title with the member's first name.
    const BarraSuperior topo = NovaBarraSuperior({}, QStringLiteral("MyTitle"), QStringLiteral("Olá amigo"), true);
    MyTitle = topo.titulo;
    detalhe->addWidget(topo.barra);
    const BarraSuperior barraDetalhe =
        NovaBarraSuperior(QStringLiteral("SpeedButton3"), QStringLiteral("lbTituloView"), QStringLiteral("Detalhes"));
    btVoltarDetalhe = barraDetalhe.voltar;
    lbTituloView = barraDetalhe.titulo;
    // The page's accessible name follows its title. lbGeralDebitosClick and btUtilizacoesClick
    // rename the page each time they change that title.
    NomearPagina(LayDetalhe, lbTituloView->text());
    detalhe->addWidget(barraDetalhe.barra);
    auto *corpo = new QWidget;
    auto *pilha = new QStackedLayout(corpo);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // A fixed-width font for the memo; btExtratoClick sets it again before each statement request.
    Memo1->setFont(QFont(QStringLiteral("Courier New")));
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1 = new QListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Lançamentos"));
    modelo = new ModeloExtrato(this);
    ListView1->setModel(modelo);
    ListView1->setUniformItemSizes(true);
    ListView1->setSelectionMode(QAbstractItemView::NoSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->setStyleSheet(QStringLiteral("QListView { background: white; }"));
    // The list, with its highlighted lines, is what the member reads; the memo keeps the same
    // text beneath it.
    pilha->addWidget(Memo1);
    pilha->addWidget(ListView1);
    // The list is on top, so the memo is never visible unless the stack is switched.
    pilha->setCurrentWidget(ListView1);
    detalhe->addWidget(corpo, 1);
    LayDetalhe->setFocusProxy(ListView1);

    connect(btVoltarDemonstrativo, &QToolButton::clicked, this, &TelaExtrato::btVoltarDemonstrativoClick);
    connect(btVoltarDetalhe, &QToolButton::clicked, this, &TelaExtrato::btVoltarDetalheClick);
    connect(lbGeralDebitos, &Rotulo::clicado, this, &TelaExtrato::lbGeralDebitosClick);
    connect(lbUtilizacoes, &Rotulo::clicado, this, &TelaExtrato::lbGeralDebitosClick);
    // The filter fills the memo when it is shown (see eventFilter and TextoDoMemo).
    Memo1->installEventFilter(this);
    VoltarComEscape(LayDetalhe, btVoltarDetalhe);
}

// The memo is a descendant of LayDetalhe, so its filter is removed while the memo still exists.
// Deleting the two pages then deletes every widget inside them.
TelaExtrato::~TelaExtrato() {
    Memo1->removeEventFilter(this);
    delete LayDemonstrativo;
    delete LayDetalhe;
}

// Only the memo's Show event is acted on. The event is always passed on to the base class and
// never consumed here.
bool TelaExtrato::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == Memo1 && evento->type() == QEvent::Show) TextoDoMemo();
    return QObject::eventFilter(objeto, evento);
}

// The period is always the 365 days up to now, kept in dtInicio and dtFim. The first lambda gets
// only copies of the dates, the flag and the member, plus the ftp pointer. The status it returns
// is handed to the second lambda.
void TelaExtrato::consultar(bool utilizacoes, std::function<void(const QString &status)> aoTerminar) {
    dtFim = QDateTime::currentDateTime();
    dtInicio = dtFim.addDays(-365);
    FtpClient *ftp = &moldura_.trocas.ftp();
    const QDateTime inicio = dtInicio, fim = dtFim;
    const TAmigo amigo = moldura_.sessao.amigo(); // the worker's own copy
    ExecutarTroca(
        moldura_.trocas,
        [ftp, amigo, inicio, fim, utilizacoes] {
            // Both queries take the same arguments, so `utilizacoes` only picks which function
            // runs; that function fills `status`.
            QString status;
            (utilizacoes ? ConsultarUtilizacoes : ConsultarExtrato)(*ftp, amigo, QStringLiteral("00000000000000"), inicio, fim,
                                                                    QStringLiteral("00000"), status);
            return status;
        },
        [this, aoTerminar = std::move(aoTerminar)](const QString &status) {
            // The caller's reaction runs before consultaConcluida, so whatever waits on the signal
            // already sees its effects.
            aoTerminar(status);
            Q_EMIT consultaConcluida(status);
        });
}

// On an accepted status, and only if extrato.txt reads cleanly, the five figures are filled and
// the summary page slides in. Otherwise a message is shown and the page stays as it was.
void TelaExtrato::btExtratoClick() {
    Memo1->setFont(QFont(QStringLiteral("Courier New")));
    consultar(false, [this](const QString &status) {
        // An empty status becomes a generic try-later message; any other status that is not Aceito
        // is shown as it came.
        if (status != Status::Aceito) {
            moldura_.mensagens.MostrarFalha(status.isEmpty() ? QStringLiteral("Tente mais tarde...") : status);
        } else if (LerResumo()) {
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            QLabel *rotulos[] = {vCreditos, vBonus, vUtilizacoes, vSaldo, vDescontos};
            // Index i of valores_ goes to rotulos[i], in the order Créditos, bonus, usages, Saldo,
            // descontos. The Brazilian locale with two decimals turns 1234.5 into "1.234,50".
            for (int i = 0; i < 5; ++i) rotulos[i]->setText(br.toString(valores_[size_t(i)], 'f', 2));
            // Each figure shown is a stop for Tab, read with its caption.
            for (const auto &[legenda, valor] :
                 {std::pair{QStringLiteral("Créditos"), vCreditos}, std::pair{QStringLiteral("Utilizações"), vDescontos},
                  std::pair{QStringLiteral("Saldo"), vSaldo}})
                valor->setAccessibleName(legenda + QStringLiteral(": ") + valor->text());
            moldura_.paginas.ShowLayoutEfeito(LayDemonstrativo, 50);
        }
    });
}

// Gives false with no message when extrato.txt does not exist. An open failure or a parse error is
// shown and also gives false. On a parse error valores_ has already been replaced, but the labels
// are not touched.
bool TelaExtrato::LerResumo() {
    QFile arquivo(CaminhoArquivo(QStringLiteral("extrato.txt")));
    if (!arquivo.exists()) return false;
    if (!arquivo.open(QIODevice::ReadOnly)) {
        moldura_.mensagens.MostrarFalha(arquivo.errorString());
        return false;
    }
    QString erro;
    valores_ = LerResumoExtrato(arquivo.readAll(), &erro);
    if (!erro.isEmpty()) {
        moldura_.mensagens.MostrarFalha(erro);
        return false;
    }
    return true;
}

// Fills both views from one file. The list gets the parsed lines at once, while the memo's text is
// only staged in memoPendente_, unless the memo is visible right now.
void TelaExtrato::CarregarDetalhe(const QString &arquivo, bool linhaFinal) {
    QFile f(CaminhoArquivo(arquivo));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return; // both views keep what they showed
    QVector<LinhaExtrato> linhas = LerDetalheExtrato(f.readAll());
    QStringList textos;
    textos.reserve(linhas.size() + 1);
    for (const LinhaExtrato &l : linhas) textos << l.texto;
    if (linhaFinal) textos << QString();
    // Lines "a" and "b" with linhaFinal give "a\nb\n"; without it they give "a\nb".
    memoPendente_ = textos.join(u'\n');
    memoEmDia_ = false;
    // A hidden memo gets this text later, from its Show event or from an explicit TextoDoMemo
    // call.
    if (Memo1->isVisible()) TextoDoMemo();
    // `linhas` is moved away here, after its texts were copied, so it must not be used past this
    // line.
    modelo->definir(std::move(linhas)); // one batch
}

// Staged text is applied once and then dropped. Later calls only read the memo, so only another
// CarregarDetalhe can change it.
QString TelaExtrato::TextoDoMemo() {
    if (!memoEmDia_) {
        Memo1->setPlainText(memoPendente_);
        memoPendente_.clear();
        memoEmDia_ = true;
    }
    return Memo1->toPlainText();
}

// Reads extrato.txt as it is on disk, with a trailing empty line, and makes no new request. Both
// the "Detalhes" link and the Utilizações caption land here.
void TelaExtrato::lbGeralDebitosClick() {
    CarregarDetalhe(QStringLiteral("extrato.txt"), true);
    lbTituloView->setText(QStringLiteral("Detalhes"));
    NomearPagina(LayDetalhe, lbTituloView->text());
    moldura_.paginas.ShowLayoutEfeito(LayDetalhe, 0);
}

// A refusal goes through MostrarRecusa even when the status is empty. Acceptance shows
// extrato2.txt, with no trailing line, under the title Utilizações.
void TelaExtrato::btUtilizacoesClick() {
    consultar(true, [this](const QString &status) {
        if (status != Status::Aceito) {
            moldura_.mensagens.MostrarRecusa(status);
        } else {
            CarregarDetalhe(QStringLiteral("extrato2.txt"), false);
            lbTituloView->setText(QStringLiteral("Utilizações"));
            NomearPagina(LayDetalhe, lbTituloView->text());
            moldura_.paginas.ShowLayoutEfeito(LayDetalhe, 50);
        }
    });
}

// Each back button only hides its own page; nothing on it is reset.
void TelaExtrato::btVoltarDemonstrativoClick() { moldura_.paginas.HideLayoutEfeito(LayDemonstrativo, true); }
void TelaExtrato::btVoltarDetalheClick() { moldura_.paginas.HideLayoutEfeito(LayDetalhe, true); }

void TelaExtrato::Abrir(const QString &primeiroNome) {
    // The greeting is on the detail page's top bar, set before the statement request, which runs
    // even if the details are never opened.
    MyTitle->setText(QStringLiteral("Olá amigo ") + primeiroNome);
    btExtratoClick();
}
