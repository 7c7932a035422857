// The program's start and end.
#include "Inicio.h"

#include "JanelaAbertura.h"
#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "core/TraducoesDoQt.h"
#include "platform/Registro.h"
#include "ui/look/Aparencia.h"
#include "ui/shell/JanelaPrincipal.h"
#include "util/Numeros.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

bool IniciarCliente(const QString &arquivoConfig, QString &problema, bool detalhado) {
    InstalarRegistro(false); // every line redacted from the first
    const SettingsResult s = LoadSettings(arquivoConfig);
    if (!s.settings) {
        problema = QStringLiteral("Configuração inválida: ") + s.error;
        return false;
    }
    // The log file is added when asked for by the caller or by the settings; failing to open it
    // only warns, and start-up goes on.
    if (detalhado || s.settings->logVerbose) {
        QString erro;
        if (!InstalarRegistro(true, ArquivoDeRegistroPadrao(), &erro)) qCWarning(lcSettings, "registro: %s", qPrintable(erro));
        qCInfo(lcSettings, "Corvalen %s; configuração lida de: %s", qPrintable(QCoreApplication::applicationVersion()),
               qPrintable(s.files.isEmpty() ? QStringLiteral("(nenhum arquivo)") : s.files.join(QStringLiteral(", "))));
    }
    QString motivo;
    // Both the folder's creation and the move into it must succeed; setCurrent gives no reason, so
    // an empty `motivo` falls back to the permission text.
    if (!CriarPastaPrivada(s.settings->workdir, &motivo) || !QDir::setCurrent(s.settings->workdir)) {
        problema = QStringLiteral("Não foi possível usar a pasta de trabalho ") + s.settings->workdir + QStringLiteral(": ") +
                   (motivo.isEmpty() ? QStringLiteral("sem permissão para entrar nela") : motivo);
        return false;
    }
    // Warnings are logged only once the folder is settled; a failure above returns without them.
    for (const QString &aviso : s.warnings) qCWarning(lcSettings, "%s", qPrintable(aviso));
    // Settings, locale, translations and look are all set before the first window opens.
    DefinirConfiguracao(*s.settings);
    DefinirArquivosDaConfiguracao(s.files);
    DefinirLocalCliente(QLocale(s.settings->locale));
    InstalarTraducoesDoQt(QLocale(s.settings->locale));
    InstalarAparencia();
    // The login page tells the member when the settings are missing, and their warnings.
    (new JanelaAbertura(AvisosDeInicio{true, s.warnings}))->show();
    return true;
}

void EncerrarCliente() {
    // Both windows are reached through their atual() pointers, since nothing here holds them.
    delete JanelaPrincipal::atual();
    delete JanelaAbertura::atual();
}
