// corvalen-cli: runs one of the client's routines against the configured servers and prints
// one JSON object. Exit status 0 accepted, 1 any other outcome, 2 usage or settings error.
#include "Argumentos.h"
#include "ArquivosAlterados.h"
#include "Comandos.h"

#include "core/Arquivos.h"
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "util/Numeros.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cstdio>

namespace {

int ErroDeUso(const QString &texto) {
    std::fprintf(stderr, "corvalen-cli: %s\n\n%s", qPrintable(texto), qPrintable(Uso()));
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(Uso()), stdout);
        return 0;
    }
    QString erro;
    const std::optional<Argumentos> a = LerArgumentos(args, erro);
    if (!a) return ErroDeUso(erro);
    if (!ValidarArgumentos(*a, erro)) return ErroDeUso(erro);

    const SettingsResult s = LoadSettings(a->config);
    if (!s.settings) {
        std::fprintf(stderr, "corvalen-cli: %s\n", qPrintable(s.error));
        return 2;
    }
    Settings settings = *s.settings;
    if (!a->workdir.isEmpty()) settings.workdir = a->workdir;
    if (!CriarPastaPrivada(settings.workdir) || !QDir::setCurrent(settings.workdir)) {
        std::fprintf(stderr, "corvalen-cli: cannot work in %s\n", qPrintable(settings.workdir));
        return 2;
    }
    DefinirConfiguracao(settings);
    DefinirLocalCliente(QLocale(settings.locale));

    const ArquivosAlterados arquivos(settings.workdir);
    Resultado r = ExecutarComando(*a);
    if (r.saida == 2) return ErroDeUso(r.erro);
    r.json.insert(QStringLiteral("arquivos"), QJsonArray::fromStringList(arquivos.depois()));
    std::fputs(QJsonDocument(r.json).toJson(QJsonDocument::Indented).constData(), stdout);
    return r.saida;
}
