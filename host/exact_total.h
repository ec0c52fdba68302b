// exact_total.h - a running total of amounts in ten-thousandths that cannot
// overflow.
//
// Every amount fits an int64_t, but a sum of millions of them need not: the
// total is kept as a 128-bit two's-complement integer in two 64-bit halves
// (the compilers of 32-bit targets have no 128-bit integer type), which no
// realistic count of int64_t amounts overflows.  Only what the summary and
// the trial balance need: sums and differences, comparing two totals, the
// size and sign for writing the total as a decimal (number_format.h), and
// the int64_t or double it is for the outputs that store numbers.

#ifndef AAP_HOST_EXACT_TOTAL_H_
#define AAP_HOST_EXACT_TOTAL_H_

#include <cstdint>

namespace aap::host {

class ExactTotal {
  public:
    constexpr ExactTotal(int64_t value = 0)  // NOLINT: a total of one amount
        : high_(value < 0 ? ~uint64_t{0} : 0), low_(static_cast<uint64_t>(value)) {}

    constexpr ExactTotal& operator+=(int64_t amount) {
        const ExactTotal other(amount);
        const uint64_t low = low_ + other.low_;
        high_ += other.high_ + (low < low_ ? 1 : 0);
        low_ = low;
        return *this;
    }

    constexpr ExactTotal& operator+=(const ExactTotal& other) {
        const uint64_t low = low_ + other.low_;
        high_ += other.high_ + (low < low_ ? 1 : 0);
        low_ = low;
        return *this;
    }
    constexpr ExactTotal operator-() const {
        ExactTotal negated;
        negated.low_ = ~low_ + 1;
        negated.high_ = ~high_ + (negated.low_ == 0 ? 1 : 0);
        return negated;
    }
    constexpr ExactTotal& operator-=(const ExactTotal& other) { return *this += -other; }
    friend constexpr ExactTotal operator+(ExactTotal a, const ExactTotal& b) { return a += b; }
    friend constexpr ExactTotal operator-(ExactTotal a, const ExactTotal& b) { return a -= b; }
    friend constexpr bool operator==(const ExactTotal&, const ExactTotal&) = default;

    // Whether the total is within what an int64_t holds, and then its value.
    constexpr bool FitsInt64() const { return high_ == ((low_ >> 63) != 0 ? ~uint64_t{0} : 0); }
    constexpr int64_t ToInt64() const { return static_cast<int64_t>(low_); }
    // As a double: exact up to 2^53, beyond that within a unit in the last
    // place.
    double ToDouble() const {
        if (FitsInt64()) return static_cast<double>(ToInt64());
        const Magnitude size = AbsoluteValue();
        const double value =
            static_cast<double>(size.high) * 18446744073709551616.0 + static_cast<double>(size.low);
        return Negative() ? -value : value;
    }

    constexpr bool Negative() const { return (high_ >> 63) != 0; }

    // An unsigned 128-bit size that can be divided down digit by digit.
    struct Magnitude {
        uint64_t high = 0;
        uint64_t low = 0;

        constexpr bool Zero() const { return high == 0 && low == 0; }
        // Divides by `divisor` (not 0) in place; returns the remainder.
        constexpr uint32_t Divide(uint32_t divisor) {
            if (high == 0) {
                const uint64_t remainder = low % divisor;
                low /= divisor;
                return static_cast<uint32_t>(remainder);
            }
            // Long division in 32-bit steps: each step's dividend fits 64 bits.
            uint64_t remainder = high % divisor;
            high /= divisor;
            const uint64_t dividendLow = low;
            low = 0;
            for (const int shift : {32, 0}) {
                const uint64_t part = (remainder << 32) | ((dividendLow >> shift) & 0xffffffffu);
                low |= (part / divisor) << shift;
                remainder = part % divisor;
            }
            return static_cast<uint32_t>(remainder);
        }
    };

    // The absolute value.
    constexpr Magnitude AbsoluteValue() const {
        if (!Negative()) return {high_, low_};
        const uint64_t low = ~low_ + 1;
        return {~high_ + (low == 0 ? 1 : 0), low};
    }

  private:
    uint64_t high_;
    uint64_t low_;
};

}  // namespace aap::host

#endif  // AAP_HOST_EXACT_TOTAL_H_
