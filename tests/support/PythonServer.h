// Starts one of the Python test servers (FTP, SMTP, HTTP(S)) and stops it when destroyed.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class PythonServer {
public:
    PythonServer(QString script, QStringList arguments);
    ~PythonServer();
    PythonServer(const PythonServer &) = delete;
    PythonServer &operator=(const PythonServer &) = delete;

    // Starts the server and waits for the port it announces; false (with the reason on stderr)
    // when it does not come up.
    bool start();
    void stop();
    bool running() const;
    int port() const { return port_; }

private:
    QString script_;
    QStringList arguments_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

// The folder of the Python test servers.
QString SupportScript(const QString &name);
