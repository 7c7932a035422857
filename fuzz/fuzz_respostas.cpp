// The back office's answer files as the screens read them: the partner list and the statement.
// Whatever the bytes, the reading ends, and every number it gives is one a record can hold.
#include "core/Extrato.h"
#include "core/Parceiros.h"
#include "util/TextoWire.h"

#include <cmath>
#include <cstdlib>

namespace {

void Exigir(bool condicao) {
    if (!condicao) std::abort();
}

bool Cabe(double v) { return std::isfinite(v) && std::abs(v) <= 999999999.9999; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const ListaParceiros lista = LerParceiros(bytes);
    for (const ItemParceiro &p : lista.itens) {
        Exigir(Cabe(p.percentual) && Cabe(p.valorMax));
        Exigir(!p.Percent().isEmpty() && p.Valor().startsWith(QStringLiteral("R$ ")));
        (void)p.Parceiro();
        (void)p.CpfCnpj();
    }
    QString erro;
    for (double v : LerResumoExtrato(bytes, &erro)) Exigir(Cabe(v));
    (void)LerDetalheExtrato(bytes);
    Exigir(LinhasDaWire(bytes).join(QString()).size() <= qsizetype(tamanho));
    return 0;
}
