// The accessible interfaces of the client's own pieces.
#include "Acessibilidade.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

namespace {

const char botaoAcessivel[] = "corvalenBotaoAcessivel";
const char papelAcessivel[] = "corvalenPapelAcessivel";
const char alternavel[] = "corvalenAlternavel";
const char ligado[] = "corvalenLigado";
const char ocupado[] = "corvalenOcupado";
const char legendado[] = "corvalenLegendado";

QString TextoSimples(const QString &rico) { return QTextDocumentFragment::fromHtml(rico).toPlainText().simplified(); }

// A widget told in the role its property gives: a page, the wait's busy indicator, the message.
class Peca : public QAccessibleWidget {
public:
    Peca(QWidget *w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = widget()->property(ocupado).toBool();
        return s;
    }
};

// Pressed as the keyboard presses it: Return, which every one of these answers.
class Clicavel : public QAccessibleWidget {
public:
    Clicavel(QWidget *w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QString text(QAccessible::Text t) const override {
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty() && widget()->inherits("QLabel"))
            texto = TextoSimples(widget()->property("text").toString());
        return texto;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(alternavel).toBool()) {
            s.checkable = true;
            s.checked = s.pressed = widget()->property(ligado).toBool();
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList nomes{pressAction()};
        if (widget()->property(alternavel).toBool()) nomes << toggleAction();
        return nomes + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &acao) override {
        if (acao != pressAction() && acao != toggleAction()) return QAccessibleWidget::doAction(acao);
        if (!widget()->isEnabled()) return;
        QKeyEvent aperto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier), soltura(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget(), &aperto);
        QApplication::sendEvent(widget(), &soltura);
    }
};

// Asked for every object that takes the focus, the browser engine's own items too; that library
// is built without type information, so the sanitizer cannot check a call on them: this one
// function reads only QObject's widget flag (no virtual call) and leaves every non-widget alone.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
QAccessibleInterface *
Fabrica(const QString &, QObject *objeto) {
    if (!objeto || !objeto->isWidgetType()) return nullptr;
    auto *w = static_cast<QWidget *>(objeto);
    if (w->property(botaoAcessivel).toBool()) return new Clicavel(w, QAccessible::Button);
    // The desktop bridge has no toggle button: a check box is what a screen reader reads with its
    // state ("marcada").
    if (w->property(alternavel).toBool()) return new Clicavel(w, QAccessible::CheckBox);
    if (const QVariant papel = w->property(papelAcessivel); papel.isValid()) return new Peca(w, QAccessible::Role(papel.toInt()));
    // A clickable text or picture (Rotulo) the keyboard reaches.
    if (w->inherits("Rotulo") && w->focusPolicy() != Qt::NoFocus)
        return new Clicavel(w, w->property("text").toString().isEmpty() ? QAccessible::Button : QAccessible::Link);
    return nullptr;
}

void ContarMudanca(QWidget *widget, QAccessible::State mudou) {
    QAccessibleStateChangeEvent evento(widget, mudou);
    QAccessible::updateAccessibility(&evento);
}

} // namespace

void InstalarAcessibilidade() {
    static bool instalada = false;
    if (instalada) return;
    instalada = true;
    QAccessible::installFactory(Fabrica);
}

void TornarClicavel(QWidget *rotulo, const QString &nome) {
    rotulo->setFocusPolicy(Qt::StrongFocus);
    rotulo->setCursor(Qt::PointingHandCursor);
    if (!nome.isEmpty()) rotulo->setAccessibleName(nome);
}

void TornarAlternavel(QWidget *rotulo, const QString &nome) {
    rotulo->setProperty(alternavel, true); // before the name: naming it may make its interface
    TornarClicavel(rotulo, nome);
}

void MarcarLigado(QWidget *rotulo, bool estado) {
    if (rotulo->property(ligado).toBool() == estado) return;
    rotulo->setProperty(ligado, estado);
    QAccessible::State mudou;
    mudou.checked = mudou.pressed = true;
    ContarMudanca(rotulo, mudou);
}

void TornarBotaoAcessivel(QWidget *widget, const QString &nome) {
    widget->setProperty(botaoAcessivel, true);
    widget->setAccessibleName(nome);
}

void DefinirPapelAcessivel(QWidget *widget, QAccessible::Role papel, const QString &nome) {
    widget->setProperty(papelAcessivel, int(papel));
    widget->setAccessibleName(nome);
}

void NomearPagina(QWidget *pagina, const QString &nome) { DefinirPapelAcessivel(pagina, QAccessible::Pane, nome); }

void MarcarOcupado(QWidget *indicador, bool estado) {
    if (indicador->property(ocupado).toBool() == estado) return;
    indicador->setProperty(ocupado, estado);
    QAccessible::State mudou;
    mudou.busy = true;
    ContarMudanca(indicador, mudou);
}

void Anunciar(QWidget *widget, const QString &nome, const QString &descricao) {
    widget->setAccessibleName(nome);
    widget->setAccessibleDescription(descricao);
    QAccessibleEvent alerta(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
}

void DefinirDica(QLineEdit *caixa, const QString &dica) {
    caixa->setPlaceholderText(dica);
    if (!caixa->property(legendado).toBool()) caixa->setAccessibleName(dica.trimmed());
}

void Legendar(const QString &legenda, QWidget *controle) {
    QString nome = TextoSimples(legenda);
    nome.remove(u'*');
    if (nome.endsWith(u':')) nome.chop(1);
    controle->setAccessibleName(nome.trimmed());
    controle->setProperty(legendado, true);
}

void Legendar(QLabel *legenda, QWidget *controle) {
    legenda->setBuddy(controle);
    Legendar(legenda->text(), controle);
}
