// catalog.h - what the translator asks of a database: its tables, their
// columns and declared types, and its stored queries.
//
// A Catalog is one database as the connection that runs the statement sees
// it; a Resolver finds the catalog of the statement and of each IN clause.
// The engine implements both over its SQLite connection (engine_internal.h);
// the translator only reads them.  Names are Windows-1252 as Jet gives them,
// compared without regard to case; the SQLite spellings are kept beside
// them for the SQL the translator writes.

#ifndef AAP_DB_ENGINE_SQL_CATALOG_H_
#define AAP_DB_ENGINE_SQL_CATALOG_H_

#include <string>
#include <string_view>
#include <vector>

#include "db/engine/jet_type.h"

namespace cdb::internal {

struct TableColumn {
    std::string name;     // Windows-1252
    std::string sqlName;  // UTF-8, as stored
    DeclaredType type;
};

struct TableInfo {
    std::string schema;   // UTF-8 schema name in the connection ("main", "x1")
    std::string sqlName;  // UTF-8 table name as stored
    std::string name;     // Windows-1252 table name as stored
    bool hasRowid = true;
    std::vector<TableColumn> columns;
};

struct StoredQuery {
    std::string name;  // Windows-1252
    std::string sql;   // Windows-1252 Jet SQL
};

// One database as seen from the connection that runs the statement.
class Catalog {
  public:
    virtual ~Catalog() = default;
    // A table (or view) by name, compared without regard to case; tables of
    // a Jet file are declared on first use.  Null when there is none.
    virtual const TableInfo* FindTable(std::string_view name) = 0;
    // A stored query by name, without regard to case.  Null when none.
    virtual const StoredQuery* FindQuery(std::string_view name) = 0;
    // The database file, for messages (Windows-1252).
    virtual const std::string& DisplayPath() const = 0;
};

// Finds the catalogs of a statement.
class Resolver {
  public:
    virtual ~Resolver() = default;
    // The database the statement runs on.
    virtual Catalog* DefaultCatalog() = 0;
    // The database named by an IN clause (Windows-1252 path), made reachable
    // from the connection (attached) as needed.  Throws CdbException when the
    // file cannot be opened; `where` says where the clause is.
    virtual Catalog* CatalogForPath(const std::string& path, const std::string& where) = 0;
};

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_SQL_CATALOG_H_
