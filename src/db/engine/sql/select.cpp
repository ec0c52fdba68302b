// select.cpp - SELECT and UNION assembly, clause by clause.
#include "db/engine/sql/select.h"

#include "db/engine/sql/translate.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal::translator {

using sql::Expr;
using sql::ExprKind;
using sql::Query;
using sql::SelectCore;
using sql::SelectItem;
using sql::TableRef;

namespace {

// Jet's names of result columns: Table.Column where two share a plain name.
void OfferNames(std::vector<OutputColumn>& cols) {
    for (size_t i = 0; i < cols.size(); ++i) {
        bool shared = false;
        for (size_t j = 0; j < cols.size() && !shared; ++j) {
            shared = j != i && text::EqualsNoCase(cols[i].plain, cols[j].plain);
        }
        cols[i].name = shared && !cols[i].qualifier.empty()
                           ? cols[i].qualifier + "." + cols[i].plain
                           : cols[i].plain;
    }
}

// Whether a SELECT aggregates: it groups, has HAVING, or an aggregate
// function in its select list or ORDER BY.
bool Aggregated(const SelectCore& core, const std::vector<sql::OrderItem>* orderBy) {
    bool aggregated = !core.groupBy.empty() || core.having != nullptr;
    for (const auto& item : core.items) {
        if (item.expr && ContainsAggregate(*item.expr)) aggregated = true;
    }
    if (orderBy) {
        for (const auto& o : *orderBy) {
            if (ContainsAggregate(*o.expr)) aggregated = true;
        }
    }
    return aggregated;
}

}  // namespace

SelectTranslator::SelectTranslator(Resolver& resolver, std::string_view sqlText)
    : texts_(sqlText), names_(resolver, texts_, *this) {}

// ------------------------------------------------------------ queries

QueryOut SelectTranslator::TranslateQuery(const Query& q, Catalog* db) {
    return q.cores.size() == 1 ? SingleSelect(q, db) : Union(q, db);
}

QueryOut SelectTranslator::SingleSelect(const Query& q, Catalog* db) {
    QueryOut out;
    CoreOut c = TranslateCore(q.cores[0], db, &q.orderBy);
    std::vector<JetType> types;
    for (const auto& col : c.cols) types.push_back(col.type);
    out.sql = Assemble(c, types, c.distinct) + c.orderBy;
    for (const auto& col : c.cols) {
        out.cols.push_back(OutputColumn{"", col.plain, col.qualifier, col.type});
    }
    OfferNames(out.cols);
    return out;
}

QueryOut SelectTranslator::Union(const Query& q, Catalog* db) {
    QueryOut out;
    bool dedup = false;
    for (bool all : q.unionAll) dedup = dedup || !all;
    std::vector<CoreOut> cores;
    for (const auto& core : q.cores) {
        cores.push_back(TranslateCore(core, db, nullptr));
        if (cores.back().cols.size() != cores.front().cols.size()) {
            texts_.Fail(core.pos,
                        "the SELECT parts of this UNION have different numbers of columns (" +
                            std::to_string(cores.front().cols.size()) + " and " +
                            std::to_string(cores.back().cols.size()) + ")");
        }
    }
    const std::vector<JetType> types = UnionTypes(cores);
    for (size_t k = 0; k < cores.size(); ++k) {
        if (k) out.sql += q.unionAll[k - 1] ? " UNION ALL " : " UNION ";
        out.sql += Assemble(cores[k], types, dedup || cores[k].distinct);
    }
    const CoreOut& first = cores.front();
    for (size_t i = 0; i < first.cols.size(); ++i) {
        out.cols.push_back(
            OutputColumn{"", first.cols[i].plain, first.cols[i].qualifier, types[i]});
    }
    OfferNames(out.cols);
    if (!q.orderBy.empty()) out.sql += UnionOrderBy(q.orderBy, out.cols, types);
    return out;
}

// Each column of a UNION has the type of all its arms, widened.
std::vector<JetType> SelectTranslator::UnionTypes(const std::vector<CoreOut>& cores) const {
    std::vector<JetType> types;
    for (size_t i = 0; i < cores.front().cols.size(); ++i) {
        JetType t = JetType::Null;
        for (const auto& c : cores) t = Widen(t, c.cols[i].type);
        types.push_back(t);
    }
    return types;
}

// The ORDER BY of a UNION, by result column number.
std::string SelectTranslator::UnionOrderBy(const OrderBy& orderBy,
                                           const std::vector<OutputColumn>& cols,
                                           const std::vector<JetType>& types) const {
    std::string sql = " ORDER BY ";
    for (size_t i = 0; i < orderBy.size(); ++i) {
        const auto& item = orderBy[i];
        const int found = UnionColumn(*item.expr, cols);
        if (i) sql += ", ";
        sql += std::to_string(found + 1);
        if (Textish(types[found])) sql += kCollate;
        if (item.desc) sql += " DESC";
    }
    return sql;
}

// The result column an ORDER BY term of a UNION names (plain, offered, or
// qualified name); throws when it names none.
int SelectTranslator::UnionColumn(const Expr& e, const std::vector<OutputColumn>& cols) const {
    if (e.kind == ExprKind::Column) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const auto& oc = cols[c];
            bool match = e.qualifier.empty() ? text::EqualsNoCase(e.text, oc.plain) ||
                                                   text::EqualsNoCase(e.text, oc.name)
                                             : text::EqualsNoCase(e.text, oc.plain) &&
                                                   text::EqualsNoCase(e.qualifier, oc.qualifier);
            if (match) return static_cast<int>(c);
        }
    }
    texts_.Fail(e.pos, "the ORDER BY of a UNION must name a column of its result");
}

// A SELECT with its columns converted to `types`; text collated when the
// rows are made distinct.
std::string SelectTranslator::Assemble(const CoreOut& c, const std::vector<JetType>& types,
                                       bool collate) {
    std::string s = c.prefix;
    for (size_t i = 0; i < c.cols.size(); ++i) {
        if (i) s += ", ";
        Typed t;
        t.sql = c.cols[i].sql;
        t.type = c.cols[i].type;
        std::string v = Conv(t, types[i]);
        if (collate && Textish(types[i])) {
            s += "(" + v + kCollate + ")";
        } else {
            s += v;
        }
    }
    return s + c.rest;
}

// ------------------------------------------------------------ one SELECT

SelectTranslator::CoreOut SelectTranslator::TranslateCore(const SelectCore& core, Catalog* db,
                                                          const OrderBy* orderBy) {
    Catalog* cat = names_.CatalogOf(core, db);
    Scope sc;
    for (const auto& ref : core.from) names_.CollectSources(*ref, cat, sc);
    sc.used.assign(sc.sources.size(), false);
    const bool aggregated = Aggregated(core, orderBy);
    const bool ordered = orderBy != nullptr && !orderBy->empty();

    // Rows that nothing orders come in the stored order of the first
    // table: it drives the join (CROSS JOIN keeps SQLite from choosing
    // another outer table).
    const bool firstTableDrives =
        !aggregated && !ordered && core.quantifier != SelectCore::Quantifier::Distinct;
    ExprTyper typer(sc, texts_);
    const std::string from = FromClause(core, sc, typer, firstTableDrives);
    // GROUP BY first: its expressions decide what the select list may use.
    std::string groupSql = GroupByClause(core, sc, typer);

    CoreOut out;
    out.cols = SelectList(core, sc, typer, aggregated);
    const std::string whereSql = WhereClause(core, typer);
    const std::string havingSql = HavingClause(core, typer);
    if (ordered) out.orderBy = OrderByClause(*orderBy, sc, typer, out.cols, aggregated);

    out.distinct = core.quantifier == SelectCore::Quantifier::Distinct;
    if (core.quantifier == SelectCore::Quantifier::DistinctRow && !aggregated &&
        sc.sources.size() > 1) {
        DistinctRow(sc, out.distinct, groupSql);
    }
    out.prefix = out.distinct ? "SELECT DISTINCT " : "SELECT ";
    out.rest = " FROM " + from;
    if (!whereSql.empty()) out.rest += " WHERE " + whereSql;
    if (!groupSql.empty()) out.rest += " GROUP BY " + groupSql;
    if (!havingSql.empty()) out.rest += " HAVING " + havingSql;
    return out;
}

std::string SelectTranslator::FromClause(const SelectCore& core, Scope& sc, ExprTyper& typer,
                                         bool firstTableDrives) {
    const char* join = firstTableDrives ? " CROSS JOIN " : " INNER JOIN ";
    int next = 0;
    std::string from;
    for (size_t i = 0; i < core.from.size(); ++i) {
        if (i) from += firstTableDrives ? join : ", ";
        from += JoinText(*core.from[i], sc, typer, next, join);
    }
    return from;
}

// A FROM item: a source, or a join of two with its ON condition.  `next`
// counts the sources written, in the order they were collected.
std::string SelectTranslator::JoinText(const TableRef& r, Scope& sc, ExprTyper& typer, int& next,
                                       const char* join) {
    if (r.kind == TableRef::Kind::Table) return sc.sources[next++].sqlFrom;
    std::string left = JoinText(*r.left, sc, typer, next, join);
    std::string right = JoinText(*r.right, sc, typer, next, join);
    if (r.right->kind == TableRef::Kind::Join) right = "(" + right + ")";
    if (ContainsAggregate(*r.on)) {
        texts_.Fail(r.on->pos, "aggregate functions are not allowed in ON");
    }
    Typed on = typer.Analyze(*r.on, Ctx{"ON"});
    return left + join + right + " ON " + on.sql;
}

std::string SelectTranslator::GroupByClause(const SelectCore& core, Scope& sc, ExprTyper& typer) {
    std::string groupSql;
    for (const auto& g : core.groupBy) {
        Typed t = typer.Analyze(*g, Ctx{"GROUP BY"});
        sc.groupSql.insert(t.sql);
        if (!groupSql.empty()) groupSql += ", ";
        groupSql += SortTerm(t);
    }
    return groupSql;
}

// The select list, noting which sources have a column selected.
std::vector<SelectedColumn> SelectTranslator::SelectList(const SelectCore& core, Scope& sc,
                                                         ExprTyper& typer, bool aggregated) {
    std::vector<SelectedColumn> cols;
    int exprNumber = 1000;
    sc.trackUse = true;
    for (const auto& item : core.items) {
        if (item.kind == SelectItem::Kind::Expr) {
            cols.push_back(SelectedExpr(item, sc, typer, aggregated, exprNumber));
        } else {
            AddStarColumns(item, sc, aggregated, cols);
        }
    }
    sc.trackUse = false;
    return cols;
}

// * or Table.*: every column of the sources it names.
void SelectTranslator::AddStarColumns(const SelectItem& item, Scope& sc, bool aggregated,
                                      std::vector<SelectedColumn>& cols) const {
    bool any = false;
    for (size_t s = 0; s < sc.sources.size(); ++s) {
        const Source& src = sc.sources[s];
        if (item.kind == SelectItem::Kind::TableStar &&
            !text::EqualsNoCase(src.name, item.qualifier)) {
            continue;
        }
        any = true;
        sc.used[s] = true;
        for (const auto& col : src.columns) {
            if (aggregated && !sc.groupSql.count(col.sql)) {
                texts_.Fail(item.pos, "the column " + src.name + "." + col.name +
                                          " (from '*') is neither in the GROUP BY nor in an "
                                          "aggregate function");
            }
            cols.push_back(SelectedColumn{col.name, src.name, col.sql, col.type, false});
        }
    }
    if (!any) texts_.Fail(item.pos, "'" + item.qualifier + ".*' names no table of the FROM clause");
}

// An expression of the select list, named by its alias, its column, or
// ExprNNNN.
SelectedColumn SelectTranslator::SelectedExpr(const SelectItem& item, Scope& sc, ExprTyper& typer,
                                              bool aggregated, int& exprNumber) {
    Typed t = typer.Analyze(*item.expr, Ctx{"SELECT", true, aggregated});
    if (aggregated) CheckGrouped(t, "");
    SelectedColumn oc;
    oc.sql = t.sql;
    oc.type = t.type;
    if (item.hasAlias) {
        oc.plain = item.alias;
        oc.alias = true;
    } else if (item.expr->kind == ExprKind::Column) {
        const auto [src, col] = FindColumn(*item.expr, sc, false, texts_);
        oc.plain = sc.sources[src].columns[col].name;
        oc.qualifier = sc.sources[src].name;
    } else {
        oc.plain = "Expr" + std::to_string(exprNumber++);
    }
    return oc;
}

std::string SelectTranslator::WhereClause(const SelectCore& core, ExprTyper& typer) {
    if (!core.where) return "";
    if (ContainsAggregate(*core.where)) {
        texts_.Fail(core.where->pos, "aggregate functions are not allowed in WHERE (use HAVING)");
    }
    return typer.Analyze(*core.where, Ctx{"WHERE"}).sql;
}

std::string SelectTranslator::HavingClause(const SelectCore& core, ExprTyper& typer) {
    if (!core.having) return "";
    Typed t = typer.Analyze(*core.having, Ctx{"HAVING", true, true});
    CheckGrouped(t, " in HAVING");
    return t.sql;
}

// ORDER BY of one SELECT: its terms may also name an alias of `cols`.
std::string SelectTranslator::OrderByClause(const OrderBy& orderBy, Scope& sc, ExprTyper& typer,
                                            const std::vector<SelectedColumn>& cols,
                                            bool aggregated) {
    sc.outputs = &cols;
    std::string sql = " ORDER BY ";
    for (size_t i = 0; i < orderBy.size(); ++i) {
        const auto& item = orderBy[i];
        Typed t = typer.Analyze(*item.expr, Ctx{"ORDER BY", aggregated, aggregated});
        if (aggregated) CheckGrouped(t, " in ORDER BY");
        if (i) sql += ", ";
        sql += SortTerm(t);
        if (item.desc) sql += " DESC";
    }
    sc.outputs = nullptr;
    return sql;
}

// Throws when an expression of an aggregated query uses a column that is
// neither grouped nor aggregated; `in` names the clause (" in HAVING"), or is
// empty for the select list.
void SelectTranslator::CheckGrouped(const Typed& t, const char* in) const {
    if (!t.ungrouped) return;
    const Expr& e = *t.ungrouped;
    const std::string column =
        e.qualifier.empty() ? "'" + e.text + "'" : "'" + e.qualifier + "." + e.text + "'";
    texts_.Fail(e.pos, "the column " + column + in +
                           " is neither in the GROUP BY nor in an aggregate function");
}

// DISTINCTROW: one row per combination of rows of the tables whose columns
// are selected (it matters only when some table is not): a GROUP BY on their
// rowids, or DISTINCT when one of them has none.
void SelectTranslator::DistinctRow(const Scope& sc, bool& distinct, std::string& groupSql) const {
    std::string rowids;
    bool allRowid = true;
    size_t contributing = 0;
    for (size_t s = 0; s < sc.sources.size(); ++s) {
        if (!sc.used[s]) continue;
        ++contributing;
        allRowid = allRowid && sc.sources[s].hasRowid;
        if (!rowids.empty()) rowids += ", ";
        rowids += QuoteIdent(sc.sources[s].alias) + "._rowid_";
    }
    if (contributing == sc.sources.size()) return;
    if (contributing > 0 && allRowid) {
        groupSql = rowids;
    } else {
        distinct = true;
    }
}

}  // namespace cdb::internal::translator
