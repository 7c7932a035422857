// Parses Unix "ls -l" and MS-DOS/IIS directory listings.
#include "FtpListing.h"

#include <QRegularExpression>

namespace {

// -rw-r--r--   1 owner group   1234 Jan 01 12:00 name with blanks
const QRegularExpression unixLine(QStringLiteral(
    R"(^([\-dlbcps])[rwxsStT\-]{9}[+@.]?\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+\w{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4})\s(.+)$)"));
// 01-02-24  10:30AM       <DIR>          folder     /     01-02-24  10:30AM   1234 name
const QRegularExpression dosLine(QStringLiteral(R"(^\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}(?:[AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));

} // namespace

// Each line is tried against the Unix form first, then the DOS form, and a line matching neither
// is dropped. For example, "-rw-r--r-- 1 a b 1234 Jan 01 12:00 x y" gives size 1234 and name "x
// y".
QList<FtpEntry> ParseFtpListing(const QString &listing) {
    QList<FtpEntry> entries;
    for (QString line : listing.split(u'\n')) {
        // The split is on LF alone, so a CRLF listing leaves a CR at each line's end, which would
        // otherwise become part of the name.
        if (line.endsWith(u'\r')) line.chop(1);
        if (auto m = unixLine.match(line); m.hasMatch()) {
            FtpEntry e;
            e.isDirectory = m.captured(1) == QStringLiteral("d");
            e.size = m.captured(2).toLongLong();
            e.name = m.captured(3);
            // A symbolic link keeps only the text before its first " -> ", dropping the target. It
            // never counts as a directory, since only "d" sets isDirectory.
            if (m.captured(1) == QStringLiteral("l")) e.name = e.name.section(QStringLiteral(" -> "), 0, 0);
            entries << e;
        } else if (auto d = dosLine.match(line); d.hasMatch()) {
            FtpEntry e;
            e.isDirectory = d.captured(1) == QStringLiteral("<DIR>");
            e.size = e.isDirectory ? 0 : d.captured(1).toLongLong();
            e.name = d.captured(2);
            entries << e;
        }
    }
    return entries;
}
