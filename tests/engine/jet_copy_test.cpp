// jet_copy_test.cpp - Jet companies through the loader door
// (jet::JetTableLoader): tables copied on first use into a SQLite working
// copy in the process's private folder, CURRENCY_E4 and OLE-date columns, the
// reuse rule of IN "path", and clean-up, also after a process was killed.  A fake loader stands in
// for the Jet reader: it serves the tables of a SQLite company as the real loader declares them
// (currency as ten-thousandths, dates as OLE numbers) and counts what it is asked.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/demo_queries.h"
#include "db/engine/engine_internal.h"
#include "db/engine/jet/jet_table_loader.h"
#include "db/engine/private_files.h"
#include "db/engine/value_codec.h"
#include "engine_test_util.h"

namespace {

using namespace cdb;
using enginetest::DataFile;
using enginetest::ListFolder;
using enginetest::Names;
using enginetest::ReadFile;
using enginetest::Rows;
using enginetest::TempDir;
using Strings = std::vector<std::string>;

// Shared by the factory lambda and the tests; `SetUp` resets it before each test.
struct Counters {
    // Keyed by the path the engine hands the factory, so a second open of the same file shows up
    // as a count of 2.
    std::map<std::string, int> opens;  // by Jet file
    // Keyed by the table name the engine asks for, which reveals whether case-variant spellings
    // resolve to one table.
    std::map<std::string, int> loads;  // by table
    // When set, every `LoadTable` throws before counting or touching the database.
    bool failLoads = false;
};
Counters& Count() {
    // A function-local static, since the factory lambda registered in `SetUpTestSuite` captures
    // nothing and must still reach the counters.
    static Counters c;
    return c;
}

std::string Upper(std::string s) {
    // Casting to `unsigned char` keeps `std::toupper` defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Serves the tables of a SQLite company through the loader interface, converting values as the
// file header describes. Every call opens its own read-only connection to the source.
class FakeLoader : public jet::JetTableLoader {
  public:
    explicit FakeLoader(std::string source) : source_(std::move(source)) {
        sqlite3* src = OpenSource();
        sqlite3_stmt* st = nullptr;
        // The name list is read once, sorted by name, and includes every table of the source, the
        // stored-query table among them.
        sqlite3_prepare_v2(src, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY 1",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            names_.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        sqlite3_close(src);
    }
    const std::vector<std::string>& TableNames() const override { return names_; }
    // Creates the table under `schema` in the engine's connection and copies all rows there.
    // Declared types are uppercased, so "currency" and "CURRENCY" both become CURRENCY_E4.
    void LoadTable(const std::string& name, sqlite3* db, const std::string& schema) override {
        if (Count().failLoads) throw std::runtime_error("the reader stopped");
        ++Count().loads[name];
        sqlite3* src = OpenSource();
        std::vector<std::pair<std::string, std::string>> cols;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(src, "SELECT name, type FROM pragma_table_info(?1)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string type = Upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (type == "CURRENCY") type = "CURRENCY_E4";
            cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), type);
        }
        sqlite3_finalize(st);
        // Schema, table and column names are each wrapped in double quotes, so names with spaces
        // or keywords such as Group still work.
        std::string q = "\"" + schema + "\".\"" + name + "\"";
        std::string create = "CREATE TABLE " + q + " (";
        std::string insert = "INSERT INTO " + q + " VALUES (";
        for (size_t i = 0; i < cols.size(); ++i) {
            create += (i ? ", \"" : "\"") + cols[i].first + "\" " + cols[i].second;
            insert += i ? ", ?" : "?";
        }
        // The CREATE and all INSERTs form one savepoint that is released only after the last row.
        Exec(db, "SAVEPOINT load");
        Exec(db, create + ")");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &ins, nullptr);
        sqlite3_prepare_v2(src, ("SELECT * FROM \"" + name + "\"").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
                sqlite3_value* v = sqlite3_column_value(st, i);
                int64_t e4;
                double ole;
                // Currency read as a double becomes integer ten-thousandths, e.g. 981.25 becomes
                // 9812500. NULLs and values the codec refuses are bound unchanged.
                if (cols[i].second == "CURRENCY_E4" && sqlite3_column_type(st, i) != SQLITE_NULL &&
                    codec::UnitsToTenThousandths(sqlite3_column_double(st, i), &e4)) {
                    sqlite3_bind_int64(ins, i + 1, e4);
                } else if (cols[i].second == "DATETIME" &&
                           sqlite3_column_type(st, i) == SQLITE_TEXT &&
                           codec::ParseIsoDate(
                               reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                               static_cast<size_t>(sqlite3_column_bytes(st, i)), &ole)) {
                    sqlite3_bind_double(ins, i + 1, ole);
                } else {
                    sqlite3_bind_value(ins, i + 1, v);
                }
            }
            // A failing insert throws with the engine connection's message; `LoadTable` failures
            // reach the engine as plain exceptions.
            if (sqlite3_step(ins) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(ins);
        }
        sqlite3_finalize(st);
        sqlite3_finalize(ins);
        sqlite3_close(src);
        Exec(db, "RELEASE load");
    }

  private:
    sqlite3* OpenSource() {
        sqlite3* src = nullptr;
        if (sqlite3_open_v2(source_.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + source_);
        }
        return src;
    }
    static void Exec(sqlite3* db, const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(m);
        }
    }
    std::string source_;
    std::vector<std::string> names_;
};

// A file that starts like a Jet 4 file and names the SQLite file it stands
// for.
void WriteFakeJet(const std::string& path, const std::string& source) {
    // The buffer is zero-filled, so the source path written at offset 64 is followed by a NUL. The
    // factory reads it back with `c_str()`, which needs the path to be shorter than 4032 bytes.
    std::string bytes(4096, '\0');
    bytes[0] = 0;
    bytes[1] = 1;
    std::memcpy(bytes.data() + 4, "Standard Jet DB", 15);
    bytes[0x14] = 1;
    std::memcpy(bytes.data() + 64, source.data(), source.size());
    // The temporary stream is flushed and closed when the statement ends, before any test opens
    // the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

class JetCopy : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // If the shared demo file were built later, it would land inside a test's `tmp_`, which is
        // deleted at that test's end while `Shared()` keeps the path. It would also show up in the
        // listings of `tmp_`.
        enginetest::DemoDb();  // built now, before TMPDIR points at a test's folder
        internal::SetJetLoaderFactoryForTesting([](const std::string& path) {
            // The open is counted before the source is checked, so a broken file still counts as
            // opened. An empty source, as written for "broken.mdb", throws at open.
            std::string bytes = ReadFile(path);
            std::string source(bytes.c_str() + 64);
            ++Count().opens[path];
            if (source.empty()) throw std::runtime_error("the reader could not start");
            return std::unique_ptr<jet::JetTableLoader>(new FakeLoader(source));
        });
    }
    // Hands `nullptr` to the factory setter once the suite ends.
    static void TearDownTestSuite() { internal::SetJetLoaderFactoryForTesting(nullptr); }

    void SetUp() override {
        // Points `TMPDIR` at `tmp_`, so the engine's private folders land there and can be listed.
        // The fake Jet file sits in `files_`, so listings of `tmp_` show only engine-made folders.
        Count() = Counters{};
        // The value is copied into a string before `setenv`, which may invalidate the pointer
        // `getenv` returned.
        oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", tmp_.Path().c_str(), 1);
        mdb_ = files_.File("demo company.mdb");
        WriteFakeJet(mdb_, enginetest::DemoDb());
    }
    void TearDown() override {
        // An originally empty `TMPDIR` ends up unset, not set to "".
        if (oldTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        }
    }
    CdbDatabase OpenJet() { return enginetest::OpenReadOnly(mdb_); }
    // Every recordset in these tests is opened read-only; only the type varies.
    static CdbRecordset Open(CdbDatabase& db, const std::string& sql, int type = dbOpenDynaset) {
        return db.OpenRecordset(sql.c_str(), type, dbReadOnly, dbDefaultLock);
    }

    // `tmp_` is watched by the tests for the engine's folders.
    TempDir tmp_;    // the engine's temporary files go here
    // `files_` holds only what the tests write, so the engine's writes into it can be checked.
    TempDir files_;  // the Jet file and scratch databases
    std::string mdb_;
    std::string oldTmp_;
};

// Sums of the opening balances, and of the lines by fund.
const char kSums[] =
    "SELECT Sum(Debits) AS D, Sum(Credits) AS C, Max(Debits) AS M FROM GL_SumActualBalances";
const char kFundSums[] =
    "SELECT Fund, Sum(DebitAmount) AS D FROM GL_JournalDetail GROUP BY Fund ORDER BY Fund";

// The module's queries on the demo company from fiscal 1997 period 0 on
// (entries at 4, lines at 5), then the sums.
const std::vector<std::string> kQueries = [] {
    std::vector<std::string> queries = aap::test::DemoCompanyQueryTexts(0);
    // The sums go after the module's queries, so the indices used below (`kQueries[4]`,
    // `kQueries[5]`) still name module queries.
    queries.push_back(kSums);
    queries.push_back(kFundSums);
    return queries;
}();

TEST_F(JetCopy, SameRowsAsTheSqliteCompany) {
    CdbDatabase jet = OpenJet();
    CdbDatabase lite = enginetest::OpenReadOnly(enginetest::DemoDb());
    // Each query runs on the Jet copy and on the SQLite company it was made from; field names and
    // every shown value, type included, must match.
    for (const std::string& sql : kQueries) {
        CdbRecordset a = Open(jet, sql);
        CdbRecordset b = Open(lite, sql);
        EXPECT_EQ(Names(a), Names(b)) << sql;
        EXPECT_EQ(Rows(a), Rows(b)) << sql;
    }
    // `dbOpenTable` names the table directly instead of giving SQL, which exercises the load path
    // without a query.
    CdbRecordset t = Open(jet, "GL_ControlInformation", dbOpenTable);
    EXPECT_EQ(enginetest::Show(t.GetField("CompanyName")), "BSTR:Harrow Valley Arts Alliance");
    EXPECT_EQ(t.GetRecordCount(), 1);
    CdbRecordset sums = Open(jet, kSums);
    EXPECT_EQ(sums.GetField("D").vt, VT_CY);  // Sum of CURRENCY_E4 stays currency
}

TEST_F(JetCopy, TablesAreCopiedOnFirstUseOnly) {
    // Opening reads the Jet file once but copies no table yet.
    CdbDatabase db = OpenJet();
    EXPECT_EQ(Count().opens[mdb_], 1);
    EXPECT_TRUE(Count().loads.empty());
    // `Open` returns a temporary, which cannot bind to the non-const reference `Rows` takes.
    // Dereferencing a `unique_ptr` yields an lvalue, and the recordset is destroyed at the end of
    // the statement.
    Rows(*std::make_unique<CdbRecordset>(Open(db, "SELECT * FROM gl_controlinformation")));
    EXPECT_EQ(Count().loads, (std::map<std::string, int>{{"GL_ControlInformation", 1}}));
    // Other spellings and a table-type open find the copy already made; the count stays 1.
    Open(db, "SELECT CompanyName FROM GL_CONTROLINFORMATION");
    Open(db, "GL_ControlInformation", dbOpenTable);
    EXPECT_EQ(Count().loads["GL_ControlInformation"], 1);
    Open(db, "SELECT * FROM Account, Dept WHERE Account.Dept = Dept.Dept");
    // The join loads Account and Dept, giving three tables in all.
    EXPECT_EQ(Count().loads.size(), 3u);
    std::string m;
    try {
        Open(db, "SELECT * FROM GL_NoSuchTable");
    } catch (const CdbException& e) {
        m = e.what();
    }
    // An unknown table fails with its name quoted in the message.
    EXPECT_NE(m.find("'GL_NoSuchTable'"), std::string::npos) << m;
}

TEST_F(JetCopy, TheCopyLivesInThePrivateFolderOfTheProcessUntilClosed) {
    // The Jet file's bytes are recorded to check afterwards that the copy never writes to the
    // source.
    std::string before = ReadFile(mdb_);
    CdbDatabase db = OpenJet();
    Rows(*std::make_unique<CdbRecordset>(Open(db, kQueries[5])));
    Strings folders = ListFolder(tmp_.Path());
    ASSERT_EQ(folders.size(), 1u);
    // The private folder's name starts with a fixed prefix followed by this process's id, which is
    // what the sweep in a later test relies on.
    EXPECT_EQ(folders[0].rfind("aapvantrel-" + std::to_string(::getpid()) + "-", 0), 0u)
        << folders[0];
    Strings files = ListFolder(tmp_.File(folders[0]));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files[0].rfind("jet-copy-", 0), 0u) << files[0];
    // "owner" sorts after the "jet-copy-" files, so it is the last entry of the sorted list.
    EXPECT_EQ(files.back(), "owner");
    EXPECT_EQ(ListFolder(files_.Path()), Strings{"demo company.mdb"});
    db.Close();
    // Closing the only open database removes the whole private folder.
    EXPECT_EQ(ListFolder(tmp_.Path()), Strings{});
    EXPECT_TRUE(ReadFile(mdb_) == before);
}

// Only names the private folder gave out are private (the budget scratch is
// then written without durability); neighbours sharing its prefix are not.
TEST_F(JetCopy, OnlyNamesInThePrivateFolderArePrivate) {
    // `Reserve` gives a name inside the process's private folder; the folder is taken from the
    // text before its last slash.
    const std::shared_ptr<PrivateFile> file = PrivateFile::Reserve("scratch");
    const std::string& name = file->Path();
    const std::string folder = name.substr(0, name.rfind('/'));
    EXPECT_TRUE(IsPrivateFilePath(name)) << name;
    // The folder itself, its name with a slash, a sibling sharing its prefix, a subfolder, another
    // folder and a bare name are all rejected. Only direct children of the folder count as
    // private.
    for (const std::string& other :
         {folder, folder + "/", folder + "x/scratch-1.db", folder + "/sub/scratch-1.db",
          tmp_.File("scratch-1.db"), std::string("scratch-1.db")}) {
        EXPECT_FALSE(IsPrivateFilePath(other)) << other;
    }
}

TEST_F(JetCopy, PrivateFoldersOfEndedProcessesAreSweptLiveOnesKept) {
    // A process killed while its copy is open leaves its folder behind ...
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CdbDatabase db = OpenJet();
        Rows(*std::make_unique<CdbRecordset>(Open(db, kQueries[5])));
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The parent checks that the child died by a signal and that the one folder left carries the
    // child's id.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string killed = "aapvantrel-" + std::to_string(child) + "-";
    Strings left = ListFolder(tmp_.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(killed, 0), 0u) << left[0];

    // ... which a sweep removes (the engine sweeps when a process opens its
    // first database) ...
    RemoveAbandonedPrivateFolders();
    EXPECT_EQ(ListFolder(tmp_.Path()), Strings{});

    // ... while the folder of a live process stays.
    CdbDatabase mine = OpenJet();
    Rows(*std::make_unique<CdbRecordset>(Open(mine, kQueries[5])));
    // The sweep keeps this process's folder because the process is alive; only closing the
    // database removes it.
    RemoveAbandonedPrivateFolders();
    Strings kept = ListFolder(tmp_.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("aapvantrel-" + std::to_string(::getpid()) + "-", 0), 0u) << kept[0];
    mine.Close();
    EXPECT_EQ(ListFolder(tmp_.Path()), Strings{});
}

// The module's budget union over the company at `path`, and its totals.
std::string UnionSql(const std::string& path) {
    // The budget union query built against the company file at `path`.
    return aap::test::DemoQuery("budget union", path);
}
const std::string kTotals = aap::test::DemoQuery("budget totals");

// The oracle runs the same union on the SQLite company through the engine, from a scratch database
// that is removed again afterwards.
std::vector<Strings> SqliteTotals(const std::string& folder) {
    std::string scratch = folder + "/sqlite-test.mdb";
    CdbDBEngine engine;
    CdbDatabase s = engine.Workspaces[0].CreateDatabase(scratch.c_str(), "");
    s.CreateQueryDef("Budget", UnionSql(enginetest::DemoDb()).c_str());
    CdbRecordset rs = s.OpenRecordset(kTotals.c_str());
    auto rows = Rows(rs);
    s.Close();
    std::remove(scratch.c_str());
    return rows;
}

TEST_F(JetCopy, InPathNamingAnOpenJetDatabaseReusesItsCopy) {
    CdbDatabase company = OpenJet();
    // The company has a table copied and a recordset open, as it would while the module runs.
    Open(company, kQueries[4]);  // the company is in use, as in the module
    CdbDBEngine engine;
    std::string scratch = files_.File("test.mdb");
    CdbDatabase s = engine.Workspaces[0].CreateDatabase(scratch.c_str(),
                                                        ";LANGID=0x0409;CP=1252;COUNTRY=0", -1);
    s.CreateQueryDef("Budget", UnionSql(mdb_).c_str());
    CdbRecordset budget =
        s.OpenRecordset(kTotals.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
    // The IN path names the open Jet file, so the query reuses its copy: the file is not opened
    // again and each budget table is loaded once.
    EXPECT_EQ(Count().opens[mdb_], 1);  // not read again
    EXPECT_EQ(Count().loads["GL_SumBudgetBalances"], 1);
    EXPECT_EQ(Count().loads["GL_SummaryCodeBlock"], 1);
    // While the budget recordset reads the shared copy, the company loads
    // another table into it.
    budget.MoveNext();
    // While the budget recordset is positioned in the shared copy, the company loads another
    // table, Region, into it.
    CdbRecordset region = Open(company, "SELECT * FROM Region ORDER BY Region");
    EXPECT_EQ(Rows(region).size(), 3u);
    // The company finds the budget tables already copied.
    Open(company, "SELECT Count(*) FROM GL_SumBudgetQuantities");
    // A single load shows the budget query copied this table into the shared copy and the company
    // reused it.
    EXPECT_EQ(Count().loads["GL_SumBudgetQuantities"], 1);
    // `MoveFirst` is needed because `Rows` reads from the current record, which `MoveNext` moved
    // past the first.
    budget.MoveFirst();
    auto rows = Rows(budget);
    EXPECT_EQ(rows, SqliteTotals(files_.Path()));
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(Count().opens[mdb_], 1);
    s.Close();
    company.Close();
    // Once both databases are closed, the shared copy's folder is gone.
    EXPECT_EQ(ListFolder(tmp_.Path()), Strings{});
}

// No database has the Jet file open, so the query opens it itself; a private folder exists while
// the budget recordset is open.
TEST_F(JetCopy, InPathNamingAnotherJetFileOpensItForTheQuery) {
    CdbDBEngine engine;
    std::string scratch = files_.File("test.mdb");
    CdbDatabase s = engine.Workspaces[0].CreateDatabase(scratch.c_str(), "");
    s.CreateQueryDef("Budget", UnionSql(mdb_).c_str());
    CdbRecordset budget =
        s.OpenRecordset(kTotals.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(Count().opens[mdb_], 1);
    EXPECT_FALSE(ListFolder(tmp_.Path()).empty());
    EXPECT_EQ(Rows(budget), SqliteTotals(files_.Path()));
    budget.Close();
    s.Close();
    // Closing the recordset and the scratch database releases that query-owned copy and its
    // folder.
    EXPECT_EQ(ListFolder(tmp_.Path()), Strings{});
}

// A load failure surfaces as a `CdbException` whose message names the table and carries the
// loader's own text.
TEST_F(JetCopy, LoaderFailuresArriveAsCdbException) {
    CdbDatabase db = OpenJet();
    Count().failLoads = true;
    std::string m;
    try {
        Open(db, "SELECT * FROM Account");
    } catch (const CdbException& e) {
        m = e.what();
    }
    EXPECT_NE(m.find("Account"), std::string::npos) << m;
    EXPECT_NE(m.find("the reader stopped"), std::string::npos) << m;
    // After the failure the same database still loads other tables; Fund yields the demo company's
    // 4 rows.
    Count().failLoads = false;
    EXPECT_EQ(Rows(*std::make_unique<CdbRecordset>(Open(db, "SELECT * FROM Fund"))).size(), 4u);

    std::string broken = files_.File("broken.mdb");
    // An empty source makes the factory throw while opening, so the open itself fails, naming the
    // file and the reader's message.
    WriteFakeJet(broken, "");
    m.clear();
    try {
        enginetest::OpenReadOnly(broken);
    } catch (const CdbException& e) {
        m = e.what();
    }
    EXPECT_NE(m.find("broken.mdb"), std::string::npos) << m;
    EXPECT_NE(m.find("could not start"), std::string::npos) << m;
}

}  // namespace
