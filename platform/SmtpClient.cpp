// Sends one message by SMTP on libcurl.
#include "SmtpClient.h"

#include "Falhas.h"
#include "Registro.h"

#include "CurlSupport.h"

#include <memory>

namespace {

// The read cursor libcurl pulls the message body from. The message is borrowed, not copied, so it
// must outlive curl_easy_perform; offset counts the bytes already handed over.
struct Source {
    const QByteArray *data;
    qsizetype offset = 0;
};

// Copies at most size*count bytes from the cursor onward and advances it. Once offset reaches the
// end, n is 0, which libcurl takes as the end of the body. For example, a 100-byte message read
// into a 64-byte buffer gives 64, then 36, then 0.
size_t Read(char *buffer, size_t size, size_t count, void *user) {
    auto *s = static_cast<Source *>(user);
    const qsizetype n = qMin(qsizetype(size * count), s->data->size() - s->offset);
    memcpy(buffer, s->data->constData() + s->offset, size_t(n));
    s->offset += n;
    return size_t(n);
}

// True for the codes that mean the connection, TLS or login failed, so the message never left. Any
// other code, such as a timeout, counts as a failure during sending.
bool BeforeSending(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_AUTH_ERROR: return true;
    default: return false;
    }
}

} // namespace

SmtpResult SmtpSend(const SmtpOptions &options, const QString &from, const QStringList &recipients, const QByteArray &message) {
    curlsupport::EnsureGlobalInit();
    // The handle is released by curl_easy_cleanup on every path out of the function.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL *c = handle.get();
    // libcurl writes its error text here during the transfer, so the buffer lives until the result
    // is built from it.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(options.host).arg(options.port).toUtf8();
    const QByteArray user = options.user.toUtf8(), password = options.password.toUtf8();
    // The addresses are wrapped in angle brackets, the form SMTP's MAIL FROM and RCPT TO take.
    const QByteArray sender = (u'<' + from + u'>').toUtf8();

    curl_slist *rcpt = nullptr;
    // Each recipient becomes its own node of libcurl's string list; the list is freed right after
    // the transfer.
    for (const QString &r : recipients) rcpt = curl_slist_append(rcpt, (u'<' + r + u'>').toUtf8().constData());
    Source source{&message};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // Forces the LOGIN authentication mechanism whatever else the server offers.
    curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    // In upload mode with a known size, libcurl sends the message body through Read instead of
    // expecting a download.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Read);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(options.timeoutMs));
    if (options.startTls) {
        // CURLUSESSL_ALL makes the transfer fail with CURLE_USE_SSL_FAILED, which BeforeSending
        // counts, rather than go on unencrypted when the server cannot start TLS.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curlsupport::ApplyTls(c, options.caFile);
    }

    curlsupport::ApplyCancel(c, options.cancel);

    const CURLcode code = curl_easy_perform(c);
    curl_slist_free_all(rcpt);
    // beforeSending is set only for a failed code that BeforeSending accepts; a success always
    // leaves it false.
    SmtpResult resultado{curlsupport::ResultOf(c, code, errorBuffer), code != CURLE_OK && BeforeSending(code)};
    // An abort by callback is reported as Cancelled only when the owner's flag is really set. A
    // cancel is not logged as a failure. Any other failure is logged with the stage it came from,
    // and a success logs only the host.
    if (code == CURLE_ABORTED_BY_CALLBACK && options.cancel && *options.cancel)
        resultado.result = NetResult::failure(NetErrorKind::Cancelled, QStringLiteral("Cancelado"));
    else if (!resultado.result.ok)
        RegistrarFalha(lcSmtp(), {QStringLiteral("SMTP %1:%2").arg(options.host).arg(options.port),
                                  resultado.beforeSending ? QStringLiteral("conexão e autenticação") : QStringLiteral("envio"),
                                  resultado.result.text, resultado.beforeSending});
    else qCDebug(lcSmtp, "mensagem entregue a %s", qPrintable(options.host));
    return resultado;
}
