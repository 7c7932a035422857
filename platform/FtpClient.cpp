// An FTP client on libcurl with one control connection kept open between operations.
#include "FtpClient.h"

#include "Falhas.h"
#include "Registro.h"

#include "CurlSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

CURL *Handle(void *p) { return static_cast<CURL *>(p); }
CURLM *Multi(void *p) { return static_cast<CURLM *>(p); }

// libcurl's own wait for a finished FTP transfer can sit out a whole second when the server's
// closing reply is already buffered; waking at least this often keeps a transfer from stalling.
constexpr int pollSliceMs = 10;

// The control connection's dialogue, in order: commands sent ("> ") and replies ("< ").
int CollectDialogue(CURL *, curl_infotype type, char *data, size_t size, void *user) {
    if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT && type != CURLINFO_TEXT) return 0;
    auto *dialogue = static_cast<QStringList *>(user);
    const QString prefix = type == CURLINFO_HEADER_OUT  ? QStringLiteral("> ")
                           : type == CURLINFO_HEADER_IN ? QStringLiteral("< ")
                                                        : QStringLiteral("* ");
    for (const QString &line : QString::fromLatin1(data, qsizetype(size)).split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = line.trimmed();
        if (!l.isEmpty()) dialogue->append(prefix + l);
    }
    return 0;
}

bool IsFinalReply(const QString &entry) {
    return entry.size() >= 6 && entry.startsWith(QStringLiteral("< ")) && entry.at(2).isDigit() && entry.at(3).isDigit() &&
           entry.at(4).isDigit() && entry.at(5) == u' ';
}

// The final reply to `command`, or empty when it was never sent.
QString ReplyTo(const QStringList &dialogue, const QString &command) {
    const qsizetype sent = dialogue.indexOf(QStringLiteral("> ") + command);
    if (sent < 0) return {};
    for (qsizetype i = sent + 1; i < dialogue.size(); ++i)
        if (IsFinalReply(dialogue.at(i))) return dialogue.at(i).mid(2);
    return {};
}

QString LastReply(const QStringList &dialogue) {
    for (qsizetype i = dialogue.size() - 1; i >= 0; --i)
        if (IsFinalReply(dialogue.at(i))) return dialogue.at(i).mid(2);
    return {};
}

// Where a download goes, and how much it may bring: past the cap the transfer is stopped.
struct Sink {
    QFile *file = nullptr;
    QByteArray *buffer = nullptr;
    qint64 cap = 0;
    qint64 received = 0;
    bool overflowed = false;
};

size_t WriteToSink(char *data, size_t size, size_t count, void *user) {
    auto *sink = static_cast<Sink *>(user);
    const qint64 n = qint64(size * count);
    if (sink->received + n > sink->cap) {
        sink->overflowed = true;
        return 0; // libcurl stops with a write error
    }
    sink->received += n;
    if (sink->buffer) {
        sink->buffer->append(data, qsizetype(n));
        return size_t(n);
    }
    return sink->file->write(data, n) == n ? size_t(n) : 0;
}

size_t ReadFromFile(char *data, size_t size, size_t count, void *user) {
    const qint64 n = static_cast<QFile *>(user)->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

int Progress(void *user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    const auto *progress = static_cast<std::function<void(qint64, qint64)> *>(user);
    if (*progress) (*progress)(dlnow + ulnow, dltotal + ultotal);
    return 0;
}

QString JoinPath(const QString &folder, const QString &name) {
    if (name.startsWith(u'/')) return QDir::cleanPath(name);
    return QDir::cleanPath(folder + u'/' + name);
}

} // namespace

// Sockets are opened and closed through these so that the client knows its control connection.
struct FtpSocketHooks {
    static curl_socket_t open(void *client, curlsocktype, curl_sockaddr *address) {
        auto *self = static_cast<FtpClient *>(client);
        const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        int port = 0;
        if (address->family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in *>(&address->addr)->sin_port);
        else if (address->family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6 *>(&address->addr)->sin6_port);
        if (s != CURL_SOCKET_BAD && port == self->options_.port) self->controlSocket_ = s;
        return s;
    }
    static int close(void *client, curl_socket_t s) {
        auto *self = static_cast<FtpClient *>(client);
        if (s == self->controlSocket_) self->controlSocket_ = -1;
        return ::close(s);
    }
};

namespace {

// Runs one request to its end on the client's multi handle, which keeps the connection; a
// cancellation stops it between two slices.
CURLcode Drive(CURLM *multi, CURL *easy, const std::atomic<bool> &cancelled) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    int running = 1;
    while (running) {
        if (cancelled) {
            curl_multi_remove_handle(multi, easy);
            return CURLE_ABORTED_BY_CALLBACK;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running) curl_multi_poll(multi, nullptr, 0, pollSliceMs, nullptr);
    }
    CURLcode code = CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg *m = curl_multi_info_read(multi, &queued))
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy) code = m->data.result;
    curl_multi_remove_handle(multi, easy);
    return code;
}

} // namespace

struct FtpClient::Request {
    QString url;
    bool noBody = true;
    QStringList commands; // sent after login, before the transfer (absolute paths)
    QString customList;   // LIST argument
    QFile *uploadFrom = nullptr;
    Sink *downloadTo = nullptr; // a file or the listing's buffer
};

// The transfer library (and TLS with it) is set up with the first operation, not with the
// client: a program that never connects never pays for it.
FtpClient::FtpClient(FtpOptions options) : options_(std::move(options)) {}

FtpClient::~FtpClient() {
    if (multi_) curl_multi_cleanup(Multi(multi_)); // closes the connection while this object still exists
    if (curl_) curl_easy_cleanup(Handle(curl_));
}

void FtpClient::setProgress(std::function<void(qint64, qint64)> progress) {
    std::lock_guard lock(session_);
    progress_ = std::move(progress);
}

void FtpClient::setDeadline(QDeadlineTimer deadline) {
    std::lock_guard lock(session_);
    deadline_ = deadline;
}

QDeadlineTimer FtpClient::deadline() {
    std::lock_guard lock(session_);
    return deadline_;
}

void FtpClient::setBinary(bool binary) {
    std::lock_guard lock(session_);
    binary_ = binary;
}

QString FtpClient::urlFor(const QString &folder, const QString &name) const {
    // "%2F" makes the path absolute on the server instead of relative to the login folder.
    QString url = QStringLiteral("ftp://%1:%2/").arg(options_.host).arg(options_.port);
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) url += QStringLiteral("%2F");
    for (const QString &p : parts) url += QString::fromLatin1(QUrl::toPercentEncoding(p)) + u'/';
    if (!name.isEmpty()) url += QString::fromLatin1(QUrl::toPercentEncoding(name));
    return url;
}

QString FtpClient::absolute(const QString &name) const { return JoinPath(cwd_, name); }

NetResult FtpClient::perform(Request &r) {
    if (cancelled_) return NetResult::failure(NetErrorKind::Cancelled, QStringLiteral("Operação cancelada"));
    // Every operation has a time limit of its own, and none outlasts the exchange's deadline.
    qint64 limitMs = options_.operationTimeoutMs;
    if (!deadline_.isForever()) {
        const qint64 left = deadline_.remainingTime();
        if (left <= 0) return NetResult::failure(NetErrorKind::Timeout, QStringLiteral("Tempo da troca esgotado"));
        limitMs = limitMs > 0 ? qMin(limitMs, left) : left;
    }
    const auto within = [limitMs](qint64 ms) { return limitMs > 0 ? qMin(ms, limitMs) : ms; };
    if (!curl_) {
        curlsupport::EnsureGlobalInit();
        curl_ = curl_easy_init();
        multi_ = curl_multi_init();
    }
    CURL *c = Handle(curl_);
    curl_easy_reset(c); // keeps the open connection
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QStringList dialogue;
    const QByteArray url = r.url.toUtf8();
    const QByteArray user = options_.user.toUtf8(), password = options_.password.toUtf8();
    const QByteArray listArg = r.customList.isEmpty() ? QByteArray() : (QStringLiteral("LIST ") + r.customList).toUtf8();

    // "*" keeps libcurl from dropping the connection when a command is refused; the reply is
    // checked below instead.
    curl_slist *quote = nullptr;
    for (const QString &cmd : r.commands) quote = curl_slist_append(quote, ("*" + cmd.toUtf8()).constData());

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds the dialogue below
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, CollectDialogue);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr); // passive
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(within(options_.connectTimeoutMs)));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((within(options_.responseTimeoutMs) + 999) / 1000));
    if (limitMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limitMs));
    if (options_.transferTimeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long((options_.transferTimeoutMs + 999) / 1000));
    }
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &FtpSocketHooks::open);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &FtpSocketHooks::close);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, binary_ ? 0L : 1L);
    if (options_.explicitTls) {
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curlsupport::ApplyTls(c, options_.caFile);
    }
    if (quote) curl_easy_setopt(c, CURLOPT_QUOTE, quote);
    if (!listArg.isEmpty()) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, listArg.constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, r.noBody ? 1L : 0L);
    if (r.uploadFrom) {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromFile);
        curl_easy_setopt(c, CURLOPT_READDATA, r.uploadFrom);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.uploadFrom->size()));
    }
    if (r.downloadTo) {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteToSink);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, r.downloadTo);
        // A size the server announces past the cap fails before anything is received.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.downloadTo->cap));
    }
    if (progress_ && (r.uploadFrom || r.downloadTo)) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress_);
    }

    QElapsedTimer performTimer;
    performTimer.start();
    const CURLcode code = Drive(Multi(multi_), c, cancelled_);
    curl_slist_free_all(quote);
    if (lcFtp().isDebugEnabled()) {
        // For support: the dialogue, the password masked by the log.
        qCDebug(lcFtp, "* %s took %lld ms", url.constData(), performTimer.elapsed());
        for (const QString &line : dialogue) qCDebug(lcFtp, "%s", qPrintable(line));
        if (code != CURLE_OK) qCDebug(lcFtp, "! %s", errorBuffer);
    }
    NetResult result = curlsupport::ResultOf(c, code, errorBuffer, LastReply(dialogue));
    if (r.downloadTo && (r.downloadTo->overflowed || code == CURLE_FILESIZE_EXCEEDED))
        result =
            NetResult::failure(NetErrorKind::TooLarge, QStringLiteral("Arquivo maior que o limite de %1 bytes").arg(r.downloadTo->cap));
    else if (code == CURLE_ABORTED_BY_CALLBACK && cancelled_)
        result = NetResult::failure(NetErrorKind::Cancelled, QStringLiteral("Operação cancelada"));
    for (const QString &cmd : r.commands) {
        if (!result.ok) break;
        const QString reply = ReplyTo(dialogue, cmd);
        if (reply.isEmpty() || !(reply.startsWith(u'2') || reply.startsWith(u'3')))
            result = NetResult::failure(NetErrorKind::Other, reply.isEmpty() ? cmd + QStringLiteral(": no reply") : reply);
    }
    if (!result.ok && result.kind != NetErrorKind::Cancelled) {
        QString etapa = QStringLiteral("conexão");
        for (auto linha = dialogue.crbegin(); linha != dialogue.crend(); ++linha)
            if (linha->startsWith(QStringLiteral("> "))) {
                etapa = linha->mid(2);
                break;
            }
        const bool semServidor = curlsupport::SemServidor(code) || result.kind == NetErrorKind::Timeout ||
                                 result.kind == NetErrorKind::Reset || result.kind == NetErrorKind::ClosedByServer;
        RegistrarFalha(lcFtp(), {QStringLiteral("FTP %1:%2").arg(options_.host).arg(options_.port), etapa, result.text, semServidor});
    }
    if (result.ok) {
        loggedIn_ = true;
    } else if (result.kind == NetErrorKind::Timeout || result.kind == NetErrorKind::TooLarge || result.kind == NetErrorKind::Cancelled) {
        // A transfer cut short leaves the control connection in an unknown state: start afresh.
        disconnect();
    } else if (result.kind == NetErrorKind::Reset || result.kind == NetErrorKind::ClosedByServer || code == CURLE_COULDNT_CONNECT ||
               code == CURLE_LOGIN_DENIED) {
        loggedIn_ = false;
    }
    return result;
}

bool FtpClient::connected() {
    std::lock_guard lock(session_);
    if (!loggedIn_) return false;
    // The server may have closed or reset the idle connection: it is then readable (end of
    // stream, an error, or a farewell reply). A live idle control connection has nothing to read.
    const int socket = controlSocket_;
    if (socket < 0) {
        loggedIn_ = false;
        return false;
    }
    pollfd p{socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) != 0) {
        qCDebug(lcFtp, "! the server ended the idle connection");
        disconnect();
    }
    return loggedIn_;
}

NetResult FtpClient::connect() {
    std::lock_guard lock(session_);
    Request r;
    r.url = urlFor(QStringLiteral("/"));
    NetResult result = perform(r);
    if (result.ok) cwd_ = QStringLiteral("/");
    return result;
}

void FtpClient::disconnect() {
    std::lock_guard lock(session_);
    // A fresh multi handle drops the cached connection (a polite QUIT goes out if it still can).
    if (multi_) {
        curl_multi_cleanup(Multi(multi_));
        multi_ = curl_multi_init();
    }
    controlSocket_ = -1;
    loggedIn_ = false;
}

NetResult FtpClient::changeDir(const QString &folder) {
    std::lock_guard lock(session_);
    const QString target = JoinPath(cwd_, folder);
    Request r;
    r.url = urlFor(target);
    NetResult result = perform(r);
    if (result.ok) cwd_ = target;
    return result;
}

NetResult FtpClient::upload(const QString &localPath, const QString &remoteName) {
    std::lock_guard lock(session_);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) return NetResult::failure(NetErrorKind::Other, file.errorString());
    Request r;
    r.url = urlFor(cwd_, remoteName);
    r.noBody = false;
    r.uploadFrom = &file;
    return perform(r);
}

NetResult FtpClient::rename(const QString &from, const QString &to) {
    std::lock_guard lock(session_);
    Request r;
    r.url = urlFor(cwd_);
    r.commands = {QStringLiteral("RNFR ") + absolute(from), QStringLiteral("RNTO ") + absolute(to)};
    return perform(r);
}

NetResult FtpClient::download(const QString &remoteName, const QString &localPath, qint64 maxBytes) {
    std::lock_guard lock(session_);
    const QFileInfo target(localPath);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open()) return NetResult::failure(NetErrorKind::Other, file.errorString());
    Sink sink;
    sink.file = &file;
    sink.cap = maxBytes > 0 ? maxBytes : options_.maxDownloadBytes;
    Request r;
    r.url = urlFor(cwd_, remoteName);
    r.noBody = false;
    r.downloadTo = &sink;
    NetResult result = perform(r);
    if (!result.ok) return result; // the temporary file goes, the previous local file stays
    if (!file.flush()) return NetResult::failure(NetErrorKind::Other, file.errorString());
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return NetResult::failure(NetErrorKind::Other, QStringLiteral("Não foi possível gravar ") + localPath);
    file.setAutoRemove(false);
    return result;
}

NetResult FtpClient::remove(const QString &remoteName) {
    std::lock_guard lock(session_);
    Request r;
    r.url = urlFor(cwd_);
    r.commands = {QStringLiteral("DELE ") + absolute(remoteName)};
    return perform(r);
}

NetResult FtpClient::noop() {
    std::lock_guard lock(session_);
    Request r;
    r.url = urlFor(cwd_);
    r.commands = {QStringLiteral("NOOP")};
    return perform(r);
}

NetResult FtpClient::list(const QString &mask, QList<FtpEntry> *entries) {
    std::lock_guard lock(session_);
    QByteArray listing;
    Sink sink;
    sink.buffer = &listing;
    sink.cap = options_.maxListingBytes;
    Request r;
    r.url = urlFor(cwd_);
    r.noBody = false;
    r.customList = mask;
    r.downloadTo = &sink;
    NetResult result = perform(r);
    if (result.ok && entries) *entries = ParseFtpListing(QString::fromUtf8(listing));
    return result;
}
