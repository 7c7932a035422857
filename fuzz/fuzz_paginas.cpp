// What a receipt's code and consumer page bring from outside: the code's text and the page's
// bytes. Whatever they hold, the reading ends, a key is 44 digits, and an amount read is one
// the request can carry.
#include "core/ChaveNota.h"
#include "core/LeituraPaginaConsumidor.h"
#include "core/TextoHtml.h"
#include "util/Numeros.h"

#include <cmath>
#include <cstdlib>

namespace {

void Exigir(bool condicao) {
    if (!condicao) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    // The bytes as a page, read against a key of the seeds' emitter.
    const DadosPaginaConsumidor d =
        LerPaginaConsumidor(DecodificarPagina(bytes), QStringLiteral("15261210452371000168650010000045211000045213"));
    Exigir(d.leitura == LeituraDaPagina::Lida || (d.valorPago.isEmpty() && !d.emissao.isValid()));
    if (!d.valorPago.isEmpty()) {
        const double v = ValorDoTexto(d.valorPago);
        Exigir(std::isfinite(v) && v >= 0 && v < 1e9);
    }
    QString erro;
    const QString chave = ChaveDoQRCode(QString::fromUtf8(bytes), erro);
    Exigir(chave.isEmpty() != erro.isEmpty());
    Exigir(chave.isEmpty() || chave.size() == 44);
    return 0;
}
