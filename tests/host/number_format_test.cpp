// number_format_test.cpp - amounts are written exactly: four decimals at most
// for currency, no binary noise, no "-0", no exponent.

#include "number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace aap::host {
namespace {

struct AmountCase {
    double value;
    AmountKind kind;
    const char* text;
};

TEST(NumberFormat, WritesAmountsAsPlainExactDecimals) {
    const AmountCase cases[] = {
        // Currency: rounded to four decimals, trailing zeros dropped.
        {4125.0, AmountKind::kCurrency, "4125"},
        {612.40, AmountKind::kCurrency, "612.4"},
        {2205.6625, AmountKind::kCurrency, "2205.6625"},
        {17807.9925, AmountKind::kCurrency, "17807.9925"},
        {0.0001, AmountKind::kCurrency, "0.0001"},
        {0.00004, AmountKind::kCurrency, "0"},
        {-80.5, AmountKind::kCurrency, "-80.5"},
        {0.1 + 0.2, AmountKind::kCurrency, "0.3"},
        {123456789012.3456, AmountKind::kCurrency, "123456789012.3456"},
        {-99999999999.9999, AmountKind::kCurrency, "-99999999999.9999"},
        {-0.0, AmountKind::kCurrency, "0"},
        {-0.00001, AmountKind::kCurrency, "0"},
        // Doubles: shortest round trip, but no noise past 15 digits.
        {250.0, AmountKind::kDouble, "250"},
        {-0.0, AmountKind::kDouble, "0"},
        {0.1 + 0.2, AmountKind::kDouble, "0.3"},
        {1.0 / 3.0, AmountKind::kDouble, "0.333333333333333"},
        {12.345678, AmountKind::kDouble, "12.345678"},
        {1e20, AmountKind::kDouble, "100000000000000000000"},
        {1.5e-7, AmountKind::kDouble, "0.00000015"},
        {-1234567.125, AmountKind::kDouble, "-1234567.125"},
        // Past the range where a double holds ten-thousandths exactly.
        {922337203685477.0, AmountKind::kCurrency, "922337203685477"},
        {std::numeric_limits<double>::quiet_NaN(), AmountKind::kDouble, "nan"},
        {-std::numeric_limits<double>::infinity(), AmountKind::kCurrency, "-inf"},
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(FormatAmount(c.value, c.kind), c.text) << "value " << c.value;
    }
}

TEST(NumberFormat, CanonicalAmountIsTheDoubleOfTheWrittenText) {
    EXPECT_EQ(CanonicalAmount(0.1 + 0.2, AmountKind::kDouble), 0.3);
    EXPECT_EQ(CanonicalAmount(2205.66250000001, AmountKind::kCurrency), 2205.6625);
    EXPECT_FALSE(std::signbit(CanonicalAmount(-0.0, AmountKind::kDouble)));
    EXPECT_FALSE(std::signbit(CanonicalAmount(-0.00001, AmountKind::kCurrency)));
}

TEST(NumberFormat, TenThousandthsSumWithoutDrift) {
    // A thousand lines of 0.1 sum to exactly 100 in ten-thousandths.
    ExactTotal sum = 0;
    for (int i = 0; i < 1000; ++i) sum += ToTenThousandths(0.1);
    EXPECT_EQ(FormatTenThousandths(sum), "100");
    EXPECT_EQ(FormatTenThousandths(-12345), "-1.2345");
    EXPECT_EQ(FormatTenThousandths(5), "0.0005");
    EXPECT_EQ(FormatTenThousandths(0), "0");
    EXPECT_EQ(ToTenThousandths(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ToTenThousandths(std::nan("")), 0);
}

TEST(NumberFormat, TotalsBeyondSixtyFourBits) {
    // Sums past int64_t, both signs, and back across zero.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    ExactTotal up = kMax;
    up += kMax;
    EXPECT_EQ(FormatTenThousandths(up), "1844674407370955.1614");
    ExactTotal down = kMin;
    down += kMin;
    down += -1;
    EXPECT_EQ(FormatTenThousandths(down), "-1844674407370955.1617");
    up += -kMax;
    up += -kMax;
    EXPECT_EQ(up, ExactTotal(0));
    up += -5;
    EXPECT_EQ(FormatTenThousandths(up), "-0.0005");
}

TEST(NumberFormat, TotalsSubtractedAndStoredAsNumbers) {
    // What the trial balance and the numeric outputs take of a total: the
    // difference of two totals, whether it fits an int64_t, and the double.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const ExactTotal lowest = kMin;
    EXPECT_EQ(FormatTenThousandths(-lowest), "922337203685477.5808");
    EXPECT_FALSE((-lowest).FitsInt64());
    EXPECT_EQ((-lowest).ToDouble(), 9223372036854775808.0);
    EXPECT_TRUE(lowest.FitsInt64());
    EXPECT_EQ(lowest.ToInt64(), kMin);

    ExactTotal balance = ExactTotal(kMax) + kMax;  // beyond 64 bits
    EXPECT_FALSE(balance.FitsInt64());
    EXPECT_EQ(balance.ToDouble(), 2.0 * 9223372036854775807.0);
    balance = balance - kMax - kMax - 12345;  // back below zero
    EXPECT_TRUE(balance.FitsInt64());
    EXPECT_EQ(balance.ToInt64(), -12345);
    EXPECT_EQ(balance.ToDouble(), -12345.0);
}

TEST(NumberFormat, WrittenAmountsInTenThousandthsOrNotExact) {
    struct Case {
        double value;
        AmountKind kind;
        bool exact;
        int64_t tenThousandths;
    };
    const Case cases[] = {
        {2205.6625, AmountKind::kCurrency, true, 22056625},
        {0.1 + 0.2, AmountKind::kDouble, true, 3000},  // written 0.3
        {-612.4, AmountKind::kDouble, true, -6124000},
        {0.12345, AmountKind::kDouble, false, 0},  // five decimals written
        // 15 digits are written: 123456789012.123, and that is what counts.
        {123456789012.12345, AmountKind::kDouble, true, 1234567890121230},
        {899999999999.0, AmountKind::kCurrency, true, 8999999999990000},
        {900000000000.0, AmountKind::kCurrency, false, 0},
        {1e300, AmountKind::kDouble, false, 0},
        {std::nan(""), AmountKind::kCurrency, false, 0},
    };
    for (const Case& c : cases) {
        int64_t written = 0;
        EXPECT_EQ(WrittenTenThousandths(c.value, c.kind, &written), c.exact) << c.value;
        if (c.exact) {
            EXPECT_EQ(written, c.tenThousandths) << c.value;
        }
    }
}

}  // namespace
}  // namespace aap::host
