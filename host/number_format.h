// number_format.h - exact decimal text for the amounts and integers that the
// importer writes.
//
// The module hands amounts over as doubles.  Journal and beginning-balance
// amounts come from currency columns (four decimals); budget amounts and
// quantities are sums of doubles.  Both are written as plain decimals with a
// '.' and no exponent, never as "-0", and without binary noise:
//   - a currency amount is rounded to four decimals and trailing zeros are
//     dropped (2205.6625, 4125, 0.1);
//   - any other value is written as the shortest decimal that reads back as
//     the same double, unless that needs more than 15 significant digits: a
//     sum such as 0.1 + 0.2 is then written with 15 (0.3).

#ifndef AAP_HOST_NUMBER_FORMAT_H_
#define AAP_HOST_NUMBER_FORMAT_H_

#include <cstdint>
#include <string>

#include "exact_total.h"

namespace aap::host {

// How a double reached the host: decides how it is written.
enum class AmountKind {
    kCurrency,  // from a currency column: exact to four decimals
    kDouble,    // a double of the source, or a sum of doubles
};

// Appends the decimal text of `value`.
void AppendAmount(std::string& out, double value, AmountKind kind);

// The value that AppendAmount writes, as a double (for JSON numbers).
double CanonicalAmount(double value, AmountKind kind);

// Appends an amount counted in ten-thousandths (12345 -> "1.2345").
void AppendTenThousandths(std::string& out, const ExactTotal& value);

// `value` in ten-thousandths, rounded; saturates far outside the currency range
// and gives 0 for NaN.
int64_t ToTenThousandths(double value);

// The amount that AppendAmount writes for `value`, in ten-thousandths, so
// that totals are the exact sums of the written amounts.  False when the
// written amount is no whole number of ten-thousandths: not a number,
// 900,000,000,000 or more in size (beyond it a double no longer tells
// ten-thousandths apart), or a double written with more than four decimals.
bool WrittenTenThousandths(double value, AmountKind kind, int64_t* tenThousandths);

// Appends a signed integer in decimal.
void AppendInteger(std::string& out, int64_t value);

// Convenience forms that return the text.
std::string FormatAmount(double value, AmountKind kind);
std::string FormatTenThousandths(const ExactTotal& value);

}  // namespace aap::host

#endif  // AAP_HOST_NUMBER_FORMAT_H_
