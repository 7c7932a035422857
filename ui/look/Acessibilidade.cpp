// The accessible interfaces of the client's clickable pieces.
#include "Acessibilidade.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextDocumentFragment>

namespace {

const char botaoAcessivel[] = "corvalenBotaoAcessivel";
const char papelAcessivel[] = "corvalenPapelAcessivel";

// Pressed as the keyboard presses it: Return, which every one of these answers.
class Clicavel : public QAccessibleWidget {
public:
    Clicavel(QWidget *w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QString text(QAccessible::Text t) const override {
        QString texto = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && texto.isEmpty() && widget()->inherits("QLabel"))
            texto = QTextDocumentFragment::fromHtml(widget()->property("text").toString()).toPlainText().simplified();
        return texto;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &acao) override {
        if (acao != pressAction()) return QAccessibleWidget::doAction(acao);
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
    if (const QVariant papel = w->property(papelAcessivel); papel.isValid())
        return new QAccessibleWidget(w, QAccessible::Role(papel.toInt()));
    // A clickable text or picture (Rotulo) the keyboard reaches.
    if (w->inherits("Rotulo") && w->focusPolicy() != Qt::NoFocus)
        return new Clicavel(w, w->property("text").toString().isEmpty() ? QAccessible::Button : QAccessible::Link);
    return nullptr;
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

void TornarBotaoAcessivel(QWidget *widget, const QString &nome) {
    widget->setProperty(botaoAcessivel, true);
    widget->setAccessibleName(nome);
}

void DefinirPapelAcessivel(QWidget *widget, QAccessible::Role papel, const QString &nome) {
    widget->setProperty(papelAcessivel, int(papel));
    widget->setAccessibleName(nome);
}

void Anunciar(QWidget *widget, const QString &nome, const QString &descricao) {
    widget->setAccessibleName(nome);
    widget->setAccessibleDescription(descricao);
    QAccessibleEvent alerta(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
}

void DefinirDica(QLineEdit *caixa, const QString &dica) {
    caixa->setPlaceholderText(dica);
    caixa->setAccessibleName(dica.trimmed());
}
