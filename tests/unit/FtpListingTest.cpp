// Directory listings as FTP servers send them.
#include "platform/FtpListing.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(FtpListing, UnixAndDosListings) {
    // The "total" line yields no entry. Dates come in both the time form and the year form, a name
    // may contain spaces, and a link's name stops before " -> ".
    const QString listagemUnix = QStringLiteral("total 12\r\n"
                                                "-rw-r--r--   1 owner    group       10240 Jan 05 12:00 Corvalenv1.4.exe\r\n"
                                                "-rw-r--r--   1 ftp ftp                  0 Feb 29  2024 Corvalenv1.5.exe\r\n"
                                                "drwxr-xr-x   2 owner    group        4096 Mar  1 09:30 antigas\r\n"
                                                "-rw-r--r--   1 501      20            123 Dec 31 23:59 nome com espaços.txt\r\n"
                                                "lrwxrwxrwx   1 root     root            7 Jan  1 00:00 atual -> v1.4\r\n");
    // Five entries: one per file, directory or link line.
    const QList<FtpEntry> u = ParseFtpListing(listagemUnix);
    ASSERT_EQ(u.size(), 5);
    EXPECT_EQ(u[0].name, QStringLiteral("Corvalenv1.4.exe"));
    EXPECT_EQ(u[0].size, 10240);
    EXPECT_EQ(u[1].size, 0);
    EXPECT_TRUE(u[2].isDirectory);
    EXPECT_EQ(u[3].name, QStringLiteral("nome com espaços.txt"));
    EXPECT_EQ(u[4].name, QStringLiteral("atual"));

    // The DOS form uses two- or four-digit years and 12- or 24-hour times. <DIR> marks a directory
    // and takes the place of the size.
    const QString listagemDos = QStringLiteral("01-05-24  12:00PM                10240 Corvalenv1.4.exe\r\n"
                                               "02-29-2024  09:30AM       <DIR>          antigas\r\n"
                                               "03-01-24  17:45                   77 leia me.txt\r\n");
    const QList<FtpEntry> d = ParseFtpListing(listagemDos);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].size, 10240);
    EXPECT_TRUE(d[1].isDirectory);
    EXPECT_EQ(d[2].name, QStringLiteral("leia me.txt"));
    EXPECT_EQ(d[2].size, 77);

    // Blank lines and lines in neither form give no entries.
    EXPECT_TRUE(ParseFtpListing(QStringLiteral("\r\nbogus line\r\n")).isEmpty());
}

} // namespace
