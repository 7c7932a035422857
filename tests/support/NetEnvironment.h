// One test's world for the exchanges: a temporary working folder made current, a real FTP
// server with the back office's folders, and the settings pointing at it.
#pragma once
#include "FtpTestServer.h"

#include "core/Settings.h"
#include "platform/FtpClient.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class NetEnvironment {
public:
    // `intervaloMs` shortens the answer polling; the real one is 1000.
    explicit NetEnvironment(int intervaloMs = 40, const QString &tlsBundle = {});
    ~NetEnvironment();

    bool ok() const { return ok_; }
    FtpTestServer &ftp() { return *ftp_; }
    Settings &settings() { return settings_; }
    void apply(); // makes `settings()` the process's settings
    std::unique_ptr<FtpClient> newClient(int port = 0) const;
    QString workdir() const { return workdir_.path(); }
    QString workFile(const QString &name) const { return workdir_.filePath(name); }

private:
    QTemporaryDir workdir_;
    QString previousDir_;
    std::unique_ptr<FtpTestServer> ftp_;
    Settings settings_;
    bool ok_ = false;
};

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &bytes);
