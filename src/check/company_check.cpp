// company_check.cpp - a company's tables held against what the import reads
// (see company_check.h).
//
// The tables and columns, the readers and the queries all come from
// company/company_reads.h, and the values are read through the module's own
// field readers and read-only queries, so that what the check says is what
// the import does.  A column's type is the one the engine gives the
// column; a column without a declared type the engine knows (NUM, as
// CREATE TABLE ... AS SELECT declares it) takes each value's own type, so
// its values are read one by one and those the reader would not take are
// counted.

#include "check/company_check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "company/company_reads.h"
#include "db/engine/cdb.h"
#include "db/engine/text_cp1252.h"
#include "db/field_readers.h"
#include "db/read_only_query.h"
#include "db/value_changes.h"

namespace aap::check {
namespace {

using cdb::text::Cp1252ToUtf8;

// What the reader makes of a value of a type it does not take.
const char* WhatBecomesOf(FieldReader reader) {
    // Date, text and whole-number readers get their own wording, and every other reader falls to
    // the default, so a reader kind without a case here is described as importing as 0.
    switch (reader) {
        case FieldReader::kDate:
            return "import as no date";
        case FieldReader::kText:
            return "import as empty text";
        case FieldReader::kWholeNumber:
            return "are no whole number (their rows are not matched)";
        default:
            return "import as 0";
    }
}

// One column of one table, with how the import uses it.
struct Expected {
    // Kept in Windows-1252 because it names the table in queries against the database; only the
    // report's copies go through Cp1252ToUtf8.
    std::string table;  // Windows-1252
    // Heading text for the report: empty for a table named outright, a description of the part for
    // a code table.
    std::string role;
    std::string column;  // Windows-1252
    // Points into the list from CompanyColumnReads; Stand dereferences it, so ExpectedColumns must
    // set it on every entry it builds.
    const ColumnRead* read = nullptr;
};

struct Part {
    std::string name;  // Windows-1252
    std::string type;  // Prime, Other, Derived, Rollup
    // Empty for base parts; ReadParts sets it from the rollup table for rollups and to the Prime
    // part's name for Derived parts.
    std::string base;  // the part a linked part hangs off
};

class Checker {
  public:
    explicit Checker(cdb::CdbDatabase& db) : db_(db) {}

    // The order matters: ReadCompany sets the fiscal year that OpenQueries puts into the entry and
    // line queries, and ReadParts fills parts_ and prime_, which OpenQueries and ExpectedColumns
    // both need. Each step catches its own exceptions, so a broken table leaves report fields at
    // their defaults instead of stopping the check.
    CheckReport Run() {
        ReadCompany();
        ReadParts();
        OpenQueries();
        CountEntries();
        for (const Expected& expected : ExpectedColumns()) Stand(expected);
        // report_ is moved out, so each Checker yields one report.
        return std::move(report_);
    }

  private:
    struct Table {
        bool present = false;
        int64_t rows = 0;
        // Keyed by FoldCp1252 of the column name, so a lookup through the same fold finds the
        // column however the expectation spells it; the value keeps the stored name and the
        // engine's type code.
        std::map<std::string, std::pair<std::string, uint16_t>> columns;  // folded name
    };

    // Caches each table under its folded name. try_emplace inserts an empty Table before any query
    // runs, so a table whose open throws stays cached with present false and no columns, is not
    // queried again, and Stand reports its columns missing.
    const Table& TableOf(const std::string& name) {
        auto [at, added] = tables_.try_emplace(cdb::text::FoldCp1252(name));
        Table& table = at->second;
        if (!added) return table;
        try {
            cdb::CdbRecordset rs = OpenReadOnlyQuery(db_, "SELECT * FROM [" + name + "];");
            const cdb::CdbFields fields = rs.Fields();
            for (int i = 0; i < fields.GetCount(); ++i) {
                const cdb::CdbField field = fields.Item(i);
                table.columns[cdb::text::FoldCp1252(field.GetName())] = {field.GetName(),
                                                                         field.GetType()};
            }
            // Set before the row count is taken, so a failing count query still leaves the table
            // present, with 0 rows.
            table.present = true;
            cdb::CdbRecordset count =
                OpenReadOnlyQuery(db_, "SELECT Count(*) AS NumberOfRows FROM [" + name + "];");
            // An empty result, or a count the whole-number reader will not take, leaves rows at 0.
            if (!count.GetEOF())
                table.rows = ReadWholeNumberField(count, "NumberOfRows").value_or(0);
        } catch (const std::exception&) {
            // Missing (or unreadable): its columns say so.
        }
        return table;
    }

    // Two separate try blocks: a missing or unreadable control table still lets the periods be
    // listed, and either failure keeps whatever the report already holds.
    void ReadCompany() {
        try {
            cdb::CdbRecordset rs =
                OpenReadOnlyQuery(db_, std::string("SELECT * FROM [") + columns::kControl + "];");
            // With no control row the name, year and period fields keep their defaults; only the
            // first row is ever read.
            if (rs.GetEOF()) return;
            char name[256];
            ReadTextField(rs, columns::kCompanyName, name);
            report_.company_name = Cp1252ToUtf8(name);
            report_.fiscal_year = ReadShortField(rs, columns::kFiscalYear);
            report_.periods = ReadShortField(rs, columns::kNumberOfPeriods);
            report_.current_period = ReadShortField(rs, columns::kCurrentPeriod);
        } catch (const std::exception&) {
        }
        try {
            for (cdb::CdbRecordset rs = OpenReadOnlyQuery(db_, kPeriodQuery); !rs.GetEOF();
                 rs.MoveNext()) {
                const HostDate begin = ReadDateField(rs, columns::kPeriodBegin);
                char date[32] = "";
                // A column with no date (0) or a date out of range (-1) has year at most 0 and is
                // stored as an empty string, which text() prints as no date; 2024, 1, 5 becomes
                // 2024-01-05.
                if (begin.year > 0) {
                    std::snprintf(date, sizeof date, "%04d-%02d-%02d", begin.year, begin.month,
                                  begin.day);
                }
                report_.period_begins.emplace_back(ReadShortField(rs, columns::kPeriodNumber),
                                                   date);
            }
        } catch (const std::exception&) {
        }
    }

    void ReadParts() {
        try {
            for (cdb::CdbRecordset rs = OpenReadOnlyQuery(db_, kPartsQuery); !rs.GetEOF();
                 rs.MoveNext()) {
                char name[64];
                char type[16];
                ReadTextField(rs, columns::kPartName, name);
                ReadTextField(rs, columns::kPartType, type);
                // Base parts hang off nothing, so their base is empty.
                parts_.push_back({name, type, ""});
            }
            for (cdb::CdbRecordset rs = OpenReadOnlyQuery(db_, kRollupsQuery); !rs.GetEOF();
                 rs.MoveNext()) {
                char name[64];
                char base[64];
                ReadTextField(rs, columns::kRollupName, name);
                ReadTextField(rs, columns::kRollupBase, base);
                // Tagged Rollup here, with the base part taken from the rollup table.
                parts_.push_back({name, "Rollup", base});
            }
        } catch (const std::exception&) {
        }
        // If several parts are typed Prime the last one wins; if none is, prime_ stays empty and
        // reads of the Prime table are skipped in ExpectedColumns.
        for (Part& part : parts_) {
            if (part.type == "Prime") prime_ = part.name;
        }
        // Runs after prime_ is known, so each Derived part hangs off the Prime part and the
        // kLinkedParts case lists it as a column of the Prime code table.
        for (Part& part : parts_) {
            if (part.type == "Derived") part.base = prime_;
        }
    }

    // Opens and at once closes each query the import runs, reading no rows: an open counts in
    // queries, a failure records the query's description with the engine's message. The entry and
    // line queries use the fiscal year ReadCompany found and period 1.
    void OpenQueries() {
        std::vector<std::pair<std::string, std::string>> queries = {
            {"the accounting periods", kPeriodQuery},
            {"the account parts", kPartsQuery},
            {"the rollups", kRollupsQuery},
            {"the beginning balances", kOpeningQuery},
            {"the journal entries", EntryQuery(report_.fiscal_year, 1)},
            {"the journal lines", DetailQuery(report_.fiscal_year, 1)},
        };
        // One code-table query per part, rollups and Derived parts included.
        for (const Part& part : parts_) {
            queries.emplace_back("the codes of " + Cp1252ToUtf8(part.name),
                                 CodeTableQuery(part.name));
        }
        for (const auto& [what, sql] : queries) {
            try {
                OpenReadOnlyQuery(db_, sql).Close();
                ++report_.queries;
            } catch (const std::exception& error) {
                report_.failed_queries.push_back(what + ": " + Cp1252ToUtf8(error.what()));
            }
        }
    }

    // Groups the entry table by fiscal year and period in sorted order, which text() relies on to
    // start a new line when the year changes. A failure stops the loop and keeps the rows read so
    // far.
    void CountEntries() {
        try {
            for (cdb::CdbRecordset rs = OpenReadOnlyQuery(
                     db_,
                     std::string("SELECT FiscalYear, PeriodNumber, Count(*) AS Entries FROM ") +
                         columns::kEntries +
                         " GROUP BY FiscalYear, PeriodNumber ORDER BY FiscalYear, "
                         "PeriodNumber;");
                 !rs.GetEOF(); rs.MoveNext()) {
                report_.entries.push_back({ReadShortField(rs, columns::kEntryYear),
                                           ReadShortField(rs, columns::kEntryPeriod.column),
                                           ReadWholeNumberField(rs, "Entries").value_or(0)});
            }
        } catch (const std::exception&) {
        }
    }

    // Every part whose type is neither Derived nor Rollup, in the order ReadParts collected them.
    std::vector<std::string> BaseParts() const {
        std::vector<std::string> names;
        for (const Part& part : parts_) {
            if (part.type != "Derived" && part.type != "Rollup") names.push_back(part.name);
        }
        return names;
    }

    // Every column of every table the import reads, the part names filled in.
    std::vector<Expected> ExpectedColumns() const {
        // Expands each ColumnRead into concrete table and column names. With parts Account
        // (Prime), Dept (Other) and Region (a rollup on Dept), a kEachBasePart read gives columns
        // Account and Dept, and a kLinkedParts read on the Dept code table gives Region.
        std::vector<Expected> expected;
        for (const ColumnRead* read : CompanyColumnReads()) {
            std::vector<std::pair<std::string, std::string>> tables;  // name, role
            switch (read->table_of) {
                case aap::TableOf::kNamed:
                    tables.emplace_back(read->table, "");
                    break;
                case aap::TableOf::kPartTable:
                    for (const Part& part : parts_) {
                        tables.emplace_back(part.name, "the code table of the " + part.type +
                                                           " part " + Cp1252ToUtf8(part.name));
                    }
                    break;
                case aap::TableOf::kPrimeTable:
                    // Without a Prime part, reads of the Prime table yield nothing, so they are
                    // neither listed nor counted as problems.
                    if (!prime_.empty()) {
                        tables.emplace_back(
                            prime_, "the code table of the Prime part " + Cp1252ToUtf8(prime_));
                    }
                    break;
            }
            for (const auto& [table, role] : tables) {
                std::vector<std::string> names;
                switch (read->column_of) {
                    case ColumnOf::kNamed:
                        names.emplace_back(read->column);
                        break;
                    case ColumnOf::kPartCode:
                        // The code column of a part's table carries the part's own name.
                        names.push_back(table);
                        break;
                    case ColumnOf::kEachBasePart:
                        names = BaseParts();
                        break;
                    case ColumnOf::kLinkedParts:
                        for (const Part& part : parts_) {
                            // Matched ignoring case, so a base written in another case still finds
                            // its table.
                            if (cdb::text::EqualsNoCase(part.base, table)) {
                                names.push_back(part.name);
                            }
                        }
                        break;
                }
                for (const std::string& name : names) expected.push_back({table, role, name, read});
            }
        }
        return expected;
    }

    // Returns the report entry for the table, matched by UTF-8 name ignoring case, or adds one
    // with the table's presence and row count, so each table appears once, in the order it was
    // first expected. A role passed once the entry exists is ignored.
    TableStanding& Standing(const std::string& table, const std::string& role) {
        for (TableStanding& standing : report_.tables) {
            if (cdb::text::EqualsNoCase(standing.table, Cp1252ToUtf8(table))) return standing;
        }
        const Table& found = TableOf(table);
        // The reference returned stays valid only until the next push_back onto report_.tables;
        // Stand finishes with it before Standing is called again.
        report_.tables.push_back({Cp1252ToUtf8(table), role, found.present, found.rows, {}});
        return report_.tables.back();
    }

    // Describes how the import uses the column, skips it if the table already lists the same
    // column with the same use (several reads can expect one column), then holds the engine's type
    // against the reader.
    void Stand(const Expected& expected) {
        TableStanding& table = Standing(expected.table, expected.role);
        const ColumnRead& read = *expected.read;
        ColumnStanding column;
        column.column = Cp1252ToUtf8(expected.column);
        if (read.reader) {
            column.use = std::string("read as ") + FieldReaderName(*read.reader);
            if (read.read_as != nullptr) column.use += std::string(" (as ") + read.read_as + ")";
        } else {
            column.use = "named in a query";
        }
        for (const ColumnStanding& seen : table.columns) {
            if (seen.column == column.column && seen.use == column.use) return;
        }
        const Table& found = TableOf(expected.table);
        const auto at = found.columns.find(cdb::text::FoldCp1252(expected.column));
        // When the table itself is missing, each of its expected columns is listed as missing with
        // that note.
        if (!found.present || at == found.columns.end()) {
            column.type = "missing";
            column.standing = Standing::kMissing;
            column.note = found.present ? "the column is missing" : "the table is missing";
        } else {
            const uint16_t vt = at->second.second;
            column.type = vt == cdb::VT_EMPTY ? "no declared type" : StoredTypeName(vt);
            // A column only named in a query stands as intended once it exists, whatever its type.
            if (!read.reader) {
                column.standing = Standing::kAsIntended;
            } else if (vt == cdb::VT_EMPTY) {
                // Passes the name as stored, so the per-value query names the column the way the
                // engine spells it.
                StandByValues(expected.table, at->second.first, *read.reader, found.rows, column);
            } else if (!FieldReaderAccepts(*read.reader, vt)) {
                // A declared type the reader refuses affects every row alike, so no values are
                // read.
                column.standing = Standing::kChanged;
                column.note = std::string("every value will ") + WhatBecomesOf(*read.reader);
            }
        }
        table.columns.push_back(std::move(column));
    }

    // A column of no declared type: each value's own type decides.
    void StandByValues(const std::string& table, const std::string& name, FieldReader reader,
                       int64_t rows, ColumnStanding& column) {
        // Reads every row of the one column and counts values whose own type the reader refuses.
        // With 10 rows of which 3 hold text for a date reader, the note reads 3 of 10 values will
        // import as no date.
        int64_t changed = 0;
        try {
            for (cdb::CdbRecordset rs =
                     OpenReadOnlyQuery(db_, "SELECT [" + name + "] FROM [" + table + "];");
                 !rs.GetEOF(); rs.MoveNext()) {
                if (!FieldReaderAccepts(reader, rs.GetField(name.c_str()).vt)) ++changed;
            }
        } catch (const std::exception& error) {
            // A query error marks the column changed, with the engine's message as its note.
            column.standing = Standing::kChanged;
            column.note = Cp1252ToUtf8(error.what());
            return;
        }
        // Every value accepted: only the note is set, and the standing is left as it was.
        if (changed == 0) {
            column.note = "each value's own type decides, and the reader takes every one";
            return;
        }
        column.standing = Standing::kChanged;
        column.note = std::to_string(changed) + " of " + std::to_string(rows) + " values will " +
                      WhatBecomesOf(reader) + ": each value's own type decides";
    }

    // Held by reference, so the database must stay open for the Checker's whole life.
    cdb::CdbDatabase& db_;
    CheckReport report_;
    std::vector<Part> parts_;
    std::string prime_;
    // Cache of TableOf, keyed by folded table name.
    std::map<std::string, Table> tables_;
};

// Pads to a width counted in characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are
// skipped, so Café counts 4. Text as wide as the width or wider still gets one space, so the
// fields never run together.
std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t characters =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    return characters >= width ? text + " " : text + std::string(width - characters, ' ');
}

}  // namespace

// One per failed query plus one per column not standing as intended, missing and changed alike;
// main turns any nonzero count into exit status 1.
int CheckReport::problems() const {
    int count = static_cast<int>(failed_queries.size());
    for (const TableStanding& table : tables) {
        for (const ColumnStanding& column : table.columns) {
            count += column.standing != Standing::kAsIntended;
        }
    }
    return count;
}

std::string CheckReport::text() const {
    std::string out = "Company: " + company_name + "\n";
    out += "Fiscal year " + std::to_string(fiscal_year) + ", " + std::to_string(periods) +
           " periods, current period " + std::to_string(current_period) + "\n";
    out += "Periods:";
    for (const auto& [period, begin] : period_begins) {
        out += " " + std::to_string(period) + " (" + (begin.empty() ? "no date" : begin) + ")";
    }
    out += "\nJournal entries by fiscal year and period:";
    // Entries come sorted by year, so a year line opens only when the year changes: 2023 periods
    // 11 and 12 then 2024 period 1 print as 2023: 11 (n) 12 (n) and 2024: 1 (n).
    int year = -1;
    for (const PeriodEntries& entry : entries) {
        if (entry.year != year) {
            year = entry.year;
            out += "\n  " + std::to_string(year) + ":";
        }
        out += " " + std::to_string(entry.period) + " (" + std::to_string(entry.entries) + ")";
    }
    if (entries.empty()) out += " none";
    out += "\n(the import takes fiscal year " + std::to_string(fiscal_year) +
           " from its start period on, 1 unless --start-period says otherwise, and every later "
           "year)\n";

    for (const TableStanding& table : tables) {
        out += "\n" + table.table;
        if (!table.role.empty()) out += " (" + table.role + ")";
        // A missing table shows no row count; row is singular only for exactly 1.
        out += table.present
                   ? ": " + std::to_string(table.rows) + (table.rows == 1 ? " row\n" : " rows\n")
                   : ": missing\n";
        for (const ColumnStanding& column : table.columns) {
            // Widths 24, 18 and 40 line up the name, type and use of each column; a longer value
            // pushes the rest of its line along by one space.
            out +=
                "  " + Padded(column.column, 24) + Padded(column.type, 18) + Padded(column.use, 40);
            switch (column.standing) {
                case Standing::kAsIntended:
                    out += "as intended";
                    break;
                case Standing::kMissing:
                    out += "MISSING";
                    break;
                case Standing::kChanged:
                    out += "WILL NOT IMPORT AS STORED";
                    break;
            }
            if (!column.note.empty()) out += ": " + column.note;
            out += "\n";
        }
    }

    out += "\nQueries: " + std::to_string(queries) + " of the import's queries open";
    if (failed_queries.empty()) {
        out += "\n";
    } else {
        out += "; " + std::to_string(failed_queries.size()) + " fail:\n";
        for (const std::string& failed : failed_queries) out += "  " + failed + "\n";
    }
    const int count = problems();
    out += count == 0 ? "Everything the import reads will import as intended.\n"
                      : std::to_string(count) + (count == 1 ? " thing" : " things") +
                            " will not import as intended.\n";
    return out;
}

CheckReport CheckCompany(const std::string& path) {
    // Opens the company database and runs every check; an exception from opening or from the
    // Checker reaches the caller, which main reports as a file it cannot open.
    cdb::CdbDBEngine engine(false, true, nullptr, nullptr, nullptr, cdb::dbUseJet);
    cdb::CdbDatabase db = engine.Workspaces[0].OpenDatabase(path.c_str(), false, true, nullptr);
    // The Checker holds a reference to db, so it is built and run while db is still open, before
    // Close.
    CheckReport report = Checker(db).Run();
    db.Close();
    return report;
}

}  // namespace aap::check
