// A failure's reason, kept by the exchange that met it.
#include "Falhas.h"

#include "Registro.h"

namespace {
thread_local EscopoDeTroca *escopoAtual = nullptr;
} // namespace

QString Falha::texto() const { return QStringLiteral("Servidor: %1\nEtapa: %2\nMotivo: %3").arg(servidor, etapa, motivo); }

EscopoDeTroca::EscopoDeTroca() : anterior_(escopoAtual) { escopoAtual = this; }
EscopoDeTroca::~EscopoDeTroca() { escopoAtual = anterior_; }

void RegistrarFalha(const QLoggingCategory &categoria, const Falha &original) {
    // Made safe here, whatever prints or shows it later.
    const Falha falha{original.servidor, Redigir(original.etapa), Redigir(original.motivo), original.semServidor};
    qCWarning(categoria, "%s, %s: %s", qPrintable(falha.servidor), qPrintable(falha.etapa), qPrintable(falha.motivo));
    if (escopoAtual) escopoAtual->falha_ = falha;
}
