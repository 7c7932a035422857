// One test's world for the exchanges.
#include "NetEnvironment.h"

#include "core/Configuracao.h"

#include <QDir>
#include <QFile>

NetEnvironment::NetEnvironment(int intervaloMs, const QString &tlsBundle) {
    // The current folder moves to the temporary one before anything else, so relative paths the
    // code under test uses land there; the destructor restores it.
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(workdir_.path());
    ftp_ = std::make_unique<FtpTestServer>(tlsBundle);
    // The server starts before the settings are filled so its port is known; if it failed, ok_ is
    // false and the port taken is whatever port() reports.
    ok_ = ftp_->start();
    settings_.ftp.host = QStringLiteral("127.0.0.1");
    settings_.ftp.port = ftp_->port();
    settings_.ftp.user = QString::fromLatin1(FtpTestServer::user);
    settings_.ftp.password = QString::fromLatin1(FtpTestServer::password);
    settings_.identification = QStringLiteral("12345678901");
    settings_.pollIntervalMs = intervaloMs;
    settings_.workdir = workdir_.path();
    apply();
    // The MAC source is fixed so transactions see a known address; the destructor clears it with
    // an empty function.
    DefinirFonteEnderecoMAC([] { return QStringLiteral("0A-1B-2C-3D-4E-5F"); });
}

NetEnvironment::~NetEnvironment() {
    DefinirFonteEnderecoMAC({});
    QDir::setCurrent(previousDir_);
}

void NetEnvironment::apply() { DefinirConfiguracao(settings_); }

std::unique_ptr<FtpClient> NetEnvironment::newClient(int port) const {
    FtpOptions o = OpcoesFtpTransacoes();
    // A nonzero port replaces the configured one, so a client can be pointed at another listener
    // such as a proxy in front of the server.
    if (port) o.port = port;
    o.connectTimeoutMs = 5000;
    o.responseTimeoutMs = 10000;
    return std::make_unique<FtpClient>(o);
}

QByteArray ReadAll(const QString &path) {
    QFile f(path);
    // An unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
