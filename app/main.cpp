// Corvalen: the member client. Reads the settings, works inside its working folder, shows the
// splash and runs until the main window closes.
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "ui/look/Aparencia.h"
#include "ui/shell/Globais.h"
#include "ui/shell/Splash.h"
#include "ui/shell/JanelaPrincipal.h"
#include "ui/shell/CamadaMensagem.h"
#include "util/Numeros.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Corvalen"));
    // Closing the splash must not end the run; the main window ends it when it closes.
    app.setQuitOnLastWindowClosed(false);

    QCommandLineParser linha;
    linha.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("The settings file."), QStringLiteral("FILE"));
    linha.addOption(config);
    linha.process(app);

    const SettingsResult s = LoadSettings(linha.value(config));
    QString problema = s.error;
    if (s.settings && (!QDir().mkpath(s.settings->workdir) || !QDir::setCurrent(s.settings->workdir)))
        problema = QStringLiteral("Não foi possível usar a pasta de trabalho ") + s.settings->workdir;
    if (!problema.isEmpty()) {
        std::fprintf(stderr, "Corvalen: %s\n", qPrintable(problema));
        QMessageBox::critical(nullptr, QStringLiteral("Corvalen"), problema);
        return 2;
    }
    DefinirConfiguracao(*s.settings);
    DefinirLocalCliente(QLocale(s.settings->locale));
    InstalarAparencia();

    FrmSplash = new TFrmSplash;
    frmMsg = new CamadaMensagem;
    FrmSplash->show();
    const int saida = app.exec();
    delete frm1;
    delete frmMsg;
    return saida;
}
