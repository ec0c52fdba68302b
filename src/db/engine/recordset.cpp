// recordset.cpp - a streaming, read-only recordset over one statement.
#include <sqlite3.h>

#include <cstring>
#include <limits>

#include "db/engine/cdb_exception.h"
#include "db/engine/engine_internal.h"
#include "db/engine/sql/ast.h"
#include "db/engine/text_cp1252.h"
#include "db/engine/value_codec.h"

namespace cdb::internal {

// Takes over the prepared statement, which Close finalizes, and keeps the database alive through
// the shared pointer until the recordset is destroyed. An empty countSql makes RecordCount fall
// back to the number of rows seen so far.
RecordsetImpl::RecordsetImpl(std::shared_ptr<DatabaseImpl> db, sqlite3_stmt* stmt,
                             std::vector<OutputColumn> columns, std::string sql,
                             std::vector<int> attachments, std::string countSql)
    : db_(std::move(db)),
      stmt_(stmt),
      columns_(std::move(columns)),
      sql_(std::move(sql)),
      display_(db_->DisplayPath()),
      attachments_(std::move(attachments)),
      countSql_(std::move(countSql)) {}

RecordsetImpl::~RecordsetImpl() {
    // Closing here finalizes the statement and hands back the attachments even when the caller
    // never called Close.
    Close();
}

void RecordsetImpl::Close() {
    // A second Close returns at once, so the statement is not finalized twice and the attachments
    // are not released twice.
    if (closed_) return;
    closed_ = true;
    eof_ = true;
    DropCopy();
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    if (db_) db_->ReleaseAttachments(attachments_);
    // The cached name lookups hold caller pointers that mean nothing once the recordset is closed.
    resolved_.clear();
}

void RecordsetImpl::CheckOpen(const char* doing) const {
    if (closed_) {
        throw CdbException(std::string("Cannot ") + doing +
                           ": the recordset is closed (SQL: " + sql::Excerpt(sql_) + ")");
    }
}

void RecordsetImpl::StepFailed(int rc) {
    // The connection's own message carries the detail; with no connection handle, only the generic
    // text for the result code is available.
    std::string msg = db_ && db_->Handle() ? sqlite3_errmsg(db_->Handle()) : sqlite3_errstr(rc);
    eof_ = true;
    atEnd_ = true;
    // The recordset is marked as at its end and the statement is rewound before the throw, so a
    // later MoveFirst can run the query again from its first row.
    sqlite3_reset(stmt_);
    throw CdbException("Reading the rows of a query on '" + display_ + "' failed: " + msg +
                       ". SQL: " + sql::Excerpt(sql_));
}

bool RecordsetImpl::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        ++pos_;
        // reached_ only grows, so it keeps the largest number of rows ever seen. For example, the
        // first row gives pos_ 0 and reached_ 1, and a later rewind and first row leave reached_
        // as it was.
        if (pos_ + 1 > reached_) reached_ = pos_ + 1;
        eof_ = false;
        return true;
    }
    if (rc == SQLITE_DONE) {
        // pos_ moves one past the last row: after rows 0 to 2 it becomes 3. Position still reports
        // -1 because eof_ is set.
        ++pos_;
        eof_ = true;
        atEnd_ = true;
        // All rows read: they came from files that did not change meanwhile.
        db_->CheckFilesUnchanged(attachments_);
        return false;
    }
    StepFailed(rc);
}

void RecordsetImpl::DropCopy() {
    // Each value in copy_ was duplicated by MoveLast and is owned here.
    for (sqlite3_value* v : copy_) sqlite3_value_free(v);
    copy_.clear();
    onCopy_ = false;
}

void RecordsetImpl::Start() {
    // Starting at -1 makes the first row position 0. With no rows at all, Step leaves eof_ set at
    // once.
    pos_ = -1;
    Step();
}

bool RecordsetImpl::Eof() const {
    CheckOpen("test for the end of a recordset");
    return eof_;
}

void RecordsetImpl::MoveNext() {
    CheckOpen("move to the next record");
    if (eof_) {
        throw CdbException(
            "Cannot move to the next record: there is no current record (the "
            "recordset is at its end). SQL: " +
            sql::Excerpt(sql_));
    }
    // On the copy, the statement has already returned its end, so moving on only drops the copy
    // and marks the end.
    if (onCopy_) {
        // The copy was the last row; the statement already ran to its end.
        DropCopy();
        ++pos_;
        eof_ = true;
        return;
    }
    Step();
}

void RecordsetImpl::MoveFirst() {
    CheckOpen("move to the first record");
    DropCopy();
    // Rewinding runs the query again from its start, so rows are read afresh rather than from any
    // cache.
    sqlite3_reset(stmt_);
    atEnd_ = false;
    pos_ = -1;
    if (!Step()) {
        throw CdbException("Cannot move to the first record: the recordset is empty. SQL: " +
                           sql::Excerpt(sql_));
    }
}

void RecordsetImpl::MoveLast() {
    CheckOpen("move to the last record");
    // The copy is the last row already.
    if (onCopy_) return;
    if (eof_) {
        // reached_ 0 means no row was ever returned, so there is nothing to be last.
        if (reached_ == 0) {
            throw CdbException("Cannot move to the last record: the recordset is empty. SQL: " +
                               sql::Excerpt(sql_));
        }
        sqlite3_reset(stmt_);
        atEnd_ = false;
        pos_ = -1;
        if (!Step()) {
            throw CdbException("Cannot move to the last record: the recordset is empty. SQL: " +
                               sql::Excerpt(sql_));
        }
    }
    // Walk to the end, keeping a copy of each row: the one before the end is
    // the last row.
    const int n = sqlite3_column_count(stmt_);
    // Before each step, the current row is duplicated into row. When the step reports the end, row
    // therefore holds the last row. With 3 rows: copy row 0, step to 1, copy, step to 2, copy,
    // step gives DONE; row holds row 2 and pos_ is 2.
    std::vector<sqlite3_value*> row(static_cast<size_t>(n), nullptr);
    for (;;) {
        for (int i = 0; i < n; ++i) {
            sqlite3_value_free(row[i]);
            row[i] = sqlite3_value_dup(sqlite3_column_value(stmt_, i));
            // A null duplicate counts as out of memory only when the column is not SQL NULL.
            if (row[i] == nullptr && sqlite3_column_type(stmt_, i) != SQLITE_NULL) {
                for (sqlite3_value* v : row) sqlite3_value_free(v);
                throw CdbException("Out of memory while moving to the last record");
            }
        }
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            ++pos_;
            if (pos_ + 1 > reached_) reached_ = pos_ + 1;
            continue;
        }
        if (rc == SQLITE_DONE) {
            atEnd_ = true;
            try {
                db_->CheckFilesUnchanged(attachments_);
            } catch (...) {
                // The copied values are freed before the check's exception goes on, so a failed
                // check does not leave them allocated.
                for (sqlite3_value* v : row) sqlite3_value_free(v);
                throw;
            }
            break;
        }
        for (sqlite3_value* v : row) sqlite3_value_free(v);
        StepFailed(rc);
    }
    // From here, Value reads from the copy. pos_ stays at the index of the last row, and the row
    // counts as current.
    copy_ = std::move(row);
    onCopy_ = true;
    eof_ = false;
}

int32_t RecordsetImpl::RecordCount() {
    CheckOpen("count the records");
    if (!countSql_.empty()) {
        // A table-type recordset knows the number of rows of its table.
        sqlite3_stmt* st = nullptr;
        // reached_ is the answer if the count query cannot be prepared or returns no row.
        int64_t n = reached_;
        if (sqlite3_prepare_v2(db_->Handle(), countSql_.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            n = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        // Clamped to the 32-bit range, so any count of 2147483648 or more reads 2147483647.
        return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
    }
    // Without a count query, this is the number of rows seen so far, not the total. For example,
    // it is 1 just after opening a 10-row query, and 10 after MoveLast.
    return static_cast<int32_t>(std::min<int64_t>(reached_, std::numeric_limits<int32_t>::max()));
}

int RecordsetImpl::FieldCount() const {
    CheckOpen("count the fields");
    return static_cast<int>(columns_.size());
}

void RecordsetImpl::CheckIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(columns_.size())) {
        throw CdbException("Item not found in this collection: the recordset has no field number " +
                           std::to_string(index) + " (it has " + std::to_string(columns_.size()) +
                           "). SQL: " + sql::Excerpt(sql_));
    }
}

int64_t RecordsetImpl::Position() const {
    CheckOpen("read the position of a recordset");
    return eof_ ? -1 : pos_;
}

const OutputColumn& RecordsetImpl::Column(int index) const {
    CheckOpen("read a field");
    CheckIndex(index);
    return columns_[static_cast<size_t>(index)];
}

int RecordsetImpl::FieldIndex(const char* name) {
    CheckOpen("find a field");
    if (name == nullptr) {
        throw CdbException("Item not found in this collection: no field name was given");
    }
    // The cache matches on the caller's pointer and on the text. The text is compared too because
    // the same address may later hold a different name.
    for (const ResolvedName& r : resolved_) {
        if (r.address == name && std::strcmp(r.text.c_str(), name) == 0) return r.index;
    }
    const std::string_view key(name);

    int found = -1;
    // 1. The offered name (plain, or Table.Column where names are shared).
    for (size_t i = 0; i < columns_.size() && found < 0; ++i) {
        // Names are compared without regard to case, so "id" finds a field named "ID".
        if (text::EqualsNoCase(columns_[i].name, key)) found = static_cast<int>(i);
    }
    // 2. Table.Column for a column offered under its plain name.
    if (found < 0) {
        size_t dot = key.find('.');
        if (dot != std::string_view::npos) {
            std::string_view q = key.substr(0, dot);
            std::string_view c = key.substr(dot + 1);
            for (size_t i = 0; i < columns_.size() && found < 0; ++i) {
                if (text::EqualsNoCase(columns_[i].plain, c) &&
                    text::EqualsNoCase(columns_[i].qualifier, q)) {
                    found = static_cast<int>(i);
                }
            }
        }
    }
    // 3. A plain name for the one column of that plain name.
    if (found < 0) {
        // A plain name is taken only when exactly one column has it. For example, "ID" shared by
        // two joined tables gives count 2 and is not found; "T.ID" must be written instead.
        int count = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (text::EqualsNoCase(columns_[i].plain, key)) {
                ++count;
                found = static_cast<int>(i);
            }
        }
        if (count != 1) found = -1;
    }
    if (found < 0) {
        std::string list;
        for (const auto& c : columns_) {
            if (!list.empty()) list += ", ";
            list += c.name;
        }
        throw CdbException("Item not found in this collection: the recordset has no field '" +
                           std::string(key) + "' (its fields: " + list +
                           "). SQL: " + sql::Excerpt(sql_));
    }
    // Only the first kResolvedNamesKept names are cached. Later ones are resolved again on each
    // call, which gives the same result.
    if (resolved_.size() < kResolvedNamesKept) resolved_.push_back({name, std::string(key), found});
    return found;
}

void RecordsetImpl::Value(int index, COleVariant& out) const {
    CheckOpen("read a field");
    CheckIndex(index);
    if (eof_) {
        throw CdbException("No current record: cannot read the field '" +
                           columns_[static_cast<size_t>(index)].name +
                           "' at the end of the recordset. SQL: " + sql::Excerpt(sql_));
    }
    // After MoveLast the statement is past its end, so values come from the duplicated row rather
    // than from the statement.
    if (onCopy_) {
        codec::ReadValue(copy_[static_cast<size_t>(index)],
                         columns_[static_cast<size_t>(index)].type, out);
    } else {
        codec::ReadColumn(stmt_, index, columns_[static_cast<size_t>(index)].type, out);
    }
}

}  // namespace cdb::internal
