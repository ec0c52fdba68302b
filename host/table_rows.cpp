// table_rows.cpp - the column names of the table outputs (see table_rows.h).

#include "table_rows.h"

#include "part_columns.h"

namespace aap::host {
namespace {

// The part columns of `company`'s slots [first, end).
void AddPartColumns(std::vector<std::string>& columns, const LoadedCompany& company, int first,
                    int end) {
    // Visits the slots from first up to but not including end, so nothing is added when first is
    // at or past end; the names come from company.partNames, one column per slot.
    for (int slot = first; slot < end; ++slot) {
        columns.push_back(PartColumn(company.partNames[slot]));
    }
}

}  // namespace

// Eight names, in the order WriteCompanyRow writes its cells; selected_journal_entries holds
// entryTotal minus one.
std::vector<std::string> CompanyColumns() {
    return {"package",
            "company_name",
            "company_path",
            "fiscal_year",
            "fiscal_start_month",
            "current_period",
            "start_period",
            "selected_journal_entries"};
}

// Seven names, matching the cells WritePartRows writes for each slot.
std::vector<std::string> PartsColumns() {
    return {"slot", "part", "kind", "type", "base_part", "field_size", "brief_heading"};
}

std::vector<std::string> CodesColumns(const LoadedCompany& company) {
    std::vector<std::string> columns = {
        "slot",   "part",         "code",    "description", "brief_description",
        "status", "balance_side", "category"};
    // After the eight fixed names come the linked slots, from BaseParts() up to PartSlots(), which
    // is the range of segments WriteCodeRow appends.
    AddPartColumns(columns, company, company.BaseParts(), company.PartSlots());
    return columns;
}

std::vector<std::string> EntriesColumns() {
    return {"entry",         "phase",           "entry_date",  "transaction_date",
            "apply_to_year", "apply_to_period", "source_code", "kind",
            "reference",     "explanation",     "description"};
}

std::vector<std::string> LinesColumns(const LoadedCompany& company) {
    std::vector<std::string> columns = {"entry", "phase", "line"};
    // Only the base slots, 0 up to BaseParts(), match WriteLineRow's loop over the segments of the
    // line's account.
    AddPartColumns(columns, company, 0, company.BaseParts());
    for (const char* name : {"description", "debit", "credit", "quantity"}) {
        columns.push_back(name);
    }
    return columns;
}

std::vector<std::string> TrialBalanceColumns(const LoadedCompany& company) {
    std::vector<std::string> columns = {"row"};
    // The first column holds "total" or "account". For a company with two base parts this gives 1
    // + 2 + 8 = 11 columns.
    AddPartColumns(columns, company, 0, company.BaseParts());
    for (const char* name : {"fiscal_year", "period", "opening", "debit", "credit", "closing",
                             "budget", "budget_quantity"}) {
        columns.push_back(name);
    }
    return columns;
}

}  // namespace aap::host
