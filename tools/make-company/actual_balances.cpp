// Opening balances and period totals of a synthetic company.
#include "actual_balances.h"

#include <algorithm>
#include <map>

#include "account_chart.h"
#include "amount_draws.h"
#include "random_stream.h"

namespace {

// This purpose gives the constructor its own RandomStream from the same seed; the budgets use
// purpose 4.
constexpr std::uint64_t kBalancesPurpose = 3;

// The fund is the first entry of others. When a code block has no such entries, every row falls
// into fund 0.
std::uint32_t FundOf(const CodeBlockRow& row) {
    return row.others.empty() ? 0 : row.others[0];
}

}  // namespace

ActualBalances::ActualBalances(const CompanyOptions& options, const CompanyStructure& company)
    : options_(options), company_(company), opening_(company.codeBlock.size()) {
    RandomStream random = RandomStream::ForPurpose(options.seed, kBalancesPurpose);
    const auto types = AccountTypes();
    // Maps each fund to the code-block row of its net-assets account. If a fund had several such
    // rows, emplace keeps the first.
    std::map<std::uint32_t, std::size_t> netAssetsRow;  // per fund
    for (std::size_t r = 0; r < company.codeBlock.size(); ++r) {
        const CodeBlockRow& row = company.codeBlock[r];
        const AccountClass accountClass = types[company.accountType[row.account]].accountClass;
        if (row.account == company.netAssetsAccount) {
            netAssetsRow.emplace(FundOf(row), r);
        }
        if (!IsBalanceSheet(accountClass)) {
            continue;
        }
        // Asset, Contra, Debt and Equity balances range up to 2,000,000 currency units, and the
        // other balance-sheet classes up to 250,000.
        const bool large =
            accountClass == AccountClass::Asset || accountClass == AccountClass::Contra ||
            accountClass == AccountClass::Debt || accountClass == AccountClass::Equity;
        const Units amount = DrawAmount(random, 10, large ? 2000000 : 250000);
        DebitsAndCredits& balance = opening_[r];
        (IsCreditNormal(accountClass) ? balance.credits : balance.debits) = amount;
        // About 2 rows in 100 also carry an equal amount on both sides, which leaves their net
        // balance unchanged.
        if (random.Chance(2, 100)) {  // both sides carried
            const Units both = DrawAmount(random, 1, 5000);
            balance.debits += both;
            balance.credits += both;
        }
    }
    // Each fund balances through its own net-assets account.
    std::map<std::uint32_t, Units> netOfFund;
    // Sums the net debit of every other row in each fund. Revenue and expense rows add 0 here
    // because they were skipped above. at() throws std::out_of_range when a fund has no net-assets
    // row.
    for (std::size_t r = 0; r < company.codeBlock.size(); ++r) {
        const std::uint32_t fund = FundOf(company.codeBlock[r]);
        if (netAssetsRow.at(fund) != r) {
            netOfFund[fund] += opening_[r].debits - opening_[r].credits;
        }
    }
    for (const auto& [fund, net] : netOfFund) {
        DebitsAndCredits& netAssets = opening_[netAssetsRow.at(fund)];
        // The net-assets row takes the opposite of the fund's net and replaces whatever was drawn
        // for it above, so each fund sums to zero. For example, a net debit of 500 becomes a
        // credit of 500.
        netAssets = net > 0 ? DebitsAndCredits{0, net} : DebitsAndCredits{-net, 0};
    }
}

void ActualBalances::Add(const JournalEntry& entry, const std::vector<JournalLine>& lines) {
    // The period index counts months from the first fiscal year: year startYear + 1, period 3
    // gives 12 + 2 = 14.
    const std::uint64_t period =
        static_cast<std::uint64_t>((entry.fiscalYear - options_.startYear) * 12 + entry.period - 1);
    for (const JournalLine& line : lines) {
        // Beginning-balance entries add to the opening row. All other entries accumulate into
        // periodTotals_, where operator[] creates a zeroed cell on first use.
        DebitsAndCredits& total =
            entry.updatesBeginningBalance
                ? opening_[line.codeBlockRow]
                : periodTotals_[period * company_.codeBlock.size() + line.codeBlockRow];
        total.debits += line.debit;
        total.credits += line.credit;
    }
}

void ActualBalances::Write(SqliteFile& file, const TableDefinition& table) const {
    InsertStatement insert(file, InsertSql(table));
    const auto addRow = [&](std::size_t row, int year, int period, const DebitsAndCredits& total) {
        insert.Integer(company_.codeBlock[row].recordKey).Integer(year).Integer(period);
        BindCurrency(insert, total.debits);
        BindCurrency(insert, total.credits);
        insert.InsertRow();
    };
    // Opening rows are written under the current fiscal year with period 0, one for every
    // code-block row even when both sides are zero.
    for (std::size_t row = 0; row < opening_.size(); ++row) {
        addRow(row, *options_.currentYear, 0, opening_[row]);
    }
    std::vector<std::uint64_t> keys;
    keys.reserve(periodTotals_.size());
    for (const auto& cell : periodTotals_) {
        keys.push_back(cell.first);
    }
    // Sorting the keys gives period order, then row order within each period, because the key is
    // period * rows + row; the iteration order of unordered_map does not give this order.
    std::sort(keys.begin(), keys.end());
    const std::uint64_t rows = company_.codeBlock.size();
    for (std::uint64_t key : keys) {
        // Decodes the key: with 200 rows, key 2803 is period index 14 and row 3, written as year
        // startYear + 1, period 3.
        const auto period = static_cast<int>(key / rows);
        addRow(key % rows, options_.startYear + period / 12, period % 12 + 1,
               periodTotals_.at(key));
    }
}
