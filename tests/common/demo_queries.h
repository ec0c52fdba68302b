// demo_queries.h - the module's SQL texts for an import of the demo company
// (demo/demo.sql; tests/data/jet/demo.db and its Jet twin demo.mdb), from the
// module's own list (src/journal/module_queries.h).
//
// The engine's tests run these texts; the module's tests hold what a demo
// import really issues to them (tests/module/issued_queries_test.cpp), so the
// values below are checked against the module too.

#ifndef AAP_TESTS_COMMON_DEMO_QUERIES_H_
#define AAP_TESTS_COMMON_DEMO_QUERIES_H_

#include <stdexcept>
#include <string>
#include <vector>

#include "journal/module_queries.h"

namespace aap::test {

// The demo's values from fiscal 1997, `startPeriod` on: parts Account (Prime),
// Fund and Dept (Derived), rollups Region on Dept and Group on Fund; budgets 3
// for 1997 and 2 for 1998.
inline ModuleQueryValues DemoQueryValues(const std::string& companyPath, int startPeriod = 1) {
    ModuleQueryValues values;
    values.startYear = 1997;
    values.startPeriod = startPeriod;
    values.codeTables = {"Fund", "Dept", "Region", "Group"};
    values.primePart = "Account";
    values.joinedParts = {"Dept"};
    values.baseParts = {"Account", "Fund"};
    values.budgetYears = {1997, 1998};
    values.budgets = {{1997, 3}, {1998, 2}};
    values.companyPath = companyPath;
    return values;
}

inline std::vector<ModuleQuery> DemoQueries(const std::string& companyPath, int startPeriod = 1) {
    return ModuleQueries(DemoQueryValues(companyPath, startPeriod));
}

// The text of the demo query `name`.
inline std::string DemoQuery(const std::string& name, const std::string& companyPath = "",
                             int startPeriod = 1) {
    for (const ModuleQuery& query : DemoQueries(companyPath, startPeriod)) {
        if (query.name == name) return query.text;
    }
    throw std::invalid_argument("no module query named " + name);
}

// The texts of the demo queries that open over the company itself as
// dynasets: all but the table opened whole ("control"), the union stored in
// the scratch database ("budget union") and the totals read from it
// ("budget totals").
inline std::vector<std::string> DemoCompanyQueryTexts(int startPeriod = 1) {
    std::vector<std::string> texts;
    for (const ModuleQuery& query : DemoQueries("", startPeriod)) {
        if (query.name == "control" || query.name == "budget union" ||
            query.name == "budget totals") {
            continue;
        }
        texts.push_back(query.text);
    }
    return texts;
}

}  // namespace aap::test

#endif  // AAP_TESTS_COMMON_DEMO_QUERIES_H_
