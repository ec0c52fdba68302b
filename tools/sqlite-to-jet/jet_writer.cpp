// The conversion: header, catalog, then each table streamed from SQLite.
#include "jet_writer.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "declared_type.h"
#include "header_page.h"
#include "page_file.h"
#include "sqlite_source.h"
#include "system_catalog.h"
#include "table_writer.h"
#include "usage_map.h"

namespace jet {

namespace {

// Creation date of every file (2000-01-01), so that the same input gives the same bytes.
constexpr double kCreationDate = 36526.0;

std::vector<WrittenTable> WriteTables(SqliteSource& source, PageFile& file,
                                      const JetWriterOptions& options) {
    // An unknown shuffle table name is refused before any page is allocated.
    std::vector<SourceTable> tables = source.Tables();
    if (options.shuffleTable &&
        std::none_of(tables.begin(), tables.end(), [&](const SourceTable& table) {
            return table.name == *options.shuffleTable;
        })) {
        throw std::runtime_error("no table " + *options.shuffleTable + " to shuffle");
    }

    // The order of allocation fixes the page numbers: header 0, free-pages map 1, then the
    // catalog's definition page. The check below requires exactly this, so nothing may allocate a
    // page before these.
    const std::uint32_t headerPage = file.Allocate();
    const std::uint32_t freePagesPage = file.Allocate();
    const TableLayout catalog = CatalogLayout();
    TableWriter catalogWriter(file, catalog, true);
    if (headerPage != 0 || freePagesPage != 1 || catalogWriter.DefinitionPage() != kCatalogPage) {
        throw std::logic_error("the fixed pages were not allocated first");
    }

    std::vector<WrittenTable> written;
    std::vector<std::pair<std::string, std::uint32_t>> definitions;
    for (SourceTable& table : tables) {
        std::vector<ColumnSpec> columns;
        try {
            // The textual flag is set on each source column before ReadRows is given the table.
            for (SourceColumn& column : table.columns) {
                columns.push_back(ColumnForDeclaredType(column.name, column.declaredType));
                column.textual = columns.back().type == ColumnType::Text ||
                                 columns.back().type == ColumnType::Memo;
            }
        } catch (const std::runtime_error& error) {
            // Adds the table name to a type error, which names only the column.
            throw std::runtime_error("table " + table.name + ": " + error.what());
        }
        const TableLayout layout(columns);
        TableWriter writer(file, layout, false);
        // Only the named table reads its rows in the seeded order; every other table keeps the
        // SQLite order.
        const bool shuffled = options.shuffleTable && *options.shuffleTable == table.name;
        SqliteSource::Rows rows =
            source.ReadRows(table, shuffled ? std::optional(options.seed) : std::nullopt);
        // Rows are counted from 1, and only for the error message.
        for (std::uint64_t row = 1; rows.Next(); ++row) {
            try {
                writer.AddRow(rows.Values());
            } catch (const ValueError& error) {
                throw std::runtime_error("table " + table.name + ", row " + std::to_string(row) +
                                         ", " + error.what());
            }
        }
        // The row count that Finish returns goes into the summary that WriteJetFile hands back.
        written.push_back({table.name, writer.Finish()});
        definitions.emplace_back(table.name, writer.DefinitionPage());
    }

    // Catalog rows are written only after every table is done, because each entry needs that
    // table's definition page.
    const std::vector<CatalogEntry> entries = CatalogEntries(definitions);
    for (const CatalogEntry& entry : entries) {
        catalogWriter.AddRow(CatalogRow(entry, kCreationDate));
    }
    catalogWriter.Finish();

    // Last, once every page is allocated: the map of free pages and the header.
    DataPage freePages(0);
    freePages.Add(FreePagesMapRow(file.PageCount()));
    freePages.Add(EmptyMapRow());
    file.Write(freePagesPage, freePages.Bytes());
    file.Write(headerPage, jet::HeaderPage(kCreationDate));
    return written;
}

}  // namespace

std::vector<WrittenTable> WriteJetFile(const std::string& sqlitePath, const std::string& jetPath,
                                       const JetWriterOptions& options) {
    SqliteSource source(sqlitePath);
    // Everything is written to the ".partial" file and renamed only on success, so jetPath never
    // holds a half-written file.
    const std::string partial = jetPath + ".partial";
    try {
        PageFile file(partial);
        std::vector<WrittenTable> written = WriteTables(source, file, options);
        file.Close();
        // The rename replaces any existing file at jetPath.
        std::filesystem::rename(partial, jetPath);
        return written;
    } catch (...) {
        // After any failure, the partial file is removed, a removal error is ignored, and the
        // original exception is rethrown.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

}  // namespace jet
