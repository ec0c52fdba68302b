// trial_balance_test.cpp - the trial balance's sums, carried balances and
// totals when an account's lines come out of period order, and its word
// when a sum goes beyond what it holds exactly.

#include "trial_balance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "import_error.h"

namespace aap::host {
namespace {

// One record and one account are reused for every call: Entry sets the period that the following
// Lines are booked to, and each Line rewrites the account's code.
struct Fed {
    LoadedCompany company;
    aap::EntryRecord record{};
    aap::DetailAccount account{};
    TrialBalance balance;

    // Begin runs before any Entry or Line is fed.
    Fed() {
        company.structure.partCount = 1;
        balance.Begin(company);
    }
    void Entry(int year, int period, EntryPhase phase = EntryPhase::kJournal) {
        record.applyToYear = static_cast<int16_t>(year);
        record.applyToPeriod = static_cast<int16_t>(period);
        DeliveredEntry delivered;
        delivered.record = &record;
        delivered.phase = phase;
        balance.Entry(delivered);
    }
    void Line(const char* code, int64_t debit, int64_t credit, int64_t quantity = 0) {
        // Clearing first stops the bytes of a longer earlier code from trailing a shorter one;
        // strncpy leaves the last byte zero.
        std::memset(&account, 0, sizeof account);
        std::strncpy(account.segment[0], code, sizeof account.segment[0] - 1);
        DeliveredLine delivered;
        delivered.account = &account;
        balance.Line(delivered, debit, credit, quantity);
    }
};

// A sum past int64 is shown as a word instead of a wrapped number, so the expected rows can name
// it.
std::string Text(const ExactTotal& value) {
    return value.FitsInt64() ? std::to_string(value.ToInt64()) : "beyond 64 bits";
}

std::vector<std::string> Rows(const TrialBalance& balance) {
    std::vector<std::string> out;
    balance.ForEachRow([&](const TrialBalance::Row& row) {
        out.push_back((row.total ? std::string("total") : (*row.account)[0]) + " " +
                      std::to_string(row.year) + "/" + std::to_string(row.period) + " " +
                      Text(row.opening) + " " + Text(row.debit) + " " + Text(row.credit) + " " +
                      Text(row.closing));
    });
    return out;
}

TEST(TrialBalance, CarriesBalancesInPeriodOrderWhateverTheLineOrder) {
    Fed fed;
    fed.Entry(2024, 3);
    fed.Line("1000", 500, 0);
    fed.Line("2000", 0, 500);
    fed.Entry(2024, 1);
    fed.Line("1000", 100, 0);
    fed.Line("2000", 0, 100);
    fed.Entry(2024, 3);  // back to a period the account has already seen
    fed.Line("1000", 0, 30);
    fed.Line("2000", 30, 0);
    fed.Entry(2023, 12);
    fed.Line("2000", 7, 0);
    fed.balance.Finish();

    // Rows come in period order even though 2024/3 was fed first. Account 2000 enters 2024/1 with
    // 7 from 2023/12, so 7 + 0 - 100 = -93. Account 1000 in 2024/3 is 100 + 500 - 30 = 570, with
    // the two entries to 2024/3 summed into one row. Each total's opening is the accounts'
    // openings summed: 100 + -93 = 7.
    EXPECT_EQ(Rows(fed.balance), (std::vector<std::string>{
                                     "2000 2023/12 0 7 0 7",
                                     "total 2023/12 0 7 0 7",
                                     "1000 2024/1 0 100 0 100",
                                     "2000 2024/1 7 0 100 -93",
                                     "total 2024/1 7 100 100 7",
                                     "1000 2024/3 100 500 30 570",
                                     "2000 2024/3 -93 30 500 -563",
                                     "total 2024/3 7 530 530 7",
                                 }));
    EXPECT_EQ(fed.balance.RowCount(), 8u);
    // Only 2023/12 has debits unequal to credits (7 against 0); the later periods balance, even
    // though their closing total stays 7.
    const std::vector<TrialBalance::Row> unbalanced = fed.balance.UnbalancedPeriods();
    ASSERT_EQ(unbalanced.size(), 1u);
    EXPECT_EQ(unbalanced[0].year, 2023);
    EXPECT_EQ(unbalanced[0].period, 12);
    EXPECT_TRUE(fed.balance.Exact());
}

TEST(TrialBalance, SetsBudgetsBesideActualsAndGivesABudgetOnlyPeriodItsRow) {
    Fed fed;
    fed.Entry(2024, 1);
    fed.Line("1000", 100, 0);
    fed.Line("2000", 0, 100);
    fed.Entry(2024, 0);  // the opening period comes before period 1
    fed.Line("2000", 0, 40);
    fed.Line("1000", 40, 0);
    fed.Entry(2024, 1, EntryPhase::kBudget);
    fed.Line("1000", 50, 0, 2);
    fed.Entry(2024, 2, EntryPhase::kBudget);
    fed.Line("3000", 5, 0, 1);
    fed.Line("1000", 0, 20, 0);
    fed.balance.Finish();

    std::vector<std::string> rows;
    fed.balance.ForEachRow([&](const TrialBalance::Row& row) {
        rows.push_back((row.total ? std::string("total") : (*row.account)[0]) + " " +
                       std::to_string(row.period) + ": " + Text(row.opening) + " " +
                       Text(row.closing) + " budget " + Text(row.budget) + " " +
                       Text(row.budgetQuantity));
    });
    // Period 2 has only budget lines, yet each account in it gets a row. Account 1000 carries 140
    // through with a budget of 0 - 20 = -20, and account 3000 appears with opening 0. The total's
    // budget is 5 + -20 = -15, and its quantity is 1.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "1000 0: 0 40 budget 0 0",
                        "2000 0: 0 -40 budget 0 0",
                        "total 0: 0 0 budget 0 0",
                        "1000 1: 40 140 budget 50 2",
                        "2000 1: -40 -140 budget 0 0",
                        "total 1: 0 0 budget 50 2",
                        "1000 2: 140 140 budget -20 0",
                        "3000 2: 0 0 budget 5 1",
                        "total 2: 140 140 budget -15 1",
                    }));
    EXPECT_EQ(fed.balance.RowCount(), rows.size());
    EXPECT_TRUE(fed.balance.UnbalancedPeriods().empty());
}

TEST(TrialBalance, SaysWhenASumGoesBeyondSixtyFourBits) {
    Fed fed;
    fed.Entry(2024, 1);
    fed.Line("1000", std::numeric_limits<int64_t>::max(), 0);
    fed.Line("2000", 1, 0);
    // After the second line the period's debit total is already one past the int64 maximum, yet
    // Exact still holds; it turns false only when account 1000's own sum passes the maximum.
    EXPECT_TRUE(fed.balance.Exact());
    fed.Line("1000", 1, 0);
    EXPECT_FALSE(fed.balance.Exact());
}

TEST(TrialBalance, RefusesMorePeriodsThanItsCellsCanName) {
    Fed fed;
    // Each number from 0 to 65535 names a distinct period; for example, 300 gives year 1, period
    // 44.
    for (int period = 0; period < 65536; ++period) fed.Entry(period / 256, period % 256);
    fed.Line("1000", 1, 0);
    fed.Entry(0, 0);  // a period it knows
    // The 65537th distinct period is refused with ImportError, while a period already seen, fed
    // just before, is not.
    EXPECT_THROW(fed.Entry(256, 0), ImportError);
}

}  // namespace
}  // namespace aap::host
