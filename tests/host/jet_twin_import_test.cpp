// jet_twin_import_test.cpp - aap-import end to end on a generated company and
// on the Jet twins that sqlite-to-jet writes of it: the JSON Lines are the
// same bytes from the SQLite file, from its Jet twin, and from SQLite files
// and twins whose journal lines or journal entries are stored out of key
// order (the lines still arrive in key order).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace aap::host::test {
namespace {

namespace fs = std::filesystem;

const fs::path kImport = AAP_IMPORT_PATH;
const fs::path kMakeCompany = AAP_MAKE_COMPANY_PATH;
const fs::path kSqliteToJet = AAP_SQLITE_TO_JET_PATH;
const fs::path kBuiltModule = AAP_BUILT_AAPVANTREL;

// The import's JSON Lines up to the closing summary object (which carries
// the run's times and the file's checksum), with the company file's name
// (which differs by design) taken out of the company line.
std::string JsonLines(const fs::path& folder, const std::string& company) {
    const ProgramResult run =
        RunProgram(kImport, {"--quiet", "--format", "jsonl", company}, folder);
    EXPECT_EQ(run.exitStatus, 0) << company << ": " << run.err;
    std::string out = run.out;
    const std::size_t summary = out.rfind("{\"type\":\"summary\"");
    EXPECT_NE(summary, std::string::npos) << company;
    if (summary != std::string::npos) out.erase(summary);
    const std::string path = "\"path\":\"" + company + "\"";
    const std::size_t at = out.find(path);
    EXPECT_NE(at, std::string::npos) << company;
    if (at != std::string::npos) out.replace(at, path.size(), "\"path\":\"\"");
    return out;
}

void RunTool(const fs::path& tool, const std::vector<std::string>& arguments,
             const fs::path& folder) {
    const ProgramResult run = RunProgram(tool, arguments, folder);
    ASSERT_EQ(run.exitStatus, 0) << tool << ": " << run.err;
}

TEST(GeneratedCompanyJetTwin, ImportsTheSameJsonLinesAsTheSqliteCompany) {
    if (kBuiltModule.empty() || !fs::exists(kBuiltModule)) {
        GTEST_SKIP() << "the module is not built";
    }
    const fs::path folder = FreshFolder("jet-twin");
    RunTool(kMakeCompany, {"--quiet", "--lines", "3000", "--seed", "3", "company.db"}, folder);
    RunTool(kSqliteToJet, {"--quiet", "company.db", "company.mdb"}, folder);
    RunTool(kSqliteToJet,
            {"--quiet", "--shuffle-table", "GL_JournalDetail", "--seed", "9", "company.db",
             "lines-shuffled.mdb"},
            folder);
    RunTool(kSqliteToJet,
            {"--quiet", "--shuffle-table", "GL_JournalEntry", "--seed", "9", "company.db",
             "entries-shuffled.mdb"},
            folder);

    const std::string expected = JsonLines(folder, "company.db");
    EXPECT_GT(expected.size(), 100000u);
    for (const char* twin : {"company.mdb", "lines-shuffled.mdb", "entries-shuffled.mdb"}) {
        EXPECT_TRUE(JsonLines(folder, twin) == expected) << twin << " imports differently";
    }
}

// Stores the rows of the journal tables of a SQLite file again, in the
// order `order` (SQL over their old row ids), each table declared as before.
void ReorderJournal(const fs::path& file, const std::string& order) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK) << file;
    std::string sql;
    for (const char* table : {"GL_JournalDetail", "GL_JournalEntry"}) {
        sqlite3_stmt* st = nullptr;
        std::string ddl;
        if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = ?1", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            ddl = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        const std::string t = table;
        sql += "ALTER TABLE " + t + " RENAME TO old_rows; " + ddl + "; INSERT INTO " + t +
               " SELECT * FROM old_rows ORDER BY " + order + "; DROP TABLE old_rows; ";
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, (sql + "VACUUM;").c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << file << ": " << message;
}

TEST(GeneratedCompanyJetTwin, JournalRowsStoredOutOfKeyOrderImportInKeyOrder) {
    if (kBuiltModule.empty() || !fs::exists(kBuiltModule)) {
        GTEST_SKIP() << "the module is not built";
    }
    const fs::path folder = FreshFolder("out-of-order");
    RunTool(kMakeCompany, {"--quiet", "--lines", "3000", "--seed", "5", "company.db"}, folder);
    const std::string expected = JsonLines(folder, "company.db");
    EXPECT_GT(expected.size(), 100000u);

    // A few rows stored late (every 40th moved to the end), one row in ten
    // stored before the row it follows, and every row out of place.
    const struct {
        const char* name;
        const char* order;
    } kOrders[] = {
        {"late", "rowid % 40 = 0, rowid"},
        {"swapped", "CASE WHEN rowid % 10 = 0 THEN rowid - 1.5 ELSE rowid END"},
        {"shuffled", "(rowid * 7919) % 10007, rowid"},
    };
    for (const auto& o : kOrders) {
        const std::string sqlite = std::string(o.name) + ".db";
        const std::string jet = std::string(o.name) + ".mdb";
        fs::copy_file(folder / "company.db", folder / sqlite);
        ReorderJournal(folder / sqlite, o.order);
        RunTool(kSqliteToJet, {"--quiet", sqlite, jet}, folder);
        for (const std::string& company : {sqlite, jet}) {
            EXPECT_TRUE(JsonLines(folder, company) == expected)
                << company << " imports differently";
        }
    }
}

}  // namespace
}  // namespace aap::host::test
