// company_check.h - a company's tables held against what the import reads,
// without importing: every table and column of company/company_reads.h as
// the company has it, the module's fixed queries opened, the fiscal
// calendar, and the years and periods that hold journal entries.

#ifndef AAP_CHECK_COMPANY_CHECK_H_
#define AAP_CHECK_COMPANY_CHECK_H_

#include <cstdint>
#include <string>
#include <vector>

namespace aap::check {

// How a column stands.
enum class Standing {
    kAsIntended,  // present, and every value imports as stored
    kMissing,     // the table or the column is missing
    kChanged,     // present, but values of its type import as 0, no date or empty text
};

struct ColumnStanding {
    std::string column;  // UTF-8
    std::string use;     // "read as currency", "named in a query", ...
    std::string type;    // the type the engine gives it: "currency", "no declared type", ...
    Standing standing = Standing::kAsIntended;
    std::string note;  // what becomes of its values, where not as intended
};

struct TableStanding {
    std::string table;  // UTF-8
    std::string role;   // "the Prime part's code table", ... or empty
    bool present = false;
    int64_t rows = 0;
    std::vector<ColumnStanding> columns;
};

struct PeriodEntries {
    int year = 0;
    int period = 0;
    int64_t entries = 0;
};

struct CheckReport {
    std::string company_name;  // UTF-8
    int fiscal_year = 0;
    int periods = 0;
    int current_period = 0;
    std::vector<std::pair<int, std::string>> period_begins;  // period, YYYY-MM-DD
    std::vector<PeriodEntries> entries;
    std::vector<TableStanding> tables;
    std::vector<std::string> failed_queries;  // "the journal lines: <reason>"
    int queries = 0;                          // queries opened

    // Columns not as intended, and failed queries.
    int problems() const;
    // The report as text, for the user.
    std::string text() const;
};

// Checks the company database `path` (SQLite or Jet), read-only.  Throws
// std::exception when the file cannot be opened as a database.
CheckReport CheckCompany(const std::string& path);

}  // namespace aap::check

#endif  // AAP_CHECK_COMPANY_CHECK_H_
