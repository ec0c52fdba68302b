// Writes control information, accounting periods, account parts, rollups, code tables and
// GL_SummaryCodeBlock of a synthetic company.
#include "structure_tables.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>

#include "account_chart.h"
#include "fiscal_calendar.h"

namespace {

// A single row: company name, current year, 12, then the current period. The current year is
// dereferenced, so the options must already be resolved.
void WriteControlInformation(SqliteFile& file, const TableDefinition& table,
                             const CompanyOptions& options) {
    InsertStatement insert(file, InsertSql(table));
    insert.Text(options.companyName)
        .Integer(*options.currentYear)
        .Integer(12)
        .Integer(options.currentPeriod);
    insert.InsertRow();
}

// Every fiscal year of the journal, and the current one: a period-0 row, then periods
// 1-12.
void WriteAccountingPeriods(SqliteFile& file, const TableDefinition& table,
                            const CompanyOptions& options) {
    // A set drops the current year when it lies inside the history and keeps the years ascending.
    // For example, start 2020, 3 years and current year 2024 give {2020, 2021, 2022, 2024}, which
    // is 4 × 13 = 52 rows.
    std::set<int> years{*options.currentYear};
    for (int i = 0; i < options.years; ++i) {
        years.insert(options.startYear + i);
    }
    InsertStatement insert(file, InsertSql(table));
    for (int year : years) {
        // The period-0 row has both start and end on the first day of fiscal period 1, and that
        // day lies in the calendar month given by CalendarMonthOf for startMonth.
        const CalendarMonth first = CalendarMonthOf(year, 1, options.startMonth);
        const std::string start = IsoDate(first.year, first.month, 1);
        insert.Integer(year).Integer(0).Text(start).Text(start);
        insert.InsertRow();
        for (int period = 1; period <= 12; ++period) {
            const CalendarMonth month = CalendarMonthOf(year, period, options.startMonth);
            insert.Integer(year)
                .Integer(period)
                .Text(IsoDate(month.year, month.month, 1))
                .Text(IsoDate(month.year, month.month, DaysInMonth(month.year, month.month)));
            insert.InsertRow();
        }
    }
}

// Stored with the Derived parts first, so that only the query's ordering puts the Prime
// part first.
void WriteAccountParts(SqliteFile& file, const TableDefinition& table,
                       const CompanyStructure& company) {
    // The order is the Derived parts, then parts[0] as the Prime part, then the Other parts in
    // their stored order. Rollups are not written here.
    std::vector<std::size_t> order = company.derivedParts;
    order.push_back(0);
    order.insert(order.end(), company.otherParts.begin(), company.otherParts.end());
    InsertStatement insert(file, InsertSql(table));
    for (std::size_t index : order) {
        const Part& part = company.parts[index];
        insert.Integer(part.partNumber)
            .Text(part.name)
            .Text(part.partType)
            .Integer(part.fieldSize)
            .Text(part.briefHeading);
        insert.InsertRow();
    }
}

// Stored in the reverse of the order the converter reads them in.
void WriteRollups(SqliteFile& file, const TableDefinition& table, const CompanyStructure& company) {
    std::vector<const Part*> rollups;
    for (std::size_t index : company.rollups) {
        rollups.push_back(&company.parts[index]);
    }
    // Sorted descending by anchor part, with ties broken by name, so the stored order depends only
    // on the parts and not on the order of company.rollups.
    std::sort(rollups.begin(), rollups.end(), [](const Part* a, const Part* b) {
        return std::tie(a->anchorPart, a->name) > std::tie(b->anchorPart, b->name);
    });
    InsertStatement insert(file, InsertSql(table));
    for (const Part* rollup : rollups) {
        insert.Text(rollup->name)
            .Text(rollup->anchorPart)
            .Integer(rollup->fieldSize)
            .Text(rollup->briefHeading);
        insert.InsertRow();
    }
}

void WriteCodeTable(SqliteFile& file, const TableDefinition& table, const CompanyStructure& company,
                    const Part& part) {
    const auto types = AccountTypes();
    InsertStatement insert(file, InsertSql(table));
    for (std::size_t row = 0; row < part.codes.size(); ++row) {
        const Code& code = part.codes[row];
        insert.Text(code.code)
            .Text(code.description)
            .Text(code.brief)
            .Text(code.active ? "A" : "I");
        // Only Prime code tables get the account-type column, looked up through
        // company.accountType for the same row. The binds must match the number of columns each
        // table defines.
        if (part.role == PartRole::Prime) {
            insert.Integer(types[company.accountType[row]].number);
        }
        // For each link, codeOf[row] is an index into the linked part's codes. The linked code's
        // text is stored, not the index.
        for (const LinkColumn& link : part.links) {
            insert.Text(company.parts[link.part].codes[link.codeOf[row]].code);
        }
        insert.InsertRow();
    }
}

void WriteCodeBlock(SqliteFile& file, const TableDefinition& table,
                    const CompanyStructure& company) {
    InsertStatement insert(file, InsertSql(table));
    for (const CodeBlockRow& row : company.codeBlock) {
        // Laid out like a journal detail row: record key, Prime account code, then one code per
        // Other part in otherParts order.
        insert.Integer(row.recordKey).Text(company.Prime().codes[row.account].code);
        for (std::size_t p = 0; p < company.otherParts.size(); ++p) {
            insert.Text(company.parts[company.otherParts[p]].codes[row.others[p]].code);
        }
        insert.InsertRow();
    }
}

}  // namespace

// A linear search by exact name; the first match wins.
const TableDefinition& TableNamed(const std::vector<TableDefinition>& tables,
                                  const std::string& name) {
    for (const TableDefinition& table : tables) {
        if (table.name == name) {
            return table;
        }
    }
    throw std::logic_error("no table named " + name);
}

void WriteStructureTables(SqliteFile& file, const std::vector<TableDefinition>& tables,
                          const CompanyOptions& options, const CompanyStructure& company) {
    // Control information, periods, parts and rollups are written first, then one code table per
    // part, found by the part's own name, then the code block.
    WriteControlInformation(file, TableNamed(tables, "GL_ControlInformation"), options);
    WriteAccountingPeriods(file, TableNamed(tables, "GL_AcctPeriod"), options);
    WriteAccountParts(file, TableNamed(tables, "AA_AccountParts"), company);
    WriteRollups(file, TableNamed(tables, "AA_Rollups"), company);
    for (const Part& part : company.parts) {
        WriteCodeTable(file, TableNamed(tables, part.name), company, part);
    }
    WriteCodeBlock(file, TableNamed(tables, "GL_SummaryCodeBlock"), company);
}
