// A new SQLite file written through the SQLite C API: statements to run once, and
// prepared inserts whose values are bound column by column.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

class SqliteFile {
  public:
    // Creates the file, which must not exist yet.
    explicit SqliteFile(const std::string& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    void Execute(const std::string& sql);
    void Close();
    sqlite3* Handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// One prepared INSERT. Bind the row's values in column order, then InsertRow().
class InsertStatement {
  public:
    InsertStatement(SqliteFile& file, const std::string& sql);
    ~InsertStatement();
    InsertStatement(const InsertStatement&) = delete;
    InsertStatement& operator=(const InsertStatement&) = delete;

    InsertStatement& Integer(std::int64_t value);
    InsertStatement& Real(double value);
    InsertStatement& Text(std::string_view value);
    InsertStatement& Null();
    void InsertRow();

  private:
    void Check(int result);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int column_ = 1;
};
