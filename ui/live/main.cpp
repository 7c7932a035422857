// The live window as a program of its own. The client starts it and hands it what it needs on
// its standard input, never on the command line: one line of JSON with the player's address
// ("player"), the extra authorities' bundle ("ca") and the member's name ("amigo"). A later line
// "mostrar" brings the window forward, "fechar" closes it. It ends when its window closes, and
// when its input ends (the client has gone).
#include "JanelaAoVivo.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the browser engine needs it from the start
    QApplication app(argc, argv);
    QPointer<QWidget> janela;
    const auto atender = [&janela](const QByteArray &linha) {
        if (!janela) {
            const QJsonObject pedido = QJsonDocument::fromJson(linha).object();
            if (pedido.isEmpty()) {
                std::fprintf(stderr, "corvalen-aovivo: the first line of the input is not the window's settings\n");
                QCoreApplication::exit(2);
                return;
            }
            janela = NovaJanelaAoVivo(QUrl(pedido.value(QStringLiteral("player")).toString()),
                                      pedido.value(QStringLiteral("ca")).toString(), pedido.value(QStringLiteral("amigo")).toString());
        } else if (linha == "fechar") {
            janela->close(); // the last window: the program ends
            return;
        } else if (linha != "mostrar") {
            return;
        }
        janela->show();
        janela->raise();
        janela->activateWindow();
    };
    QByteArray pendente;
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        // Never more than the cap on what may wait for its line end.
        constexpr qsizetype limite = 65536;
        char bloco[4096];
        const ssize_t lidos = ::read(STDIN_FILENO, bloco, size_t(qMin<qsizetype>(sizeof bloco, limite + 1 - pendente.size())));
        if (lidos <= 0 || pendente.size() + lidos > limite) { // the client has gone (or talks nonsense)
            entrada.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pendente.append(bloco, lidos);
        for (qsizetype fim; (fim = pendente.indexOf('\n')) >= 0; pendente.remove(0, fim + 1)) atender(pendente.left(fim).trimmed());
    });
    return app.exec();
}
