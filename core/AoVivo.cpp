// The live stream's availability check.
#include "AoVivo.h"

#include "core/Configuracao.h"
#include "platform/HttpClient.h"

bool TransmissaoDisponivel(const std::atomic<bool> *cancelar) {
    const Settings &s = Configuracao();
    HttpOptions opcoes;
    opcoes.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                      {"Accept-Charset", "utf-8, *;q=0.8"}};
    opcoes.minTls = TlsVersion::V1_2;
    opcoes.maxTls = TlsVersion::V1_3;
    opcoes.caFile = s.caFile;
    opcoes.timeoutMs = s.liveTimeoutMs;
    opcoes.maxBytes = s.httpMaxBytes;
    opcoes.cancel = cancelar;
    const HttpResponse r = HttpGet(s.livePlaylistUrl, opcoes);
    return r.result.ok && r.status == 200;
}
