// Certificates made at test time with openssl: a CA, a server certificate it signed for
// 127.0.0.1, and a self-signed certificate nobody trusts.
#pragma once
#include <QString>
#include <QTemporaryDir>

class TestCertificates {
public:
    TestCertificates(); // check ok() afterwards
    bool ok() const { return ok_; }
    QString caFile() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    QString serverCert() const { return dir_.filePath(QStringLiteral("server.pem")); }
    QString serverKey() const { return dir_.filePath(QStringLiteral("server.key")); }
    // Certificate and key in one file, as the FTP server wants them.
    QString serverBundle() const { return dir_.filePath(QStringLiteral("server-bundle.pem")); }
    QString untrustedCert() const { return dir_.filePath(QStringLiteral("untrusted.pem")); }
    QString untrustedKey() const { return dir_.filePath(QStringLiteral("untrusted.key")); }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};
