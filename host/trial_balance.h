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
// Memory grows with accounts times periods, never with lines: a cell of
// 18 bytes per account and period the stream touches (one more where a
// budget touches it too), kept in order in a short array per account, and
// about 150 bytes per account (a company whose 20,000 accounts touch 1.1
// million cells: about 24 MB).  No array of all the cells is ever made or
// grown, so that no copy of them all is ever held.

#ifndef AAP_HOST_TRIAL_BALANCE_H_
#define AAP_HOST_TRIAL_BALANCE_H_

#include <cstdint>
#include <deque>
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
    std::size_t RowCount() const { return rowCount_ + periodTotals_.size(); }
    // The period totals whose debits and credits differ.
    std::vector<Row> UnbalancedPeriods() const;
    // False when a sum of one account and period went beyond what 64 bits
    // hold (it then stops at the limit).
    bool Exact() const { return exact_; }

  private:
    // The sums of one account in one period: the debits and the credits,
    // or in a budget cell the budget's amount and quantity.  Packed to 18
    // bytes, as a large company has a million of them.
#pragma pack(push, 2)
    struct Cell {
        uint16_t period = 0;  // the period's index in periodKeys_
        int64_t first = 0;
        int64_t second = 0;
    };
#pragma pack(pop)
    // One account's cells of one kind, in year and period order, and the
    // one touched last (lines of an entry share their period).
    struct Cells {
        std::vector<Cell> cells;
        uint32_t last = 0;
    };
    struct Account {
        std::string key;  // the codes, Windows-1252, each ended by '\n'
        Cells actual;
        Cells budget;
    };
    // A row of the trial balance as its cells: either may be missing.
    struct CellRow {
        uint32_t account = 0;
        uint16_t period = 0;
        const Cell* actual = nullptr;
        const Cell* budget = nullptr;
        bool lastOfPeriod = false;
    };

    // Year and period as one key that orders as they do.
    static uint32_t YearPeriodKey(int16_t year, int16_t period);
    static Cell& Touch(Cells& kind, uint16_t period);
    // The account whose codes are `key_`, added if new.
    Account& AccountOfKey();
    int64_t Sum(int64_t sum, int64_t amount);
    // Calls `visit` with every row's cells, ordered by year and period,
    // then by the account's codes.
    void ForEachCellRow(const std::function<void(const CellRow&)>& visit) const;

    int baseParts_ = 0;
    EntryPhase phase_ = EntryPhase::kJournal;
    uint16_t period_ = 0;  // of the current entry's period
    bool exact_ = true;
    std::string key_;  // scratch
    // The accounts by their keys: open addressing, a slot holding 32 bits
    // of the key's hash and the account's id plus one (0: free), at most
    // half of the slots taken.  Emptied by Finish().
    std::vector<uint64_t> accountSlots_;
    std::deque<Account> accounts_;  // never copied as it grows
    // The periods the stream touches, each a YearPeriodKey(), by index: in
    // the order first seen until Finish() renumbers them in year and
    // period order.  At most 65,536.
    std::vector<uint32_t> periodKeys_;
    std::unordered_map<uint32_t, uint16_t> periodOfKey_;  // emptied by Finish()
    // Worked out by Finish().
    std::vector<uint32_t> byCode_;                        // account ids in code order
    std::vector<std::vector<std::string>> accountCodes_;  // UTF-8, by account
    std::vector<Row> periodTotals_;                       // in year and period order
    std::size_t rowCount_ = 0;
};

}  // namespace aap::host

#endif  // AAP_HOST_TRIAL_BALANCE_H_
