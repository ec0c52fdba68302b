// trial_balance.cpp - the trial balance of an import (see trial_balance.h).

#include "trial_balance.h"

#include <algorithm>

#include "windows1252.h"

namespace aap::host {

void TrialBalance::begin(const LoadedCompany& company) {
    base_parts_ = company.base_parts();
    cells_.clear();
    rows_.clear();
}

void TrialBalance::entry(const DeliveredEntry& entry) {
    phase_ = entry.phase;
    year_ = entry.record->applyToYear;
    period_ = entry.record->applyToPeriod;
}

void TrialBalance::line(const DeliveredLine& line, int64_t debit, int64_t credit,
                        int64_t quantity) {
    std::string account;
    for (int slot = 0; slot < base_parts_; ++slot) {
        if (slot > 0) account += '\n';
        append_utf8(account, FieldText(line.account->segment[slot]));
    }
    Cell& cell = cells_[Key{std::move(account), year_, period_}];
    if (phase_ == EntryPhase::kBudget) {
        cell.budget += debit - credit;
        cell.budget_quantity += quantity;
    } else {
        cell.debit += debit;
        cell.credit += credit;
    }
}

void TrialBalance::finish() {
    rows_.clear();
    rows_.reserve(cells_.size());
    // The cells are ordered by account, then year and period: carry each
    // account's balance along its rows.
    const std::string* account = nullptr;
    __int128 balance = 0;
    for (const auto& [key, cell] : cells_) {
        const auto& [codes, year, period] = key;
        if (account == nullptr || *account != codes) {
            account = &codes;
            balance = 0;
        }
        Row row;
        row.year = year;
        row.period = period;
        row.opening = balance;
        row.debit = cell.debit;
        row.credit = cell.credit;
        row.closing = balance + cell.debit - cell.credit;
        row.budget = cell.budget;
        row.budget_quantity = cell.budget_quantity;
        std::size_t start = 0;
        for (int slot = 0; slot < base_parts_; ++slot) {
            const std::size_t end = std::min(codes.find('\n', start), codes.size());
            row.account.push_back(codes.substr(start, end - start));
            start = end + 1;
        }
        balance = row.closing;
        rows_.push_back(std::move(row));
    }
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
        return std::tie(a.year, a.period) < std::tie(b.year, b.period);
    });
    // A total after the rows of each period.
    std::vector<Row> with_totals;
    with_totals.reserve(rows_.size() + rows_.size() / 4 + 1);
    Row total;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (i == 0 || rows_[i - 1].year != row.year || rows_[i - 1].period != row.period) {
            total = Row{};
            total.total = true;
            total.year = row.year;
            total.period = row.period;
        }
        total.opening += row.opening;
        total.debit += row.debit;
        total.credit += row.credit;
        total.closing += row.closing;
        total.budget += row.budget;
        total.budget_quantity += row.budget_quantity;
        with_totals.push_back(row);
        if (i + 1 == rows_.size() || rows_[i + 1].year != row.year ||
            rows_[i + 1].period != row.period) {
            with_totals.push_back(total);
        }
    }
    rows_ = std::move(with_totals);
}

std::vector<const TrialBalance::Row*> TrialBalance::unbalanced_periods() const {
    std::vector<const Row*> unbalanced;
    for (const Row& row : rows_) {
        if (row.total && row.debit != row.credit) unbalanced.push_back(&row);
    }
    return unbalanced;
}

}  // namespace aap::host
