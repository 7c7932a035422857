// Sends one message by SMTP on libcurl: STARTTLS or plain, AUTH LOGIN.
#pragma once
#include "NetResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

struct SmtpOptions {
    QString host;
    int port = 587;
    QString user;
    QString password;
    bool startTls = true;
    QString caFile;
    int timeoutMs = 60000;
    const std::atomic<bool> *cancel = nullptr; // the owner sets it to give up within a second (Cancelled)
};

struct SmtpResult {
    NetResult result;
    // The failure came before the message was handed over: connection, TLS or authentication.
    bool beforeSending = false;
};

SmtpResult SmtpSend(const SmtpOptions &options, const QString &from, const QStringList &recipients, const QByteArray &message);
