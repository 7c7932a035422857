// Local request files deleted on every way out, a terminating signal included.
#include "PedidosPendentes.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#include <limits.h>
#include <unistd.h>

namespace {

// A fixed table the signal handler can read without allocating: a slot is taken by storing the
// path first and then raising its flag.
constexpr int vagas = 32;
struct Vaga {
    std::atomic<bool> ocupada{false};
    char caminho[PATH_MAX] = {};
};
Vaga tabela[vagas];
std::mutex guarda;
struct sigaction anteriores[2];

void AoSinal(int sinal) {
    for (Vaga &v : tabela)
        if (v.ocupada.load()) ::unlink(v.caminho);
    // Then end as the signal would have ended the process.
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

void Instalar() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        const int sinais[2] = {SIGINT, SIGTERM};
        for (int i = 0; i < 2; ++i) {
            struct sigaction atual {};
            ::sigaction(sinais[i], nullptr, &atual);
            if (atual.sa_handler != SIG_DFL) continue; // the program handles it itself
            struct sigaction acao {};
            acao.sa_handler = AoSinal;
            sigemptyset(&acao.sa_mask);
            ::sigaction(sinais[i], &acao, &anteriores[i]);
        }
    });
}

} // namespace

PedidoPendente::PedidoPendente(const QString &caminho) : caminho_(caminho) {
    Instalar();
    const QByteArray nome = QFile::encodeName(caminho);
    if (nome.size() >= PATH_MAX) return;
    std::lock_guard<std::mutex> trava(guarda);
    for (int i = 0; i < vagas; ++i) {
        if (tabela[i].ocupada.load()) continue;
        std::memcpy(tabela[i].caminho, nome.constData(), size_t(nome.size()) + 1);
        tabela[i].ocupada.store(true);
        vaga_ = i;
        return;
    }
}

PedidoPendente::~PedidoPendente() { apagar(); }

void PedidoPendente::apagar() {
    QFile::remove(caminho_);
    if (vaga_ < 0) return;
    std::lock_guard<std::mutex> trava(guarda);
    tabela[vaga_].ocupada.store(false);
    vaga_ = -1;
}
