// MSysObjects: definition and rows.
#include "system_catalog.h"

namespace jet {

namespace {

// These values go in the Type column: tables take kTableObject and the three containers take
// kContainerObject.
constexpr std::int16_t kTableObject = 1;
constexpr std::int16_t kContainerObject = 3;
constexpr std::int32_t kRootContainer = 0x0F000000;
// kTablesContainer is both the Tables container's id and the parent of every table row. The other
// two containers take the next two ids.
constexpr std::int32_t kTablesContainer = 0x0F000001;
// Set in Flags for the containers and the catalog's own row; user tables get 0.
constexpr std::uint32_t kSystemObject = 0x80000000;

}  // namespace

TableLayout CatalogLayout() {
    // CatalogRow fills cells by position, so this order must stay as it is, with Id at 0, Type at
    // 3 and Flags at 7.
    return TableLayout({{"Id", ColumnType::Long},
                        {"ParentId", ColumnType::Long},
                        {"Name", ColumnType::Text, 255},
                        {"Type", ColumnType::Integer},
                        {"DateCreate", ColumnType::DateTime},
                        {"DateUpdate", ColumnType::DateTime},
                        {"Owner", ColumnType::Binary, 510},
                        {"Flags", ColumnType::Long},
                        {"Database", ColumnType::Memo},
                        {"Connect", ColumnType::Memo},
                        {"ForeignName", ColumnType::Text, 255},
                        {"RmtInfoShort", ColumnType::Binary, 510},
                        {"RmtInfoLong", ColumnType::Ole},
                        {"Lv", ColumnType::Ole},
                        {"LvProp", ColumnType::Ole},
                        {"LvModule", ColumnType::Ole},
                        {"LvExtra", ColumnType::Ole}});
}

std::vector<CatalogEntry> CatalogEntries(
    const std::vector<std::pair<std::string, std::uint32_t>>& userTables) {
    std::vector<CatalogEntry> entries{
        {"Tables", kTablesContainer, kRootContainer, kContainerObject, kSystemObject},
        {"Databases", kTablesContainer + 1, kRootContainer, kContainerObject, kSystemObject},
        {"Relationships", kTablesContainer + 2, kRootContainer, kContainerObject, kSystemObject},
        {"MSysObjects", static_cast<std::int32_t>(kCatalogPage), kTablesContainer, kTableObject,
         kSystemObject},
    };
    for (const auto& [name, page] : userTables) {
        entries.push_back(
            {name, static_cast<std::int32_t>(page), kTablesContainer, kTableObject, 0});
    }
    return entries;
}

std::vector<SourceValue> CatalogRow(const CatalogEntry& entry, double date) {
    // Computed once, since the catalog layout never changes between calls.
    static const std::size_t columns = CatalogLayout().Columns().size();
    std::vector<SourceValue> row(columns);
    auto integer = [](std::int64_t value) {
        SourceValue v;
        v.kind = SourceValue::Kind::Integer;
        v.integer = value;
        return v;
    };
    SourceValue when;
    when.kind = SourceValue::Kind::Real;
    when.real = date;
    row[0] = integer(entry.id);
    row[1] = integer(entry.parentId);
    row[2].kind = SourceValue::Kind::Text;
    // The view points into entry.name, so the row is valid only while the entry lives.
    row[2].bytes = entry.name;
    row[3] = integer(entry.type);
    row[4] = when;
    row[5] = when;
    // Reinterpreting the flags as signed 32-bit turns kSystemObject into -2147483648 instead of
    // 2147483648, a value within the signed 32-bit range.
    row[7] = integer(static_cast<std::int32_t>(entry.flags));
    // Cells left unassigned, such as Owner, the memo and OLE columns and ForeignName, keep the
    // default Null kind.
    return row;
}

}  // namespace jet
