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
// amounts as written, in ten-thousandths (exact; the budget's own totals say
// when a budget amount was not a whole number of ten-thousandths).
//
// Memory grows with accounts times periods, never with lines.

#ifndef AAP_HOST_TRIAL_BALANCE_H_
#define AAP_HOST_TRIAL_BALANCE_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "import_sink.h"

namespace aap::host {

class TrialBalance {
  public:
    // One row: an account in a period, or the total of a period (`account`
    // empty).  Amounts in ten-thousandths.
    struct Row {
        bool total = false;
        std::vector<std::string> account;  // UTF-8, one code per base part
        int year = 0;
        int period = 0;
        __int128 opening = 0;
        __int128 debit = 0;
        __int128 credit = 0;
        __int128 closing = 0;
        __int128 budget = 0;
        __int128 budget_quantity = 0;
    };

    void begin(const LoadedCompany& company);
    void entry(const DeliveredEntry& entry);
    // `debit`, `credit`, `quantity`: the line's amounts as written, in
    // ten-thousandths.
    void line(const DeliveredLine& line, int64_t debit, int64_t credit, int64_t quantity);
    // Works out the carried balances and the totals; after the last line.
    void finish();

    // Ordered by year and period; within a period by account, its total last.
    const std::vector<Row>& rows() const { return rows_; }
    // The period totals whose debits and credits differ (journal and opening).
    std::vector<const Row*> unbalanced_periods() const;

  private:
    struct Cell {
        __int128 debit = 0;
        __int128 credit = 0;
        __int128 budget = 0;
        __int128 budget_quantity = 0;
    };
    int base_parts_ = 0;
    EntryPhase phase_ = EntryPhase::kJournal;
    int year_ = 0;
    int period_ = 0;
    // By the line's key: the account's codes (Windows-1252) each ended by
    // '\n' (no code holds one), then the year and period.  Kept unordered
    // while the lines come (one look-up a line, no allocation once the
    // account and period have been seen), sorted once at the end.
    std::unordered_map<std::string, Cell> cells_;
    std::string key_;
    std::vector<Row> rows_;
};

}  // namespace aap::host

#endif  // AAP_HOST_TRIAL_BALANCE_H_
