// Creating a SQLite file and inserting rows through prepared statements; every failure
// becomes a std::runtime_error carrying SQLite's message.
#include "sqlite_file.h"

#include <stdexcept>

namespace {

// Used wherever a handle exists. A null handle means SQLite could not even allocate one, so no
// message can be asked of it.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SqliteFile::SqliteFile(const std::string& path) {
    // The EXCLUSIVE flag together with CREATE makes the open fail on an existing file, which keeps
    // the rule that the file must be new.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave an allocated handle. The message is read before the handle
        // is closed, and db_ is cleared so the destructor does not close it a second time.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot create " + path + ": " + message);
    }
}

// Failures here go unreported. After Close() db_ is null, and closing a null handle does nothing.
SqliteFile::~SqliteFile() {
    sqlite3_close(db_);
}

void SqliteFile::Execute(const std::string& sql) {
    char* error = nullptr;
    // SQLite allocates the error text, so it is freed with sqlite3_free before throwing. The
    // thrown message quotes the failing SQL.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

void SqliteFile::Close() {
    // The close fails while prepared statements are still alive, so every InsertStatement on this
    // file must be destroyed first. db_ is only cleared on success.
    if (sqlite3_close(db_) != SQLITE_OK) {
        Fail(db_, "cannot close the database");
    }
    db_ = nullptr;
}

InsertStatement::InsertStatement(SqliteFile& file, const std::string& sql) : db_(file.Handle()) {
    // The persistent hint suits a statement that is run once per row many times. A length of -1
    // reads the SQL up to its terminating NUL.
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) !=
        SQLITE_OK) {
        Fail(db_, "cannot prepare " + sql);
    }
}

InsertStatement::~InsertStatement() {
    sqlite3_finalize(statement_);
}

// column_ starts at 1 because SQLite numbers bind parameters from 1. Each bind takes the next
// column.
InsertStatement& InsertStatement::Integer(std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, column_++, value));
    return *this;
}

InsertStatement& InsertStatement::Real(double value) {
    Check(sqlite3_bind_double(statement_, column_++, value));
    return *this;
}

InsertStatement& InsertStatement::Text(std::string_view value) {
    // An empty view may carry no pointer, which SQLite would store as NULL.
    const char* characters = value.data() ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may point into a temporary that is
    // gone before InsertRow.
    Check(sqlite3_bind_text(statement_, column_++, characters, static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

InsertStatement& InsertStatement::Null() {
    Check(sqlite3_bind_null(statement_, column_++));
    return *this;
}

void InsertStatement::InsertRow() {
    // An INSERT step must finish with SQLITE_DONE. The reset makes the statement runnable again,
    // and column_ restarts at 1 so the next row binds from the first column.
    if (sqlite3_step(statement_) != SQLITE_DONE) {
        Fail(db_, "insert failed");
    }
    Check(sqlite3_reset(statement_));
    column_ = 1;
}

// Any result other than SQLITE_OK is treated as a failure and thrown with the connection's
// message.
void InsertStatement::Check(int result) {
    if (result != SQLITE_OK) {
        Fail(db_, "cannot bind value " + std::to_string(column_));
    }
}
