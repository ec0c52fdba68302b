// budget_consolidation.cpp - the budget number of each year, the stored union
// query and the totals.
//
// The scratch database is not kept at one fixed path shared by every
// process: the engine makes it under a fresh name in the process's private
// folder (CdbWorkspace::CreatePrivateDatabase), so two imports running at
// once never touch each other's budgets, and nothing of it outlives the
// process.

#include "journal/budget_consolidation.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "company/company_reads.h"
#include "db/field_readers.h"
#include "db/read_only_query.h"
#include "db/sql_names.h"
#include "journal/budget_queries.h"

namespace aap {

namespace {

constexpr char kScratchStem[] = "budget-scratch";

// MaxOfBudgetNumber of a maximum query: -1 when the query has no row or the
// year has no rows in the table (an empty maximum).
int16_t ReadBudgetMaximum(cdb::CdbRecordset& rs) {
    if (rs.GetEOF()) return -1;
    const std::optional<int64_t> maximum = ReadWholeNumberField(rs, columns::kBudgetNumber);
    return maximum ? static_cast<int16_t>(*maximum) : int16_t{-1};
}

// The highest budget number of `year` in one budget table, or -1.
int16_t BudgetMaximum(ConverterState& state, const char* table, int16_t year) {
    state.budgetRs = OpenReadOnlyQuery(state.companyDb, BudgetMaximumQuery(table, year));
    const int16_t maximum = ReadBudgetMaximum(state.budgetRs);
    state.budgetRs.Close();
    return maximum;
}

// A failure of one of the guarded opens: its message, shown once.
struct GuardedOpenFailure : std::runtime_error {
    GuardedOpenFailure(const char* message, const std::string& detail)
        : std::runtime_error(detail), message(message) {}
    const char* message;
};

// The selection of (fiscal year, budget number) pairs: for each year with
// journal entries from the start point on, the higher of the two tables'
// highest budget numbers.  Empty when no year has a budget.
std::string BudgetCondition(ConverterState& state, cdb::CdbRecordset& yearList) {
    std::string condition;
    while (!yearList.GetEOF()) {
        const int16_t year = ReadShortField(yearList, columns::kEntryYear);
        int16_t balances = 0;
        int16_t quantities = 0;
        try {
            balances = BudgetMaximum(state, columns::kBudgetBalances, year);
        } catch (const std::exception& error) {
            throw GuardedOpenFailure(kUnableToOpenBudgetBalances, error.what());
        }
        try {
            quantities = BudgetMaximum(state, columns::kBudgetQuantities, year);
        } catch (const std::exception& error) {
            throw GuardedOpenFailure(kUnableToOpenBudgetQuantities, error.what());
        }
        const int16_t budget = quantities > balances ? quantities : balances;
        if (budget >= 0) {
            if (!condition.empty()) condition += " OR ";
            condition += BudgetChoice(year, budget);
        }
        yearList.MoveNext();
    }
    return condition;
}

// "[Account], [Fund], " for the base parts, counting currentPart up to partCount.
std::string PartColumnList(AccountStructure* structure) {
    std::vector<std::string> parts;
    for (structure->currentPart = 0;
         structure->currentPart < structure->partCount && structure->currentPart < kPartSlots;
         ++structure->currentPart) {
        parts.push_back(BracketName(FieldText(structure->partName[structure->currentPart])));
    }
    return BudgetPartColumns(parts);
}

}  // namespace

CallOutcome ConsolidateBudget(ConverterState& state, cdb::CdbWorkspace& workspace,
                              const CompanyInfo* company, AccountStructure* structure) {
    // A scratch database left by an unfinished budget stream goes first.
    state.DiscardScratch();

    cdb::CdbRecordset yearList;
    try {
        yearList = OpenReadOnlyQuery(state.companyDb,
                                     BudgetYearsQuery(state.startYear, state.startPeriod));
    } catch (const std::exception& error) {
        return CallOutcome::Failure(kUnableToOpenJournalEntry, error.what());
    }

    std::string condition;
    try {
        condition = BudgetCondition(state, yearList);
    } catch (const GuardedOpenFailure& failure) {
        if (state.budgetRs.IsOpen()) state.budgetRs.Close();
        return CallOutcome::Failure(failure.message, failure.what());
    }
    yearList.Close();
    if (condition.empty()) {
        // No year from the start point on has a budget: the stream ends.
        state.streamOver = true;
        return CallOutcome::Done(0);
    }

    try {
        state.scratchDb = workspace.CreatePrivateDatabase(kScratchStem);
        const std::string parts = PartColumnList(structure);
        const std::string_view path = FieldText(company->companyPath);
        StoreQuery(state.scratchDb, kBudgetQueryName, BudgetUnionQuery(parts, path, condition));
        try {
            state.budgetRs = OpenReadOnlyQuery(state.scratchDb, BudgetTotalsQuery(parts));
        } catch (const std::exception& error) {
            state.DiscardScratch();
            return CallOutcome::Failure(kUnableToOpenBudget, error.what());
        }
    } catch (const std::exception& error) {
        // Creating the scratch database or its stored query failed.
        state.DiscardScratch();
        state.streamOver = true;
        return CallOutcome::Failure(kUnableToBuildBudget, error.what());
    }
    state.budgetPhase = 1;
    return CallOutcome::Done(1);
}

}  // namespace aap
