// Corvalen: the member client. Starts as the ui library's start routine says and runs until the
// main window closes.
#include "core/Atualizacao.h"
#include "core/Diagnostico.h"
#include "ui/start/Inicio.h"
#include "ui/start/InstanciaUnica.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>

namespace {

// "--help" and "--version" are answered before the application object, which needs a display.
bool PedidoDeAjudaOuVersao(int argc, char **argv, int &saida) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") break;
        if (a == "-h" || a == "--help") {
            std::printf("Uso: Corvalen [opções]\n"
                        "O cliente do programa de benefícios para o amigo: entrada, cadastro, notas, extratos.\n\n"
                        "Opções:\n"
                        "  --config ARQUIVO  o arquivo de configurações (senão CORVALEN_CONFIG ou o do usuário)\n"
                        "  --verbose         registro detalhado em ~/.local/state/corvalen/corvalen.log\n"
                        "  --diagnostico     versões, configuração, pasta de trabalho e servidores, e sai\n"
                        "  -h, --help        mostra esta ajuda e sai\n"
                        "  -v, --version     mostra a versão e sai\n");
            saida = 0;
            return true;
        }
        if (a == "-v" || a == "--version") {
            std::printf("Corvalen %s\n", qPrintable(VersaoDoPrograma()));
            saida = 0;
            return true;
        }
    }
    return false;
}

// "--diagnostico": the support report, without a display. 0 when every server answers.
bool PedidoDeDiagnostico(int argc, char **argv, int &saida) {
    QString config;
    bool pedido = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QStringLiteral("--")) break;
        if (a == QStringLiteral("--diagnostico")) pedido = true;
        else if (a == QStringLiteral("--config") && i + 1 < argc) config = QString::fromLocal8Bit(argv[++i]);
        else if (a.startsWith(QStringLiteral("--config="))) config = a.mid(9);
    }
    if (!pedido) return false;
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Corvalen"));
    QStringList linhas;
    saida = Diagnosticar(config, linhas) ? 0 : 1;
    for (const QString &linha : linhas) std::printf("%s\n", qPrintable(linha));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (int saida = 0; PedidoDeAjudaOuVersao(argc, argv, saida)) return saida;
    if (int saida = 0; PedidoDeDiagnostico(argc, argv, saida)) return saida;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Corvalen"));
    app.setApplicationVersion(VersaoDoPrograma());
    // The desktop's menu entry, so that the window is shown as the installed application.
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVALEN_APP_ID));
    // Closing the splash must not end the run; the main window ends it when it closes.
    app.setQuitOnLastWindowClosed(false);

    QCommandLineParser linha;
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("The settings file."), QStringLiteral("FILE"));
    linha.addOption(config);
    const QCommandLineOption detalhado(QStringLiteral("verbose"), QStringLiteral("The detailed log."));
    linha.addOption(detalhado);
    linha.addOption({QStringLiteral("diagnostico"), QStringLiteral("The support report (answered before the window).")});
    linha.process(app);

    // A second start hands over to the client already running and ends.
    InstanciaUnica instancia;
    if (!instancia.Tomar()) {
        std::printf("Corvalen já está aberto: a janela dele foi trazida para a frente.\n");
        return 0;
    }
    QObject::connect(&instancia, &InstanciaUnica::pedidoDeFrente, &app, TrazerJanelaParaFrente);

    QString problema;
    if (!IniciarCliente(linha.value(config), problema, linha.isSet(detalhado))) {
        std::fprintf(stderr, "Corvalen: %s\n", qPrintable(problema));
        QMessageBox::critical(nullptr, QStringLiteral("Corvalen"), problema);
        return 2;
    }
    const int saida = app.exec();
    EncerrarCliente();
    return saida;
}
