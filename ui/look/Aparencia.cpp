// The shared look: the named colours, the rounded font, the pictures.
#include "Aparencia.h"

#include "Acessibilidade.h"

#include "PaginaModal.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace {
const QString familiaArredondada = QStringLiteral("Arial Rounded MT");
} // namespace

void InstalarAparencia() {
    Q_INIT_RESOURCE(assets);
    // Arial Rounded MT is not on Linux: a free rounded font from Debian stands in for it.
    QFont::insertSubstitutions(familiaArredondada,
                               {QStringLiteral("Quicksand"), QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    InstalarEnterNosBotoes();
    InstalarAcessibilidade();
    // One icon for every window of the program, the logo.
    QApplication::setWindowIcon(IconeDesenhado(QStringLiteral("logo")));
    // Every text in the rounded face, those of the toolkit's own dialogs too: one family of
    // fonts is loaded, not a second for the default face.
    QApplication::setFont(QFont(familiaArredondada));
}

QFont FonteArredondada(int pontos, bool negrito) {
    QFont f(familiaArredondada);
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

void EmNavy(QWidget *controle, int pontos, bool negrito) {
    controle->setFont(FonteArredondada(pontos, negrito));
    controle->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Navy)));
}

QPixmap Figura(const QString &nome, QSize tamanho) {
    QSvgRenderer svg(QStringLiteral(":/") + nome + QStringLiteral(".svg"));
    QPixmap p(tamanho);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    svg.render(&pintor);
    return p;
}

QIcon Icone(const QString &nome) { return QIcon(QStringLiteral(":/") + nome + QStringLiteral(".svg")); }

QIcon IconeDesenhado(const QString &nome) {
    QIcon icone;
    icone.addPixmap(Figura(nome, QSize(64, 64))); // scaled down where smaller ones are asked for
    return icone;
}
