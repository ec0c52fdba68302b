// exact_total.h - a running total of amounts in ten-thousandths that cannot
// overflow.
//
// Every amount fits an int64_t, but a sum of millions of them need not: the
// total is kept as a 128-bit two's-complement integer in two 64-bit halves
// (the compilers of 32-bit targets have no 128-bit integer type), which no
// realistic count of int64_t amounts overflows.  Only what the summary needs:
// adding an amount, comparing two totals, and the size and sign for
// writing the total as a decimal (number_format.h).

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

    friend constexpr bool operator==(const ExactTotal&, const ExactTotal&) = default;

    constexpr bool negative() const { return (high_ >> 63) != 0; }

    // An unsigned 128-bit size that can be divided down digit by digit.
    struct Magnitude {
        uint64_t high = 0;
        uint64_t low = 0;

        constexpr bool zero() const { return high == 0 && low == 0; }
        // Divides by `divisor` (not 0) in place; returns the remainder.
        constexpr uint32_t divide(uint32_t divisor) {
            if (high == 0) {
                const uint64_t remainder = low % divisor;
                low /= divisor;
                return static_cast<uint32_t>(remainder);
            }
            // Long division in 32-bit steps: each step's dividend fits 64 bits.
            uint64_t remainder = high % divisor;
            high /= divisor;
            const uint64_t dividend_low = low;
            low = 0;
            for (const int shift : {32, 0}) {
                const uint64_t part = (remainder << 32) | ((dividend_low >> shift) & 0xffffffffu);
                low |= (part / divisor) << shift;
                remainder = part % divisor;
            }
            return static_cast<uint32_t>(remainder);
        }
    };

    // The absolute value.
    constexpr Magnitude magnitude() const {
        if (!negative()) return {high_, low_};
        const uint64_t low = ~low_ + 1;
        return {~high_ + (low == 0 ? 1 : 0), low};
    }

  private:
    uint64_t high_;
    uint64_t low_;
};

}  // namespace aap::host

#endif  // AAP_HOST_EXACT_TOTAL_H_
