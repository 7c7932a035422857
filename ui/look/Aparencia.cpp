// The shared look: the named colours, the rounded font, the pictures.
#include "Aparencia.h"

#include "Acessibilidade.h"

#include "PaginaModal.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QWidget>

#include <memory>

namespace {
const QString familiaArredondada = QStringLiteral("Arial Rounded MT");
// The pages' texts were drawn for a desktop whose text is 9 points; one set to larger text makes
// them grow alike, up to a quarter more, which is what the pages' fixed rows and boxes hold.
constexpr qreal pontosDoDesenho = 9.0, maiorEscala = 1.25;
qreal escalaDoTexto = 0; // read from the desktop's font when the look is first installed
} // namespace

qreal EscalaDoTexto() { return escalaDoTexto > 0 ? escalaDoTexto : 1.0; }

void InstalarAparencia() {
    Q_INIT_RESOURCE(assets);
    // The desktop's text size, as its theme set the program's font before ours replaces it.
    static const qreal pontosDaArea = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : pontosDoDesenho;
    escalaDoTexto = qBound(1.0, pontosDaArea / pontosDoDesenho, maiorEscala);
    // Arial Rounded MT is not on Linux: a free rounded font from Debian stands in for it.
    QFont::insertSubstitutions(familiaArredondada,
                               {QStringLiteral("Quicksand"), QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    // The desktop's style and colours (a dark theme) would leave radio indicators, pickers'
    // arrows and scroll bars unreadable on the pages' light backgrounds.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(PaletaDoCliente());
    InstalarEnterNosBotoes();
    InstalarAcessibilidade();
    // One icon for every window of the program, the logo.
    QApplication::setWindowIcon(IconeDesenhado(QStringLiteral("logo")));
    // Every text in the rounded face, those of the toolkit's own dialogs too: one family of
    // fonts is loaded, not a second for the default face.
    QFont texto(familiaArredondada);
    texto.setPointSizeF(pontosDaArea);
    QApplication::setFont(texto);
}

QFont FonteArredondada(int pontos, bool negrito) {
    QFont f(familiaArredondada);
    f.setPointSizeF(pontos * EscalaDoTexto());
    f.setBold(negrito);
    return f;
}

void EmNavy(QWidget *controle, int pontos, bool negrito) {
    controle->setFont(FonteArredondada(pontos, negrito));
    controle->setStyleSheet(QStringLiteral("color: %1;").arg(Css(Cores::Navy)));
}

QPixmap Figura(const QString &nome, QSize tamanho) {
    QSvgRenderer svg(QStringLiteral(":/") + nome + QStringLiteral(".svg"));
    const qreal densidade = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(tamanho * densidade);
    p.setDevicePixelRatio(densidade);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    svg.render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamanho))); // in the page's units, not the pixels'
    return p;
}

QIcon Icone(const QString &nome) { return QIcon(QStringLiteral(":/") + nome + QStringLiteral(".svg")); }

QIcon IconeDesenhado(const QString &nome) {
    QIcon icone;
    icone.addPixmap(Figura(nome, QSize(64, 64))); // scaled down where smaller ones are asked for
    return icone;
}

QPalette PaletaDoCliente() {
    // Fusion's own light colours: what the pages were drawn against, whatever the desktop's.
    static const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}
