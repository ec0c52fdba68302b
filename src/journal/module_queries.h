// module_queries.h - every SQL text the module issues for one import, by
// name, for a company's values: the tables it opens whole, the queries of the
// company load and the account parts, and those of the budget consolidation.
//
// The texts come from the same functions the company and journal code issue
// them through, so the engine's tests and the benchmark run the module's own
// SQL; a module test records what an import really issues and holds it to
// this list, so that the list cannot fall behind the code.

#ifndef AAP_JOURNAL_MODULE_QUERIES_H_
#define AAP_JOURNAL_MODULE_QUERIES_H_

#include <string>
#include <utility>
#include <vector>

namespace aap {

// What the texts of one import depend on.
struct ModuleQueryValues {
    int startYear = 0;
    int startPeriod = 0;
    std::vector<std::string> codeTables;       // every part's code table but the Prime part's
    std::string primePart;                     // the Prime part
    std::vector<std::string> joinedParts;      // the Derived parts the Prime query joins
    std::vector<std::string> baseParts;        // the base parts, in slot order
    std::vector<int> budgetYears;              // the years with entries from the start on
    std::vector<std::pair<int, int>> budgets;  // (year, budget number) chosen, in year order
    std::string companyPath;                   // as the union query names it
};

// One text: what it reads, and the text as the module issues it (a bare
// table name for a table opened whole).
struct ModuleQuery {
    std::string name;
    std::string text;
};

// Every text an import of a company with `values` issues, in the order it
// issues them.  Without budgets the union and totals queries are left out,
// as the module never builds them.
std::vector<ModuleQuery> ModuleQueries(const ModuleQueryValues& values);

}  // namespace aap

#endif  // AAP_JOURNAL_MODULE_QUERIES_H_
