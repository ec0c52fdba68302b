// json_text_test.cpp - the JSON strings and numbers of the entry and line
// objects read back as the text and amount they stand for.

#include "json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace aap::host {
namespace {

// Each case pairs Windows-1252 bytes with the UTF-8 text they stand for, so the record encoder
// must convert while the plain encoder only escapes; quotes, backslashes, control characters and
// high bytes are all covered.
TEST(JsonText, RecordStringsReadBackAsTheirText) {
    const struct {
        const char* windows1252;
        const char* utf8;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"tab\there\r\nnext", "tab\there\r\nnext"},
        {"\x01\x1F", "\x01\x1F"},
        {"Caf\xE9 \x80 \x93q\x94", "Caf\u00E9 \u20AC \u201Cq\u201D"},
    };
    for (const auto& c : cases) {
        // Both strings go into one JSON array, so a single parse checks that the output is valid
        // JSON and that each element reads back as the UTF-8 text.
        std::string out = "[";
        AppendJsonRecordString(out, c.windows1252);
        out += ',';
        AppendJsonString(out, c.utf8);
        out += ']';
        const nlohmann::json parsed = nlohmann::json::parse(out);
        EXPECT_EQ(parsed[0], c.utf8) << out;
        EXPECT_EQ(parsed[1], c.utf8) << out;
    }
}

TEST(JsonText, AmountsAreNumbersOrNull) {
    std::string out = "[";
    // Currency keeps four decimals, -0.0 is written as 0, 1e20 has no exponent, and NaN becomes
    // null.
    AppendJsonAmount(out, 2205.6625, AmountKind::kCurrency);
    out += ',';
    AppendJsonAmount(out, -0.0, AmountKind::kDouble);
    out += ',';
    AppendJsonAmount(out, 1e20, AmountKind::kDouble);
    out += ',';
    AppendJsonAmount(out, std::numeric_limits<double>::quiet_NaN(), AmountKind::kDouble);
    out += ']';
    EXPECT_EQ(out, "[2205.6625,0,100000000000000000000,null]");
    EXPECT_TRUE(nlohmann::json::accept(out));
}

}  // namespace
}  // namespace aap::host
