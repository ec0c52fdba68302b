// resolve.cpp - name resolution: FROM sources, stored queries as common
// table expressions, column references.
#include "db/engine/sql/resolve.h"

#include "db/engine/cdb_exception.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal::translator {

using sql::Expr;
using sql::TableRef;

// ------------------------------------------------------------ SqlTexts

SqlTexts::SqlTexts(std::string_view statement) {
    // The statement is the bottom text, with an empty `where`, so messages about it name no stored
    // query; `Enter` and `Leave` stack stored-query texts above it.
    texts_.push_back(Text{std::string(statement), ""});
}

// `Expand` calls this just before `TranslateQuery` on a stored query, so failures inside that
// translation point into the stored query's text.
void SqlTexts::Enter(std::string sql, std::string where) {
    texts_.push_back(Text{std::move(sql), std::move(where)});
}

// Pops the innermost text so that later messages point back at the enclosing text.
void SqlTexts::Leave() {
    texts_.pop_back();
}

// Uses the innermost text only; `pos` is 0-based and printed 1-based, so pos 11 reads "at position
// 12".
void SqlTexts::Fail(size_t pos, const std::string& what) const {
    const Text& t = texts_.back();
    throw CdbException(what + " (at position " + std::to_string(pos + 1) + t.where +
                       "). SQL: " + sql::Excerpt(t.sql));
}

// Same numbering as `Fail`, so pos 11 reads "position 12", followed by the innermost text's
// `where`.
std::string SqlTexts::InClauseAt(size_t pos) const {
    const Text& t = texts_.back();
    return "the IN clause at position " + std::to_string(pos + 1) + t.where;
}

// ------------------------------------------------------------ columns

namespace {

// A qualified name (Table.Column): the table must be a source, and have it.
std::pair<int, int> FindQualifiedColumn(const Expr& e, const Scope& sc, const SqlTexts& texts) {
    // The first source whose name matches the qualifier decides, and a missing column fails at
    // once; `AddSource` refuses duplicate names, so at most one source can match.
    for (size_t s = 0; s < sc.sources.size(); ++s) {
        const Source& src = sc.sources[s];
        if (!text::EqualsNoCase(src.name, e.qualifier)) continue;
        for (size_t c = 0; c < src.columns.size(); ++c) {
            if (text::EqualsNoCase(src.columns[c].name, e.text)) {
                return {static_cast<int>(s), static_cast<int>(c)};
            }
        }
        texts.Fail(e.pos, "the table '" + src.name + "' has no column '" + e.text + "'");
    }
    // Reached only when no source has the qualifier's name; `Fail` is `[[noreturn]]`, so no return
    // follows.
    texts.Fail(e.pos, "'" + e.qualifier + "." + e.text + "' names the table '" + e.qualifier +
                          "', which is not in the FROM clause");
}

// Joins the source names with ", ", e.g. "Orders, o", for the unknown-column message.
std::string SourceNames(const Scope& sc) {
    std::string tables;
    for (const auto& src : sc.sources) {
        if (!tables.empty()) tables += ", ";
        tables += src.name;
    }
    return tables;
}

}  // namespace

std::pair<int, int> FindColumn(const Expr& e, const Scope& sc, bool allowMissing,
                               const SqlTexts& texts) {
    // A qualified name ignores `allowMissing`: an unknown table or column always throws.
    if (!e.qualifier.empty()) return FindQualifiedColumn(e, sc, texts);
    // -1 means no match yet; the first match is kept.
    int fs = -1, fc = -1;
    for (size_t s = 0; s < sc.sources.size(); ++s) {
        const Source& src = sc.sources[s];
        for (size_t c = 0; c < src.columns.size(); ++c) {
            if (!text::EqualsNoCase(src.columns[c].name, e.text)) continue;
            // A match in a second source is ambiguous; further matches in the same source (names
            // differing only in case) keep the first.
            if (fs >= 0 && fs != static_cast<int>(s)) {
                texts.Fail(e.pos, "the column '" + e.text + "' could be in '" +
                                      sc.sources[fs].name + "' or in '" + src.name + "'; write " +
                                      sc.sources[fs].name + "." + e.text + " or " + src.name + "." +
                                      e.text);
            }
            if (fs < 0) {
                fs = static_cast<int>(s);
                fc = static_cast<int>(c);
            }
        }
    }
    // With `allowMissing`, an unknown plain name returns (-1, -1) for the caller to handle.
    if (fs < 0 && !allowMissing) {
        texts.Fail(e.pos, "no column named '" + e.text + "' in " + SourceNames(sc));
    }
    return {fs, fc};
}

// ------------------------------------------------------------ FROM

NameResolver::NameResolver(Resolver& resolver, SqlTexts& texts, QueryTranslator& translator)
    : resolver_(resolver), texts_(texts), translator_(translator) {}

Catalog* NameResolver::CatalogOf(const sql::SelectCore& core, Catalog* db) {
    // With an IN clause the SELECT reads that database, and errors about its path point at the
    // clause.
    return core.hasIn ? resolver_.CatalogForPath(core.inPath, texts_.InClauseAt(core.inPos)) : db;
}

void NameResolver::CollectSources(const TableRef& r, Catalog* cat, Scope& sc) {
    // Left before right, so sources, and their aliases, follow the order written in FROM.
    if (r.kind == TableRef::Kind::Join) {
        CollectSources(*r.left, cat, sc);
        CollectSources(*r.right, cat, sc);
        return;
    }
    // The alias comes from the count of sources already in the scope, so the third source is t2,
    // unique within this SELECT.
    std::string alias = "t" + std::to_string(sc.sources.size());
    // Tables are looked up first, so a table shadows a stored query of the same name.
    if (const TableInfo* ti = cat->FindTable(r.name)) {
        AddSource(TableSource(*ti, r, std::move(alias)), r.pos, sc);
    } else if (const StoredQuery* sq = cat->FindQuery(r.name)) {
        AddSource(QuerySource(cat, *sq, r, std::move(alias)), r.pos, sc);
    } else {
        texts_.Fail(r.pos, "no table or stored query named '" + r.name + "' in the database '" +
                               cat->DisplayPath() + "'");
    }
}

Source NameResolver::TableSource(const TableInfo& table, const TableRef& r,
                                 std::string alias) const {
    Source s;
    s.alias = std::move(alias);
    // Qualified references and the duplicate check in `AddSource` both use this name, not the
    // private alias.
    s.name = r.hasAlias ? r.alias : table.name;
    s.hasRowid = table.hasRowid;
    s.sqlFrom =
        QuoteIdent(table.schema) + "." + QuoteIdent(table.sqlName) + " AS " + QuoteIdent(s.alias);
    for (const auto& c : table.columns) {
        std::string ref = QuoteIdent(s.alias) + "." + QuoteIdent(c.sqlName);
        // Wraps stored forms so that each column reference yields the engine's value form; AsIs
        // columns are used directly.
        switch (c.type.form) {
            case StoredForm::CurrencyUnits:
                ref = "cdb_cy(" + ref + ")";
                break;
            case StoredForm::DateAny:
                ref = "cdb_date(" + ref + ")";
                break;
            case StoredForm::AsIs:
                break;
        }
        s.columns.push_back(SourceColumn{c.name, std::move(ref), c.type.type});
    }
    return s;
}

Source NameResolver::QuerySource(Catalog* cat, const StoredQuery& sq, const TableRef& r,
                                 std::string alias) {
    // May return a CTE already built for this statement.
    const Cte& cte = Expand(cat, sq, r.pos);
    Source s;
    s.alias = std::move(alias);
    s.name = r.hasAlias ? r.alias : sq.name;
    s.sqlFrom = QuoteIdent(cte.name) + " AS " + QuoteIdent(s.alias);
    // Columns are referenced by position as c0, c1, …, matching the column list `AddCte` declares,
    // whatever the stored query calls them.
    for (size_t i = 0; i < cte.cols.size(); ++i) {
        s.columns.push_back(SourceColumn{cte.cols[i].name,
                                         QuoteIdent(s.alias) + ".\"c" + std::to_string(i) + "\"",
                                         cte.cols[i].type});
    }
    return s;
}

void NameResolver::AddSource(Source s, size_t pos, Scope& sc) const {
    for (const auto& other : sc.sources) {
        // Compared without case, so "FROM A, a" fails unless one gets another name with AS.
        if (text::EqualsNoCase(other.name, s.name)) {
            texts_.Fail(pos, "the table '" + s.name +
                                 "' appears twice in FROM; give one of them another name with AS");
        }
    }
    sc.sources.push_back(std::move(s));
}

// ------------------------------------------------------------ stored queries

const NameResolver::Cte& NameResolver::Expand(Catalog* cat, const StoredQuery& sq, size_t pos) {
    // The cache key is the catalog plus the folded name, so a stored query used twice is
    // translated once, while the same name in another catalog is separate.
    std::string folded = text::FoldCp1252(sq.name);
    for (const auto& c : ctes_) {
        if (c.catalog == cat && c.folded == folded) return c;
    }
    // `expanding_` holds the chain of stored queries being translated now, so the check runs
    // before this one joins it.
    CheckNotExpanding(cat, folded, sq, pos);
    expanding_.emplace_back(cat, folded);
    // Parsed before `Enter`, so a parse error gets its own message naming the query and database.
    sql::Query parsed = ParseStoredQuery(cat, sq);
    texts_.Enter(sq.sql, " in the stored query '" + sq.name + "'");
    // This translation may reach `CollectSources` and `Expand` again for nested stored queries,
    // which is why `expanding_` and `texts_` work as stacks.
    QueryOut out = translator_.TranslateQuery(parsed, cat);
    texts_.Leave();
    expanding_.pop_back();
    // Nested queries finish first, so their CTEs get lower numbers and come earlier in
    // `WithClause` than the CTE that uses them.
    return AddCte(cat, std::move(folded), out);
}

void NameResolver::CheckNotExpanding(const Catalog* cat, const std::string& folded,
                                     const StoredQuery& sq, size_t pos) const {
    for (const auto& [c, f] : expanding_) {
        if (c == cat && f == folded) {
            texts_.Fail(pos, "the stored query '" + sq.name + "' refers to itself");
        }
    }
    // Refuses a chain of 32 stored queries already being expanded.
    if (expanding_.size() >= 32) texts_.Fail(pos, "stored queries are nested too deeply");
}

sql::Query NameResolver::ParseStoredQuery(const Catalog* cat, const StoredQuery& sq) const {
    try {
        return sql::Parse(sq.sql);
    } catch (const CdbException& e) {
        // Wraps the parser's message with the stored query's name and its database path.
        throw CdbException("The stored query '" + sq.name + "' of '" + cat->DisplayPath() +
                           "' cannot be read: " + e.what());
    }
}

const NameResolver::Cte& NameResolver::AddCte(const Catalog* cat, std::string folded,
                                              const QueryOut& out) {
    Cte cte;
    cte.catalog = cat;
    cte.folded = std::move(folded);
    // `ctes_` is a deque, so the reference returned for q0 stays valid when q1 is pushed.
    cte.name = "q" + std::to_string(ctes_.size());
    cte.cols = out.cols;
    std::string def = QuoteIdent(cte.name) + "(";
    for (size_t i = 0; i < out.cols.size(); ++i) {
        if (i) def += ", ";
        // Declares the columns positionally; two columns give q0 with the list ("c0", "c1")
        // followed by AS and the translated SQL.
        def += "\"c" + std::to_string(i) + "\"";
    }
    def += ") AS (" + out.sql + ")";
    ctes_.push_back(std::move(cte));
    cteSql_.push_back(std::move(def));
    return ctes_.back();
}

std::string NameResolver::WithClause() const {
    // Empty when no stored query was expanded; otherwise the trailing space lets the caller put
    // the result straight before the query.
    if (cteSql_.empty()) return "";
    std::string with = "WITH ";
    for (size_t i = 0; i < cteSql_.size(); ++i) {
        if (i) with += ", ";
        with += cteSql_[i];
    }
    return with + " ";
}

}  // namespace cdb::internal::translator
