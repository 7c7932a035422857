// The program's start and end.
#include "Inicio.h"

#include "Splash.h"
#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "ui/look/Aparencia.h"
#include "ui/shell/JanelaPrincipal.h"
#include "util/Numeros.h"

#include <QDir>
#include <QLocale>

bool IniciarCliente(const QString &arquivoConfig, QString &problema) {
    const SettingsResult s = LoadSettings(arquivoConfig);
    if (!s.settings) {
        problema = QStringLiteral("Configuração inválida: ") + s.error;
        return false;
    }
    if (!CriarPastaPrivada(s.settings->workdir) || !QDir::setCurrent(s.settings->workdir)) {
        problema = QStringLiteral("Não foi possível usar a pasta de trabalho ") + s.settings->workdir;
        return false;
    }
    DefinirConfiguracao(*s.settings);
    DefinirLocalCliente(QLocale(s.settings->locale));
    InstalarAparencia();
    (new TFrmSplash)->show();
    return true;
}

void EncerrarCliente() {
    delete JanelaPrincipal::atual();
    delete TFrmSplash::atual();
}
