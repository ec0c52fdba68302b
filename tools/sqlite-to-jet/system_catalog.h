// The system table MSysObjects, through which readers find the tables: its columns (those
// of the table in every Jet 4 file) and its rows, the three object containers, the
// catalog itself and one row per user table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "row_encoder.h"
#include "table_layout.h"

namespace jet {

// The catalog's definition is always page 2.
constexpr std::uint32_t kCatalogPage = 2;

struct CatalogEntry {
    std::string name;
    std::int32_t id;  // a table's id is its definition page
    std::int32_t parentId;
    std::int16_t type;
    std::uint32_t flags;
};

TableLayout CatalogLayout();

// The catalog's rows for user tables whose definitions are on these pages.
std::vector<CatalogEntry> CatalogEntries(
    const std::vector<std::pair<std::string, std::uint32_t>>& userTables);

// The catalog row of an entry, created and updated at date (an OLE date).
std::vector<SourceValue> CatalogRow(const CatalogEntry& entry, double date);

}  // namespace jet
