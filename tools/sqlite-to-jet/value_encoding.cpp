// Currency, date and text conversions for the Jet writer.
#include "value_encoding.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace jet {

namespace {

constexpr std::int64_t kTenThousand = 10000;

constexpr std::uint64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Multiplies by ten, false when the product would pass int64_t's range.
bool TimesTen(std::uint64_t& value) {
    if (value > kInt64Max / 10) return false;
    value *= 10;
    return true;
}

// Reads exactly count digits and advances at past them; fails on short text or on any non-digit,
// leaving at where it stopped.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t end = at + count; at < end; ++at) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
}

}  // namespace

std::optional<std::int64_t> CurrencyFromWholeUnits(std::int64_t units) {
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / kTenThousand;
    // The range is symmetric, so int64_t's minimum is never produced and the product cannot
    // overflow.
    if (units > limit || units < -limit) return std::nullopt;
    return units * kTenThousand;
}

std::optional<std::int64_t> CurrencyFromUnits(double units) {
    if (!std::isfinite(units)) return std::nullopt;
    // The shortest form that reads back as the same double, such as "1.23456e-05".
    char buffer[64];
    // With no format argument, to_chars gives the shortest text that round-trips, in fixed or
    // scientific form, so 0.1 reads as "0.1" and not as its binary expansion.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, units);
    if (written.ec != std::errc()) return std::nullopt;
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));

    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    at += negative ? 1 : 0;
    std::string digits;  // every significant digit, the decimal point dropped
    int decimals = 0;    // digits after the point
    // For "12.34567" this gives digits "1234567" and decimals 5; the loop stops at an exponent
    // marker.
    for (bool afterPoint = false; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] == '.') {
            afterPoint = true;
        } else {
            digits += text[at];
            decimals += afterPoint ? 1 : 0;
        }
    }
    int exponent = 0;
    if (at < text.size()) {
        const char* first = text.data() + at + 1;
        // from_chars does not accept a leading '+', so it is skipped first.
        first += *first == '+' ? 1 : 0;
        std::from_chars(first, text.data() + text.size(), exponent);
    }
    // value = digits x 10^(exponent - decimals); keep four decimals, rounding at the
    // first digit dropped (a zero when more digits are dropped than there are).
    const int shift = exponent - decimals + 4;
    // For 12.34567, shift is 0 - 5 + 4 = -1, so one digit is dropped, 123456 is kept, and the
    // dropped '7' rounds it up to 123457.
    const std::size_t dropped = shift >= 0 ? 0 : static_cast<std::size_t>(-shift);
    const std::size_t kept = digits.size() - std::min(digits.size(), dropped);
    std::uint64_t result = 0;  // at most int64_t's maximum plus a digit
    for (std::size_t i = 0; i < kept; ++i) {
        if (!TimesTen(result)) return std::nullopt;
        result += digits[i] - '0';
    }
    // A positive shift appends zeros. For "1e+20", shift 24 overflows and the result is empty.
    for (int i = 0; i < shift; ++i) {
        if (!TimesTen(result)) return std::nullopt;
    }
    // For "5e-05" (0.00005), shift is -1, nothing is kept, and the rounding digit '5' gives 1.
    // With two or more digits too few, the value is under 0.00005 and rounds to 0.
    const char roundingDigit = dropped == 0 || dropped > digits.size() ? '0' : digits[kept];
    if (roundingDigit >= '5') ++result;
    if (result > kInt64Max) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(result);
    // Rounding the magnitude before applying the sign is what makes halves round away from zero.
    return negative ? -magnitude : magnitude;
}

std::optional<double> OleDateFromIso(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') ||
        !ReadDigits(text, at, 2, month) || !Expect(text, at, '-') ||
        !ReadDigits(text, at, 2, day)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Rejects impossible days such as 2023-02-30 and month 0.
    if (!date.ok()) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;  // in units of 10^-fractionDigits seconds
    int fractionDigits = 0;
    // Text after the date is optional; without it the time stays midnight.
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        ++at;
        if (!ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') ||
            !ReadDigits(text, at, 2, minute)) {
            return std::nullopt;
        }
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!ReadDigits(text, at, 2, second)) return std::nullopt;
            if (at < text.size() && text[at] == '.') {
                ++at;
                if (at >= text.size()) return std::nullopt;
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
                    // Digits past the ninth are consumed but ignored, which truncates to
                    // nanoseconds and keeps scale within 10^9.
                    if (fractionDigits < 9) {
                        fraction = fraction * 10 + (text[at] - '0');
                        ++fractionDigits;
                    }
                }
                // A '.' with no digit after it is rejected.
                if (fractionDigits == 0) return std::nullopt;
            }
        }
        // Rejects trailing text and out-of-range fields; the seconds default to 0 when ':SS' is
        // absent.
        if (at != text.size() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }

    constexpr std::int64_t kDaysFrom1970To1899_12_30 = -25569;
    const std::int64_t days =
        std::chrono::sys_days{date}.time_since_epoch().count() - kDaysFrom1970To1899_12_30;
    std::int64_t scale = 1;
    for (int i = 0; i < fractionDigits; ++i) scale *= 10;
    const std::int64_t perDay = 86400 * scale;
    const std::int64_t timeOfDay = (hour * 3600 + minute * 60 + second) * scale + fraction;
    // Before 1899-12-30 the time is added to the absolute day count and then negated: 1899-12-29
    // 12:00 has days -1 and a numerator of 1.5 days, giving -1.5.
    const std::int64_t numerator = (days < 0 ? -days : days) * perDay + timeOfDay;
    // Up to milliseconds both operands are exact doubles, so one division rounds
    // correctly; finer fractions divide in long double.
    const double value = fractionDigits <= 3
                             ? static_cast<double>(numerator) / static_cast<double>(perDay)
                             : static_cast<double>(static_cast<long double>(numerator) /
                                                   static_cast<long double>(perDay));
    return days < 0 ? -value : value;
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int extra = 0;  // continuation bytes after the lead byte
        // 0xC0 and 0xC1 could only start overlong forms, 0xF5 and above would pass U+10FFFF, and
        // 0x80 to 0xBF are continuation bytes, so all of these are rejected as lead bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // At least extra bytes must follow the lead byte; a truncated sequence at the end fails.
        if (text.size() - at <= static_cast<std::size_t>(extra)) return std::nullopt;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, and
        // 0x07 for four.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong encodings (for example, 0xE0 0x80 0x80 for U+0000), values past
        // U+10FFFF and UTF-16 surrogate code points.
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            // U+1F600 becomes 0xF600 after the subtraction, which splits into 0xD800 + 0x3D =
            // 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        at += 1 + extra;
    }
    return out;
}

std::vector<std::uint8_t> EncodeText(const std::u16string& text, bool mayCompress) {
    bool compress = mayCompress && text.size() >= 3;
    for (std::size_t i = 0; compress && i < text.size(); ++i) {
        // U+0000 and anything above U+00FF disable compression.
        compress = text[i] >= 0x01 && text[i] <= 0xFF;
    }
    std::vector<std::uint8_t> out;
    if (compress) {
        out.reserve(text.size() + 2);
        // The 0xFF 0xFE marker comes first, so the compressed form is two bytes longer than the
        // character count.
        out.push_back(0xFF);
        out.push_back(0xFE);
        for (char16_t c : text) out.push_back(static_cast<std::uint8_t>(c));
    } else {
        out.reserve(text.size() * 2);
        for (char16_t c : text) {
            out.push_back(static_cast<std::uint8_t>(c));
            // Low byte first, which is UCS-2 little-endian.
            out.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    }
    return out;
}

}  // namespace jet
