// number_format.cpp - exact decimal text for amounts (see number_format.h).

#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace aap::host {
namespace {

// Below this magnitude a double still tells ten-thousandths apart exactly
// (2^53 / 10^4); above it the currency path would only invent digits.
constexpr double kCurrencyExactLimit = 9.0e11;
constexpr int kMaxSignificantDigits = 15;

// Enough for the longest fixed-notation double (about 330 characters).
constexpr int kDoubleTextSize = 400;

int CountSignificantDigits(const char* begin, const char* end) {
    int digits = 0;
    bool leading = true;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (leading && *p == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// The double with at most 15 significant digits nearest to `value`, when the
// shortest text of `value` needs more: removes the noise of summed doubles.
double WithoutBinaryNoise(double value) {
    char text[kDoubleTextSize];
    auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (CountSignificantDigits(text, shortest.ptr) <= kMaxSignificantDigits) return value;
    auto rounded = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                 kMaxSignificantDigits - 1);
    double result = value;
    std::from_chars(text, rounded.ptr, result);
    return result;
}

void AppendDouble(std::string& out, double value) {
    if (value == 0.0) {  // also -0.0
        out += '0';
        return;
    }
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char text[kDoubleTextSize];
    auto result = std::to_chars(text, text + sizeof text, WithoutBinaryNoise(value),
                                std::chars_format::fixed);
    out.append(text, result.ptr);
}

bool FitsCurrencyPath(double value) {
    return std::isfinite(value) && std::fabs(value) < kCurrencyExactLimit;
}

}  // namespace

int64_t ToTenThousandths(double value) {
    if (std::isnan(value)) return 0;
    const double scaled = value * 10000.0;
    constexpr double kLimit = 9.2e18;  // just inside the int64 range
    if (scaled >= kLimit) return std::numeric_limits<int64_t>::max();
    if (scaled <= -kLimit) return std::numeric_limits<int64_t>::min();
    return std::llround(scaled);
}

bool WrittenTenThousandths(double value, AmountKind kind, int64_t* tenThousandths) {
    if (!FitsCurrencyPath(value)) return false;
    if (kind == AmountKind::kCurrency) {
        *tenThousandths = ToTenThousandths(value);
        return true;
    }
    // Most doubles of a budget are whole ten-thousandths already: then the
    // shortest text (at most 15 digits below 1e11) has at most four decimals.
    const double scaled = value * 10000.0;
    if (std::fabs(value) < 1e11 && scaled == std::nearbyint(scaled)) {
        *tenThousandths = static_cast<int64_t>(scaled);
        return true;
    }
    const double written = WithoutBinaryNoise(value);
    char text[kDoubleTextSize];
    const char* end =
        std::to_chars(text, text + sizeof text, written, std::chars_format::fixed).ptr;
    const char* point = std::find(static_cast<const char*>(text), end, '.');
    if (point != end && end - point - 1 > 4) return false;
    *tenThousandths = ToTenThousandths(written);
    return true;
}

void AppendInteger(std::string& out, int64_t value) {
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendTenThousandths(std::string& out, const ExactTotal& value) {
    ExactTotal::Magnitude magnitude = value.AbsoluteValue();
    if (value.Negative()) out += '-';

    // 64-bit division for every amount that fits, long division only for
    // huge sums (ExactTotal::Magnitude::divide).
    const uint32_t fraction = magnitude.Divide(10000);
    char digits[48];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + magnitude.Divide(10));
    } while (!magnitude.Zero());
    out.append(p, end);

    if (fraction != 0) {
        char decimals[5] = {'.', static_cast<char>('0' + fraction / 1000),
                            static_cast<char>('0' + fraction / 100 % 10),
                            static_cast<char>('0' + fraction / 10 % 10),
                            static_cast<char>('0' + fraction % 10)};
        int length = 5;
        while (decimals[length - 1] == '0') --length;
        out.append(decimals, length);
    }
}

void AppendAmount(std::string& out, double value, AmountKind kind) {
    if (kind == AmountKind::kCurrency && FitsCurrencyPath(value)) {
        AppendTenThousandths(out, ToTenThousandths(value));
    } else {
        AppendDouble(out, value);
    }
}

double CanonicalAmount(double value, AmountKind kind) {
    double result;
    if (kind == AmountKind::kCurrency && FitsCurrencyPath(value)) {
        result = static_cast<double>(ToTenThousandths(value)) / 10000.0;
    } else if (std::isfinite(value)) {
        result = WithoutBinaryNoise(value);
    } else {
        result = value;
    }
    return result == 0.0 ? 0.0 : result;  // never -0
}

std::string FormatAmount(double value, AmountKind kind) {
    std::string text;
    AppendAmount(text, value, kind);
    return text;
}

std::string FormatTenThousandths(const ExactTotal& value) {
    std::string text;
    AppendTenThousandths(text, value);
    return text;
}

}  // namespace aap::host
