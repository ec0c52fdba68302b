// trial_balance.cpp - the trial balance of an import (see trial_balance.h).

#include "trial_balance.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "import_error.h"
#include "windows1252.h"

namespace aap::host {
namespace {

// Each half of a year-and-period key is its value offset from the smallest
// int16_t, so that the key orders as the year, then the period.
constexpr int kHalfOffset = 32768;

// Undoes YearPeriodKey for the high half. For example, year 2024 is stored as 2024 + 32768 =
// 34792, and 34792 - 32768 gives back 2024.
int YearOf(uint32_t yearPeriod) {
    return static_cast<int>(yearPeriod >> 16) - kHalfOffset;
}
// Does the same for the low 16 bits, which hold the period.
int PeriodOf(uint32_t yearPeriod) {
    return static_cast<int>(yearPeriod & 0xFFFF) - kHalfOffset;
}

}  // namespace

// Resets every member, so one object can serve a new import. baseParts_ is kept because Line()
// builds its keys from that many segments.
void TrialBalance::Begin(const LoadedCompany& company) {
    *this = TrialBalance();
    baseParts_ = company.BaseParts();
}

// Shifting by 32768 maps -32768..32767 onto 0..65535, so comparing keys as unsigned numbers orders
// them by year, then by period. For example, (2024, 3) gives 34792 << 16 | 32771.
uint32_t TrialBalance::YearPeriodKey(int16_t year, int16_t period) {
    const auto half = [](int16_t value) { return static_cast<uint32_t>(value + kHalfOffset); };
    return half(year) << 16 | half(period);
}

void TrialBalance::Entry(const DeliveredEntry& entry) {
    // The shrink runs only at the change from another phase into the budget phase.
    if (entry.phase == EntryPhase::kBudget && phase_ != EntryPhase::kBudget) {
        // The actual cells are all made: their spare room goes to the
        // budget's cells.
        for (Account& account : accounts_) account.actual.cells.shrink_to_fit();
    }
    phase_ = entry.phase;
    const uint32_t key = YearPeriodKey(entry.record->applyToYear, entry.record->applyToPeriod);
    // Consecutive entries of the same year and period skip the map lookup. The emptiness check
    // keeps period_ from indexing an empty vector.
    if (!periodKeys_.empty() && periodKeys_[period_] == key) return;
    const auto known = periodOfKey_.find(key);
    if (known != periodOfKey_.end()) {
        period_ = known->second;
        return;
    }
    // Indices must fit in uint16_t. When the size is already 65,536, the next index would be
    // 65,536, so at most 65,536 distinct keys are taken.
    if (periodKeys_.size() > std::numeric_limits<uint16_t>::max()) {
        throw ImportError(
            "the entries name more than 65,536 different fiscal years and periods: too many "
            "for the trial balance");
    }
    period_ = static_cast<uint16_t>(periodKeys_.size());
    periodKeys_.push_back(key);
    periodOfKey_.emplace(key, period_);
}

// Saturates instead of wrapping, and clears exact_ so the loss can be reported. For example,
// INT64_MAX + 1 gives INT64_MAX. The direction is taken from the sign of amount, which is nonzero
// whenever overflow occurs.
int64_t TrialBalance::Sum(int64_t sum, int64_t amount) {
    int64_t result = 0;
    if (!__builtin_add_overflow(sum, amount, &result)) return result;
    exact_ = false;
    return amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Cells stay sorted by period index, which is arrival order until Finish() renumbers them.
// kind.last caches the last hit, so a run of lines in one period skips the binary search. It is
// also set to the insertion point used below.
TrialBalance::Cell& TrialBalance::Touch(Cells& kind, uint16_t period) {
    std::vector<Cell>& cells = kind.cells;
    if (kind.last < cells.size() && cells[kind.last].period == period) return cells[kind.last];
    const auto at =
        std::lower_bound(cells.begin(), cells.end(), period,
                         [](const Cell& cell, uint16_t key) { return cell.period < key; });
    kind.last = static_cast<uint32_t>(at - cells.begin());
    if (at != cells.end() && at->period == period) return *at;
    // A new cell.  The array grows by a quarter rather than doubling: most
    // accounts settle at a few dozen periods, and the spare room of every
    // account adds up.
    if (cells.size() == cells.capacity()) {
        // For example, 10 full cells reserve 10 + 2 + 2 = 14, and an empty array reserves 2.
        std::vector<Cell> grown;
        grown.reserve(cells.size() + cells.size() / 4 + 2);
        grown.assign(cells.begin(), cells.end());
        cells.swap(grown);
    }
    Cell cell;
    cell.period = period;
    return *cells.insert(cells.begin() + kind.last, cell);
}

// An open-addressing table in which each slot holds the hash in its high 32 bits and the account
// index plus one in its low 32 bits, so 0 marks an empty slot. The table is kept at least twice
// the number of accounts plus one, and its size is a power of two (64, then doubling), so the mask
// works. For example, with 32 accounts, 64 < 66, so the table grows to 128 slots.
TrialBalance::Account& TrialBalance::AccountOfKey() {
    if (accountSlots_.size() < 2 * (accounts_.size() + 1)) {
        // Twice as many slots, the taken ones placed again from their hash.
        std::vector<uint64_t> slots(std::max<std::size_t>(64, 2 * accountSlots_.size()));
        const std::size_t mask = slots.size() - 1;
        for (const uint64_t slot : accountSlots_) {
            if (slot == 0) continue;
            std::size_t at = (slot >> 32) & mask;
            while (slots[at] != 0) at = (at + 1) & mask;
            slots[at] = slot;
        }
        accountSlots_.swap(slots);
    }
    // Only 32 bits of the hash are stored, so a matching hash is confirmed by comparing the full
    // key.
    const auto hash = static_cast<uint32_t>(std::hash<std::string>()(key_));
    const std::size_t mask = accountSlots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t slot = accountSlots_[at];
        if (slot == 0) {
            // The index plus one is stored before push_back, so the stored value minus one is the
            // new account's position.
            accountSlots_[at] = uint64_t{hash} << 32 | (accounts_.size() + 1);
            accounts_.push_back({key_, {}, {}});
            return accounts_.back();
        }
        if (static_cast<uint32_t>(slot >> 32) == hash) {
            Account& account = accounts_[static_cast<uint32_t>(slot) - 1];
            if (account.key == key_) return account;
        }
    }
}

// The key is each base segment followed by '\n'. For example, segments "1000" and "10" give
// "1000\n10\n". AccountOfKey() reads key_, so it must be filled first.
void TrialBalance::Line(const DeliveredLine& line, int64_t debit, int64_t credit,
                        int64_t quantity) {
    key_.clear();
    for (int slot = 0; slot < baseParts_; ++slot) {
        key_ += FieldText(line.account->segment[slot]);
        key_ += '\n';
    }
    Account& account = AccountOfKey();

    // A budget cell keeps debit minus credit in first and the quantity in second. An actual cell
    // keeps debit and credit apart, and quantity is not used.
    if (phase_ == EntryPhase::kBudget) {
        Cell& cell = Touch(account.budget, period_);
        cell.first = Sum(Sum(cell.first, debit), -credit);
        cell.second = Sum(cell.second, quantity);
    } else {
        Cell& cell = Touch(account.actual, period_);
        cell.first = Sum(cell.first, debit);
        cell.second = Sum(cell.second, credit);
    }
}

// Must run after the last Line() and before ForEachCellRow(), ForEachRow() or UnbalancedPeriods(),
// which rely on byCode_, accountCodes_, the renumbered cells and periodTotals_.
void TrialBalance::Finish() {
    // The accounts in the order of their codes; their keys are not needed
    // after that.
    byCode_.resize(accounts_.size());
    // byCode_ lists account ids ordered by their keys.
    for (uint32_t i = 0; i < byCode_.size(); ++i) byCode_[i] = i;
    std::sort(byCode_.begin(), byCode_.end(),
              [&](uint32_t a, uint32_t b) { return accounts_[a].key < accounts_[b].key; });
    accountSlots_ = {};
    accountCodes_.assign(accounts_.size(), {});
    for (std::size_t id = 0; id < accounts_.size(); ++id) {
        const std::string_view key = accounts_[id].key;
        // Every segment ends in '\n', so each find succeeds and the key splits into exactly
        // baseParts_ codes.
        for (std::size_t start = 0; start < key.size();) {
            const std::size_t end = key.find('\n', start);
            accountCodes_[id].push_back(ToUtf8(key.substr(start, end - start)));
            start = end + 1;
        }
        accounts_[id].key = std::string();
    }

    // The periods renumbered in year and period order, and each account's
    // cells put in that order.
    std::vector<uint16_t> renumbered(periodKeys_.size());
    {
        // Period indices are sorted by their keys. Then renumbered maps each old index to its
        // rank. For example, arrivals (2024, 2) then (2023, 12) map 0 to 1 and 1 to 0.
        std::vector<uint16_t> byKey(periodKeys_.size());
        for (std::size_t i = 0; i < byKey.size(); ++i) byKey[i] = static_cast<uint16_t>(i);
        std::sort(byKey.begin(), byKey.end(),
                  [&](uint16_t a, uint16_t b) { return periodKeys_[a] < periodKeys_[b]; });
        std::vector<uint32_t> sortedKeys(periodKeys_.size());
        for (std::size_t i = 0; i < byKey.size(); ++i) {
            renumbered[byKey[i]] = static_cast<uint16_t>(i);
            sortedKeys[i] = periodKeys_[byKey[i]];
        }
        periodKeys_.swap(sortedKeys);
    }
    periodOfKey_ = {};
    for (Account& account : accounts_) {
        for (std::vector<Cell>* cells : {&account.actual.cells, &account.budget.cells}) {
            // Touch() ordered the cells by the old indices, so they must be sorted again under the
            // new numbers.
            for (Cell& cell : *cells) cell.period = renumbered[cell.period];
            std::sort(cells->begin(), cells->end(),
                      [](const Cell& a, const Cell& b) { return a.period < b.period; });
        }
    }

    // The totals of each period, each account's balance carried along its
    // rows as ForEachRow() carries it.
    std::map<uint16_t, Row> totals;
    rowCount_ = 0;
    for (const Account& account : accounts_) {
        const std::vector<Cell>& actual = account.actual.cells;
        const std::vector<Cell>& budget = account.budget.cells;
        ExactTotal balance = 0;
        // Each pass is one row of the account, at the smaller of its next actual and next budget
        // period. A period with only a budget cell still adds the carried balance to that period's
        // opening and closing.
        for (std::size_t a = 0, b = 0; a < actual.size() || b < budget.size(); ++rowCount_) {
            uint16_t period = std::numeric_limits<uint16_t>::max();
            if (a < actual.size()) period = actual[a].period;
            if (b < budget.size()) period = std::min(period, budget[b].period);
            Row& total = totals[period];
            total.opening += balance;
            if (a < actual.size() && actual[a].period == period) {
                total.debit += actual[a].first;
                total.credit += actual[a].second;
                balance += actual[a].first;
                balance -= actual[a].second;
                ++a;
            }
            total.closing += balance;
            if (b < budget.size() && budget[b].period == period) {
                total.budget += budget[b].first;
                total.budgetQuantity += budget[b].second;
                ++b;
            }
        }
    }
    periodTotals_.clear();
    for (auto& [period, total] : totals) {
        // The map yields the periods in ascending order, so periodTotals_ follows year and period
        // order.
        total.total = true;
        total.year = YearOf(periodKeys_[period]);
        total.period = PeriodOf(periodKeys_[period]);
        periodTotals_.push_back(total);
    }
}

// Each heap key is period << 32 | rank. Ties within a period are broken by rank, so the rows of a
// period come in code order.
void TrialBalance::ForEachCellRow(const std::function<void(const CellRow&)>& visit) const {
    // A merge of the accounts' cell arrays, each already in year and period
    // order: a heap holds every account's next row as (year and period, rank
    // of the account's codes), so that memory stays at a few bytes per
    // account.
    struct Cursor {
        uint32_t actual = 0;
        uint32_t budget = 0;
    };
    std::vector<Cursor> cursors(accounts_.size());
    auto nextKey = [&](uint32_t account, uint64_t& key) {
        const Account& at = accounts_[account];
        const Cursor& cursor = cursors[account];
        uint16_t period = std::numeric_limits<uint16_t>::max();
        bool any = false;
        if (cursor.actual < at.actual.cells.size()) {
            period = at.actual.cells[cursor.actual].period;
            any = true;
        }
        if (cursor.budget < at.budget.cells.size()) {
            period = std::min(period, at.budget.cells[cursor.budget].period);
            any = true;
        }
        key = uint64_t{period} << 32;
        return any;
    };
    std::vector<uint64_t> heap;  // (year and period) << 32 | rank, smallest on top
    heap.reserve(accounts_.size());
    for (uint32_t rank = 0; rank < byCode_.size(); ++rank) {
        uint64_t key = 0;
        if (nextKey(byCode_[rank], key)) heap.push_back(key | rank);
    }
    // std::greater makes the standard max-heap into a min-heap, keeping the smallest key on top.
    const std::greater<uint64_t> later;
    std::make_heap(heap.begin(), heap.end(), later);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const uint64_t top = heap.back();
        heap.pop_back();
        const auto rank = static_cast<uint32_t>(top & 0xFFFFFFFF);
        CellRow row;
        row.account = byCode_[rank];
        row.period = static_cast<uint16_t>(top >> 32);
        const Account& account = accounts_[row.account];
        Cursor& cursor = cursors[row.account];
        if (cursor.actual < account.actual.cells.size() &&
            account.actual.cells[cursor.actual].period == row.period) {
            row.actual = &account.actual.cells[cursor.actual++];
        }
        if (cursor.budget < account.budget.cells.size() &&
            account.budget.cells[cursor.budget].period == row.period) {
            row.budget = &account.budget.cells[cursor.budget++];
        }
        uint64_t key = 0;
        if (nextKey(row.account, key)) {
            heap.push_back(key | rank);
            std::push_heap(heap.begin(), heap.end(), later);
        }
        // Once the account's next key is pushed, a top entry from another period, or an empty
        // heap, means this was the period's last row.
        row.lastOfPeriod = heap.empty() || static_cast<uint16_t>(heap.front() >> 32) != row.period;
        visit(row);
    }
}

// Each account's balance is carried from row to row. A period's total is visited right after the
// last row of that period; both follow ascending period order, so the index into periodTotals_
// lines up.
void TrialBalance::ForEachRow(const std::function<void(const Row&)>& visit) const {
    std::vector<ExactTotal> balances(accounts_.size());
    std::size_t total = 0;
    ForEachCellRow([&](const CellRow& cells) {
        Row row;
        row.account = &accountCodes_[cells.account];
        row.year = YearOf(periodKeys_[cells.period]);
        row.period = PeriodOf(periodKeys_[cells.period]);
        ExactTotal& balance = balances[cells.account];
        row.opening = balance;
        if (cells.actual != nullptr) {
            row.debit = cells.actual->first;
            row.credit = cells.actual->second;
            balance += cells.actual->first;
            balance -= cells.actual->second;
        }
        row.closing = balance;
        if (cells.budget != nullptr) {
            row.budget = cells.budget->first;
            row.budgetQuantity = cells.budget->second;
        }
        visit(row);
        if (cells.lastOfPeriod && total < periodTotals_.size()) visit(periodTotals_[total++]);
    });
}

// Keeps each period total whose debit and credit differ, in period order.
std::vector<TrialBalance::Row> TrialBalance::UnbalancedPeriods() const {
    std::vector<Row> unbalanced;
    for (const Row& total : periodTotals_) {
        if (total.debit != total.credit) unbalanced.push_back(total);
    }
    return unbalanced;
}

}  // namespace aap::host
