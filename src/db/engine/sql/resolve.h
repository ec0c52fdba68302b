// resolve.h - name resolution: what the names of a SELECT stand for.
//
// The tables and stored queries of a FROM clause are looked up in a catalog
// and become sources, each with a private alias (t0, t1, ...) and its
// columns written in the engine's value form (currency through cdb_cy, dates
// through cdb_date).  A stored query is translated once per statement into a
// common table expression (q0, q1, ...) whose columns are c0, c1, ...; a
// stored query that reaches itself, or one nested too deeply, is refused.  A
// column name is found among the sources of its SELECT; an unknown or
// ambiguous name is refused with a message that says what to write.
// SqlTexts says which SQL text, and which position in it, a message points
// at.

#ifndef AAP_DB_ENGINE_SQL_RESOLVE_H_
#define AAP_DB_ENGINE_SQL_RESOLVE_H_

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/engine/jet_type.h"
#include "db/engine/sql/ast.h"
#include "db/engine/sql/catalog.h"
#include "db/engine/sql/translate.h"

namespace cdb::internal::translator {

// The SQL texts being translated, innermost last: the statement, then the
// stored queries being expanded inside it.  Messages point into the
// innermost.
class SqlTexts {
  public:
    explicit SqlTexts(std::string_view statement);
    // A stored query's text, while it is translated.
    void Enter(std::string sql, std::string where);
    void Leave();
    // Throws CdbException: `what`, the 1-based position and the SQL text.
    [[noreturn]] void Fail(size_t pos, const std::string& what) const;
    // "the IN clause at position 12 ...", for the resolver's messages.
    std::string InClauseAt(size_t pos) const;

  private:
    struct Text {
        std::string sql;
        std::string where;  // " in the stored query 'X'" or ""
    };
    std::vector<Text> texts_;
};

struct SourceColumn {
    std::string name;  // Windows-1252
    std::string sql;   // reference in the engine's value form
    JetType type = JetType::Unknown;
};

// A table or stored query of a FROM clause.
struct Source {
    std::string name;  // the name that qualifies its columns (alias or table name)
    std::string alias;
    std::string sqlFrom;
    bool hasRowid = false;
    std::vector<SourceColumn> columns;
};

// A column of a select list, as the clauses after the list see it.
struct SelectedColumn {
    std::string plain;
    std::string qualifier;
    std::string sql;
    JetType type = JetType::Unknown;
    bool alias = false;
};

// The names one SELECT may use, and what its clauses learn of them.
struct Scope {
    std::vector<Source> sources;
    std::set<std::string> groupSql;                        // the GROUP BY expressions, as SQL
    std::vector<bool> used;                                // sources with a selected column
    bool trackUse = false;                                 // while the select list is read
    const std::vector<SelectedColumn>* outputs = nullptr;  // ORDER BY may name an alias
};

// Finds a column reference among the sources: (source, column).  Returns
// (-1, -1) when `allowMissing` and a plain name is not found; throws for an
// unknown table, an unknown column and an ambiguous name.
std::pair<int, int> FindColumn(const sql::Expr& e, const Scope& sc, bool allowMissing,
                               const SqlTexts& texts);

// A query translated: its SQL and its columns.
struct QueryOut {
    std::string sql;
    std::vector<OutputColumn> cols;
};

// Translates a parsed query on a catalog: how a stored query is expanded.
class QueryTranslator {
  public:
    virtual QueryOut TranslateQuery(const sql::Query& q, Catalog* db) = 0;

  protected:
    ~QueryTranslator() = default;
};

// Resolves the FROM clauses of one statement and keeps the stored queries
// it expands.
class NameResolver {
  public:
    NameResolver(Resolver& resolver, SqlTexts& texts, QueryTranslator& translator);

    // The catalog a SELECT reads: its IN clause's database, or `db`.
    Catalog* CatalogOf(const sql::SelectCore& core, Catalog* db);
    // Adds the tables and stored queries of a FROM item to the scope, in
    // the order they are written.
    void CollectSources(const sql::TableRef& r, Catalog* cat, Scope& sc);
    // "WITH q0(...) AS (...), ... " for the stored queries expanded, or "".
    std::string WithClause() const;

  private:
    struct Cte {
        const Catalog* catalog;
        std::string folded;
        std::string name;
        std::vector<OutputColumn> cols;
    };

    Source TableSource(const TableInfo& table, const sql::TableRef& r, std::string alias) const;
    Source QuerySource(Catalog* cat, const StoredQuery& sq, const sql::TableRef& r,
                       std::string alias);
    void AddSource(Source s, size_t pos, Scope& sc) const;
    const Cte& Expand(Catalog* cat, const StoredQuery& sq, size_t pos);
    void CheckNotExpanding(const Catalog* cat, const std::string& folded, const StoredQuery& sq,
                           size_t pos) const;
    sql::Query ParseStoredQuery(const Catalog* cat, const StoredQuery& sq) const;
    const Cte& AddCte(const Catalog* cat, std::string folded, const QueryOut& out);

    Resolver& resolver_;
    SqlTexts& texts_;
    QueryTranslator& translator_;
    std::deque<Cte> ctes_;
    std::vector<std::string> cteSql_;
    std::vector<std::pair<const Catalog*, std::string>> expanding_;
};

}  // namespace cdb::internal::translator

#endif  // AAP_DB_ENGINE_SQL_RESOLVE_H_
