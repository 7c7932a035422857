// HTTPS GET on libcurl.
#include "HttpClient.h"

#include "CurlSupport.h"
#include "Falhas.h"
#include "Registro.h"

#include <QUrl>

#include <memory>

namespace {

// Collect's target and cap. overflowed marks a write refused for the cap, so HttpGet can tell it
// from other write errors.
struct Body {
    QByteArray *bytes;
    qint64 cap;
    bool overflowed = false;
};

size_t Collect(char *data, size_t size, size_t count, void *user) {
    auto *body = static_cast<Body *>(user);
    const qint64 n = qint64(size * count);
    // The check comes before the append, so the body never passes the cap. With a 100-byte cap and
    // 90 bytes held, a 20-byte chunk is refused whole and nothing of it is kept.
    if (body->bytes->size() + n > body->cap) {
        body->overflowed = true;
        return 0; // libcurl stops with a write error
    }
    body->bytes->append(data, qsizetype(n));
    return size_t(n);
}

// The switches in CurlMin and CurlMax cover every enumerator, so their fallback returns are
// reached only by values outside the enum. HttpGet ORs the two results into one CURLOPT_SSLVERSION
// value.
long CurlMin(TlsVersion v) {
    switch (v) {
    case TlsVersion::V1_0: return CURL_SSLVERSION_TLSv1_0;
    case TlsVersion::V1_1: return CURL_SSLVERSION_TLSv1_1;
    case TlsVersion::V1_2: return CURL_SSLVERSION_TLSv1_2;
    case TlsVersion::V1_3: return CURL_SSLVERSION_TLSv1_3;
    }
    return CURL_SSLVERSION_TLSv1_2;
}

long CurlMax(TlsVersion v) {
    switch (v) {
    case TlsVersion::V1_0: return CURL_SSLVERSION_MAX_TLSv1_0;
    case TlsVersion::V1_1: return CURL_SSLVERSION_MAX_TLSv1_1;
    case TlsVersion::V1_2: return CURL_SSLVERSION_MAX_TLSv1_2;
    case TlsVersion::V1_3: return CURL_SSLVERSION_MAX_TLSv1_3;
    }
    return CURL_SSLVERSION_MAX_DEFAULT;
}

} // namespace

HttpResponse HttpGet(const QString &url, const HttpOptions &options) {
    curlsupport::EnsureGlobalInit();
    // The easy handle is cleaned up on every return path, and only after the getinfo calls below
    // have read from it.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL *c = handle.get();
    HttpResponse response;
    // libcurl writes its error text here during the perform. ResultOf reads it afterwards, so it
    // must live until then.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8();

    curl_slist *headers = nullptr;
    // libcurl keeps pointers to these lists rather than copies, so they are freed only after
    // curl_easy_perform returns.
    for (const auto &[name, value] : options.headers) headers = curl_slist_append(headers, (name + ": " + value).constData());
    curl_slist *resolve = nullptr;
    for (const QByteArray &entry : options.resolve) resolve = curl_slist_append(resolve, entry.constData());
    if (resolve) curl_easy_setopt(c, CURLOPT_RESOLVE, resolve);

    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // Only http and https are allowed, both for the first request and, when redirects are
    // followed, for each hop.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    if (options.followRedirects) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, CurlMin(options.minTls) | CurlMax(options.maxTls));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options.timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    Body body{&response.body, options.maxBytes};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    // When the server announces a length, this lets libcurl refuse an oversized body before
    // reading it. Collect's check covers bodies of unannounced length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    curlsupport::ApplyTls(c, options.caFile);
    curlsupport::ApplyCancel(c, options.cancel);

    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headers);
    curl_slist_free_all(resolve);
    response.result = curlsupport::ResultOf(c, code, errorBuffer);
    // A cancel overrides whatever ResultOf made of the abort, so callers see Cancelled.
    if (code == CURLE_ABORTED_BY_CALLBACK) response.result = NetResult::failure(NetErrorKind::Cancelled, QStringLiteral("Cancelado"));
    // A size overflow overrides every other result. The partial body is cleared, so a TooLarge
    // response never carries truncated data.
    if (body.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        response.result =
            NetResult::failure(NetErrorKind::TooLarge, QStringLiteral("Resposta maior que o limite de %1 bytes").arg(options.maxBytes));
        response.body.clear();
    }
    // The status, content type and redirect are read even after a failure. The status stays 0 when
    // no response line arrived.
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    char *contentType = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) response.contentType = contentType;
    char *redirect = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) response.redirectUrl = QString::fromUtf8(redirect);
    const QUrl endereco(url);
    // Failures other than cancellation go to RegistrarFalha, with the scheme and host, "GET" plus
    // the path, and the error text. Successes are logged only at debug level.
    if (!response.result.ok && response.result.kind != NetErrorKind::Cancelled)
        RegistrarFalha(lcHttp(), {endereco.scheme().toUpper() + u' ' + endereco.host(), QStringLiteral("GET ") + endereco.path(),
                                  response.result.text, curlsupport::SemServidor(code)});
    else qCDebug(lcHttp, "GET %s%s: %d", qPrintable(endereco.host()), qPrintable(endereco.path()), response.status);
    return response;
}
