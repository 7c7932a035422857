// What a receipt's code and consumer page bring from outside: the code's text and the page's
// bytes. Whatever they hold, the reading ends, a key is 44 digits, and an amount read is one
// the request can carry.
#include "core/ChaveNota.h"
#include "core/PaginaConsumidor.h"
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
    // The first line is the Content-Type the server would give, the rest the page.
    const qsizetype quebra = bytes.indexOf('\n');
    const QString texto = TextoDoHtml(DecodificarPagina(bytes.mid(quebra + 1), quebra < 0 ? QByteArray() : bytes.left(quebra)));
    const DadosPaginaConsumidor d = LerPaginaConsumidor(texto);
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
