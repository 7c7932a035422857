// The repeated pieces of every page.
#include "Pecas.h"

#include "Acessibilidade.h"

#include "Aparencia.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QWidget *NovaPagina(const QString &nome) {
    auto *p = new QWidget;
    p->setObjectName(nome);
    // A plain QWidget paints a style-sheet background only with this attribute. The palette's
    // Window colour, with autofill, paints the beige behind the children.
    p->setAttribute(Qt::WA_StyledBackground);
    p->setAutoFillBackground(true);
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Window, Cores::Beige);
    p->setPalette(paleta);
    p->hide();
    return p;
}

BarraSuperior NovaBarraSuperior(const QString &nomeVoltar, const QString &nomeTitulo, const QString &titulo, bool comLogo) {
    BarraSuperior b;
    b.barra = new QWidget;
    b.barra->setFixedHeight(50);
    b.barra->setAttribute(Qt::WA_StyledBackground);
    // WA_StyledBackground is what lets this plain QWidget paint the navy from its style sheet.
    b.barra->setStyleSheet(QStringLiteral("background: %1;").arg(Css(Cores::Navy)));
    auto *linha = new QHBoxLayout(b.barra);
    linha->setContentsMargins(2, 1, 8, 1);
    // An empty nomeVoltar means no back button, and b.voltar stays null.
    if (!nomeVoltar.isEmpty()) {
        b.voltar = new QToolButton;
        b.voltar->setObjectName(nomeVoltar);
        b.voltar->setIcon(Icone(QStringLiteral("voltar")));
        b.voltar->setIconSize(QSize(28, 28));
        b.voltar->setFixedSize(48, 48);
        b.voltar->setToolTip(QStringLiteral("Voltar (Esc)"));
        b.voltar->setAccessibleName(QStringLiteral("Voltar"));
        b.voltar->setAutoRaise(true);
        b.voltar->setCursor(Qt::PointingHandCursor);
        linha->addWidget(b.voltar);
    }
    if (comLogo) {
        auto *logo = new QLabel;
        logo->setPixmap(Figura(QStringLiteral("logo"), QSize(40, 40)));
        linha->addWidget(logo);
    }
    b.titulo = new QLabel(titulo);
    b.titulo->setObjectName(nomeTitulo);
    b.titulo->setAlignment(Qt::AlignCenter);
    b.titulo->setFont(FonteArredondada(18, true));
    b.titulo->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Khaki)));
    linha->addWidget(b.titulo, 1);
    // With the 48-wide back button on the left, 48 of space on the right gives the stretched title
    // equal room on both sides.
    if (b.voltar || comLogo) linha->addSpacing(48); // keeps the title centred on the bar
    return b;
}

void VoltarComEscape(QWidget *pagina, QAbstractButton *voltar) {
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), pagina);
    // The shortcut is parented to the page and fires only while the focus is on the page or one of
    // its children, so Escape on another page does not press this button.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, voltar, &QAbstractButton::click);
}

namespace {

// The box around an edit shows the edit's state: a thicker frame while it has the keyboard, a
// grey one while it cannot be edited (the profile's phone).
class EstadoDaCaixa : public QObject {
public:
    EstadoDaCaixa(QFrame *caixa, QLineEdit *edit) : QObject(caixa) { edit->installEventFilter(this); }

protected:
    // The filter always returns false, so the edit still gets every event; it only watches.
    bool eventFilter(QObject *vigiado, QEvent *e) override {
        // Only focus, enabled and read-only changes can alter the two properties set below.
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut && e->type() != QEvent::EnabledChange &&
            e->type() != QEvent::ReadOnlyChange)
            return false;
        // A box being destroyed loses the focus as a plain QWidget, its edit or frame no more:
        // the casts say so, and nothing is asked of them then.
        auto *edit = qobject_cast<QLineEdit *>(vigiado);
        auto *caixa = qobject_cast<QFrame *>(parent());
        if (!edit || !caixa) return false;
        // Style sheets do not re-read property selectors by themselves when a dynamic property
        // changes. The unpolish and polish that follow make comFoco and somenteLeitura take
        // effect.
        caixa->setProperty("comFoco", edit->hasFocus());
        caixa->setProperty("somenteLeitura", !edit->isEnabled() || edit->isReadOnly());
        caixa->style()->unpolish(caixa);
        caixa->style()->polish(caixa);
        return false;
    }
};

} // namespace

CaixaEdicao NovaCaixaEdicao(const QString &nomeEdit, const QString &prompt, int pontos) {
    CaixaEdicao c;
    c.caixa = new QFrame;
    c.caixa->setObjectName(nomeEdit + QStringLiteral("Caixa"));
    // Each rule is keyed to this frame's own object name (%1), so QFrames nested inside do not
    // pick up the white box or its border. The later rules override the plain one while their
    // property is true.
    c.caixa->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 5px; }"
                                          "QFrame#%1[comFoco=\"true\"] { border: 2px solid %2; }"
                                          "QFrame#%1[somenteLeitura=\"true\"] { background: #ececec; border: 1px solid #9a9a9a; }")
                               .arg(c.caixa->objectName(), Css(Cores::Navy)));
    c.caixa->setMinimumHeight(48);
    auto *linha = new QHBoxLayout(c.caixa);
    linha->setContentsMargins(8, 2, 8, 2);
    c.edit = new QLineEdit;
    c.edit->setObjectName(nomeEdit);
    DefinirDica(c.edit, prompt);
    c.edit->setFont(FonteArredondada(pontos));
    c.edit->setFrame(false);
    c.edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: none; }"
                                         "QLineEdit:disabled, QLineEdit:read-only { color: #55557a; }")
                              .arg(Css(Cores::Navy)));
    linha->addWidget(c.edit, 1);
    // The filter is parented to the box and dies with it, so no pointer to it needs to be kept.
    new EstadoDaCaixa(c.caixa, c.edit);
    return c;
}

PaginaComBarra NovaPaginaComBarra(const QString &nomePagina, const QString &nomeVoltar, const QString &nomeTitulo, const QString &titulo,
                                  const QMargins &margens, int espacamento, bool rolagem) {
    PaginaComBarra p;
    p.pagina = NovaPagina(nomePagina);
    auto *fora = new QVBoxLayout(p.pagina);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->setSpacing(0);
    const BarraSuperior barra = NovaBarraSuperior(nomeVoltar, nomeTitulo, titulo);
    p.voltar = barra.voltar;
    p.titulo = barra.titulo;
    NomearPagina(p.pagina, titulo);
    fora->addWidget(barra.barra);
    p.coluna = new QVBoxLayout;
    p.coluna->setContentsMargins(margens);
    p.coluna->setSpacing(espacamento);
    // With rolagem, the column sits in a content widget inside a scroll area that takes the
    // stretch. Without it, the column takes the stretch directly.
    if (rolagem) {
        auto *conteudo = new QWidget;
        conteudo->setLayout(p.coluna);
        fora->addWidget(NovaRolagem(conteudo), 1);
    } else {
        fora->addLayout(p.coluna, 1);
    }
    // Only a page with a back button answers Escape; an empty nomeVoltar gives a page where Escape
    // does nothing here.
    if (p.voltar) VoltarComEscape(p.pagina, p.voltar);
    return p;
}

ParDeTelefone NovoParDeTelefone(const QString &promptFone, int pontos) {
    ParDeTelefone par;
    par.linha = new QHBoxLayout;
    const CaixaEdicao pais = NovaCaixaEdicao(QStringLiteral("edtPais"), QStringLiteral("+55"), pontos);
    par.pais = pais.edit;
    // The edit starts holding "+55" as real text, not only as the prompt.
    par.pais->setText(QStringLiteral("+55"));
    par.pais->setMaxLength(4); // "+" and up to three digits: a stored code is shown whole
    par.pais->setAlignment(Qt::AlignCenter);
    par.pais->setInputMethodHints(Qt::ImhDigitsOnly);
    Legendar(QStringLiteral("Código do país"), par.pais);
    // The country box keeps 80 wide, and the phone box takes the rest of the row through its
    // stretch of 1.
    pais.caixa->setFixedWidth(80);
    const CaixaEdicao fone = NovaCaixaEdicao(QStringLiteral("edtFone"), promptFone, pontos);
    par.fone = fone.edit;
    par.fone->setInputMethodHints(Qt::ImhDigitsOnly);
    par.linha->addWidget(pais.caixa);
    par.linha->addWidget(fone.caixa, 1);
    return par;
}

QScrollArea *NovaRolagem(QWidget *conteudo) {
    auto *rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    // A resizable widget with the horizontal bar always off makes the content take the viewport's
    // width, so it only ever scrolls vertically.
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFocusPolicy(Qt::NoFocus);
    // The second selector reaches the viewport and the content widget, so the page's beige shows
    // through both.
    rolagem->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    rolagem->setWidget(conteudo);
    return rolagem;
}

QWidget *NovoCabecalhoPrograma(const QString &subtitulo) {
    auto *cabecalho = new QWidget;
    auto *linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(0, 4, 0, 4);
    auto *logo = new QLabel;
    logo->setPixmap(Figura(QStringLiteral("logo"), QSize(56, 56)));
    // With a subtitle, the name turns into two lines, with the subtitle under the programme name.
    auto *nome = new QLabel(subtitulo.isEmpty() ? QStringLiteral("Velmora Amigo") : QStringLiteral("Velmora Amigo\n") + subtitulo);
    nome->setFont(FonteArredondada(22, true));
    nome->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Navy)));
    linha->addWidget(logo);
    linha->addWidget(nome, 1);
    return cabecalho;
}

QLabel *NovaLegenda(const QString &texto, QWidget *legendado) {
    auto *l = new QLabel(texto);
    l->setFont(FonteArredondada(13, true));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Navy)));
    if (legendado) Legendar(l, legendado);
    return l;
}

QPushButton *NovoBotaoPilula(const QString &nome, const QString &texto, const QColor &fundo, const QColor &cor, int altura) {
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setFixedHeight(altura);
    b->setFont(FonteArredondada(18, true));
    b->setCursor(Qt::PointingHandCursor);
    // QPushButton:focus draws the keyboard frame in the text colour. Example: altura 50 gives a
    // 25px radius, half the height, which makes both ends semicircular.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; }"
                                    "QPushButton:pressed { background: %4; }"
                                    "QPushButton:focus { border: 3px solid %2; }"
                                    "QPushButton:disabled { background: %5; color: %6; }")
                         .arg(Css(fundo), Css(cor))
                         .arg(altura / 2)
                         .arg(Css(fundo.darker(130)), QStringLiteral("#b9b9c8"), QStringLiteral("#f4f4f4")));
    return b;
}

QFrame *NovoCartao(int raio) {
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("cartao"));
    // The selector names "cartao", so QFrames placed inside the card keep their own look.
    c->setStyleSheet(QStringLiteral("QFrame#cartao { background: white; border-radius: %1px; }").arg(raio));
    auto *sombra = new QGraphicsDropShadowEffect(c);
    sombra->setBlurRadius(24);
    sombra->setOffset(0, 4);
    sombra->setColor(QColor(0, 0, 0, 110));
    c->setGraphicsEffect(sombra);
    return c;
}

void Rotulo::mouseReleaseEvent(QMouseEvent *e) {
    QLabel::mouseReleaseEvent(e);
    // The base handler runs first. A click counts only for the left button released inside the
    // label, so dragging off before release cancels it.
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicado();
}

void Rotulo::keyPressEvent(QKeyEvent *e) {
    const int tecla = e->key();
    // Any other key, or any key while disabled, goes on to QLabel.
    if (isEnabled() && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space)) {
        Q_EMIT clicado();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Rotulo::focusInEvent(QFocusEvent *e) {
    QLabel::focusInEvent(e);
    // The underline applies to the label's whole font, so every part of the text is underlined
    // while the focus is here.
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void Rotulo::focusOutEvent(QFocusEvent *e) {
    QLabel::focusOutEvent(e);
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
}

void Rotulo::paintEvent(QPaintEvent *e) {
    QLabel::paintEvent(e);
    // A picture has no underline to show that the keyboard is on it: a thin frame shows it.
    if (hasFocus() && !pixmap().isNull()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Cores::Navy, 1.5));
        // The rectangle is pulled in by 1 pixel so the 1.5-wide pen is not cut off at the widget's
        // edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

CamadaEscurecida::CamadaEscurecida(int opacidadePorCento, QWidget *pai) : QWidget(pai), opacidade_(opacidadePorCento) {}

void CamadaEscurecida::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Example: 50 per cent gives 50*255/100 = 127 in integer arithmetic, about half opaque black.
    p.fillRect(rect(), QColor(0, 0, 0, opacidade_ * 255 / 100));
}

// Accepting the press keeps it from travelling up to the layer's parent.
void CamadaEscurecida::mousePressEvent(QMouseEvent *e) { e->accept(); }

IndicadorAtividade::IndicadorAtividade(const QColor &cor, QWidget *pai) : QWidget(pai), cor_(cor) {
    // Each 40 ms tick turns the arc by 30 degrees, so a full turn takes 12 ticks, 480 ms.
    relogio_.setInterval(40);
    connect(&relogio_, &QTimer::timeout, this, [this] {
        angulo_ = (angulo_ + 30) % 360;
        update();
    });
    setMinimumSize(32, 32);
}

void IndicadorAtividade::setAtivo(bool ativo) {
    // The timer's running state is the on/off state that ativo() reports.
    if (ativo) relogio_.start();
    else relogio_.stop();
    // Repainting after a stop clears the arc, because paintEvent then draws nothing.
    update();
}

void IndicadorAtividade::paintEvent(QPaintEvent *) {
    if (!ativo()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Example: on the 32x32 minimum, lado is 26 and the square starts at 3,3, which leaves room
    // for the 4-wide pen.
    const int lado = qMin(width(), height()) - 6;
    const QRectF area((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
    p.setPen(QPen(cor_, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise for positive values. The
    // negated start turns the arc clockwise as angulo_ grows, and the 270-degree span leaves a
    // 90-degree gap.
    p.drawArc(area, -angulo_ * 16, 270 * 16);
}
