// jet_files_test.cpp - real Jet files through the real loader: the shared
// fixtures demo.mdb and types.mdb give, query for query, exactly what their
// SQLite twins give (rows, order, names and variant types), an unordered join
// follows its first table, the budget union reads a Jet company through
// IN "path", and damaged Jet files fail with a CdbException.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/demo_queries.h"
#include "engine_test_util.h"

namespace {

using namespace cdb;
using enginetest::Names;
using enginetest::OpenReadOnly;
using enginetest::ReadFile;
using enginetest::Rows;
using enginetest::TempDir;

// Joins the compile-time fixture directory and a relative name, so "demo/demo.mdb" becomes
// "<ENGINE_SHARED_FIXTURES_DIR>/demo/demo.mdb".
std::string Fixture(const std::string& name) {
    return std::string(ENGINE_SHARED_FIXTURES_DIR) + "/" + name;
}

// Both Jet fixtures must exist. If either stat call fails, every test here skips instead of
// failing.
bool HaveFixtures() {
    struct stat st;
    return ::stat(Fixture("demo/demo.mdb").c_str(), &st) == 0 &&
           ::stat(Fixture("types/types.mdb").c_str(), &st) == 0;
}

// Expands to an unbraced if whose GTEST_SKIP returns from the test body, so it must be the first
// statement of a test.
#define REQUIRE_FIXTURES() \
    if (!HaveFixtures())   \
    GTEST_SKIP() << "shared fixtures not found at " << ENGINE_SHARED_FIXTURES_DIR

// The module's queries on the demo company from fiscal 1997 period 0 on, and
// a few of the engine's own.
std::vector<std::string> DemoQueries() {
    // Period 0 is passed so the module's texts start at the beginning of the fiscal year, which
    // gives each query the most rows to compare.
    std::vector<std::string> queries = aap::test::DemoCompanyQueryTexts(0);
    // Put at the front so the one-row control table is compared before any join or grouping is
    // tried.
    queries.insert(queries.begin(), "SELECT * FROM GL_ControlInformation");
    queries.push_back("SELECT * FROM [Account] ORDER BY [Account];");
    // Groups and counts over the detail lines, so the two engines must agree on Sum of currency
    // and on Count(*), not only on plain rows.
    queries.push_back(
        "SELECT Fund, Sum(DebitAmount) AS D, Sum(CreditAmount) AS C, Count(*) AS N FROM "
        "GL_JournalDetail GROUP BY Fund ORDER BY Fund");
    return queries;
}

// The rows of `rs`, sorted when `sql` leaves their order open.
std::vector<std::vector<std::string>> RowsInOrder(CdbRecordset& rs, const std::string& sql) {
    // Rows are compared as their Show() strings, so sorting them is a plain lexicographic sort of
    // those strings.
    std::vector<std::vector<std::string>> rows = Rows(rs);
    // The search is case-sensitive: a query written with a lower-case "order by" would be sorted
    // here as if its order were open.
    if (sql.find("ORDER BY") == std::string::npos) std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(JetFiles, DemoMdbGivesWhatItsSqliteTwinGives) {
    REQUIRE_FIXTURES();
    CdbDatabase jet = OpenReadOnly(Fixture("demo/demo.mdb"));
    CdbDatabase lite = OpenReadOnly(enginetest::DemoDb());
    for (const std::string& sql : DemoQueries()) {
        // Both sides are opened the same way, read-only dynasets, so any difference comes from the
        // file format and not from the recordset type.
        CdbRecordset a = jet.OpenRecordset(sql.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
        CdbRecordset b = lite.OpenRecordset(sql.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
        EXPECT_EQ(Names(a), Names(b)) << sql;
        auto ra = RowsInOrder(a, sql);
        // Rejects empty results, so a query that finds nothing in both files cannot pass by giving
        // two empty lists.
        EXPECT_FALSE(ra.empty()) << sql;
        EXPECT_EQ(ra, RowsInOrder(b, sql)) << sql;
    }
    // Also opens the control table by name as a table-type recordset, which takes a different path
    // from the SQL text above.
    CdbRecordset t =
        jet.OpenRecordset("GL_ControlInformation", dbOpenTable, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(t.GetRecordCount(), 1);
    // Show() writes the variant type, a colon and the value, so "I2:1997" also checks that
    // FiscalYear comes back as a 16-bit integer.
    EXPECT_EQ(enginetest::Show(t.GetField("FiscalYear")), "I2:1997");
}

TEST(JetFiles, TypesMdbGivesWhatItsSqliteTwinGives) {
    REQUIRE_FIXTURES();
    // The SQLite twin is built fresh from types.sql in a temporary directory for each run, so no
    // built file is kept between runs.
    TempDir dir;
    std::string twin = dir.File("types.db");
    enginetest::BuildFromScript(twin, Fixture("types/types.sql"));
    CdbDatabase jet = OpenReadOnly(Fixture("types/types.mdb"));
    CdbDatabase lite = OpenReadOnly(twin);
    const char* sql = "SELECT * FROM TypeCases ORDER BY CaseId";
    CdbRecordset a = jet.OpenRecordset(sql, dbOpenDynaset, dbReadOnly, dbDefaultLock);
    CdbRecordset b = lite.OpenRecordset(sql, dbOpenDynaset, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(Names(a), Names(b));
    auto ra = Rows(a);
    auto rb = Rows(b);
    // The fixture has 21 type cases. Checking the count before the per-row loop means a short read
    // cannot hide behind matching rows.
    ASSERT_EQ(ra.size(), 21u);
    ASSERT_EQ(ra.size(), rb.size());
    // Rows are compared one at a time, and the message gives the 1-based case number of the row
    // that differs.
    for (size_t i = 0; i < ra.size(); ++i) EXPECT_EQ(ra[i], rb[i]) << "case " << i + 1;
}

// Rows that nothing orders come in the stored order of the first table of
// the join, whichever table SQLite would rather scan.
TEST(JetFiles, AnUnorderedJoinFollowsItsFirstTable) {
    REQUIRE_FIXTURES();
    CdbDatabase jet = OpenReadOnly(Fixture("demo/demo.mdb"));
    // Reads RecordKey as Show() strings in the order the engine returns them. Both joins select
    // only that column.
    auto keys = [&](const std::string& sql) {
        CdbRecordset rs = jet.OpenRecordset(sql.c_str());
        std::vector<std::string> out;
        for (; !rs.GetEOF(); rs.MoveNext())
            out.push_back(enginetest::Show(rs.GetField("RecordKey")));
        return out;
    };
    const std::string join =
        " ON GL_SumActualBalances.LinkPointer = GL_SummaryCodeBlock.RecordKey WHERE PeriodNumber = "
        "0";
    // GL_SumActualBalances is named first here and GL_SummaryCodeBlock first below. The ON and
    // WHERE text is the same in both.
    const auto balancesFirst =
        keys("SELECT RecordKey FROM GL_SumActualBalances INNER JOIN GL_SummaryCodeBlock" + join);
    const auto codesFirst =
        keys("SELECT RecordKey FROM GL_SummaryCodeBlock INNER JOIN GL_SumActualBalances" + join);
    ASSERT_FALSE(balancesFirst.empty());
    // The two orders must differ. If they were equal, this test could not tell which table drove
    // the join.
    ASSERT_NE(balancesFirst, codesFirst);
    // LinkPointer is renamed RecordKey so the same lambda can read it. These are the balances' own
    // rows in stored order, under the same PeriodNumber filter.
    std::vector<std::string> balances;
    for (const std::string& key : keys("SELECT LinkPointer AS RecordKey FROM GL_SumActualBalances "
                                       "WHERE PeriodNumber = 0")) {
        balances.push_back(key);
    }
    // With the balances first, the join's rows follow the balances table row for row.
    EXPECT_EQ(balancesFirst, balances);
    auto sorted = codesFirst;
    // Drops the three-character type prefix such as "I4:" and compares the numbers, so "I4:9"
    // sorts before "I4:10". The sort is stable, so equal keys keep their joined order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        return std::stoi(a.substr(3)) < std::stoi(b.substr(3));
    });
    // The codes-first join must already be in ascending numeric RecordKey order, which is the
    // stored order of that table.
    EXPECT_EQ(codesFirst, sorted);  // the codes are stored by RecordKey
}

TEST(JetFiles, BudgetUnionReadsAJetCompanyThroughIn) {
    REQUIRE_FIXTURES();
    TempDir dir;
    // Chooses budget 3 for fiscal 1997 and budget 2 for fiscal 1998. Rows from any other year or
    // budget number are left out of both halves of the union.
    const std::string cond =
        "(FiscalYear = 1997 AND BudgetNumber = 3) OR (FiscalYear = 1998 AND "
        "BudgetNumber = 2)";
    // Builds two grouped selects, balances with a zero quantity and quantities with a zero amount.
    // Each reads its tables from `path` through IN "path", and UNION joins them.
    auto unionSql = [&](const std::string& path) {
        return "SELECT DISTINCTROW [Account], [Fund], GL_SumBudgetBalances.FiscalYear, "
               "GL_SumBudgetBalances.PeriodNumber, Sum(GL_SumBudgetBalances.Amount) AS Amount, "
               "Sum(0) AS Quantity FROM GL_SummaryCodeBlock INNER JOIN GL_SumBudgetBalances ON "
               "GL_SummaryCodeBlock.RecordKey = GL_SumBudgetBalances.LinkPointer IN \"" +
               path + "\" WHERE " + cond +
               " GROUP BY [Account], [Fund], GL_SumBudgetBalances.FiscalYear, "
               "GL_SumBudgetBalances.PeriodNumber UNION SELECT DISTINCTROW [Account], [Fund], "
               "GL_SumBudgetQuantities.FiscalYear, GL_SumBudgetQuantities.PeriodNumber, Sum(0) AS "
               "Amount, Sum(GL_SumBudgetQuantities.Quantity) AS Quantity FROM GL_SummaryCodeBlock "
               "INNER JOIN GL_SumBudgetQuantities ON GL_SummaryCodeBlock.RecordKey = "
               "GL_SumBudgetQuantities.LinkPointer IN \"" +
               path + "\" WHERE " + cond +
               " GROUP BY [Account], [Fund], GL_SumBudgetQuantities.FiscalYear, "
               "GL_SumBudgetQuantities.PeriodNumber;";
    };
    // Reads the stored query Budget by name and groups it again. The ORDER BY makes the row order
    // fixed, so results from different runs can be compared directly.
    const char* totals =
        "SELECT DISTINCTROW [Account], [Fund], FiscalYear, PeriodNumber, Sum(Amount) AS "
        "SumOfAmount, Sum(Quantity) AS SumOfQuantity FROM Budget GROUP BY [Account], [Fund], "
        "FiscalYear, PeriodNumber ORDER BY FiscalYear, PeriodNumber, [Account], [Fund];";
    // Each run has its own engine. With openFirst set, the company is opened and read before the
    // union runs, so its IN reference meets a company already open in the same engine.
    auto run = [&](const std::string& company, const std::string& scratch, bool openFirst) {
        CdbDBEngine engine;
        CdbDatabase companyDb;
        if (openFirst) {
            companyDb = engine.Workspaces[0].OpenDatabase(company.c_str(), false, true, nullptr);
            companyDb.OpenRecordset("SELECT * FROM GL_SummaryCodeBlock");
        }
        // Each run gets its own scratch name, a.mdb, b.mdb or c.mdb, so no run creates a database
        // over a file an earlier run left.
        CdbDatabase s = engine.Workspaces[0].CreateDatabase(scratch.c_str(), "");
        s.CreateQueryDef("Budget", unionSql(company).c_str());
        CdbRecordset rs = s.OpenRecordset(totals, dbOpenDynaset, dbReadOnly, dbDefaultLock);
        return Rows(rs);
    };
    // The expected rows come from the SQLite demo. The Jet fixture must give the same rows both
    // when already open and when opened by the IN clause alone.
    auto expected = run(enginetest::DemoDb(), dir.File("a.mdb"), false);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run(Fixture("demo/demo.mdb"), dir.File("b.mdb"), true), expected);   // reused copy
    EXPECT_EQ(run(Fixture("demo/demo.mdb"), dir.File("c.mdb"), false), expected);  // own copy
}

TEST(JetFiles, DamagedJetFilesFailWithCdbException) {
    REQUIRE_FIXTURES();
    TempDir dir;
    // The whole fixture is read once. Each damaged copy below is a prefix of it.
    std::string whole = ReadFile(Fixture("demo/demo.mdb"));
    // Cuts at 100 bytes, 4096 bytes, 4096*3+17 bytes and half the file, so the damage falls at
    // several depths of the file.
    for (size_t keep : {size_t{100}, size_t{4096}, size_t{4096 * 3 + 17}, whole.size() / 2}) {
        std::string path = dir.File("cut-" + std::to_string(keep) + ".mdb");
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before it is opened.
        std::ofstream(path, std::ios::binary) << whole.substr(0, keep);
        bool threw = false;
        try {
            CdbDatabase db = OpenReadOnly(path);
            for (const std::string& sql : DemoQueries()) {
                CdbRecordset rs = db.OpenRecordset(sql.c_str());
                // Every row of every query is read, because damage past the first bytes may only
                // show up while rows are read. The rows themselves are thrown away.
                Rows(rs);
            }
        } catch (const CdbException& e) {
            threw = true;
            // The message must contain the "cut-" fragment of the file name, so the error names
            // the damaged file.
            EXPECT_NE(std::string(e.what()).find("cut-"), std::string::npos) << e.what();
        }
        // No exception at all also fails the test, and the message gives the cut length.
        EXPECT_TRUE(threw) << keep;
    }
}

}  // namespace
