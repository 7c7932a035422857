// The program's start and end.
#include "Inicio.h"

#include "Splash.h"
#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "ui/look/Aparencia.h"
#include "ui/shell/JanelaPrincipal.h"
#include "util/Numeros.h"

#include "ui/frame/Globais.h"

#include <QDir>

#include <QLocale>
#include <cstdio>

bool IniciarCliente(const QString &arquivoConfig, QString &problema) {
    const SettingsResult s = LoadSettings(arquivoConfig);
    if (!s.settings) {
        problema = QStringLiteral("Configuração inválida: ") + s.error;
        return false;
    }
    QString motivo;
    if (!CriarPastaPrivada(s.settings->workdir, &motivo) || !QDir::setCurrent(s.settings->workdir)) {
        problema = QStringLiteral("Não foi possível usar a pasta de trabalho ") + s.settings->workdir + QStringLiteral(": ") +
                   (motivo.isEmpty() ? QStringLiteral("sem permissão para entrar nela") : motivo);
        return false;
    }
    for (const QString &aviso : s.warnings) std::fprintf(stderr, "Corvalen: %s\n", qPrintable(aviso));
    DefinirConfiguracao(*s.settings);
    DefinirArquivosDaConfiguracao(s.files);
    ConferirConfiguracao = true; // the login page tells the member when the settings are missing
    AvisosDaConfiguracao = s.warnings;
    DefinirLocalCliente(QLocale(s.settings->locale));
    InstalarAparencia();
    (new TFrmSplash)->show();
    return true;
}

void EncerrarCliente() {
    delete JanelaPrincipal::atual();
    delete TFrmSplash::atual();
}
