// typing.h - expression typing: the Jet type of every expression, and the
// SQLite text that computes its value.
//
// Literals, columns, IIf, the aggregates, and the unary and binary
// operators are typed with Jet's rules (jet_type.h: widening, exact currency
// and decimals, dates as OLE dates); a value is converted only where the
// wider type changes its meaning.  Text comparisons, MIN and MAX of text,
// sorting and grouping use the collation JETTEXT.  The typer also keeps the
// group rules: which clause may hold an aggregate, and the first column of an
// aggregated query that is neither grouped nor aggregated.

#ifndef AAP_DB_ENGINE_SQL_TYPING_H_
#define AAP_DB_ENGINE_SQL_TYPING_H_

#include <initializer_list>
#include <string>

#include "db/engine/jet_type.h"
#include "db/engine/sql/ast.h"
#include "db/engine/sql/resolve.h"

namespace cdb::internal::translator {

// " COLLATE JETTEXT"
extern const std::string kCollate;

// Text, or a value of unknown type (compared and sorted as text).
bool Textish(JetType t);

// Whether an expression holds an aggregate function (IIf is not one).
bool ContainsAggregate(const sql::Expr& e);

// An expression typed: its SQLite text and its Jet type.
struct Typed {
    std::string sql;
    JetType type = JetType::Unknown;
    bool hasAgg = false;
    bool literal = false;
    const sql::Expr* ungrouped = nullptr;  // first column outside GROUP BY and aggregates
};

// The clause an expression is in, and what it allows.
struct Ctx {
    const char* clause;
    bool allowAgg = false;
    bool grouped = false;  // aggregated query: columns must be grouped
    bool inAgg = false;
};

// A value converted to the form of a wider type (IIf branches, UNION arms,
// operands).
std::string Conv(const Typed& x, JetType to);

// A GROUP BY or ORDER BY term: numeric literals as numbers, text collated.
std::string SortTerm(const Typed& t);

// Types the expressions of one SELECT, whose names `scope` holds.
class ExprTyper {
  public:
    ExprTyper(Scope& scope, const SqlTexts& texts) : sc_(scope), texts_(texts) {}

    // Throws CdbException for a name that cannot be resolved, an aggregate
    // where `cx` allows none, and a number out of range.
    Typed Analyze(const sql::Expr& e, const Ctx& cx);

  private:
    Typed IntegerLiteral(const sql::Expr& e) const;
    Typed NumberLiteral(const sql::Expr& e) const;
    Typed ColumnValue(const sql::Expr& e, const Ctx& cx);
    Typed Compose(Typed r, std::initializer_list<const Typed*> parts, const Ctx& cx) const;
    void CheckAggregate(const sql::Expr& e, const Ctx& cx) const;
    Typed Aggregate(const sql::Expr& e, const Ctx& cx);
    Typed IIf(const sql::Expr& e, const Ctx& cx);
    Typed Unary(const sql::Expr& e, const Ctx& cx);
    Typed Binary(const sql::Expr& e, const Ctx& cx);

    Scope& sc_;
    const SqlTexts& texts_;
};

}  // namespace cdb::internal::translator

#endif  // AAP_DB_ENGINE_SQL_TYPING_H_
