// budget_queries.h - the SQL of the budget consolidation: the years with
// journal entries, each year's highest budget number in a budget table, the
// union of the two budget tables stored in the scratch database, and the
// totals read from it.

#ifndef AAP_JOURNAL_BUDGET_QUERIES_H_
#define AAP_JOURNAL_BUDGET_QUERIES_H_

#include <span>
#include <string>
#include <string_view>

namespace aap {

// The name under which the union query is stored in the scratch database.
inline constexpr char kBudgetQueryName[] = "Budget";

// The fiscal years with journal entries from a start year and period on.
std::string BudgetYearsQuery(int startYear, int startPeriod);

// The highest budget number of `year` in the budget table `table`, read as
// MaxOfBudgetNumber.
std::string BudgetMaximumQuery(std::string_view table, int year);

// One year's budget in the union's condition; the choices are joined by " OR ".
std::string BudgetChoice(int year, int budget);

// "[Account], [Fund], " for the base parts' names (already checked by
// BracketName), as the union and the totals group by them.
std::string BudgetPartColumns(std::span<const std::string> baseParts);

// The union of the two budget tables of the company at `companyPath`, for the
// budgets `condition` chooses, by part columns, year and period.
std::string BudgetUnionQuery(const std::string& partColumns, std::string_view companyPath,
                             const std::string& condition);

// The totals of the stored union query, by part columns, year and period.
std::string BudgetTotalsQuery(const std::string& partColumns);

}  // namespace aap

#endif  // AAP_JOURNAL_BUDGET_QUERIES_H_
