// SQLite side of the conversion.
#include "sqlite_source.h"

#include <stdexcept>

namespace jet {

namespace {

// Wraps a name in double quotes and doubles each quote inside it, so a table named my"t becomes
// "my""t". A table name cannot be bound as a parameter, so this is how it is put into the SELECT
// text built by Rows.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Adds the connection's latest error message to the given context and throws; it must run before
// any other call on db that could replace that message.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// A well-mixed 64-bit key of a row id and a seed (splitmix64): ordering by it shuffles.
void ShuffleKey(sqlite3_context* context, int, sqlite3_value** arguments) {
    // The seed comes through the user-data pointer given at registration, which is the seed_ of
    // the Rows whose statement calls this function.
    const auto seed = *static_cast<const std::uint64_t*>(sqlite3_user_data(context));
    // Unsigned arithmetic wraps modulo 2^64, so the multiply and the add cannot overflow.
    // Different seeds give the same rowid different starting points.
    std::uint64_t x = static_cast<std::uint64_t>(sqlite3_value_int64(arguments[0])) +
                      seed * 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    // SQLite integers are signed 64-bit, so the mixed value is reinterpreted as signed. ORDER BY
    // then sorts on it, which yields a permutation of the rows that is fixed by the seed.
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(x ^ (x >> 31)));
}

}  // namespace

SqliteSource::SqliteSource(const std::string& path) {
    // immutable: nothing, not even a journal, is written beside the file.
    std::string uri = "file:";
    // In a URI filename, % starts an escape, ? starts the query and # a fragment, so those three
    // bytes are percent-encoded and every other byte is copied as it is. For example, a?b.db
    // becomes file:a%3Fb.db.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // On failure SQLite may still hand back a handle that holds the error message and must be
        // closed. A null handle means the connection object could not be allocated.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
}

SqliteSource::~SqliteSource() {
    // Closing a null handle does nothing. sqlite3_close returns SQLITE_BUSY and leaves the
    // connection open while any statement is unfinalized, so each Rows must be destroyed before
    // its source.
    sqlite3_close(db_);
}

std::vector<SourceTable> SqliteSource::Tables() {
    sqlite3_stmt* statement = nullptr;
    // In LIKE a bare underscore matches any character, so it is escaped. That way only names that
    // really begin with sqlite_ are skipped, and a user table such as sqliteX is kept.
    const char* sql =
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY rowid";
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail(db_, "cannot read the tables");
    }
    std::vector<SourceTable> tables;
    int step;
    // The last step result tells a normal end (SQLITE_DONE) from an error. The statement is
    // finalized before Fail can throw, so it is never left open.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        tables.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), {}});
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) Fail(db_, "cannot read the tables");

    for (SourceTable& table : tables) {
        const std::string columnsSql = "SELECT name, type FROM pragma_table_info(?)";
        if (sqlite3_prepare_v2(db_, columnsSql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            Fail(db_, "cannot read the columns of " + table.name);
        }
        sqlite3_bind_text(statement, 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            table.columns.push_back(
                {reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                 reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), false});
        }
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE) Fail(db_, "cannot read the columns of " + table.name);
    }
    return tables;
}

SqliteSource::Rows SqliteSource::ReadRows(const SourceTable& table,
                                          std::optional<std::uint64_t> shuffleSeed) {
    return Rows(db_, table, shuffleSeed);
}

SqliteSource::Rows::Rows(sqlite3* db, const SourceTable& table,
                         std::optional<std::uint64_t> shuffleSeed)
    : db_(db), values_(table.columns.size()) {
    // The textual flags are copied so that Next does not depend on the caller's SourceTable
    // staying alive.
    for (const SourceColumn& column : table.columns) textual_.push_back(column.textual);
    std::string sql = "SELECT * FROM " + Quoted(table.name) + " ORDER BY ";
    if (shuffleSeed) {
        seed_ = *shuffleSeed;
        if (sqlite3_create_function_v2(db, "shuffle_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       &seed_, ShuffleKey, nullptr, nullptr,
                                       nullptr) != SQLITE_OK) {
            Fail(db, "cannot register the shuffle order");
        }
        sql += "shuffle_key(rowid)";
    } else {
        sql += "rowid";
    }
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
        Fail(db, "cannot read the rows of " + table.name);
    }
    // values_ was sized from table.columns. A schema that changed since Tables() would make Next
    // index past it, so a count mismatch is rejected here.
    if (static_cast<std::size_t>(sqlite3_column_count(statement_)) != table.columns.size()) {
        throw std::logic_error("the columns of " + table.name + " changed");
    }
}

SqliteSource::Rows::~Rows() {
    sqlite3_finalize(statement_);
}

bool SqliteSource::Rows::Next() {
    const int step = sqlite3_step(statement_);
    if (step == SQLITE_DONE) return false;
    if (step != SQLITE_ROW) Fail(db_, "cannot read a row");
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const int c = static_cast<int>(i);
        SourceValue& value = values_[i];
        int type = sqlite3_column_type(statement_, c);
        // In a textual column, numbers are read as text, and SQLite converts them; an integer 42
        // comes out as the bytes 42.
        if (textual_[i] && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) type = SQLITE_TEXT;
        switch (type) {
            case SQLITE_NULL:
                value.kind = SourceValue::Kind::Null;
                break;
            case SQLITE_INTEGER:
                value.kind = SourceValue::Kind::Integer;
                value.integer = sqlite3_column_int64(statement_, c);
                break;
            case SQLITE_FLOAT:
                value.kind = SourceValue::Kind::Real;
                value.real = sqlite3_column_double(statement_, c);
                break;
            case SQLITE_TEXT: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement_, c));
                value.kind = SourceValue::Kind::Text;
                value.bytes = std::string_view(
                    text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, c)));
                break;
            }
            // Only SQLITE_BLOB reaches this case. A zero-length blob may come back as a null
            // pointer, which gives an empty view of length 0.
            default: {
                const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement_, c));
                value.kind = SourceValue::Kind::Blob;
                value.bytes = std::string_view(
                    blob, static_cast<std::size_t>(sqlite3_column_bytes(statement_, c)));
                break;
            }
        }
    }
    return true;
}

}  // namespace jet
