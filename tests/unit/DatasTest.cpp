// Dates and times of the back office's files and the day lists of months.
#include "util/Datas.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Datas, FixedPositions) {
    // Slices fixed positions (year, month, day) without checking them, so a zero day and month
    // pass through. Empty input gives only the two slashes.
    EXPECT_EQ(FormataData(QStringLiteral("20220909")), QStringLiteral("09/09/2022"));
    EXPECT_EQ(FormataData(QStringLiteral("19700000")), QStringLiteral("00/00/1970"));
    EXPECT_EQ(FormataData(QString()), QStringLiteral("//"));
    EXPECT_EQ(FormataHora(QStringLiteral("1355")), QStringLiteral("13:55"));
    // The first two characters are the hour. A short input gives a dangling colon.
    EXPECT_EQ(FormataHora(QStringLiteral("9")), QStringLiteral("9:"));
}

TEST(Datas, DayListsFollowTheCalendar) {
    struct {
        int ano, mes, dias;
    } casos[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31}};
    // Each list starts with a " - " placeholder, then one zero-padded entry per day, so the size
    // is days plus one. The cases cover leap years, including the century rule.
    for (const auto &c : casos) {
        const QStringList l = PreencheDias(c.ano, c.mes);
        ASSERT_EQ(l.size(), c.dias + 1) << c.ano << "-" << c.mes;
        EXPECT_EQ(l.front(), QStringLiteral(" - "));
        EXPECT_EQ(l.at(1), QStringLiteral("01"));
        EXPECT_EQ(l.back(), QString::number(c.dias));
    }
}

} // namespace
