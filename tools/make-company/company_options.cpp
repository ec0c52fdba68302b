// Defaults that grow with the size of a synthetic company, and the checks on its options.
#include "company_options.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kMaxPartSlots = 30;
// Used as the line count when neither --lines nor --entries is given.
constexpr std::int64_t kDefaultLines = 10000;

// Counts up from 0 in exact integer arithmetic, so IntegerSquareRoot(10000) is 100 with no
// floating-point rounding. The loop runs about sqrt(n) times, at most 10,000 for the 100 million
// line limit.
std::int64_t IntegerSquareRoot(std::int64_t n) {
    std::int64_t root = 0;
    while ((root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}

void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw std::invalid_argument(message);
    }
}

}  // namespace

// With --entries, the lines are the entries times the mean lines per entry: 1000 entries at 2 to 8
// lines give 1000 * 10 / 2 = 5000. With neither option set, the result is 0.
std::int64_t ExpectedLines(const CompanyOptions& options) {
    if (options.lines) {
        return *options.lines;
    }
    const std::int64_t entries = options.entries.value_or(0);
    return entries * (options.minLinesPerEntry + options.maxLinesPerEntry) / 2;
}

CompanyOptions ResolveOptions(CompanyOptions options) {
    // This exclusion check must come before the default, which fills in lines only when both
    // options are absent.
    Require(!(options.lines && options.entries), "--lines and --entries exclude each other");
    if (!options.lines && !options.entries) {
        options.lines = kDefaultLines;
    }
    Require(options.minLinesPerEntry >= 1 && options.minLinesPerEntry <= options.maxLinesPerEntry &&
                options.maxLinesPerEntry <= 99,
            "lines per entry must satisfy 1 <= min <= max <= 99");
    Require(!options.lines || (*options.lines >= 0 && *options.lines <= 100'000'000),
            "--lines must be between 0 and 100000000");
    Require(!options.entries || (*options.entries >= 0 && *options.entries <= 50'000'000),
            "--entries must be between 0 and 50000000");

    // A chart of accounts grows with the square root of the activity: about 200 accounts
    // at 10 thousand lines, 2,000 at a million.
    const std::int64_t lines = ExpectedLines(options);
    // Accounts default to twice the integer square root of the lines, clamped to 25..20000. For
    // example, 10,000 lines give 200, and fewer than 169 lines give the floor of 25.
    if (!options.accounts) {
        options.accounts =
            static_cast<int>(std::clamp<std::int64_t>(2 * IntegerSquareRoot(lines), 25, 20000));
    }
    // Codes per part default to accounts / 50, clamped to 3..400: 200 accounts give 4, and 25
    // accounts give 3.
    if (!options.codesPerPart) {
        options.codesPerPart = std::clamp(*options.accounts / 50, 3, 400);
    }
    if (!options.currentYear) {
        options.currentYear = options.startYear;
    }

    // These checks come after the defaults, so derived values are checked too. An explicit
    // --accounts may go up to 200000, beyond the 20000 cap on the default.
    Require(*options.accounts >= 25 && *options.accounts <= 200000,
            "--accounts must be between 25 (one per account type) and 200000");
    Require(*options.codesPerPart >= 1 && *options.codesPerPart <= 9999,
            "--codes-per-part must be between 1 and 9999");
    Require(options.otherParts >= 0 && options.otherParts <= 20 && options.derivedParts >= 0 &&
                options.derivedParts <= 20 && options.rollups >= 0 && options.rollups <= 20,
            "--other-parts, --derived-parts and --rollups must each be between 0 and 20");
    Require(1 + options.otherParts + options.derivedParts + options.rollups <= kMaxPartSlots,
            "the Prime part, Other parts, Derived parts and rollups together must not exceed 30");
    Require(options.years >= 1 && options.years <= 50, "--years must be between 1 and 50");
    // startYear + years must not exceed 2999, so the last year of history is at most 2998.
    Require(options.startYear >= 1901 && options.startYear + options.years <= 2999,
            "--start-year must be between 1901 and 2999 - years");
    Require(*options.currentYear >= 1901 && *options.currentYear <= 2999,
            "--current-year must be between 1901 and 2999");
    Require(options.startMonth >= 1 && options.startMonth <= 12,
            "--start-month must be between 1 and 12");
    Require(options.currentPeriod >= 0 && options.currentPeriod <= 12,
            "--current-period must be between 0 and 12");
    Require(options.budgets >= 0 && options.budgets <= 20, "--budgets must be between 0 and 20");
    Require(options.budgetYears >= 0 && options.budgetYears <= 50,
            "--budget-years must be between 0 and 50");
    // The default name includes the seed and always fits the 40-character limit: the longest
    // 64-bit seed has 20 digits, which makes 38 characters in all.
    if (options.companyName.empty()) {
        options.companyName = "Synthetic Company " + std::to_string(options.seed);
    }
    Require(options.companyName.size() <= 40, "--company-name must be at most 40 characters");
    return options;
}
