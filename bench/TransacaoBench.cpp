// One transaction against a back office that answers at once, at the real polling (early attempts,
// then the one-second pace): the median over 20 runs against the budget of 0.25 s, and as a ratio
// to the 1 s the first attempt used to wait. Also the login with and without asking for a photo
// that the back office does not have: asking must cost the login nothing.
#include "core/Amigo.h"
#include "core/Transacoes.h"
#include "tests/support/BackOfficeDouble.h"
#include "tests/support/NetEnvironment.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// One server, back office and connection for all repetitions, as in a client's session.
struct Sessao {
    Sessao()
        : backOffice(
              env.ftp().requests(), env.ftp().responses(),
              [](const PedidoRecebido &p) {
                  const QString doc = p.linhas.value(1).left(14);
                  QStringList linhas{QStringLiteral("00") + doc};
                  if (p.codigo() == QStringLiteral("0802"))
                      linhas << QStringLiteral("1;") + doc +
                                    QStringLiteral(
                                        ";Ana Souza;F;ana@example.org;19850412;66010020;PA;Belém;1501402;Campina;55;91;987654321;12;1001")
                             << QStringLiteral("0;20261201;0930");
                  return std::optional<RespostaRoteirizada>({Resposta(linhas), 0, {}, 0});
              }),
          ftp(env.newClient()) {
        IniciarAmigo(amigo, {});
        amigo.CpfCnpj = QStringLiteral("52998224725");
        QString status;
        EnviarNota(*ftp, amigo, QString(44, u'1'), QDateTime::currentDateTime(), 0, 1, status); // opens the connection
    }
    NetEnvironment env{1000};
    BackOfficeDouble backOffice;
    std::unique_ptr<FtpClient> ftp;
    TAmigo amigo;
};

constexpr double orcamentoS = 0.25; // an answer ready at once is there within this
constexpr double antesS = 1.0;      // the first attempt's wait before the early attempts

void Razoes(benchmark::State &state, double segundos) {
    state.counters["ratio_to_budget_0.25s"] = segundos / orcamentoS; // at most 1
    state.counters["ratio_to_1s_before"] = segundos / antesS;
}

void TransacaoComRespostaImediata(benchmark::State &state) {
    static Sessao sessao;
    if (!sessao.env.ok()) {
        state.SkipWithError("the FTP server did not start");
        return;
    }
    FtpClient &ftp = *sessao.ftp;
    TAmigo &amigo = sessao.amigo;
    QString status;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        EnviarNota(ftp, amigo, QString(44, u'1'), QDateTime::currentDateTime(), 0, 1, status);
        const std::chrono::duration<double> gasto = std::chrono::steady_clock::now() - inicio;
        state.SetIterationTime(gasto.count());
        Razoes(state, gasto.count());
        if (status != QStringLiteral("00")) state.SkipWithError("the transaction was not accepted");
    }
}

void Login(benchmark::State &state) {
    static Sessao sessao;
    if (!sessao.env.ok()) {
        state.SkipWithError("the FTP server did not start");
        return;
    }
    const bool pedirFoto = state.range(0) != 0;
    QString status;
    for (auto _ : state) {
        TAmigo amigo = sessao.amigo;
        amigo.Senha = QStringLiteral("1234");
        const auto inicio = std::chrono::steady_clock::now();
        ConsultarAmigo(*sessao.ftp, amigo, pedirFoto, status);
        const std::chrono::duration<double> gasto = std::chrono::steady_clock::now() - inicio;
        state.SetIterationTime(gasto.count());
        Razoes(state, gasto.count());
        if (status != QStringLiteral("00")) state.SkipWithError("the login was not accepted");
    }
}

} // namespace

BENCHMARK(Login)
    ->ArgName("pedirFoto")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(TransacaoComRespostaImediata)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
