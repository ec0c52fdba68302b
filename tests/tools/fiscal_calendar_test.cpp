// Fiscal periods fall in the right calendar months, and entry time stamps roll over month
// and year ends.
#include "fiscal_calendar.h"

#include <gtest/gtest.h>

namespace {

TEST(FiscalCalendar, PeriodsFallInTheirCalendarMonths) {
    struct Case {
        int fiscalYear, period, startMonth, year, month;
    };
    // A fiscal year is named after the calendar year it ends in. With start month 7, period 1 of
    // 1997 is July 1996 and period 7 is January 1997. With start month 12, period 1 is December
    // 1996.
    const Case cases[] = {
        {1997, 1, 7, 1996, 7},   {1997, 6, 7, 1996, 12}, {1997, 7, 7, 1997, 1},
        {1997, 12, 7, 1997, 6},  {1997, 1, 1, 1997, 1},  {1997, 12, 1, 1997, 12},
        {1997, 1, 12, 1996, 12}, {1997, 2, 12, 1997, 1},
    };
    for (const Case& c : cases) {
        const CalendarMonth month = CalendarMonthOf(c.fiscalYear, c.period, c.startMonth);
        EXPECT_EQ(month.year, c.year)
            << c.fiscalYear << "/" << c.period << " from month " << c.startMonth;
        EXPECT_EQ(month.month, c.month)
            << c.fiscalYear << "/" << c.period << " from month " << c.startMonth;
    }
}

TEST(FiscalCalendar, TimeStampsRollOverMonthAndYearEnds) {
    // The fourth argument is added as days and the fifth as seconds of the day. 1996 is a leap
    // year, so February 25 plus 5 days is March 1, and 8 * 3600 + 61 seconds is 08:01:01.
    EXPECT_EQ(IsoDateTime(1996, 2, 25, 5, 8 * 3600 + 61), "1996-03-01 08:01:01");
    EXPECT_EQ(IsoDateTime(1997, 2, 25, 5, 0), "1997-03-02 00:00:00");
    // Twelve days after December 30 crosses into the next year, giving January 11. 86399 seconds
    // is the last second of the day.
    EXPECT_EQ(IsoDateTime(1996, 12, 30, 12, 86399), "1997-01-11 23:59:59");
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1997, 2), 28);
    // 2100 is divisible by 100 but not by 400, so its February has 28 days, while 2000 has 29.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

}  // namespace
