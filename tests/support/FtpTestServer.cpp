// A real FTP server on loopback over a temporary root.
#include "FtpTestServer.h"

#include <QDir>
#include <QFile>

FtpTestServer::FtpTestServer(const QString &tlsBundle) {
    // The three folders exist under the root before the server process starts.
    for (const char *folder : {"prod2/vmftp/vminp", "prod2/vmftp/vmout", "prod2/vmftp/avelmora"})
        QDir(root_.path()).mkpath(QString::fromLatin1(folder));
    // The credentials go as one "user:password" argument; the control folder is where the test and
    // the script exchange small files.
    QStringList args{QStringLiteral("--root"),    root_.path(),
                     QStringLiteral("--user"),    QStringLiteral("%1:%2").arg(QLatin1String(user), QLatin1String(password)),
                     QStringLiteral("--control"), control_.path()};
    // The certificate argument is added only when a bundle is given.
    if (!tlsBundle.isEmpty()) args << QStringLiteral("--certfile") << tlsBundle;
    server_ = std::make_unique<PythonServer>(SupportScript(QStringLiteral("ftp_server.py")), args);
}

bool FtpTestServer::start() { return server_->start(); }
void FtpTestServer::stop() { server_->stop(); }

QString FtpTestServer::requests() const { return root_.filePath(QStringLiteral("prod2/vmftp/vminp")); }
QString FtpTestServer::responses() const { return root_.filePath(QStringLiteral("prod2/vmftp/vmout")); }
QString FtpTestServer::publicFolder() const { return root_.filePath(QStringLiteral("prod2/vmftp/avelmora")); }

void FtpTestServer::refuseDeletes(int count) {
    // The count is written as decimal text, replacing any earlier value in that file.
    QFile f(control_.filePath(QStringLiteral("refuse-delete")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(count));
}

void FtpTestServer::setHostile(const QString &mode) {
    QFile f(control_.filePath(QStringLiteral("hostile")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(mode.toUtf8());
}

// Counts lines of the command log whose first space-separated word matches case-insensitively, so
// "retr a.txt" counts for "RETR"; with no log yet the count is 0.
int FtpTestServer::commandCount(const QString &command) const {
    QFile f(control_.filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (QString::fromUtf8(line).section(u' ', 0, 0).compare(command, Qt::CaseInsensitive) == 0) ++n;
    return n;
}
