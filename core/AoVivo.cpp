// The live stream's availability check.
#include "AoVivo.h"

#include "core/Configuracao.h"
#include "platform/HttpClient.h"

bool TransmissaoDisponivel(const std::atomic<bool> *cancelar) {
    HttpOptions opcoes = OpcoesHttp(Configuracao().liveTimeoutMs);
    opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"}, {"Accept-Charset", "utf-8, *;q=0.8"}};
    opcoes.cancel = cancelar;
    const HttpResponse r = HttpGet(Configuracao().livePlaylistUrl, opcoes);
    // A completed request with any status other than 200, such as 404, still counts as not
    // available.
    return r.result.ok && r.status == 200;
}
