// Shared pieces of our libcurl clients.
#include "CurlSupport.h"

#include <QFile>

#include <cerrno>
#include <mutex>

namespace curlsupport {

// call_once runs curl_global_init for the first caller only; callers on other threads at the same
// moment wait until it has returned, so no handle is made before the library is set up.
void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// VERIFYHOST 2 makes libcurl check that the certificate's name matches the host; with an empty
// extraCaFile libcurl keeps its own default trust store.
void ApplyTls(CURL *curl, const QString &extraCaFile) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCaFile.isEmpty()) {
        // OpenSSL reads both: the extra bundle as a file, the system's store as a folder.
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(extraCaFile).constData());
        curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
}

namespace {
// The four progress counts are ignored: only the shared flag decides, read on each callback
// libcurl makes during the transfer.
int AbortWhenSet(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool> *>(user)->load() ? 1 : 0; // non-zero aborts the transfer
}
} // namespace

// A null flag installs no callback at all; NOPROGRESS must be turned off, or libcurl never calls
// the transfer-info function.
void ApplyCancel(CURL *curl, const std::atomic<bool> *cancel) {
    if (!cancel) return;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenSet);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(cancel));
}

// Only the listed codes count; every other code, CURLE_OK included, gives false.
bool SemServidor(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_AUTH_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: return true;
    default: return false;
    }
}

NetResult ResultOf(CURL *curl, CURLcode code, const char *errorBuffer, const QString &serverReply) {
    if (code == CURLE_OK) return NetResult::success();

    long osErrno = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
    // errorBuffer's detailed text wins when it is non-empty, else libcurl's generic text for the
    // code.
    QString text = QString::fromUtf8(errorBuffer && *errorBuffer ? errorBuffer : curl_easy_strerror(code));
    // The server's own refusal says more than libcurl's summary of it; a reply that accepted a
    // step (a TLS failure right after "234 AUTH SSL successful") says nothing of the failure.
    const bool recusa = serverReply.startsWith(u'4') || serverReply.startsWith(u'5');
    // Example: CURLE_QUOTE_ERROR with the last reply "550 No such file" gives that reply as the
    // text, and kind Other.
    if (recusa && code != CURLE_COULDNT_CONNECT && code != CURLE_OPERATION_TIMEDOUT) text = serverReply;

    NetErrorKind kind = NetErrorKind::Other;
    // The order matters: an ECONNRESET under CURLE_RECV_ERROR is Reset, not ClosedByServer, and a
    // reset during a timeout is still Reset.
    if (osErrno == ECONNRESET || osErrno == EPIPE) {
        kind = NetErrorKind::Reset;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        kind = NetErrorKind::Timeout;
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE) {
        kind = NetErrorKind::Certificate;
    } else if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_GOT_NOTHING ||
               serverReply.startsWith(QStringLiteral("421"))) {
        kind = NetErrorKind::ClosedByServer;
    }
    return NetResult::failure(kind, text);
}

} // namespace curlsupport
