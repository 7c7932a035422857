// The NFC-e consumer page.
#include "PaginaConsumidor.h"

#include "core/Configuracao.h"
#include "core/HostDaNota.h"
#include "core/LeituraPaginaConsumidor.h"
#include "core/TextoHtml.h"
#include "platform/HttpClient.h"

#include <QUrl>

namespace {

// Any other kind reports the client's own text in parentheses.
QString Motivo(const NetResult &r) {
    switch (r.kind) {
    case NetErrorKind::Timeout: return QStringLiteral("o servidor da nota não respondeu a tempo.");
    case NetErrorKind::Certificate: return QStringLiteral("o certificado do servidor da nota não é confiável.");
    case NetErrorKind::TooLarge: return QStringLiteral("a página da nota é maior que o limite aceito.");
    case NetErrorKind::Cancelled: return QStringLiteral("a leitura foi cancelada.");
    default: return QStringLiteral("sem conexão com o servidor da nota (") + r.text + QStringLiteral(").");
    }
}

// Only http or https with a host: "file:" addresses or a relative address are refused.
bool EhDaWeb(const QUrl &url) {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (esquema == QStringLiteral("https") || esquema == QStringLiteral("http"));
}

} // namespace

QString BaixarPagina(const QString &endereco, QString &erro, const std::atomic<bool> *cancelar) {
    erro.clear();
    const Settings &s = Configuracao();
    QUrl url(endereco);
    // Up to six requests: the first and five redirects.
    for (int salto = 0; salto <= 5; ++salto) {
        if (!EhDaWeb(url)) {
            erro = QStringLiteral("o endereço do QRCode não é uma página da web.");
            return {};
        }
        QByteArray fixarEm;
        // Each hop's host is checked, and for a wildcard match pinned to its resolved address
        // through `opcoes.resolve`; an empty `fixarEm` leaves resolution to the client.
        if (erro = ConferirHostDaNota(url, s.receiptAllowedHosts, fixarEm); !erro.isEmpty()) return {};
        // Tested after the host check, which may block while resolving.
        if (cancelar && cancelar->load()) {
            erro = QStringLiteral("a leitura foi cancelada.");
            return {};
        }
        HttpOptions opcoes = OpcoesHttp(s.receiptPageTimeoutMs);
        opcoes.headers = {{"Accept", "text/html, */*;q=0.8"}};
        opcoes.cancel = cancelar;
        if (!fixarEm.isEmpty()) opcoes.resolve = {fixarEm};
        const HttpResponse r = HttpGet(url.toString(QUrl::FullyEncoded), opcoes);
        if (!r.result.ok) {
            erro = Motivo(r.result);
            return {};
        }
        // A redirect without a location falls through to the status check below.
        if (r.status >= 300 && r.status < 400 && !r.redirectUrl.isEmpty()) {
            url = url.resolved(QUrl(r.redirectUrl)); // the next host is checked as the first was
            continue;
        }
        QString html = DecodificarPagina(r.body);
        // A non-200 browser check is still returned so the reading can report Verificacao.
        if (r.status != 200 && !PaginaDeVerificacao(html)) {
            erro = QStringLiteral("a página da nota respondeu com o código %1.").arg(r.status);
            return {};
        }
        return html;
    }
    // Reached after six answers that were all redirects.
    erro = QStringLiteral("a página da nota redireciona vezes demais.");
    return {};
}
