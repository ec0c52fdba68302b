// trial_balance.cpp - the trial balance of an import (see trial_balance.h).

#include "trial_balance.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <tuple>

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
    key_.clear();
    for (int slot = 0; slot < base_parts_; ++slot) {
        key_ += FieldText(line.account->segment[slot]);
        key_ += '\n';
    }
    const int32_t period[2] = {year_, period_};
    key_.append(reinterpret_cast<const char*>(period), sizeof period);
    auto found = cells_.find(key_);
    if (found == cells_.end()) found = cells_.emplace(key_, Cell{}).first;
    Cell& cell = found->second;
    if (phase_ == EntryPhase::kBudget) {
        cell.budget += debit - credit;
        cell.budget_quantity += quantity;
    } else {
        cell.debit += debit;
        cell.credit += credit;
    }
}

void TrialBalance::finish() {
    struct Sorted {
        std::string_view codes;  // each ended by '\n'
        int32_t year;
        int32_t period;
        const Cell* cell;
    };
    std::vector<Sorted> sorted;
    sorted.reserve(cells_.size());
    for (const auto& [key, cell] : cells_) {
        int32_t period[2];
        std::memcpy(period, key.data() + key.size() - sizeof period, sizeof period);
        sorted.push_back({std::string_view(key).substr(0, key.size() - sizeof period), period[0],
                          period[1], &cell});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        return std::tie(a.codes, a.year, a.period) < std::tie(b.codes, b.year, b.period);
    });

    rows_.clear();
    rows_.reserve(sorted.size());
    // By account, then year and period: carry each account's balance along
    // its rows.
    std::string_view account;
    bool first = true;
    __int128 balance = 0;
    for (const Sorted& item : sorted) {
        const Cell& cell = *item.cell;
        if (first || account != item.codes) {
            account = item.codes;
            first = false;
            balance = 0;
        }
        Row row;
        row.year = item.year;
        row.period = item.period;
        row.opening = balance;
        row.debit = cell.debit;
        row.credit = cell.credit;
        row.closing = balance + cell.debit - cell.credit;
        row.budget = cell.budget;
        row.budget_quantity = cell.budget_quantity;
        std::size_t start = 0;
        for (int slot = 0; slot < base_parts_; ++slot) {
            const std::size_t end = item.codes.find('\n', start);
            row.account.push_back(to_utf8(item.codes.substr(start, end - start)));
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
