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

std::vector<WrittenTable> writeTables(SqliteSource& source, PageFile& file,
                                      const JetWriterOptions& options) {
    std::vector<SourceTable> tables = source.tables();
    if (options.shuffleTable &&
        std::none_of(tables.begin(), tables.end(), [&](const SourceTable& table) {
            return table.name == *options.shuffleTable;
        })) {
        throw std::runtime_error("no table " + *options.shuffleTable + " to shuffle");
    }

    const std::uint32_t headerPage = file.allocate();
    const std::uint32_t freePagesPage = file.allocate();
    const TableLayout catalog = catalogLayout();
    TableWriter catalogWriter(file, catalog, true);
    if (headerPage != 0 || freePagesPage != 1 || catalogWriter.definitionPage() != kCatalogPage) {
        throw std::logic_error("the fixed pages were not allocated first");
    }

    std::vector<WrittenTable> written;
    std::vector<std::pair<std::string, std::uint32_t>> definitions;
    for (SourceTable& table : tables) {
        std::vector<ColumnSpec> columns;
        try {
            for (SourceColumn& column : table.columns) {
                columns.push_back(columnForDeclaredType(column.name, column.declaredType));
                column.textual = columns.back().type == ColumnType::Text ||
                                 columns.back().type == ColumnType::Memo;
            }
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("table " + table.name + ": " + error.what());
        }
        const TableLayout layout(columns);
        TableWriter writer(file, layout, false);
        const bool shuffled = options.shuffleTable && *options.shuffleTable == table.name;
        SqliteSource::Rows rows =
            source.rows(table, shuffled ? std::optional(options.seed) : std::nullopt);
        for (std::uint64_t row = 1; rows.next(); ++row) {
            try {
                writer.addRow(rows.values());
            } catch (const ValueError& error) {
                throw std::runtime_error("table " + table.name + ", row " + std::to_string(row) +
                                         ", " + error.what());
            }
        }
        written.push_back({table.name, writer.finish()});
        definitions.emplace_back(table.name, writer.definitionPage());
    }

    const std::vector<CatalogEntry> entries = catalogEntries(definitions);
    for (const CatalogEntry& entry : entries) {
        catalogWriter.addRow(catalogRow(entry, kCreationDate));
    }
    catalogWriter.finish();

    // Last, once every page is allocated: the map of free pages and the header.
    DataPage freePages(0);
    freePages.add(freePagesMapRow(file.pageCount()));
    freePages.add(emptyMapRow());
    file.write(freePagesPage, freePages.bytes());
    file.write(headerPage, jet::headerPage(kCreationDate));
    return written;
}

}  // namespace

std::vector<WrittenTable> writeJetFile(const std::string& sqlitePath, const std::string& jetPath,
                                       const JetWriterOptions& options) {
    SqliteSource source(sqlitePath);
    const std::string partial = jetPath + ".partial";
    try {
        PageFile file(partial);
        std::vector<WrittenTable> written = writeTables(source, file, options);
        file.close();
        std::filesystem::rename(partial, jetPath);
        return written;
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        throw;
    }
}

}  // namespace jet
