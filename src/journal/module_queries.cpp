// module_queries.cpp - the list of the module's SQL texts (see
// module_queries.h).

#include "journal/module_queries.h"

#include "company/company_reads.h"
#include "journal/budget_queries.h"

namespace aap {

// The order follows the import: tables and load queries, one text per code table, the Prime query,
// the budget years, then two maxima per year, balances before quantities as BudgetCondition issues
// them.
std::vector<ModuleQuery> ModuleQueries(const ModuleQueryValues& v) {
    std::vector<ModuleQuery> queries = {
        {"control", columns::kControl},
        {"periods", kPeriodQuery},
        {"parts", kPartsQuery},
        {"rollups", kRollupsQuery},
        {"opening", kOpeningQuery},
        {"entries", EntryQuery(v.startYear, v.startPeriod)},
        {"detail", DetailQuery(v.startYear, v.startPeriod)},
    };
    for (const std::string& table : v.codeTables) {
        queries.push_back({"code table " + table, CodeTableQuery(table)});
    }
    queries.push_back({"prime", PrimeQuery(v.primePart, v.joinedParts)});
    queries.push_back({"budget years", BudgetYearsQuery(v.startYear, v.startPeriod)});
    for (const int year : v.budgetYears) {
        const std::string of = " of " + std::to_string(year);
        queries.push_back(
            {"budget maximum" + of, BudgetMaximumQuery(columns::kBudgetBalances, year)});
        queries.push_back(
            {"quantity maximum" + of, BudgetMaximumQuery(columns::kBudgetQuantities, year)});
    }
    // With no budget chosen, ConsolidateBudget ends the stream before building the scratch
    // database, so neither the union nor the totals query is issued.
    if (v.budgets.empty()) return queries;
    std::string condition;
    // Joined as BudgetCondition joins them: {(2020,1),(2021,3)} gives "(FiscalYear = 2020 AND
    // BudgetNumber = 1) OR (FiscalYear = 2021 AND BudgetNumber = 3)".
    for (const auto& [year, budget] : v.budgets) {
        if (!condition.empty()) condition += " OR ";
        condition += BudgetChoice(year, budget);
    }
    const std::string parts = BudgetPartColumns(v.baseParts);
    queries.push_back({"budget union", BudgetUnionQuery(parts, v.companyPath, condition)});
    queries.push_back({"budget totals", BudgetTotalsQuery(parts)});
    return queries;
}

}  // namespace aap
