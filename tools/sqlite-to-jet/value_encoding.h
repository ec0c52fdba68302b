// Conversions of SQLite company values into Jet field values: currency units into exact
// ten-thousandths, ISO-8601 date text into OLE dates, UTF-8 text into Jet 4 text
// (UCS-2, or its compressed one-byte form).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

// Currency units as the exact count of ten-thousandths: the shortest decimal form of
// the double, rounded half away from zero at the fourth decimal (12.3456 -> 123456).
// Empty when not finite or outside the currency range.
std::optional<std::int64_t> CurrencyFromUnits(double units);

// Whole currency units as ten-thousandths; empty outside the currency range.
std::optional<std::int64_t> CurrencyFromWholeUnits(std::int64_t units);

// 'YYYY-MM-DD', optionally followed by ' ' or 'T' and 'HH:MM', ':SS', '.fraction', as
// an OLE date: days from 1899-12-30, the fraction the time of day (before 1899-12-30
// the whole part counts back and the fraction forward), the double closest to it.
// Empty when the text is not such a date.
std::optional<double> OleDateFromIso(std::string_view text);

// UTF-8 as UTF-16 code units; empty when the bytes are not valid UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);

// Text as stored in a Jet 4 row: the compressed form (0xFF 0xFE, then one byte per
// character) when allowed and every character is U+0001 to U+00FF and there are at
// least three, else UCS-2 little-endian.
std::vector<std::uint8_t> EncodeText(const std::u16string& text, bool mayCompress);

}  // namespace jet
