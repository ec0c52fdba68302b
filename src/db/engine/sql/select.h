// select.h - SELECT and UNION assembly: the SQLite text of a query.
//
// One SELECT is written clause by clause: its FROM (the first table drives
// the join when nothing orders the rows, through CROSS JOIN), GROUP BY first
// among the expressions since it decides what the select list may use, then
// the select list with Jet's column names (Table.Column only where two
// columns share a name, ExprNNNN for unnamed expressions), WHERE, HAVING,
// ORDER BY, and DISTINCTROW as a grouping on the rowids of the tables whose
// columns are selected.  A UNION widens each column to the type of all its
// arms and orders by result column number.  Names are resolved by
// resolve.h, expressions typed by typing.h.

#ifndef AAP_DB_ENGINE_SQL_SELECT_H_
#define AAP_DB_ENGINE_SQL_SELECT_H_

#include <string>
#include <string_view>
#include <vector>

#include "db/engine/jet_type.h"
#include "db/engine/sql/ast.h"
#include "db/engine/sql/catalog.h"
#include "db/engine/sql/resolve.h"
#include "db/engine/sql/typing.h"

namespace cdb::internal::translator {

// Translates the queries of one statement: the statement itself and the
// stored queries it reaches.
class SelectTranslator final : public QueryTranslator {
  public:
    SelectTranslator(Resolver& resolver, std::string_view sqlText);

    QueryOut TranslateQuery(const sql::Query& q, Catalog* db) override;
    // "WITH ... " for the stored queries translated so far, or "".
    std::string WithClause() const { return names_.WithClause(); }

  private:
    // One SELECT written, but for the conversions a UNION may add.
    struct CoreOut {
        std::string prefix;  // "SELECT " or "SELECT DISTINCT "
        std::vector<SelectedColumn> cols;
        std::string rest;  // " FROM ..." through HAVING
        std::string orderBy;
        bool distinct = false;
    };
    using OrderBy = std::vector<sql::OrderItem>;

    QueryOut SingleSelect(const sql::Query& q, Catalog* db);
    QueryOut Union(const sql::Query& q, Catalog* db);
    std::vector<JetType> UnionTypes(const std::vector<CoreOut>& cores) const;
    std::string UnionOrderBy(const OrderBy& orderBy, const std::vector<OutputColumn>& cols,
                             const std::vector<JetType>& types) const;
    int UnionColumn(const sql::Expr& e, const std::vector<OutputColumn>& cols) const;
    static std::string Assemble(const CoreOut& c, const std::vector<JetType>& types, bool collate);

    CoreOut TranslateCore(const sql::SelectCore& core, Catalog* db, const OrderBy* orderBy);
    std::string FromClause(const sql::SelectCore& core, Scope& sc, ExprTyper& typer,
                           bool firstTableDrives);
    std::string JoinText(const sql::TableRef& r, Scope& sc, ExprTyper& typer, int& next,
                         const char* join);
    std::string GroupByClause(const sql::SelectCore& core, Scope& sc, ExprTyper& typer);
    std::vector<SelectedColumn> SelectList(const sql::SelectCore& core, Scope& sc, ExprTyper& typer,
                                           bool aggregated);
    void AddStarColumns(const sql::SelectItem& item, Scope& sc, bool aggregated,
                        std::vector<SelectedColumn>& cols) const;
    SelectedColumn SelectedExpr(const sql::SelectItem& item, Scope& sc, ExprTyper& typer,
                                bool aggregated, int& exprNumber);
    std::string WhereClause(const sql::SelectCore& core, ExprTyper& typer);
    std::string HavingClause(const sql::SelectCore& core, ExprTyper& typer);
    std::string OrderByClause(const OrderBy& orderBy, Scope& sc, ExprTyper& typer,
                              const std::vector<SelectedColumn>& cols, bool aggregated);
    void CheckGrouped(const Typed& t, const char* in) const;
    void DistinctRow(const Scope& sc, bool& distinct, std::string& groupSql) const;

    SqlTexts texts_;
    NameResolver names_;
};

}  // namespace cdb::internal::translator

#endif  // AAP_DB_ENGINE_SQL_SELECT_H_
