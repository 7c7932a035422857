// corvalen-cli: runs one of the client's routines against the configured servers and prints
// one JSON object (schema in the README). Exit status 0 accepted, 1 refused, 2 usage, settings
// or output error, 3 a server out of reach or that did not answer in time.
#include "Argumentos.h"
#include "ArquivosAlterados.h"
#include "Comandos.h"

#include "core/Arquivos.h"
#include "core/Atualizacao.h"
#include "core/Configuracao.h"
#include "core/Settings.h"
#include "core/Status.h"
#include "core/TraducoesDoQt.h"
#include "platform/Falhas.h"
#include "platform/Registro.h"
#include "util/Numeros.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The JSON's shape; raised whenever a key changes meaning or goes.
constexpr int versaoDoEsquema = 2;

int ErroDeUso(const QString &texto) {
    std::fprintf(stderr, "corvalen-cli: %s\n\n%s", qPrintable(texto), qPrintable(Uso()));
    return 2;
}

// A routine that got no answer from its server: none came in time, or the server was not
// reached (a failure of the connection was met on the way).
bool Inacessivel(const Resultado &r, const std::optional<Falha> &falha) {
    return (falha && falha->semServidor) || r.codigo == Status::SemResposta || r.codigo == Status::ServidorInacessivel ||
           (r.json.value(QStringLiteral("status")).isString() && r.codigo.isEmpty());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    InstalarRegistro(false);                                 // what reaches the terminal is redacted
    InstalarTraducoesDoQt(QLocale(QStringLiteral("pt_BR"))); // the parser's own errors, as the client speaks
    QString erro;
    const std::optional<Argumentos> a = LerArgumentos(app.arguments().mid(1), erro);
    if (!a) return ErroDeUso(erro);
    if (a->versao) {
        std::printf("corvalen-cli %s\n", qPrintable(VersaoDoPrograma()));
        return 0;
    }
    if (!a->ajuda.isEmpty()) {
        std::fputs(qPrintable(a->ajuda), stdout);
        return 0;
    }

    const SettingsResult s = LoadSettings(a->config);
    if (!s.settings) {
        std::fprintf(stderr, "corvalen-cli: %s\n", qPrintable(s.error));
        return 2;
    }
    for (const QString &aviso : s.warnings) std::fprintf(stderr, "corvalen-cli: %s\n", qPrintable(aviso));
    Settings settings = *s.settings;
    if (!a->workdir.isEmpty()) settings.workdir = a->workdir;
    if (!CriarPastaPrivada(settings.workdir, &erro) || !QDir::setCurrent(settings.workdir)) {
        std::fprintf(stderr, "corvalen-cli: não é possível trabalhar em %s: %s\n", qPrintable(settings.workdir),
                     qPrintable(erro.isEmpty() ? QStringLiteral("sem permissão para entrar") : erro));
        return 2;
    }
    DefinirConfiguracao(settings);
    DefinirLocalCliente(QLocale(settings.locale));

    const ArquivosAlterados arquivos(settings.workdir);
    Resultado r;
    std::optional<Falha> falha;
    {
        const EscopoDeTroca troca; // the connection failures met are this command's
        r = ExecutarComando(*a);
        falha = troca.falha();
    }
    if (r.saida == 2) return ErroDeUso(r.erro);
    const bool aceito = r.saida == 0;
    if (!aceito && Inacessivel(r, falha)) r.saida = 3;
    r.json.insert(QStringLiteral("versao_esquema"), versaoDoEsquema);
    r.json.insert(QStringLiteral("aceito"), aceito);
    r.json.insert(QStringLiteral("codigo"), r.codigo.isNull() ? QJsonValue() : QJsonValue(r.codigo));
    if (!aceito) {
        const QString mensagem = r.saida == 3 && falha ? falha->texto() : (r.mensagem.isEmpty() ? r.codigo : r.mensagem);
        r.json.insert(QStringLiteral("erro"),
                      QJsonObject{{QStringLiteral("tipo"), r.saida == 3 ? QStringLiteral("inacessivel") : QStringLiteral("recusa")},
                                  {QStringLiteral("mensagem"), mensagem}});
    }
    r.json.insert(QStringLiteral("arquivos"), QJsonArray::fromStringList(arquivos.depois()));
    const QByteArray saida = QJsonDocument(r.json).toJson(QJsonDocument::Indented);
    // A result that did not reach its reader is no result.
    if (std::fwrite(saida.constData(), 1, size_t(saida.size()), stdout) != size_t(saida.size()) || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvalen-cli: não foi possível escrever o resultado: %s\n", std::strerror(errno));
        return 2;
    }
    return r.saida;
}
