// sqlite_table_copy.cpp - creating the copy of a Jet table and inserting its
// rows through one prepared statement inside one savepoint.
#include "db/engine/jet/sqlite_table_copy.h"

#include <sqlite3.h>

#include "db/engine/cdb_exception.h"

namespace cdb::jet {

namespace {

// Embedded double quotes are doubled, so the name a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

constexpr const char* kSavepoint = "aap_jet_table_copy";

// One table being filled: the savepoint, the table and its prepared INSERT.
// Destroyed before Commit, it rolls everything back.
class Copy {
  public:
    Copy(sqlite3* db, std::string context) : db_(db), context_(std::move(context)) {}
    // sqlite3_finalize accepts a null statement. Rolling back to the savepoint and releasing it
    // undoes the CREATE and every insert, and errors are ignored because this may run while an
    // exception is leaving.
    ~Copy() {
        sqlite3_finalize(insert_);
        if (open_) {
            const std::string name = kSavepoint;
            sqlite3_exec(db_, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr,
                         nullptr, nullptr);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void Begin(const std::string& create, const std::string& insert) {
        // The savepoint comes first so that the CREATE below is undone on failure. open_ is set
        // before anything else can throw.
        Execute(std::string("SAVEPOINT ") + kSavepoint);
        open_ = true;
        Execute(create);
        // The statement is marked persistent because it is reused for every row.
        if (sqlite3_prepare_v3(db_, insert.c_str(), static_cast<int>(insert.size()),
                               SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) {
            Fail("preparing the insert");
        }
    }

    // Values bind to placeholders by position, starting at 1. The insert has one placeholder per
    // column, so `values` must have one entry per column.
    void Insert(const std::vector<Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value& value = values[i];
            const int slot = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            switch (value.kind) {
                case ValueKind::kNull:
                    rc = sqlite3_bind_null(insert_, slot);
                    break;
                case ValueKind::kInteger:
                    rc = sqlite3_bind_int64(insert_, slot, value.integer);
                    break;
                case ValueKind::kReal:
                    rc = sqlite3_bind_double(insert_, slot, value.real);
                    break;
                case ValueKind::kText:
                    // SQLITE_STATIC does not copy the bytes, so `values` must stay unchanged until
                    // sqlite3_step below has run.
                    rc = sqlite3_bind_text64(insert_, slot, value.bytes.data(), value.bytes.size(),
                                             SQLITE_STATIC, SQLITE_UTF8);
                    break;
                case ValueKind::kBytes:
                    rc = sqlite3_bind_blob64(insert_, slot, value.bytes.data(), value.bytes.size(),
                                             SQLITE_STATIC);
                    break;
            }
            if (rc != SQLITE_OK) Fail("storing a value");
        }
        if (sqlite3_step(insert_) != SQLITE_DONE) Fail("inserting a row");
        // The reset lets the statement run again. Every placeholder is bound anew for each row.
        sqlite3_reset(insert_);
    }

    void Commit() {
        // The statement is finalized before RELEASE. If RELEASE fails, open_ is still true and the
        // destructor rolls back.
        sqlite3_finalize(insert_);
        insert_ = nullptr;
        Execute(std::string("RELEASE ") + kSavepoint);
        // Once released, the savepoint is gone, so the destructor must not roll back.
        open_ = false;
    }

  private:
    void Execute(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail("running " + sql);
        }
    }
    [[noreturn]] void Fail(const std::string& doing) {
        throw CdbException(context_ + ": copying into SQLite failed while " + doing + ": " +
                           sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    std::string context_;
    sqlite3_stmt* insert_ = nullptr;
    bool open_ = false;
};

}  // namespace

std::string DeclaredType(const ColumnDefinition& column, bool jet3) {
    switch (static_cast<ColumnType>(column.type)) {
        case ColumnType::kBoolean:
            return "BIT";
        case ColumnType::kByte:
            return "BYTE";
        case ColumnType::kInteger:
            return "SHORT";
        case ColumnType::kLong:
            return "LONG";
        case ColumnType::kCurrency:
            return "CURRENCY_E4";
        case ColumnType::kDecimal:
            // The scale is part of the name; a scale of 2 gives DECIMAL_E2.
            return "DECIMAL_E" + std::to_string(column.scale);
        case ColumnType::kSingle:
            return "SINGLE";
        case ColumnType::kDouble:
            return "DOUBLE";
        case ColumnType::kDateTime:
            return "DATETIME";
        case ColumnType::kText:
            // Jet 4 counts a text column's size in bytes of two-byte characters.
            return "TEXT(" + std::to_string(jet3 ? column.length : column.length / 2) + ")";
        case ColumnType::kMemo:
            return "LONGTEXT";
        case ColumnType::kReplicationId:
            return "GUID";
        default:
            // Every type not listed above is declared LONGBINARY.
            return "LONGBINARY";
    }
}

void CopyTable(TableReader& table, sqlite3* db, const std::string& schema, const std::string& name,
               const std::string& context) {
    // The schema and table are quoted separately, so names with dots or quotes stay whole.
    const std::string qualified = QuoteIdentifier(schema) + "." + QuoteIdentifier(name);
    std::string create = "CREATE TABLE " + qualified + " (";
    std::string insert = "INSERT INTO " + qualified + " VALUES (";
    const auto& columns = table.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            create += ", ";
            insert += ", ";
        }
        create += QuoteIdentifier(columns[i].name) + " " + DeclaredType(columns[i], table.Jet3());
        // Each column adds one placeholder; three columns give VALUES (?, ?, ?).
        insert += "?";
    }
    create += ")";
    insert += ")";

    // An exception from Next, Values or Insert destroys `copy` before Commit, which rolls the
    // table and its rows back.
    Copy copy(db, context);
    copy.Begin(create, insert);
    while (table.Next()) copy.Insert(table.Values());
    copy.Commit();
}

}  // namespace cdb::jet
