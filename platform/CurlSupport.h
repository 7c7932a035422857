// Shared pieces of our libcurl clients: one-time initialisation, certificate options and the
// translation of libcurl's outcome into a NetResult.
#pragma once
#include "NetResult.h"

#include <QString>
#include <curl/curl.h>

#include <atomic>

namespace curlsupport {

// Safe to call from any thread, any number of times.
void EnsureGlobalInit();

// The peer's certificate is always verified; `extraCaFile` adds a bundle to the system's.
void ApplyTls(CURL *curl, const QString &extraCaFile);

// When `cancel` is set (not null), the transfer stops within a second once the owner sets it,
// with CURLE_ABORTED_BY_CALLBACK.
void ApplyCancel(CURL *curl, const std::atomic<bool> *cancel);

// A failure of reaching or using the server at all (name, connection, TLS, login, time), as
// against a refusal of one request by a server that answered.
bool SemServidor(CURLcode code);

// `serverReply` is the last line the server answered, when the protocol has one.
NetResult ResultOf(CURL *curl, CURLcode code, const char *errorBuffer, const QString &serverReply = {});

} // namespace curlsupport
