// Certificates made at test time with openssl.
#include "TestCertificates.h"

#include <QFile>
#include <QProcess>

#include <iostream>

namespace {

// Starts openssl in the given folder and waits up to 30 seconds. A timeout or a non-zero exit
// prints the arguments and openssl's standard error to std::cerr and returns false, so the &&
// chain in the constructor stops at the first step that fails.
bool Run(const QString &folder, const QStringList &arguments) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::cerr << "openssl " << arguments.join(u' ').toStdString() << " failed:\n" << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Key options shared by every req call: a new EC key on the prime256v1 curve, written without a
// passphrase (-nodes) so a server can load it unattended.
QStringList EcKey() {
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes")};
}

} // namespace

// ok_ keeps its false default on every early return, so callers must check ok() before using any
// path. The files live in dir_ and go away with it.
TestCertificates::TestCertificates() {
    const QString d = dir_.path();
    {
        QFile ext(dir_.filePath(QStringLiteral("server.ext")));
        if (!ext.open(QIODevice::WriteOnly)) return;
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    }
    // Every certificate is valid for two days.
    const QString days = QStringLiteral("2");
    ok_ =
        Run(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey() +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
                               QStringLiteral("-days"), days, QStringLiteral("-subj"), QStringLiteral("/CN=Corvalen Test CA")}) &&
        Run(d, QStringList{QStringLiteral("req")} + EcKey() +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                               QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
        Run(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"), QStringLiteral("-CA"),
                QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"), days, QStringLiteral("-extfile"),
                QStringLiteral("server.ext")}) &&
        Run(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + EcKey() +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("untrusted.key"), QStringLiteral("-out"),
                               QStringLiteral("untrusted.pem"), QStringLiteral("-days"), days, QStringLiteral("-subj"),
                               QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!ok_) return;
    QFile bundle(serverBundle()), cert(serverCert()), key(serverKey());
    // The bundle is server.pem followed by server.key. ok_ turns false if any of the three files
    // cannot be opened.
    ok_ = bundle.open(QIODevice::WriteOnly) && cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly);
    if (ok_) bundle.write(cert.readAll() + key.readAll());
}
