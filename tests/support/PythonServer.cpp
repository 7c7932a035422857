// Starts one of the Python test servers and stops it when destroyed.
#include "PythonServer.h"

#include <QDeadlineTimer>

#include <iostream>

QString SupportScript(const QString &name) { return QStringLiteral(CORVALEN_SOURCE_DIR "/tests/support/") + name; }

PythonServer::PythonServer(QString script, QStringList arguments) : script_(std::move(script)), arguments_(std::move(arguments)) {}

PythonServer::~PythonServer() { stop(); }

bool PythonServer::start() {
    // Stopping first lets start() be called again, replacing any earlier process.
    stop();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start(QStringLiteral("/usr/bin/python3"), QStringList{script_} + arguments_);
    if (!process_->waitForStarted(10000)) {
        std::cerr << "cannot start " << script_.toStdString() << "\n";
        return false;
    }
    // Reads stdout line by line for up to 20 s until one starts with "PORT "; "PORT 40123" gives
    // port_ 40123, while an unparsable number gives 0 and false.
    QDeadlineTimer deadline(20000);
    QByteArray seen;
    while (!deadline.hasExpired()) {
        if (process_->canReadLine()) {
            const QByteArray line = process_->readLine().trimmed();
            // Other lines are kept only for the failure report below.
            seen += line + '\n';
            if (line.startsWith("PORT ")) {
                port_ = line.mid(5).toInt();
                return port_ > 0;
            }
            continue;
        }
        // A process that exited ends the wait early instead of running out the 20 s.
        if (process_->state() != QProcess::Running) break;
        process_->waitForReadyRead(100);
    }
    std::cerr << script_.toStdString() << " did not come up:\n"
              << seen.toStdString() << process_->readAllStandardError().toStdString() << "\n";
    return false;
}

void PythonServer::stop() {
    if (!process_) return;
    if (process_->state() != QProcess::NotRunning) {
        // The process is killed, not asked to stop, and then waited for so it is reaped.
        process_->kill();
        process_->waitForFinished(5000);
    }
    process_.reset();
}

bool PythonServer::running() const { return process_ && process_->state() == QProcess::Running; }
