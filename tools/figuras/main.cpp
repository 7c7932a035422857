// Draws a picture of the assets into a PNG at a given size, at build time: the splash is shown
// from the PNG, so the program's start pays neither for the vector renderer nor for the fonts
// of the picture's lettering.
//   corvalen-figuras PICTURE.svg WIDTH HEIGHT OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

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
