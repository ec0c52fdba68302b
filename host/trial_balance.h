// trial_balance.h - the trial balance of an import: per account and fiscal
// period the stream touches, the opening balance, the period's debits and
// credits, the closing balance, and the budget beside them.
//
// An account is its code in every base part.  The beginning-balance entry
// gives each account's opening row (period 0 of the company's current
// fiscal year); journal entries post to their apply-to year and period.
// Each account's balance is carried from one of its rows to the next in
// year and period order, across fiscal years too (the stream has no
// closing entries), so that a row's closing balance is the opening of the
// account's next row.  Budget lines add their amount (debit minus credit)
// and quantity to the row of their year and period; a period that only a
// budget touches has a row with no actuals.  Every figure is a sum of
// amounts as written, in ten-thousandths.
//
// Memory grows with accounts times periods, never with lines: about 60
// bytes per account and period (a company whose 10,000 accounts each touch
// 36 periods: 22 MB).

#ifndef AAP_HOST_TRIAL_BALANCE_H_
#define AAP_HOST_TRIAL_BALANCE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "exact_total.h"
#include "import_sink.h"

namespace aap::host {

class TrialBalance {
  public:
    // One row: an account in a period, or the total of a period (`account`
    // null).  Amounts in ten-thousandths.
    struct Row {
        bool total = false;
        const std::vector<std::string>* account = nullptr;  // UTF-8, a code per base part
        int year = 0;
        int period = 0;
        ExactTotal opening = 0;
        ExactTotal debit = 0;
        ExactTotal credit = 0;
        ExactTotal closing = 0;
        ExactTotal budget = 0;
        ExactTotal budgetQuantity = 0;
    };

    void Begin(const LoadedCompany& company);
    void Entry(const DeliveredEntry& entry);
    // `debit`, `credit`, `quantity`: the line's amounts as written, in
    // ten-thousandths.
    void Line(const DeliveredLine& line, int64_t debit, int64_t credit, int64_t quantity);
    // Works out the carried balances and the totals; after the last line.
    void Finish();

    // The rows, ordered by year and period; within a period by account,
    // its total last.  After Finish().
    void ForEachRow(const std::function<void(const Row&)>& visit) const;
    std::size_t RowCount() const { return order_.size() + periodTotals_.size(); }
    // The period totals whose debits and credits differ.
    std::vector<Row> UnbalancedPeriods() const;
    // False when a sum of one account and period went beyond what 64 bits
    // hold (it then stops at the limit).
    bool Exact() const { return exact_; }

  private:
    // The sums of one account in one period.
    struct Cell {
        uint32_t account = 0;
        int16_t year = 0;
        int16_t period = 0;
        int64_t debit = 0;
        int64_t credit = 0;
        int64_t budget = 0;
        int64_t budgetQuantity = 0;
    };
    // One account: its codes (Windows-1252, each ended by '\n'), and its
    // cells, few enough to be searched in turn.
    struct Account {
        std::string key;
        std::vector<uint32_t> cells;
    };

    void Add(int64_t& sum, int64_t amount);

    int baseParts_ = 0;
    EntryPhase phase_ = EntryPhase::kJournal;
    int16_t year_ = 0;
    int16_t period_ = 0;
    bool exact_ = true;
    std::string key_;  // scratch
    std::unordered_map<std::string, uint32_t> accountIds_;
    std::vector<Account> accounts_;
    std::vector<Cell> cells_;
    // Worked out by Finish().
    std::vector<std::vector<std::string>> accountCodes_;  // UTF-8, by account
    std::vector<ExactTotal> openings_;                    // by cell
    std::vector<uint32_t> order_;                         // cells in row order
    std::vector<Row> periodTotals_;                       // in year and period order
};

}  // namespace aap::host

#endif  // AAP_HOST_TRIAL_BALANCE_H_
