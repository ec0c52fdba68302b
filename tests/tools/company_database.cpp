// Temporary folders and read-only access to generated companies, for the generator tests.
#include "company_database.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The process id keeps folders of test processes running at the same time apart, and the static
// atomic counter keeps apart the folders made one after another in one process. For example, the
// third folder made in process 4321 is named make-company-test-4321-2.
TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("make-company-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

// The error_code overload of remove_all keeps the destructor from throwing. If removal fails, the
// folder is left behind and the error is dropped.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CompanyDatabase::CompanyDatabase(const std::filesystem::path& path) {
    // Without a create flag the file must already exist. Opening read-only means no query sent
    // through Rows can change the company under test.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + path.string());
    }
}

CompanyDatabase::~CompanyDatabase() {
    sqlite3_close(db_);
}

// Only the first statement in sql is prepared and run, because the tail pointer is not asked for.
// Every value is returned as SQLite's text form of it.
std::vector<std::vector<std::string>> CompanyDatabase::Rows(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    std::vector<std::vector<std::string>> result;
    int step;
    // The loop ends on the first result that is not a row: SQLITE_DONE after the last row, or an
    // error code that is checked once the statement is released.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* text = sqlite3_column_text(statement, c);
            // A SQL NULL comes back as the four letters NULL, so it cannot be told apart from a
            // stored text 'NULL'.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        result.push_back(std::move(row));
    }
    // The statement is finalized before the error check, so a failed step also releases it.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    return result;
}

// std::stoll reads only the leading integer, so a real value of "12.75" gives 12. A NULL such as
// max() over an empty table gives the text "NULL", and stoll throws std::invalid_argument on it.
std::int64_t CompanyDatabase::Number(const std::string& sql) const {
    const auto result = Rows(sql);
    if (result.empty() || result[0].empty()) {
        throw std::runtime_error("no value from: " + sql);
    }
    return std::stoll(result[0][0]);
}

std::vector<std::string> CompanyDatabase::Column(const std::string& sql) const {
    std::vector<std::string> values;
    for (auto& row : Rows(sql)) {
        // at(0) throws rather than reading past the end if a row has no columns.
        values.push_back(row.at(0));
    }
    return values;
}

// Binary mode keeps the bytes as stored, for exact comparison. A file that cannot be opened yields
// an empty string instead of an error.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
