// database_queries.cpp - what a database runs: recordsets prepared from a
// table name or Jet SQL (parsed, translated to SQLite, prepared, the files
// they read checked), and stored queries kept in the database.
#include <sqlite3.h>

#include <algorithm>

#include "db/engine/attachments.h"
#include "db/engine/cdb.h"
#include "db/engine/cdb_exception.h"
#include "db/engine/connection.h"
#include "db/engine/engine_internal.h"
#include "db/engine/sql/ast.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal {

namespace {

// The first table named in the FROM of a query's first SELECT.
std::string FirstTableOf(const sql::Query& query) {
    // An empty name is returned when the first SELECT has no FROM.
    if (query.cores.empty() || query.cores[0].from.empty()) return {};
    // For a FROM of joins, the walk follows each join's left side down to its left-most table.
    const sql::TableRef* ref = query.cores[0].from[0].get();
    while (ref->kind == sql::TableRef::Kind::Join && ref->left) ref = ref->left.get();
    return ref->name;
}

}  // namespace

// Checks the database is open, builds a query from the table name or parses the text as Jet SQL,
// then translates it to SQLite and prepares it. The pinned files are checked before translating
// and again after, that time with the attachments the statement reaches. The recordset is then
// registered with the database and started.
std::shared_ptr<RecordsetImpl> DatabaseImpl::OpenRecordset(const char* source, int type,
                                                           int options) {
    CheckOpen("open a recordset");
    if (source == nullptr || *source == '\0') {
        throw CdbException("Cannot open a recordset on '" + display_ +
                           "': no table name or SQL text was given");
    }
    (void)options;  // every recordset is read-only
    const std::string text = source;
    sql::Query query;
    std::string countSql;
    // A table-type recordset reads the whole table named by `source`. Dynaset, snapshot and
    // forward-only types all parse `source` as Jet SQL; any other type throws.
    if (type == dbOpenTable) {
        query = TableQuery(text, countSql);
    } else if (type == dbOpenDynaset || type == 4 /* snapshot */ || type == 8 /* forward-only */) {
        query = sql::Parse(text);
    } else {
        throw CdbException("Cannot open a recordset on '" + display_ + "': the recordset type " +
                           std::to_string(type) + " is not supported (1 table, 2 dynaset)");
    }
    // The empty list checks only this database's own file, before translation touches anything.
    CheckFilesUnchanged({});
    // Translation appends to used_ each attachment it reaches, so it must start empty for this
    // statement alone.
    used_.clear();
    Translation t = Translate(query, text, *this);
    sqlite3_stmt* stmt = Prepare(t.sql, text);
    std::vector<int> ids = TakeUsedAttachments();
    // The second check includes the attachments; if it throws, the prepared statement is finalized
    // because no recordset exists yet to own it.
    try {
        // Tables of a Jet file were copied while the query was translated.
        CheckFilesUnchanged(ids);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    // Each attachment reached gets one more user, because the ids hold no duplicates; per the
    // header, this keeps it attached while the recordset uses it.
    for (int id : ids) {
        for (auto& a : attachments_) {
            if (a->id == id) ++a->users;
        }
    }
    auto rs = std::make_shared<RecordsetImpl>(shared_from_this(), stmt, std::move(t.columns), text,
                                              std::move(ids), std::move(countSql));
    rs->SetFirstSource(FirstTableOf(query));
    // Expired weak pointers are dropped so the list that Close walks does not grow with every
    // recordset ever opened.
    recordsets_.erase(std::remove_if(recordsets_.begin(), recordsets_.end(),
                                     [](const auto& w) { return w.expired(); }),
                      recordsets_.end());
    recordsets_.push_back(rs);
    rs->Start();
    return rs;
}

// A table-type recordset reads SELECT * FROM the table; `countSql` counts
// its rows.
sql::Query DatabaseImpl::TableQuery(const std::string& name, std::string& countSql) {
    // When the name is missing as a table but exists as a stored query, the error message points
    // the caller to a dynaset.
    const TableInfo* ti = main_->FindTable(name);
    if (ti == nullptr) {
        throw CdbException("Cannot open the table '" + name + "' of '" + display_ +
                           "': there is no such table" +
                           (main_->FindQuery(name) ? " (it is a stored query; open it as a "
                                                     "dynaset)"
                                                   : ""));
    }
    sql::SelectCore core;
    sql::SelectItem star;
    star.kind = sql::SelectItem::Kind::Star;
    core.items.push_back(std::move(star));
    auto ref = std::make_unique<sql::TableRef>();
    ref->name = ti->name;
    core.from.push_back(std::move(ref));
    sql::Query query;
    query.cores.push_back(std::move(core));
    // The count uses the table's schema and SQLite name, quoted, not the name as the caller typed
    // it.
    countSql = "SELECT count(*) FROM " + QuoteIdent(ti->schema) + "." + QuoteIdent(ti->sqlName);
    return query;
}

sqlite3_stmt* DatabaseImpl::Prepare(const std::string& sqliteSql, const std::string& jetSql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sqliteSql.c_str(), static_cast<int>(sqliteSql.size()), 0,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before finalizing, since later SQLite calls on the connection may
        // overwrite it.
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw CdbException("The query cannot be run on '" + display_ + "': " + msg + ". SQL: " +
                           sql::Excerpt(jetSql) + " [SQLite: " + sql::Excerpt(sqliteSql) + "]");
    }
    return stmt;
}

std::vector<int> DatabaseImpl::TakeUsedAttachments() {
    // The member is cleared after the move so it is left in a known empty state. Duplicates are
    // then removed: {3, 1, 3} becomes {1, 3}.
    std::vector<int> ids = std::move(used_);
    used_.clear();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void DatabaseImpl::CreateQueryDef(const char* name, const char* sqlText) {
    CheckOpen("create a stored query");
    // Only a writable SQLite database takes stored queries; read-only company files and Jet
    // working copies are refused.
    if (kind_ != Kind::SqliteWritable) {
        throw CdbException("Cannot create a stored query in '" + display_ +
                           "': the database is open read-only");
    }
    if (name == nullptr || *name == '\0') {
        throw CdbException("Cannot create a stored query in '" + display_ + "': it has no name");
    }
    if (sqlText == nullptr || *sqlText == '\0') {
        throw CdbException("Cannot create the stored query '" + std::string(name) + "' in '" +
                           display_ + "': it has no SQL text");
    }
    try {
        // The text is parsed only to reject invalid SQL; the result is discarded and the parse
        // error is prefixed with the query's name.
        sql::Parse(sqlText);
    } catch (const CdbException& e) {
        throw CdbException("Cannot create the stored query '" + std::string(name) + "' in '" +
                           display_ + "': " + e.what());
    }
    if (main_->HasObject(name)) {
        throw CdbException("Cannot create the stored query '" + std::string(name) + "' in '" +
                           display_ + "': a table or query of that name already exists");
    }
    // A writable file opened rather than created here may lack the table, so it is created when
    // absent.
    Exec(db_, "CREATE TABLE IF NOT EXISTS MSysCdbQueries (Name TEXT NOT NULL, SQL TEXT NOT NULL)",
         "Cannot create the stored query '" + std::string(name) + "' in '" + display_ + "'");
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "INSERT INTO MSysCdbQueries (Name, SQL) VALUES (?1, ?2)", -1,
                                &st, nullptr);
    if (rc == SQLITE_OK) {
        // Name and text arrive in Windows-1252 and are stored as UTF-8. SQLITE_TRANSIENT makes
        // SQLite copy the bytes before the local strings go.
        std::string n = text::Cp1252ToUtf8(name);
        std::string s = text::Cp1252ToUtf8(sqlText);
        sqlite3_bind_text(st, 1, n.c_str(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        // DONE is folded into OK so that one test below covers both a failed prepare and a failed
        // step.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string msg = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        throw CdbException("Cannot create the stored query '" + std::string(name) + "' in '" +
                           display_ + "': " + msg);
    }
    // The catalog is invalidated so a later lookup rereads the stored queries and finds the new
    // one.
    main_->Invalidate();
}

}  // namespace cdb::internal
