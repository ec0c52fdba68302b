// Builds the parts, code tables, accounts and code-block combinations of a synthetic
// company from its options and seed.
#include "company_structure.h"

#include <algorithm>
#include <numeric>

#include "account_chart.h"
#include "random_stream.h"
#include "text_fit.h"
#include "word_lists.h"

namespace {

constexpr std::uint64_t kStructurePurpose = 1;
// With 20 codes in the first Other part an ordinary account gets 0 to 8 extra code-block rows;
// with 5 codes it gets 0 to 4.
constexpr int kMaxExtraCombinations = 8;

// Counts the digits of a non-negative number: 0 to 9 give 1, and 150 gives 3.
int DecimalDigits(std::int64_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// Pads with zeros and never cuts: (7, 3) gives "007", and (1234, 3) gives "1234".
std::string ZeroPadded(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

// Accounts per account type, in proportion to the chart's weights, at least one each.
std::vector<int> AccountsPerType(int accounts) {
    const auto types = AccountTypes();
    std::vector<int> counts(types.size());
    int total = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        // Shares round down, with a floor of one: 100 accounts and a weight that is a tenth of
        // kAccountWeightTotal give 10.
        counts[t] = std::max(1, accounts * types[t].weight / kAccountWeightTotal);
        total += counts[t];
    }
    // The shortfall left by rounding down is handed out one account at a time, starting at the
    // first type and wrapping round.
    for (std::size_t t = 0; total < accounts; t = (t + 1) % counts.size()) {
        ++counts[t];
        ++total;
    }
    // The floor of one can overshoot the count, so the excess is taken back one at a time from the
    // largest count, the first of equal ones.
    while (total > accounts) {
        auto largest = std::max_element(counts.begin(), counts.end());
        --*largest;
        --total;
    }
    return counts;
}

// Codes named by the part's initial and a number: "F01", "D017".
std::vector<Code> NumberedCodes(const std::string& partName, int count, RandomStream& random) {
    const auto& list = Subjects();
    const int width = std::max(2, DecimalDigits(count));
    std::vector<Code> codes;
    codes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Subject& subject = list[i % list.size()];
        // After the first round of subjects, names repeat with a number: "Youth Services 2".
        std::string round;
        // The round number is i / list.size() + 1: with 40 subjects, i from 40 to 79 gets " 2" and
        // i from 80 on gets " 3"; the first round gets no suffix.
        if (i >= static_cast<int>(list.size())) {
            round.append(" ").append(std::to_string(i / list.size() + 1));
        }
        Code code;
        // Only the initial of the part name is used, so parts that share an initial get identical
        // code texts.
        code.code = partName.substr(0, 1) + ZeroPadded(i + 1, width);
        code.description = FitText(subject.name + " " + partName + round, 50);
        code.brief = FitText(subject.brief + round, 30);
        // The first code always stays active; each other code is made inactive with a chance of 2
        // in 100.
        code.active = i == 0 || !random.Chance(2, 100);
        codes.push_back(std::move(code));
    }
    return codes;
}

int LongestCode(const std::vector<Code>& codes) {
    std::size_t longest = 1;
    for (const Code& code : codes) {
        longest = std::max(longest, code.code.size());
    }
    return static_cast<int>(longest);
}

// Spreads the codes of a table over the codes of a linked part so that every linked code
// is used when there are enough rows.
std::vector<std::uint32_t> SpreadOver(std::size_t rows, std::size_t linkedCodes,
                                      RandomStream& random) {
    std::vector<std::uint32_t> codeOf(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        // The round robin fixes how often each linked code appears: 10 rows over 3 codes give
        // 0,1,2,0,1,2,0,1,2,0. The shuffle only decides which rows get which code.
        codeOf[i] = static_cast<std::uint32_t>(i % linkedCodes);
    }
    random.Shuffle(codeOf);
    return codeOf;
}

void AddAccounts(CompanyStructure& company, const CompanyOptions& options, RandomStream& random) {
    Part prime;
    prime.name = "Account";
    prime.role = PartRole::Prime;
    prime.partType = "Prime";
    prime.partNumber = 1;
    prime.briefHeading = "Account";
    const auto types = AccountTypes();
    const std::vector<int> counts = AccountsPerType(*options.accounts);
    const int sequenceWidth =
        std::max(3, DecimalDigits(*std::max_element(counts.begin(), counts.end())));
    const auto& list = Subjects();
    for (std::size_t t = 0; t < types.size(); ++t) {
        for (int seq = 1; seq <= counts[t]; ++seq) {
            const Subject& subject = random.Pick(list);
            Code code;
            // Type 10, sequence 7 and width 3 give "100070".
            code.code = std::to_string(types[t].number) + ZeroPadded(seq, sequenceWidth) + "0";
            code.description = FitText(std::string(types[t].description) + " " +
                                           ZeroPadded(seq, sequenceWidth) + " - " + subject.brief,
                                       50);
            code.brief =
                FitText(std::string(types[t].brief) + " " + ZeroPadded(seq, sequenceWidth), 30);
            code.active = seq == 1 || !random.Chance(2, 100);
            // Before the push_back, prime.codes.size() is this account's index. So cashAccount and
            // netAssetsAccount name the first type-10 and type-30 accounts, and each stays 0 if
            // there is no such type.
            if (types[t].number == 10 && seq == 1) {
                company.cashAccount = static_cast<std::uint32_t>(prime.codes.size());
            }
            if (types[t].number == 30 && seq == 1) {
                company.netAssetsAccount = static_cast<std::uint32_t>(prime.codes.size());
            }
            company.accountType.push_back(static_cast<std::uint8_t>(t));
            prime.codes.push_back(std::move(code));
        }
    }
    prime.fieldSize = LongestCode(prime.codes);
    company.parts.push_back(std::move(prime));
}

void AddPart(CompanyStructure& company, const std::string& name, PartRole role, int count,
             RandomStream& random) {
    Part part;
    part.name = name;
    part.role = role;
    part.partType = role == PartRole::Derived ? "Derived" : "Segment";
    // Prime is already at index 0 as part 1, so each added part numbers one past the parts before
    // it; rollups are added later and keep partNumber 0.
    part.partNumber = static_cast<int>(company.parts.size()) + 1;
    part.briefHeading = FitText(name, 12);
    part.codes = NumberedCodes(name, count, random);
    part.fieldSize = LongestCode(part.codes);
    (role == PartRole::Derived ? company.derivedParts : company.otherParts)
        .push_back(company.parts.size());
    company.parts.push_back(std::move(part));
}

// Rollups hang off the Derived parts first (so that the Prime query joins them), then off
// the Other parts, in turn; with neither, off the Prime part.
void AddRollups(CompanyStructure& company, int rollupCount, RandomStream& random) {
    // Derived anchors come before Other ones: with 2 Derived parts and 1 Other part, rollups 0 to
    // 3 hang off Derived, Derived, Other, Derived.
    std::vector<std::size_t> anchors = company.derivedParts;
    anchors.insert(anchors.end(), company.otherParts.begin(), company.otherParts.end());
    if (anchors.empty()) {
        anchors.push_back(0);
    }
    for (int r = 0; r < rollupCount; ++r) {
        const std::size_t anchor = anchors[r % anchors.size()];
        const std::size_t anchorCodes = company.parts[anchor].codes.size();
        Part rollup;
        rollup.name = RollupNames()[r];
        rollup.role = PartRole::Rollup;
        rollup.anchorPart = company.parts[anchor].name;
        rollup.briefHeading = FitText(rollup.name, 12);
        rollup.codes = NumberedCodes(
            rollup.name, static_cast<int>(std::max<std::size_t>(2, anchorCodes / 5)), random);
        rollup.fieldSize = LongestCode(rollup.codes);
        const std::size_t index = company.parts.size();
        // The anchor table gets one rollup code per anchor code, spread so that every rollup code
        // is used when the anchor has at least as many codes.
        company.parts[anchor].links.push_back(
            {index, SpreadOver(anchorCodes, rollup.codes.size(), random)});
        company.rollups.push_back(index);
        company.parts.push_back(std::move(rollup));
    }
}

// One row per combination of an account with a code of every Other part. Every account
// has the combination of the first codes; cash and net assets have one per code of the
// first Other part (every fund keeps its own cash and balances through its own net
// assets); the others up to kMaxExtraCombinations more.
void AddCodeBlock(CompanyStructure& company, RandomStream& random) {
    const std::size_t otherCount = company.otherParts.size();
    // Without Other parts firstCodes is 1, so each account gets exactly one row with an empty code
    // list.
    const std::uint32_t firstCodes =
        otherCount == 0
            ? 1
            : static_cast<std::uint32_t>(company.parts[company.otherParts[0]].codes.size());
    const std::size_t accounts = company.Prime().codes.size();
    for (std::uint32_t account = 0; account < accounts; ++account) {
        std::vector<std::vector<std::uint32_t>> combinations;
        combinations.emplace_back(otherCount, 0);
        if (otherCount > 0) {
            // These are codes 1 to firstCodes - 1 of the first Other part: with 4 codes, {1, 2,
            // 3}.
            std::vector<std::uint32_t> firstOtherCodes(firstCodes - 1);
            std::iota(firstOtherCodes.begin(), firstOtherCodes.end(), 1);
            std::size_t extra = firstOtherCodes.size();
            // Cash and net assets keep all of them, one row per first-part code; every other
            // account takes a random few from the shuffled list.
            if (account != company.cashAccount && account != company.netAssetsAccount) {
                // The bound never exceeds firstCodes, so extra stays within the size of
                // firstOtherCodes.
                extra =
                    random.Below(std::min<std::uint64_t>(kMaxExtraCombinations + 1, firstCodes));
                random.Shuffle(firstOtherCodes);
            }
            for (std::size_t e = 0; e < extra; ++e) {
                std::vector<std::uint32_t> combination(otherCount, 0);
                combination[0] = firstOtherCodes[e];
                for (std::size_t p = 1; p < otherCount; ++p) {
                    combination[p] = static_cast<std::uint32_t>(
                        random.Below(company.parts[company.otherParts[p]].codes.size()));
                }
                combinations.push_back(std::move(combination));
            }
            // Sorting puts the all-zero combination first and orders the account's rows by
            // first-part code; those codes are distinct, so no row repeats.
            std::sort(combinations.begin(), combinations.end());
        }
        for (auto& combination : combinations) {
            // Keys run on across all accounts: if account 0 has 3 rows they get 1001 to 1003, and
            // account 1 starts at 1004.
            const auto key = kFirstRecordKey + static_cast<std::int32_t>(company.codeBlock.size());
            company.codeBlock.push_back({key, account, std::move(combination)});
        }
    }
}

}  // namespace

// accounts and codesPerPart are dereferenced without a check, so the options must already be
// resolved.
CompanyStructure BuildStructure(const CompanyOptions& options) {
    RandomStream random = RandomStream::ForPurpose(options.seed, kStructurePurpose);
    CompanyStructure company;
    // The order matters. Prime comes first so it is parts[0], rollups come after their anchors,
    // and the code block comes last because it needs otherParts, cashAccount and netAssetsAccount.
    // All steps share one stream, so reordering them changes every later draw.
    AddAccounts(company, options, random);
    for (int i = 0; i < options.otherParts; ++i) {
        AddPart(company, OtherPartNames()[i], PartRole::Other, *options.codesPerPart, random);
    }
    for (int i = 0; i < options.derivedParts; ++i) {
        AddPart(company, DerivedPartNames()[i], PartRole::Derived, *options.codesPerPart, random);
        // The Prime table gets a link column that gives each account a code of the Derived part
        // just added.
        company.parts[0].links.push_back(
            {company.parts.size() - 1,
             SpreadOver(company.Prime().codes.size(), company.parts.back().codes.size(), random)});
    }
    AddRollups(company, options.rollups, random);
    AddCodeBlock(company, random);
    return company;
}
