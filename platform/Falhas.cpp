// The last failure of an exchange.
#include "Falhas.h"

#include "Registro.h"

#include <mutex>

namespace {

thread_local int escoposAbertos = 0;

struct Guardada {
    std::mutex trava;
    std::optional<Falha> falha;
};

Guardada &Ultima() {
    static Guardada g;
    return g;
}

} // namespace

QString Falha::texto() const { return QStringLiteral("Servidor: %1\nEtapa: %2\nMotivo: %3").arg(servidor, etapa, motivo); }

EscopoDeTroca::EscopoDeTroca() { ++escoposAbertos; }
EscopoDeTroca::~EscopoDeTroca() { --escoposAbertos; }

void RegistrarFalha(const QLoggingCategory &categoria, const Falha &original) {
    // Made safe here, whatever prints or shows it later.
    const Falha falha{original.servidor, Redigir(original.etapa), Redigir(original.motivo), original.semServidor};
    qCWarning(categoria, "%s, %s: %s", qPrintable(falha.servidor), qPrintable(falha.etapa), qPrintable(falha.motivo));
    if (escoposAbertos == 0) return;
    Guardada &g = Ultima();
    std::lock_guard trava(g.trava);
    g.falha = falha;
}

std::optional<Falha> TomarUltimaFalha() {
    Guardada &g = Ultima();
    std::lock_guard trava(g.trava);
    std::optional<Falha> f;
    f.swap(g.falha);
    return f;
}

void EsquecerFalha() {
    Guardada &g = Ultima();
    std::lock_guard trava(g.trava);
    g.falha.reset();
}
