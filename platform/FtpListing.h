// Parses the detailed listings that FTP servers send for LIST: Unix "ls -l" and MS-DOS/IIS.
#pragma once
#include <QList>
#include <QString>

struct FtpEntry {
    QString name;
    qint64 size = 0;
    bool isDirectory = false;
};

// Entries in the server's order; lines that are neither form ("total 12", blank) are skipped.
QList<FtpEntry> ParseFtpListing(const QString &listing);
