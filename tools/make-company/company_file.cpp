// Writes a synthetic company into a SQLite file: schema, structure, balances, budgets and
// journal, in one transaction with the journal and synchronous writes off.
#include "company_file.h"

#include <filesystem>

#include "actual_balances.h"
#include "budget_tables.h"
#include "company_schema.h"
#include "company_structure.h"
#include "journal_generator.h"
#include "journal_tables.h"
#include "sqlite_file.h"
#include "structure_tables.h"

namespace {

// The keys the accounting server keeps on the journal and the code block; the reference
// schema and the fixture companies have none, so they are added only on request.
constexpr const char* kServerKeys[] = {
    "CREATE INDEX JournalEntryKey ON GL_JournalEntry (Batch, Entry);",
    "CREATE INDEX JournalDetailKey ON GL_JournalDetail (Batch, Entry);",
    "CREATE INDEX SummaryCodeBlockKey ON GL_SummaryCodeBlock (RecordKey);",
};

// Returns -1 instead of throwing when the count query fails to prepare or step. The statement is
// finalized either way, and sqlite3_finalize on a null statement does nothing.
std::int64_t CountRows(SqliteFile& file, const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT count(*) FROM " + SqlName(table);
    std::int64_t rows = -1;
    if (sqlite3_prepare_v2(file.Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        rows = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return rows;
}

}  // namespace

std::vector<TableRowCount> WriteCompany(const CompanyOptions& requested, const std::string& path) {
    const CompanyOptions options = ResolveOptions(requested);
    const CompanyStructure company = BuildStructure(options);
    const std::vector<TableDefinition> tables = CompanyTables(company);

    // Writing to a side file and renaming it at the end means path holds either its old content or
    // a complete company. A .partial file left from an earlier run is removed first.
    const std::string partial = path + ".partial";
    std::filesystem::remove(partial);
    std::vector<TableRowCount> counts;
    try {
        SqliteFile file(partial);
        // With the rollback journal and synchronous writes off, a crash can corrupt the side file,
        // but the rename only happens after COMMIT, so such a file never reaches path.
        file.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;");
        for (const TableDefinition& table : tables) {
            file.Execute(CreateTableSql(table));
        }
        WriteStructureTables(file, tables, options, company);

        // The journal is generated three times with the same options, once for each sink:
        // balances, entry rows and detail rows. The three tables agree only because each run
        // yields the same journal.
        ActualBalances balances(options, company);
        GenerateJournal(options, company, balances);
        balances.Write(file, TableNamed(tables, "GL_SumActualBalances"));

        WriteBudgetTable(file, TableNamed(tables, "GL_SumBudgetBalances"), options, company,
                         BudgetMeasure::Amount);
        WriteBudgetTable(file, TableNamed(tables, "GL_SumBudgetQuantities"), options, company,
                         BudgetMeasure::Quantity);
        {
            // The block ends this writer's lifetime before the detail writer is created and before
            // COMMIT.
            JournalEntryWriter entries(file, TableNamed(tables, "GL_JournalEntry"));
            GenerateJournal(options, company, entries);
        }
        {
            JournalDetailWriter lines(file, TableNamed(tables, "GL_JournalDetail"), company);
            GenerateJournal(options, company, lines);
        }
        // The indexes are created after all rows are inserted, inside the same transaction.
        if (options.keyed) {
            for (const char* sql : kServerKeys) {
                file.Execute(sql);
            }
        }
        file.Execute("COMMIT;");
        // Counts are taken after COMMIT and follow the order of the table definitions. A failed
        // count shows as -1 rather than aborting the write.
        for (const TableDefinition& table : tables) {
            counts.push_back({table.name, CountRows(file, table.name)});
        }
        file.Close();
    } catch (...) {
        std::filesystem::remove(partial);
        throw;
    }
    // std::filesystem::rename replaces an existing file at path.
    std::filesystem::rename(partial, path);
    return counts;
}
