// HTTPS GET on libcurl.
#include "HttpClient.h"

#include "CurlSupport.h"

#include <memory>

namespace {

size_t Collect(char *data, size_t size, size_t count, void *user) {
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * count));
    return size * count;
}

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
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL *c = handle.get();
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8();

    curl_slist *headers = nullptr;
    for (const auto &[name, value] : options.headers) headers = curl_slist_append(headers, (name + ": " + value).constData());

    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, CurlMin(options.minTls) | CurlMax(options.maxTls));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options.timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curlsupport::ApplyTls(c, options.caFile);

    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(headers);
    response.result = curlsupport::ResultOf(c, code, errorBuffer);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}
