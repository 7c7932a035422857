// HTTP(S) GET on libcurl, with the peer's certificate always verified; no scheme but http and
// https is ever fetched.
#pragma once
#include "NetResult.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

enum class TlsVersion { V1_0, V1_1, V1_2, V1_3 };

struct HttpOptions {
    QList<QPair<QByteArray, QByteArray>> headers;
    TlsVersion minTls = TlsVersion::V1_2;
    TlsVersion maxTls = TlsVersion::V1_3;
    QString caFile;                            // an extra bundle beside the system's
    int timeoutMs = 30000;                     // for the whole request
    qint64 maxBytes = 4 * 1024 * 1024;         // a body that grows past this fails (TooLarge)
    bool followRedirects = false;              // at most 5, and only to http(s) addresses
    const std::atomic<bool> *cancel = nullptr; // the owner sets it to give up within a second (Cancelled)
    // "host:port:address" entries: connect there instead of asking the resolver again, so that
    // the address a caller checked is the one reached.
    QList<QByteArray> resolve;
};

struct HttpResponse {
    NetResult result; // transport outcome; an HTTP error status is still ok here
    int status = 0;
    QByteArray body;
    QByteArray contentType; // as the server sent it ("text/html; charset=ISO-8859-1")
    QString redirectUrl;    // where a 3xx answer points, when redirects are not followed
};

HttpResponse HttpGet(const QString &url, const HttpOptions &options);
