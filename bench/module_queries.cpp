// module_queries.cpp - prints, one a line, every SQL text the module issues
// to open a company and build its budget (the company load, the account
// parts, the budget consolidation), recorded as the module issues them:
// bench/floor-queries.sh turns them into the floor's SQLite script.
//
//   module-queries COMPANY [START_PERIOD]      (START_PERIOD defaults to 1)
//
// A table the module opens whole is printed as its bare name.  The scratch
// database of the budget is the module's own, removed at the end.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "aap/host_records.h"
#include "company/company_load.h"
#include "db/converter_state.h"
#include "db/engine/cdb.h"
#include "db/read_only_query.h"
#include "journal/budget_consolidation.h"

namespace {

void PrintText(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

int Fail(const aap::CallOutcome& outcome) {
    std::fprintf(stderr, "module-queries: %s (%s)\n", outcome.message.c_str(),
                 outcome.detail.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: module-queries COMPANY [START_PERIOD]\n");
        return 2;
    }
    try {
        aap::ConverterState state;
        aap::CompanyInfo company{};
        aap::AccountStructure structure{};
        int32_t entryTotal = 0;
        aap::WriteRecordText(company.companyPath, argv[1]);
        company.currentPeriod = static_cast<int16_t>(argc == 3 ? std::atoi(argv[2]) : 1);
        aap::queryObserver = PrintText;
        const aap::CallOutcome load = aap::LoadCompany(state, &company, &structure, &entryTotal);
        if (load.result != 1) return Fail(load);
        cdb::CdbDBEngine engine(false, true, nullptr, nullptr, nullptr, cdb::dbUseJet);
        const aap::CallOutcome budget =
            aap::ConsolidateBudget(state, engine.Workspaces[0], &company, &structure);
        if (budget.ShowsMessage()) return Fail(budget);
        aap::queryObserver = nullptr;
        aap::UnloadCompany(state, &structure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "module-queries: %s\n", error.what());
        return 1;
    }
    return 0;
}
