// catalog.cpp - tables, columns and stored queries of one schema.
#include <sqlite3.h>

#include "db/engine/cdb_exception.h"
#include "db/engine/engine_internal.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal {
namespace {

// Stored queries are kept as rows of a table with this name. List leaves it out of the table list
// and only records whether it exists as a real table, so a view with this name does not count.
constexpr const char* kQueryTable = "MSysCdbQueries";

// Owns one prepared statement and finalizes it on every way out of the scope, including the throws
// in List, Columns and FindQuery. Finalizing a statement that was never prepared (still null) does
// nothing.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Copies by the byte count that SQLite reports, so the text is not cut at an embedded zero byte. A
// NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// Both strings are folded the same way, so the match ignores case in the same sense as the table
// keys.
bool ContainsNoCase(const std::string& hay, const char* needle) {
    std::string h = text::FoldCp1252(hay);
    std::string n = text::FoldCp1252(needle);
    return h.find(n) != std::string::npos;
}

}  // namespace

// `jet` may be null. Only a schema built from a Jet file passes it, and then FindTable and
// HasObject also search that file's table names.
SchemaCatalog::SchemaCatalog(sqlite3* db, std::string schema, std::string displayPath,
                             JetSource* jet)
    : db_(db), schema_(std::move(schema)), display_(std::move(displayPath)), jet_(jet) {}

// Forces the next lookup to reread the table list and the stored queries. Column details are not
// dropped here: List carries them over for any table that is still there under the same UTF-8
// name.
void SchemaCatalog::Invalidate() {
    listed_ = false;
    queriesRead_ = false;
}

void SchemaCatalog::Validate() {
    List();
}

// Reads the tables and views of the schema once, until Invalidate is called. Each name is keyed by
// its folded code-page form, so lookups ignore case. When two names fold alike, the first row read
// wins. The new map replaces `tables_` only after the whole read succeeds, so a failed read keeps
// the old list and leaves `listed_` false.
void SchemaCatalog::List() {
    if (listed_) return;
    std::string sql = "SELECT type, name, sql FROM " + QuoteIdent(schema_) +
                      ".sqlite_schema WHERE type IN ('table', 'view')";
    Stmt st;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st.s, nullptr);
    if (rc != SQLITE_OK) {
        throw CdbException("Cannot read the list of tables of '" + display_ + "': " +
                           sqlite3_errmsg(db_) + " (is it a database file, and is it whole?)");
    }
    std::map<std::string, Entry> fresh;
    hasQueryTable_ = false;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        std::string type = ColumnText(st.s, 0);
        std::string utf8 = ColumnText(st.s, 1);
        std::string ddl = ColumnText(st.s, 2);
        if (utf8.rfind("sqlite_", 0) == 0) continue;
        std::string name = text::Utf8ToCp1252(utf8);
        if (text::EqualsNoCase(name, kQueryTable)) {
            hasQueryTable_ = type == "table";
            continue;
        }
        std::string key = text::FoldCp1252(name);
        if (fresh.count(key)) continue;
        Entry e;
        e.utf8 = utf8;
        // A view never has a rowid. A table has one unless its DDL contains the words WITHOUT
        // ROWID, in any case.
        e.rowid = type == "table" && !ContainsNoCase(ddl, "WITHOUT ROWID");
        // Keep what was already read about a table that is still there.
        auto old = tables_.find(key);
        if (old != tables_.end() && old->second.utf8 == utf8) e.info = std::move(old->second.info);
        fresh.emplace(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) {
        throw CdbException("Cannot read the list of tables of '" + display_ +
                           "': " + sqlite3_errmsg(db_) + " (the file may be damaged)");
    }
    tables_ = std::move(fresh);
    listed_ = true;
}

// Reads the columns of a table on first use and caches them in its entry. The cache lasts across
// relists for as long as the table keeps its name.
const TableInfo* SchemaCatalog::Columns(Entry& e) {
    if (e.info) return e.info.get();
    auto info = std::make_unique<TableInfo>();
    info->schema = schema_;
    info->sqlName = e.utf8;
    info->name = text::Utf8ToCp1252(e.utf8);
    info->hasRowid = e.rowid;
    Stmt st;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &st.s,
                                nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st.s, 1, e.utf8.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.s, 2, schema_.c_str(), -1, SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            TableColumn c;
            c.sqlName = ColumnText(st.s, 0);
            c.name = text::Utf8ToCp1252(c.sqlName);
            c.type = ParseDeclaredType(ColumnText(st.s, 1));
            info->columns.push_back(std::move(c));
        }
    }
    // This also catches a failed prepare, because `rc` then still holds the prepare error rather
    // than SQLITE_DONE.
    if (rc != SQLITE_DONE) {
        throw CdbException("Cannot read the columns of the table '" + info->name + "' of '" +
                           display_ + "': " + sqlite3_errmsg(db_));
    }
    if (info->columns.empty()) {
        throw CdbException("The table '" + info->name + "' of '" + display_ +
                           "' has no columns that can be read");
    }
    e.info = std::move(info);
    return e.info.get();
}

// A name not yet declared, but present in the Jet file, is loaded into the working copy by
// `jet_->Load`. The list is then reread so the new table gets an entry and its columns.
const TableInfo* SchemaCatalog::FindTable(std::string_view name) {
    List();
    auto it = tables_.find(text::FoldCp1252(name));
    if (it != tables_.end()) return Columns(it->second);
    if (jet_ == nullptr) return nullptr;
    for (const std::string& utf8 : jet_->Names()) {
        if (!text::EqualsNoCase(text::Utf8ToCp1252(utf8), name)) continue;
        jet_->Load(utf8);
        listed_ = false;
        List();
        it = tables_.find(text::FoldCp1252(text::Utf8ToCp1252(utf8)));
        if (it == tables_.end()) {
            throw CdbException("The table '" + std::string(name) + "' of '" + display_ +
                               "' could not be declared from the Jet file");
        }
        return Columns(it->second);
    }
    return nullptr;
}

// All stored queries are read once, in rowid order, and kept until Invalidate. If two names fold
// alike, emplace keeps the first one read. With no query table the map is empty, and every lookup
// returns null.
const StoredQuery* SchemaCatalog::FindQuery(std::string_view name) {
    List();
    if (!queriesRead_) {
        queries_.clear();
        if (hasQueryTable_) {
            std::string sql = "SELECT Name, SQL FROM " + QuoteIdent(schema_) + "." +
                              QuoteIdent(kQueryTable) + " ORDER BY rowid";
            Stmt st;
            int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st.s, nullptr);
            if (rc != SQLITE_OK) {
                throw CdbException("Cannot read the stored queries of '" + display_ +
                                   "': " + sqlite3_errmsg(db_));
            }
            while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
                StoredQuery q;
                q.name = text::Utf8ToCp1252(ColumnText(st.s, 0));
                q.sql = text::Utf8ToCp1252(ColumnText(st.s, 1));
                queries_.emplace(text::FoldCp1252(q.name), std::move(q));
            }
            if (rc != SQLITE_DONE) {
                throw CdbException("Cannot read the stored queries of '" + display_ +
                                   "': " + sqlite3_errmsg(db_));
            }
        }
        queriesRead_ = true;
    }
    auto it = queries_.find(text::FoldCp1252(name));
    return it == queries_.end() ? nullptr : &it->second;
}

// Unlike FindTable, this only checks the names in the Jet file and loads nothing. A name counts if
// it is a listed table or view, a Jet table, or a stored query.
bool SchemaCatalog::HasObject(std::string_view name) {
    List();
    if (tables_.count(text::FoldCp1252(name))) return true;
    if (jet_ != nullptr) {
        for (const std::string& utf8 : jet_->Names()) {
            if (text::EqualsNoCase(text::Utf8ToCp1252(utf8), name)) return true;
        }
    }
    return FindQuery(name) != nullptr;
}

}  // namespace cdb::internal
