// Shared pieces of our libcurl clients.
#include "CurlSupport.h"

#include <QFile>

#include <cerrno>
#include <mutex>

namespace curlsupport {

void EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void ApplyTls(CURL *curl, const QString &extraCaFile) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCaFile.isEmpty()) {
        // OpenSSL reads both: the extra bundle as a file, the system's store as a folder.
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(extraCaFile).constData());
        curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
}

NetResult ResultOf(CURL *curl, CURLcode code, const char *errorBuffer, const QString &serverReply) {
    if (code == CURLE_OK) return NetResult::success();

    long osErrno = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
    QString text = QString::fromUtf8(errorBuffer && *errorBuffer ? errorBuffer : curl_easy_strerror(code));
    if (!serverReply.isEmpty() && code != CURLE_COULDNT_CONNECT && code != CURLE_OPERATION_TIMEDOUT) text = serverReply;

    NetErrorKind kind = NetErrorKind::Other;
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
