// Corvalen: the member client. Starts as the ui library's start routine says and runs until the
// main window closes.
#include "core/Atualizacao.h"
#include "ui/start/Inicio.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv) {
    // The live window's browser engine, loaded later, shares the toolkit's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Corvalen"));
    app.setApplicationVersion(VersaoDoPrograma());
    // Closing the splash must not end the run; the main window ends it when it closes.
    app.setQuitOnLastWindowClosed(false);

    QCommandLineParser linha;
    linha.addHelpOption();
    linha.addVersionOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("The settings file."), QStringLiteral("FILE"));
    linha.addOption(config);
    linha.process(app);

    QString problema;
    if (!IniciarCliente(linha.value(config), problema)) {
        std::fprintf(stderr, "Corvalen: %s\n", qPrintable(problema));
        QMessageBox::critical(nullptr, QStringLiteral("Corvalen"), problema);
        return 2;
    }
    const int saida = app.exec();
    EncerrarCliente();
    return saida;
}
