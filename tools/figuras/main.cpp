// Draws a picture of the assets into a PNG at a given size, at build time: the splash is shown
// from the PNG, so the program's start pays neither for the vector renderer nor for the fonts
// of the picture's lettering.
//   corvalen-figuras PICTURE.svg WIDTH HEIGHT OUT.png
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

namespace {

// The lettering's typefaces that this machine lacks: each font-family list of the picture whose
// named faces (the generic ones aside) are all missing, so a stand-in paints it.
QStringList FontesAusentes(const QString &caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    const QString svg = QString::fromUtf8(arquivo.readAll());
    const QStringList instaladas = QFontDatabase::families();
    const QStringList genericas{QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("monospace"),
                                QStringLiteral("cursive"), QStringLiteral("fantasy")};
    QStringList ausentes;
    static const QRegularExpression familia(QStringLiteral("font-family=\"([^\"]*)\""));
    for (auto m = familia.globalMatch(svg); m.hasNext();) {
        QStringList nomes;
        for (const QString &nome : m.next().captured(1).split(u','))
            if (!genericas.contains(nome.trimmed())) nomes << nome.trimmed().remove(u'\'');
        const bool alguma =
            std::any_of(nomes.cbegin(), nomes.cend(), [&](const QString &n) { return instaladas.contains(n, Qt::CaseInsensitive); });
        if (!nomes.isEmpty() && !alguma && !ausentes.contains(nomes.join(QStringLiteral(", "))))
            ausentes << nomes.join(QStringLiteral(", "));
    }
    return ausentes;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // no display at build time
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    bool larguraOk = false, alturaOk = false;
    const int largura = a.value(2).toInt(&larguraOk), altura = a.value(3).toInt(&alturaOk);
    if (a.size() != 5 || !larguraOk || !alturaOk || largura <= 0 || altura <= 0) {
        std::fprintf(stderr, "uso: corvalen-figuras FIGURA.svg LARGURA ALTURA SAIDA.png\n");
        return 2;
    }
    QSvgRenderer svg(a.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "corvalen-figuras: não foi possível ler %s\n", qPrintable(a.at(1)));
        return 1;
    }
    for (const QString &fontes : FontesAusentes(a.at(1)))
        std::fprintf(stderr,
                     "corvalen-figuras: %s: nenhuma das fontes \"%s\" está instalada; as letras foram pintadas com uma fonte "
                     "substituta (instale fonts-quicksand)\n",
                     qPrintable(a.at(1)), qPrintable(fontes));
    QImage figura(largura, altura, QImage::Format_ARGB32_Premultiplied);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&pintor);
    pintor.end();
    if (!figura.save(a.at(4), "PNG")) {
        std::fprintf(stderr, "corvalen-figuras: não foi possível gravar %s\n", qPrintable(a.at(4)));
        return 1;
    }
    return 0;
}
