// The Jet writer's conversions: currency units to exact ten-thousandths (the shortest
// decimal form rounded half away from zero at the fourth decimal, as the module reads a
// SQLite company), ISO dates to OLE dates, UTF-8 to Jet 4 text.
#include "value_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(JetValueEncoding, CurrencyUnitsBecomeExactTenThousandths) {
    const struct {
        double units;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {12.3456, 123456},
        {2205.6625, 22056625},  // stored as 2205.662499999..., written as 2205.6625
        {0.30000000000000004, 3000},
        {-0.5, -5000},
        {0.00005, 1},  // half away from zero
        {-0.00005, -1},
        {0.000049999, 0},
        {6.4599374388694779e-08, 0},  // far below the fourth decimal
        {-9.2698889883591357e-07, 0},
        {5e-324, 0},
        {123456789012.3456, 1234567890123456},
        {922337203685477.0, 9223372036854770000},
        {1e15, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jet::CurrencyFromUnits(c.units), c.expected) << c.units;
    }
    EXPECT_EQ(jet::CurrencyFromWholeUnits(-922337203685477), -9223372036854770000);
    EXPECT_EQ(jet::CurrencyFromWholeUnits(922337203685478), std::nullopt);
}

TEST(JetValueEncoding, IsoTextBecomesTheOleDate) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"1899-12-30", 0.0},
        {"1997-01-01", 35431.0},
        {"1997-01-01 18:00", 35431.75},
        {"1997-01-01T18:00:00", 35431.75},
        {"1899-12-29 06:00", -1.25},  // days count back, the time forward
        {"0100-01-01", -657434.0},
        {"9999-12-31", 2958465.0},
        {"1997-01-01 23:59:59.568", (35431.0 * 86400000 + 86399568) / 86400000},
        {"1996-02-29", 35124.0},
        {"1997-02-29", std::nullopt},
        {"1997-1-01", std::nullopt},
        {"1997-01-01 24:00", std::nullopt},
        {"1997-01-01 12:00:00.", std::nullopt},
        {"1997-01-01x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jet::OleDateFromIso(c.text), c.expected) << c.text;
    }
}

TEST(JetValueEncoding, TextIsCompressedWhereEveryCharacterFitsOneByte) {
    using Bytes = std::vector<std::uint8_t>;
    const auto encoded = [](const std::string& utf8) {
        return jet::EncodeText(*jet::Utf16FromUtf8(utf8), true);
    };
    EXPECT_EQ(encoded("M\xc3\xbcller"), (Bytes{0xFF, 0xFE, 'M', 0xFC, 'l', 'l', 'e', 'r'}));
    EXPECT_EQ(encoded("ab"), (Bytes{'a', 0, 'b', 0}));                          // too short to gain
    EXPECT_EQ(encoded("5 \xe2\x82\xac"), (Bytes{'5', 0, ' ', 0, 0xAC, 0x20}));  // the euro sign
    EXPECT_EQ(encoded(std::string("a\0b", 3)), (Bytes{'a', 0, 0, 0, 'b', 0}));
    EXPECT_EQ(jet::EncodeText(u"abc", false), (Bytes{'a', 0, 'b', 0, 'c', 0}));
    EXPECT_EQ(jet::Utf16FromUtf8("\xf0\x9d\x84\x9e"), std::u16string(u"\U0001D11E"));
    for (const char* invalid : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xff", "a\x80"}) {
        EXPECT_EQ(jet::Utf16FromUtf8(invalid), std::nullopt) << invalid;
    }
}

}  // namespace
