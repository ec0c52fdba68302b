// Reading a SQLite company file for conversion: its tables in creation order with their
// columns and declared types, and each table's rows in stored order (or in a shuffled
// order, for tests of readers that must not rely on it).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "row_encoder.h"

namespace jet {

struct SourceColumn {
    std::string name;
    std::string declaredType;
    bool textual = false;  // read every value as text (TEXT and MEMO columns)
};

struct SourceTable {
    std::string name;
    std::vector<SourceColumn> columns;
};

class SqliteSource {
  public:
    // Opens the file read-only; it is never written.
    explicit SqliteSource(const std::string& path);
    ~SqliteSource();
    SqliteSource(const SqliteSource&) = delete;
    SqliteSource& operator=(const SqliteSource&) = delete;

    // The tables, in the order they were created; textual is left false.
    std::vector<SourceTable> Tables();

    // The rows of one table, read as it streams.
    class Rows {
      public:
        ~Rows();
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        // Moves to the next row; false after the last.
        bool Next();
        // The current row's values, valid until Next().
        std::span<const SourceValue> Values() const { return values_; }

      private:
        friend class SqliteSource;
        Rows(sqlite3* db, const SourceTable& table, std::optional<std::uint64_t> shuffleSeed);
        sqlite3* db_;
        sqlite3_stmt* statement_ = nullptr;
        std::vector<bool> textual_;
        std::vector<SourceValue> values_;
        std::uint64_t seed_ = 0;  // read by the shuffle key while the statement runs
    };
    // In stored (rowid) order, or with a seed in an order drawn from it.
    Rows ReadRows(const SourceTable& table, std::optional<std::uint64_t> shuffleSeed);

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace jet
