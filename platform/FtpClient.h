// An FTP client on libcurl: one control connection kept open between operations, passive mode,
// ASCII or binary transfers, and the commands the exchanges need.
#pragma once
#include "FtpListing.h"
#include "NetResult.h"

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

struct FtpOptions {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool explicitTls = false;
    QString caFile;
    int connectTimeoutMs = 60000;
    int responseTimeoutMs = 60000;             // waiting for a reply or a data connection
    int transferTimeoutMs = 20000;             // a transfer that moves nothing for this long fails
    int operationTimeoutMs = 60000;            // no operation, transfer included, lasts longer
    qint64 maxDownloadBytes = 8 * 1024 * 1024; // a download that grows past this fails
    qint64 maxListingBytes = 1024 * 1024;
};

class FtpClient {
public:
    explicit FtpClient(FtpOptions options);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Held for a whole exchange, so that the keep-alive and a transaction take turns on the
    // one connection. Every operation below also takes it, so it may be held or not.
    std::recursive_mutex &session() { return session_; }

    // True while the control connection is logged in and the server has not closed or reset it.
    bool connected();
    NetResult connect();
    void disconnect();

    void setBinary(bool binary);
    bool binary() const { return binary_; }

    NetResult changeDir(const QString &folder); // absolute, or relative to the current folder
    QString currentDir() const { return cwd_; }
    // STOR from the start, replacing any file of that name.
    NetResult upload(const QString &localPath, const QString &remoteName);
    NetResult rename(const QString &from, const QString &to);
    // Into a temporary file beside `localPath` (readable by the owner only), renamed over it
    // once complete: a failed or oversized transfer leaves the previous local file as it was.
    // `maxBytes` 0 takes the options' cap.
    NetResult download(const QString &remoteName, const QString &localPath, qint64 maxBytes = 0);
    NetResult remove(const QString &remoteName);
    NetResult noop();
    // LIST with a mask (the plain listing command, not MLSD), parsed.
    NetResult list(const QString &mask, QList<FtpEntry> *entries);

    // Bytes moved so far by the running transfer and its expected total (0 when unknown).
    void setProgress(std::function<void(qint64 done, qint64 total)> progress);

    // Operations end by this time at the latest (a whole exchange's limit); Forever by default.
    void setDeadline(QDeadlineTimer deadline);
    QDeadlineTimer deadline();
    // From any thread: the running operation stops within a few milliseconds (the connection is
    // dropped) and every later one fails at once, until `resume`.
    void cancel() { cancelled_ = true; }
    // Operations run again (reconnecting first): for an owner that gave up on one exchange and
    // starts the next once the cancelled one has ended.
    void resume() { cancelled_ = false; }
    bool cancelled() const { return cancelled_; }

private:
    struct Request;
    NetResult perform(Request &request);
    QString urlFor(const QString &folder, const QString &name = {}) const;
    QString absolute(const QString &name) const;

    FtpOptions options_;
    std::recursive_mutex session_;
    // One easy handle for the requests and one multi handle that keeps the open connection
    // between them; the transfers are driven here (see perform) rather than by curl_easy_perform.
    void *curl_ = nullptr;
    void *multi_ = nullptr;
    // The control connection's socket, as libcurl opens and closes it.
    int controlSocket_ = -1;
    friend struct FtpSocketHooks;
    bool loggedIn_ = false;
    bool binary_ = false;
    QString cwd_ = QStringLiteral("/");
    std::function<void(qint64, qint64)> progress_;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
    std::atomic<bool> cancelled_{false};
};
