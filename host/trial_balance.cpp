// trial_balance.cpp - the trial balance of an import (see trial_balance.h).

#include "trial_balance.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <tuple>

#include "windows1252.h"

namespace aap::host {

void TrialBalance::Begin(const LoadedCompany& company) {
    *this = TrialBalance();
    baseParts_ = company.BaseParts();
}

void TrialBalance::Entry(const DeliveredEntry& entry) {
    phase_ = entry.phase;
    year_ = entry.record->applyToYear;
    period_ = entry.record->applyToPeriod;
}

void TrialBalance::Add(int64_t& sum, int64_t amount) {
    if (__builtin_add_overflow(sum, amount, &sum)) {
        exact_ = false;
        sum =
            amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
}

void TrialBalance::Line(const DeliveredLine& line, int64_t debit, int64_t credit,
                        int64_t quantity) {
    key_.clear();
    for (int slot = 0; slot < baseParts_; ++slot) {
        key_ += FieldText(line.account->segment[slot]);
        key_ += '\n';
    }
    auto [id, added] = accountIds_.try_emplace(key_, static_cast<uint32_t>(accounts_.size()));
    if (added) accounts_.push_back({key_, {}});
    Account& account = accounts_[id->second];

    Cell* cell = nullptr;
    for (auto at = account.cells.rbegin(); at != account.cells.rend(); ++at) {
        Cell& candidate = cells_[*at];
        if (candidate.year == year_ && candidate.period == period_) {
            cell = &candidate;
            break;
        }
    }
    if (cell == nullptr) {
        account.cells.push_back(static_cast<uint32_t>(cells_.size()));
        cells_.push_back({id->second, year_, period_, 0, 0, 0, 0});
        cell = &cells_.back();
    }
    if (phase_ == EntryPhase::kBudget) {
        Add(cell->budget, debit);
        Add(cell->budget, -credit);
        Add(cell->budgetQuantity, quantity);
    } else {
        Add(cell->debit, debit);
        Add(cell->credit, credit);
    }
}

void TrialBalance::Finish() {
    // The accounts in the order of their codes.
    std::vector<uint32_t> byCode(accounts_.size());
    for (uint32_t i = 0; i < byCode.size(); ++i) byCode[i] = i;
    std::sort(byCode.begin(), byCode.end(),
              [&](uint32_t a, uint32_t b) { return accounts_[a].key < accounts_[b].key; });
    std::vector<uint32_t> rank(accounts_.size());
    for (uint32_t i = 0; i < byCode.size(); ++i) rank[byCode[i]] = i;

    accountCodes_.assign(accounts_.size(), {});
    for (std::size_t id = 0; id < accounts_.size(); ++id) {
        const std::string_view key = accounts_[id].key;
        for (std::size_t start = 0; start < key.size();) {
            const std::size_t end = key.find('\n', start);
            accountCodes_[id].push_back(ToUtf8(key.substr(start, end - start)));
            start = end + 1;
        }
        accounts_[id].cells.clear();
        accounts_[id].cells.shrink_to_fit();
    }

    // Each account's balance carried along its cells in year and period order.
    order_.resize(cells_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    auto yearPeriod = [&](uint32_t cell) {
        return std::make_pair(cells_[cell].year, cells_[cell].period);
    };
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        return std::make_pair(cells_[a].account, yearPeriod(a)) <
               std::make_pair(cells_[b].account, yearPeriod(b));
    });
    openings_.assign(cells_.size(), 0);
    ExactTotal balance = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Cell& cell = cells_[order_[i]];
        if (i == 0 || cells_[order_[i - 1]].account != cell.account) balance = 0;
        openings_[order_[i]] = balance;
        balance += cell.debit;
        balance -= cell.credit;
    }

    // The rows: by year and period, then by account.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        return std::make_pair(yearPeriod(a), rank[cells_[a].account]) <
               std::make_pair(yearPeriod(b), rank[cells_[b].account]);
    });
    periodTotals_.clear();
    for (uint32_t index : order_) {
        const Cell& cell = cells_[index];
        if (periodTotals_.empty() || periodTotals_.back().year != cell.year ||
            periodTotals_.back().period != cell.period) {
            Row total;
            total.total = true;
            total.year = cell.year;
            total.period = cell.period;
            periodTotals_.push_back(total);
        }
        Row& total = periodTotals_.back();
        total.opening += openings_[index];
        total.debit += cell.debit;
        total.credit += cell.credit;
        total.closing += openings_[index] + cell.debit - cell.credit;
        total.budget += cell.budget;
        total.budgetQuantity += cell.budgetQuantity;
    }
}

void TrialBalance::ForEachRow(const std::function<void(const Row&)>& visit) const {
    std::size_t total = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Cell& cell = cells_[order_[i]];
        Row row;
        row.account = &accountCodes_[cell.account];
        row.year = cell.year;
        row.period = cell.period;
        row.opening = openings_[order_[i]];
        row.debit = cell.debit;
        row.credit = cell.credit;
        row.closing = row.opening + cell.debit - cell.credit;
        row.budget = cell.budget;
        row.budgetQuantity = cell.budgetQuantity;
        visit(row);
        const bool lastOfPeriod = i + 1 == order_.size() ||
                                  cells_[order_[i + 1]].year != cell.year ||
                                  cells_[order_[i + 1]].period != cell.period;
        if (lastOfPeriod && total < periodTotals_.size()) visit(periodTotals_[total++]);
    }
}

std::vector<TrialBalance::Row> TrialBalance::UnbalancedPeriods() const {
    std::vector<Row> unbalanced;
    for (const Row& total : periodTotals_) {
        if (total.debit != total.credit) unbalanced.push_back(total);
    }
    return unbalanced;
}

}  // namespace aap::host
