// translate.h - writes a Jet syntax tree out as SQLite SQL.
//
// The translator resolves every table, stored query and column of the tree
// against catalogs (one per database that the statement reaches), types every
// expression with Jet's rules, names the result columns as Jet does, and
// writes SQLite SQL in which every table is schema-qualified and every
// column qualified by a private alias (t0, t1, ...).  Stored queries become
// common table expressions (q0, q1, ...).  Text comparisons, grouping,
// sorting and DISTINCT use the collation JETTEXT; currency is computed as
// exact ten-thousandths and dates as OLE dates (see jet_type.h).
//
// Its phases live in files of their own: name resolution (resolve.h),
// expression typing (typing.h), and SELECT/UNION assembly (select.h).

#ifndef AAP_DB_ENGINE_SQL_TRANSLATE_H_
#define AAP_DB_ENGINE_SQL_TRANSLATE_H_

#include <string>
#include <string_view>
#include <vector>

#include "db/engine/jet_type.h"
#include "db/engine/sql/ast.h"
#include "db/engine/sql/catalog.h"

namespace cdb::internal {

struct OutputColumn {
    std::string name;       // offered name: plain, or Table.Column
    std::string plain;      // plain name
    std::string qualifier;  // table (or alias) the column comes from, or empty
    JetType type = JetType::Unknown;
};

struct Translation {
    std::string sql;  // UTF-8 SQLite SQL
    std::vector<OutputColumn> columns;
};

// Translates a parsed statement.  `sqlText` is the Jet SQL it was parsed
// from, for messages.  Throws CdbException naming the table, column or token
// (with its position) that cannot be resolved or typed.
Translation Translate(const sql::Query& query, std::string_view sqlText, Resolver& resolver);

// Quotes a UTF-8 identifier for SQLite ("name", inner quotes doubled).
std::string QuoteIdent(std::string_view utf8);

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_SQL_TRANSLATE_H_
