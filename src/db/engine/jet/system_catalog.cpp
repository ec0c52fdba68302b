// system_catalog.cpp - the user tables, from the rows of MSysObjects.
#include "db/engine/jet/system_catalog.h"

#include "db/engine/jet/table_reader.h"

namespace cdb::jet {

namespace {

constexpr std::uint32_t kCatalogPage = 2;
constexpr std::int64_t kTypeTable = 1;
constexpr std::int64_t kTypeOdbcLink = 4;
constexpr std::int64_t kTypeLink = 6;
constexpr std::int64_t kSystemFlags = 0x80000002;
// Only the low 24 bits of a table's Id give its definition page, so an Id of 0x0100002A names page
// 0x2A.
constexpr std::uint32_t kPageMask = 0x00FFFFFF;

// The place of each column the reader needs in the catalog's rows.
struct CatalogColumns {
    std::size_t id, name, type, flags, database, foreignName;
};

// Matches each name exactly, case included, against the catalog's decoded column names, and the
// first match wins. A name that is absent reports damage at page 2 instead of yielding an index.
CatalogColumns FindColumns(const TableReader& catalog, PageFile& file) {
    const auto find = [&](const char* wanted) {
        const auto& columns = catalog.Columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name == wanted) return i;
        }
        file.Damaged(Place{catalog.Name(), kCatalogPage},
                     std::string("the catalog has no column ") + wanted);
    };
    return {find("Id"),    find("Name"),     find("Type"),
            find("Flags"), find("Database"), find("ForeignName")};
}

// Any value that is not text, Null included, gives an empty string, which the loop below treats as
// a row without a name.
std::string TextOf(const Value& value) {
    return value.kind == ValueKind::kText ? std::string(value.bytes) : std::string();
}

}  // namespace

std::vector<CatalogEntry> ReadSystemCatalog(const std::shared_ptr<PageFile>& file) {
    TableReader catalog(std::make_shared<TableShape>(file, "MSysObjects", kCatalogPage));
    const CatalogColumns at = FindColumns(catalog, *file);
    std::vector<CatalogEntry> tables;
    while (catalog.Next()) {
        const std::vector<Value>& row = catalog.Values();
        const Value& type = row[at.type];
        const Value& flags = row[at.flags];
        // A row whose Type is not an integer cannot be given a kind, so it is skipped. A Flags
        // that is not an integer, such as Null, counts as carrying no system bits.
        if (type.kind != ValueKind::kInteger) continue;
        if (flags.kind == ValueKind::kInteger && (flags.integer & kSystemFlags) != 0) continue;
        CatalogEntry entry;
        entry.name = TextOf(row[at.name]);
        if (entry.name.empty()) continue;
        // A Type 1 row also needs an integer Id. One without it falls to the last branch and is
        // dropped, as is any Type other than 1, 4 or 6.
        if (type.integer == kTypeTable && row[at.id].kind == ValueKind::kInteger) {
            entry.kind = CatalogEntry::Kind::kLocal;
            entry.definitionPage = static_cast<std::uint32_t>(row[at.id].integer) & kPageMask;
        } else if (type.integer == kTypeLink) {
            entry.kind = CatalogEntry::Kind::kLinked;
            entry.linkedDatabase = TextOf(row[at.database]);
            entry.foreignName = TextOf(row[at.foreignName]);
        } else if (type.integer == kTypeOdbcLink) {
            entry.kind = CatalogEntry::Kind::kOdbc;
        } else {
            continue;
        }
        tables.push_back(std::move(entry));
    }
    return tables;
}

}  // namespace cdb::jet
