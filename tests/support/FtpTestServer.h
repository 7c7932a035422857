// A real FTP server (pyftpdlib) on loopback over a temporary root that holds the back office's
// three folders.
#pragma once
#include "PythonServer.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class FtpTestServer {
public:
    static constexpr const char *user = "vmftp";
    static constexpr const char *password = "segredo-de-teste";

    explicit FtpTestServer(const QString &tlsBundle = {});
    bool start(); // again after stop(): the same port is not promised
    void stop();
    int port() const { return server_->port(); }

    QString root() const { return root_.path(); }
    QString requests() const;  // /prod2/vmftp/vminp on disk
    QString responses() const; // /prod2/vmftp/vmout on disk
    QString publicFolder() const;
    // The next `count` deletions are refused.
    void refuseDeletes(int count);
    // Makes one command misbehave (see ftp_server.py: "silent-retr", "stall-retr",
    // "endless-retr", "endless-list", "silent-stor", "refuse-rename", "drop-once"); empty for none.
    void setHostile(const QString &mode);
    // How many commands of this name the server has received so far.
    int commandCount(const QString &command) const;

private:
    QTemporaryDir root_;
    QTemporaryDir control_;
    std::unique_ptr<PythonServer> server_;
};
