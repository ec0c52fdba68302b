// module_queries_test.cpp - every SQL text the module issues (company load,
// account parts, budget consolidation), from the module's own query functions
// with sample values, on the demo company built
// from demo/demo.sql: rows, order, column names and variant types. Expected rows come
// from the demo's README and from plain SQLite queries run on the same file (the oracle).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "company/company_reads.h"
#include "engine_test_util.h"
#include "journal/budget_queries.h"

namespace {

using namespace cdb;
using enginetest::DataFile;
using enginetest::DemoDb;
using enginetest::Names;
using enginetest::OpenReadOnly;
using enginetest::Rows;
using enginetest::Show;
using enginetest::SqliteRows;
using enginetest::TempDir;
using Strings = std::vector<std::string>;

// The budget choice of 1997 and 1998 (the higher of each year's maxima) as
// the consolidation writes it.
std::string BudgetCondition() {
    // OracleBudget puts this same text into plain SQLite WHERE clauses, so whatever BudgetChoice
    // writes must be valid SQL for SQLite as well as for the engine.
    return aap::BudgetChoice(1997, 3) + " OR " + aap::BudgetChoice(1998, 2);
}

// Google Test builds a new fixture for each test, so each test opens its own read-only handle on
// the demo database.
class ModuleQueries : public ::testing::Test {
  protected:
    // Dynaset is the default. Tests that open a table-type recordset pass a table name in place of
    // SQL.
    CdbRecordset Open(const std::string& sql, int type = dbOpenDynaset) {
        return db_.OpenRecordset(sql.c_str(), type, dbReadOnly, dbDefaultLock);
    }
    CdbDatabase db_ = OpenReadOnly(DemoDb());
};

// Types of the fields of the current row, as Show() prefixes.
Strings TypesOf(CdbRecordset& rs) {
    // Needs a current row. The tests check !GetEOF() before calling it.
    Strings t;
    CdbFields f = rs.Fields();
    for (int i = 0; i < f.GetCount(); ++i) {
        std::string s = Show(f[i].GetValue());
        // Keeps the text before the first colon, so "I2:1997" gives "I2". "NULL" has no colon, so
        // the whole "NULL" is kept.
        t.push_back(s.substr(0, s.find(':')));
    }
    return t;
}

// ------------------------------------------------------------------ company load

TEST_F(ModuleQueries, ControlInformationAsTableTypeRecordset) {
    // The one-row control table opened as a table-type recordset. Its column names and order come
    // from kControl.
    CdbRecordset rs = Open(aap::columns::kControl, dbOpenTable);
    EXPECT_EQ(Names(rs),
              (Strings{"CompanyName", "FiscalYear", "NumberOfPeriods", "CurrentGLPeriod"}));
    ASSERT_FALSE(rs.GetEOF());
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(Show(rs.GetField("CompanyName")), "BSTR:Harrow Valley Arts Alliance");
    EXPECT_EQ(Show(rs.GetField("FiscalYear")), "I2:1997");
    EXPECT_EQ(Show(rs.GetField("NumberOfPeriods")), "I2:12");
    EXPECT_EQ(Show(rs.GetField("CurrentGLPeriod")), "I2:5");
    // The table has one record, so one MoveNext reaches EOF.
    rs.MoveNext();
    EXPECT_TRUE(rs.GetEOF());
}

TEST_F(ModuleQueries, TableTypeNameIsCaseInsensitiveAndMustBeATable) {
    // Table-type names are matched without regard to case. A name that is not a table throws
    // CdbException instead of returning an empty set.
    CdbRecordset rs = Open("gl_controlinformation", dbOpenTable);
    EXPECT_FALSE(rs.GetEOF());
    EXPECT_THROW(Open("GL_NoSuchTable", dbOpenTable), CdbException);
}

TEST_F(ModuleQueries, PeriodQuery) {
    CdbRecordset rs = Open(aap::kPeriodQuery);
    EXPECT_EQ(Names(rs), (Strings{"FiscalYear", "PeriodNumber", "BeginDate", "EndDate"}));
    ASSERT_FALSE(rs.GetEOF());
    EXPECT_EQ(TypesOf(rs), (Strings{"I2", "I2", "DATE", "DATE"}));
    EXPECT_EQ(Show(rs.GetField("PeriodNumber")), "I2:1");
    // The date is an OLE serial day count, compared exactly as a double.
    EXPECT_EQ(rs.GetField("BeginDate").date, 35247.0);  // 1996-07-01
    auto rows = Rows(rs);
    // The demo defines twelve periods for this query.
    EXPECT_EQ(rows.size(), 12u);
}

TEST_F(ModuleQueries, AccountPartsQueryOrdersDerivedPartsLast) {
    CdbRecordset rs = Open(aap::kPartsQuery);
    EXPECT_EQ(Names(rs),
              (Strings{"PartNumber", "PartName", "PartType", "FieldSize", "BriefHeading"}));
    auto rows = Rows(rs);
    ASSERT_EQ(rows.size(), 3u);
    // Prime and Segment parts come first by PartNumber, and the Derived part Dept comes last. Its
    // BriefHeading "Department" differs from its PartName "Dept".
    EXPECT_EQ(rows[0], (Strings{"I2:1", "BSTR:Account", "BSTR:Prime", "I2:10", "BSTR:Account"}));
    EXPECT_EQ(rows[1], (Strings{"I2:2", "BSTR:Fund", "BSTR:Segment", "I2:4", "BSTR:Fund"}));
    EXPECT_EQ(rows[2], (Strings{"I2:3", "BSTR:Dept", "BSTR:Derived", "I2:4", "BSTR:Department"}));
}

TEST_F(ModuleQueries, RollupsQuery) {
    CdbRecordset rs = Open(aap::kRollupsQuery);
    EXPECT_EQ(Names(rs),
              (Strings{"RollupTableName", "AccountPartName", "FieldSize", "BriefHeading"}));
    auto rows = Rows(rs);
    ASSERT_EQ(rows.size(), 2u);
    // Region comes before Group, so this order comes from the query and not from sorting by name.
    EXPECT_EQ(rows[0][0], "BSTR:Region");
    EXPECT_EQ(rows[1][0], "BSTR:Group");
}

TEST_F(ModuleQueries, OpeningBalancesJoin) {
    CdbRecordset rs = Open(aap::kOpeningQuery);
    EXPECT_EQ(Names(rs), (Strings{"LinkPointer", "FiscalYear", "PeriodNumber", "Debits", "Credits",
                                  "RecordKey", "Account", "Fund"}));
    ASSERT_FALSE(rs.GetEOF());
    // Debits and Credits come back as CY currency, and the keys as I4 and I2 integers.
    EXPECT_EQ(TypesOf(rs), (Strings{"I4", "I2", "I2", "CY", "CY", "I4", "BSTR", "BSTR"}));
    // The oracle: the same rows by LinkPointer, currency in ten-thousandths.
    std::map<std::string, Strings> expected;
    // SQLite stores currency as floating point. Multiplying by 10000 and rounding gives the
    // integer that Show() prints after "CY:", so 12.5 becomes 125000.
    for (auto& r : SqliteRows(DemoDb(),
                              "SELECT b.LinkPointer, CAST(round(b.Debits * 10000) AS INTEGER), "
                              "CAST(round(b.Credits * 10000) AS INTEGER), s.Account, s.Fund "
                              "FROM GL_SumActualBalances b JOIN GL_SummaryCodeBlock s ON "
                              "b.LinkPointer = s.RecordKey WHERE b.PeriodNumber = 0")) {
        // Keyed by LinkPointer, so the engine's row order does not matter to this comparison.
        expected[r[0]] = {"CY:" + r[1], "CY:" + r[2], "BSTR:" + r[3], "BSTR:" + r[4]};
    }
    EXPECT_EQ(expected.size(), 20u);
    std::map<std::string, Strings> got;
    // substr(3) drops "I4:" from LinkPointer. Columns 3, 4, 6 and 7 are Debits, Credits, Account
    // and Fund.
    for (auto& r : Rows(rs)) got[r[0].substr(3)] = {r[3], r[4], r[6], r[7]};
    EXPECT_EQ(got, expected);
}

TEST_F(ModuleQueries, EntriesFromFiscal1997Period5) {
    CdbRecordset rs = Open(aap::EntryQuery(1997, 5));
    EXPECT_EQ(Names(rs),
              (Strings{"Batch", "Entry", "FiscalYear", "PeriodNumber", "UpdateBeginningBalance",
                       "EntryDateStamp", "SourceCode", "ApplyToYear", "ApplyToPeriod",
                       "TransactionDate", "PrimaryReference", "Explanation"}));
    ASSERT_FALSE(rs.GetEOF());
    // Before MoveLast the count may cover only the rows read so far, so only at least one row is
    // required here.
    EXPECT_GE(rs.GetRecordCount(), 1);
    EXPECT_EQ(TypesOf(rs), (Strings{"I4", "I4", "I2", "I2", "BOOL", "DATE", "BSTR", "I2", "I2",
                                    "DATE", "BSTR", "BSTR"}));
    // The entry total: MoveLast, MoveFirst, then the whole count.
    rs.MoveLast();
    rs.MoveFirst();
    // 25 entries fall in 1997 period 5 or later and are not beginning-balance updates, matching
    // the oracle below.
    EXPECT_EQ(rs.GetRecordCount(), 25);
    EXPECT_EQ(Show(rs.GetField("Batch")), "I4:105");
    EXPECT_EQ(Show(rs.GetField("Entry")), "I4:1");
    std::vector<std::pair<int, int>> keys;
    bool sawNoStamp = false;
    while (!rs.GetEOF()) {
        keys.emplace_back(rs.GetField("Batch").lVal, rs.GetField("Entry").lVal);
        EXPECT_EQ(rs.GetField("UpdateBeginningBalance").boolVal, false);
        // Entry 106/3 has no date stamp, so the NULL must come through as a NULL variant and not
        // as a zero date.
        if (keys.back() == std::make_pair(106, 3)) {
            EXPECT_EQ(Show(rs.GetField("EntryDateStamp")), "NULL");
            sawNoStamp = true;
        }
        rs.MoveNext();
    }
    EXPECT_TRUE(sawNoStamp);
    ASSERT_EQ(keys.size(), 25u);
    // std::pair compares Batch first and then Entry, so this requires strictly increasing (Batch,
    // Entry), with no duplicates.
    for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1], keys[i]);
    auto oracle =
        SqliteRows(DemoDb(),
                   "SELECT Batch, Entry FROM GL_JournalEntry WHERE UpdateBeginningBalance "
                   "= 0 AND (FiscalYear > 1997 OR (FiscalYear = 1997 AND PeriodNumber >= "
                   "5)) ORDER BY Batch, Entry");
    ASSERT_EQ(oracle.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(std::to_string(keys[i].first), oracle[i][0]);
        EXPECT_EQ(std::to_string(keys[i].second), oracle[i][1]);
    }
}

TEST_F(ModuleQueries, EntriesFromPeriod0AndFromAYearWithoutEntries) {
    // Period 0 takes in the whole of 1997, giving 32 entries against 25 from period 5.
    CdbRecordset rs = Open(aap::EntryQuery(1997, 0));
    rs.MoveLast();
    rs.MoveFirst();
    EXPECT_EQ(rs.GetRecordCount(), 32);
    CdbRecordset none = Open(aap::EntryQuery(2001, 1));
    EXPECT_TRUE(none.GetEOF());
    // A query with no matching rows is at EOF right away and reports a count of zero.
    EXPECT_EQ(none.GetRecordCount(), 0);
}

TEST_F(ModuleQueries, DetailLinesInBatchEntryLineSubLineOrder) {
    // Period 5 gives 64 detail lines and period 0 gives 80.
    for (auto [period, count] : {std::pair{5, 64}, std::pair{0, 80}}) {
        CdbRecordset rs = Open(aap::DetailQuery(1997, period));
        // GL_JournalDetail.* over the join: plain names, not Table.Column.
        EXPECT_EQ(Names(rs), (Strings{"Batch", "Entry", "Line", "SubLine", "Account", "Fund",
                                      "Description", "DebitAmount", "CreditAmount"}));
        ASSERT_FALSE(rs.GetEOF());
        EXPECT_EQ(TypesOf(rs),
                  (Strings{"I4", "I4", "I4", "I4", "BSTR", "BSTR", "BSTR", "CY", "CY"}));
        std::vector<std::tuple<int, int, int, int>> keys;
        for (auto& r : Rows(rs)) {
            // Each key field is an "I4:" string. substr(3) drops the prefix before stoi.
            keys.emplace_back(std::stoi(r[0].substr(3)), std::stoi(r[1].substr(3)),
                              std::stoi(r[2].substr(3)), std::stoi(r[3].substr(3)));
        }
        EXPECT_EQ(static_cast<int>(keys.size()), count);
        // Tuples compare Batch, Entry, Line and SubLine in turn, so this checks the full four-part
        // order.
        for (size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1], keys[i]);
        if (period == 0) {
            // 102/1 is stored out of Line order.
            std::vector<std::tuple<int, int, int, int>> e102;
            for (auto& k : keys) {
                if (std::get<0>(k) == 102 && std::get<1>(k) == 1) e102.push_back(k);
            }
            EXPECT_EQ(e102, (std::vector<std::tuple<int, int, int, int>>{
                                {102, 1, 1, 1}, {102, 1, 1, 2}, {102, 1, 2, 0}, {102, 1, 3, 0}}));
        }
    }
}

TEST_F(ModuleQueries, DetailAmountsAreExactCurrency) {
    CdbRecordset rs = Open(aap::DetailQuery(1997, 0));
    std::map<std::string, std::pair<int64_t, int64_t>> got;
    while (!rs.GetEOF()) {
        std::string key = std::to_string(rs.GetField("Batch").lVal) + "/" +
                          std::to_string(rs.GetField("Entry").lVal) + "/" +
                          std::to_string(rs.GetField("Line").lVal) + "/" +
                          std::to_string(rs.GetField("SubLine").lVal);
        // cyVal is the raw 64-bit currency in ten-thousandths, so 12.34 is 123400.
        got[key] = {rs.GetField("DebitAmount").cyVal, rs.GetField("CreditAmount").cyVal};
        rs.MoveNext();
    }
    // Same filter as DetailQuery(1997, 0): no beginning-balance updates and fiscal 1997 on.
    // printf('%.4f') always writes four decimals, so removing the dot gives ten-thousandths.
    auto oracle = SqliteRows(DemoDb(),
                             "SELECT d.Batch || '/' || d.Entry || '/' || d.Line || '/' || "
                             "d.SubLine, printf('%.4f', d.DebitAmount), printf('%.4f', "
                             "d.CreditAmount) FROM GL_JournalDetail d JOIN GL_JournalEntry e ON "
                             "d.Batch = e.Batch AND d.Entry = e.Entry WHERE "
                             "e.UpdateBeginningBalance = 0 AND e.FiscalYear >= 1997");
    ASSERT_EQ(oracle.size(), got.size());
    // Also works for negatives: "-5.2500" becomes "-52500", which stoll reads.
    auto e4 = [](const std::string& s) {  // "1234.5600" -> 12345600
        std::string digits;
        for (char c : s) {
            if (c != '.') digits.push_back(c);
        }
        return std::stoll(digits);
    };
    for (auto& r : oracle) {
        // The sizes are checked first, so finding every oracle key also means the engine gave no
        // extra lines.
        ASSERT_TRUE(got.count(r[0])) << r[0];
        EXPECT_EQ(got[r[0]].first, e4(r[1])) << r[0];
        EXPECT_EQ(got[r[0]].second, e4(r[2])) << r[0];
    }
}

// ------------------------------------------------------------------ account parts

TEST_F(ModuleQueries, PartTableQueries) {
    // Each table is named after its first column. An empty codes list skips only the fixed-code
    // check, not the oracle check.
    struct Case {
        std::string sql;
        Strings names;
        Strings codes;
    } cases[] = {
        {aap::CodeTableQuery("Fund"),
         {"Fund", "Description", "BriefDescription", "Status", "Group"},
         {"BLD", "GEN", "GRT", "SCH"}},
        {aap::CodeTableQuery("Dept"),
         {"Dept", "Description", "BriefDescription", "Status", "Region"},
         {}},
        {aap::CodeTableQuery("Region"),
         {"Region", "Description", "BriefDescription", "Status"},
         {}},
        {aap::CodeTableQuery("Group"),
         {"Group", "Description", "BriefDescription", "Status"},
         {"RES", "UNR"}},
    };
    for (auto& c : cases) {
        CdbRecordset rs = Open(c.sql);
        EXPECT_EQ(Names(rs), c.names) << c.sql;
        Strings codes;
        // substr(5) drops "BSTR:" from the code column.
        for (auto& r : Rows(rs)) codes.push_back(r[0].substr(5));
        auto oracle =
            SqliteRows(DemoDb(), std::string("SELECT ") + "\"" + c.names[0] + "\" FROM \"" +
                                     c.names[0] + "\" ORDER BY 1 COLLATE NOCASE");
        Strings expected;
        for (auto& r : oracle) expected.push_back(r[0]);
        EXPECT_EQ(codes, expected) << c.sql;
        if (!c.codes.empty()) {
            EXPECT_EQ(codes, c.codes) << c.sql;
        }
    }
}

TEST_F(ModuleQueries, PrimeQueryJoinedWithItsDerivedPart) {
    CdbRecordset rs = Open(aap::PrimeQuery("Account", Strings{"Dept"}));
    // Names shared by Account and Dept are written "Table.Column". Names found in one table only,
    // AccountType and Region, stay plain.
    EXPECT_EQ(Names(rs),
              (Strings{"Account", "Account.Description", "Account.BriefDescription",
                       "Account.Status", "AccountType", "Account.Dept", "Dept.Dept",
                       "Dept.Description", "Dept.BriefDescription", "Dept.Status", "Region"}));
    ASSERT_FALSE(rs.GetEOF());
    // The account codes read these names on the joined rows.
    EXPECT_EQ(Show(rs.GetField("Account")), "BSTR:10100");
    EXPECT_EQ(Show(rs.GetField("Account.Description")), "BSTR:Cash - Operating Checking");
    // A qualified lookup also finds a column listed under its plain name, as AccountType is here.
    EXPECT_EQ(Show(rs.GetField("Account.AccountType")), "I2:10");
    EXPECT_EQ(Show(rs.GetField("Account.Dept")), "BSTR:ADM");
    EXPECT_EQ(Show(rs.GetField("Region")), "BSTR:MAIN");
    EXPECT_EQ(Show(rs.GetField("Dept.Description")), "BSTR:Administration and General");
    EXPECT_EQ(Show(rs.GetField("Account.Status")), "BSTR:A");
    // Field lookup ignores case in both the table and the column part.
    EXPECT_EQ(Show(rs.GetField("ACCOUNT.briefdescription")), "BSTR:Operating Cash");
    // A plain name shared by two columns finds neither.
    EXPECT_THROW(rs.GetField("Description"), CdbException);
    Strings accounts;
    for (auto& r : Rows(rs)) accounts.push_back(r[0].substr(5));
    // It is an inner join, so 31 rows means no account was dropped for lack of a matching Dept.
    EXPECT_EQ(accounts.size(), 31u);  // every account's Dept exists
    for (size_t i = 1; i < accounts.size(); ++i) EXPECT_LT(accounts[i - 1], accounts[i]);
}

TEST_F(ModuleQueries, PrimeQueryWithoutJoin) {
    CdbRecordset rs = Open(aap::PrimeQuery("Account", Strings{}));
    EXPECT_EQ(Names(rs), (Strings{"Account", "Description", "BriefDescription", "Status",
                                  "AccountType", "Dept"}));
    std::map<std::string, std::string> types;
    // substr(5) drops "BSTR:" from the account code. Column 4 is AccountType, which covers
    // positive, negative, zero and NULL values.
    for (auto& r : Rows(rs)) types[r[0].substr(5)] = r[4];
    EXPECT_EQ(types.size(), 31u);
    EXPECT_EQ(types["12100"], "I2:12");
    EXPECT_EQ(types["99900"], "I2:-3");
    EXPECT_EQ(types["90100"], "I2:0");
    EXPECT_EQ(types["99950"], "NULL");
}

TEST(ModuleQueriesTwoDerived, PrimeQueryJoinedWithTwoDerivedParts) {
    // Two Derived parts, Dept and Loc, each carrying a rollup.
    TempDir dir;
    std::string path = dir.File("two-derived.db");
    enginetest::BuildFromScript(path, std::string(ENGINE_DEMO_SQL));
    // Accounts below '50000' in string order get HQ and the rest get WH. Loc brings its own
    // column, Site, as a second rollup.
    enginetest::ExecSql(path,
                        "ALTER TABLE Account ADD COLUMN Loc TEXT(4);"
                        "UPDATE Account SET Loc = CASE WHEN Account < '50000' THEN 'HQ' ELSE "
                        "'WH' END;"
                        "CREATE TABLE Loc (Loc TEXT(4), Description TEXT(50), BriefDescription "
                        "TEXT(30), Status TEXT(1), Site TEXT(4));"
                        "INSERT INTO Loc VALUES ('HQ', 'Head office', 'Head', 'A', 'S1'),"
                        "('WH', 'Warehouse', 'Store', 'A', 'S2');");
    CdbDatabase db = OpenReadOnly(path);
    CdbRecordset rs = db.OpenRecordset(aap::PrimeQuery("Account", Strings{"Dept", "Loc"}).c_str(),
                                       dbOpenDynaset, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(Names(rs), (Strings{"Account", "Account.Description", "Account.BriefDescription",
                                  "Account.Status", "AccountType", "Account.Dept", "Account.Loc",
                                  "Dept.Dept", "Dept.Description", "Dept.BriefDescription",
                                  "Dept.Status", "Region", "Loc.Loc", "Loc.Description",
                                  "Loc.BriefDescription", "Loc.Status", "Site"}));
    ASSERT_FALSE(rs.GetEOF());
    // Site appears in Loc only, so it is listed plain and can be found both as "Site" and as
    // "Loc.Site".
    EXPECT_EQ(Show(rs.GetField("Account.Loc")), "BSTR:HQ");
    EXPECT_EQ(Show(rs.GetField("Site")), "BSTR:S1");
    EXPECT_EQ(Show(rs.GetField("Loc.Site")), "BSTR:S1");
    EXPECT_EQ(Rows(rs).size(), 31u);
}

// ------------------------------------------------------------------ budget consolidation

TEST_F(ModuleQueries, YearList) {
    auto years = [&](int y, int p) {
        CdbRecordset rs = Open(aap::BudgetYearsQuery(y, p));
        EXPECT_EQ(Names(rs), (Strings{"FiscalYear"}));
        Strings out;
        for (auto& r : Rows(rs)) out.push_back(r[0]);
        return out;
    };
    // (1997, 5) gives 1997 and 1998. Moving to (1998, 4) gives no years, while (1998, 3) still
    // gives 1998.
    EXPECT_EQ(years(1997, 5), (Strings{"I2:1997", "I2:1998"}));
    EXPECT_EQ(years(1996, 11), (Strings{"I2:1996", "I2:1997", "I2:1998"}));
    EXPECT_EQ(years(1998, 4), Strings{});
    EXPECT_EQ(years(1998, 3), (Strings{"I2:1998"}));
}

TEST_F(ModuleQueries, BudgetNumberMaxima) {
    // Closes the recordset before returning, so each call leaves nothing open.
    auto max = [&](const char* table, int year) {
        CdbRecordset rs = Open(aap::BudgetMaximumQuery(table, year));
        EXPECT_EQ(Names(rs), (Strings{"MaxOfBudgetNumber"}));
        EXPECT_FALSE(rs.GetEOF());  // a maximum query always has its row
        std::string v = Show(rs.GetField("MaxOfBudgetNumber"));
        rs.Close();
        return v;
    };
    EXPECT_EQ(max(aap::columns::kBudgetBalances, 1996), "I2:1");
    EXPECT_EQ(max(aap::columns::kBudgetQuantities, 1996), "I2:1");
    EXPECT_EQ(max(aap::columns::kBudgetBalances, 1997), "I2:2");
    // In 1997, quantities reach budget 3 while balances stop at 2, which is why BudgetCondition
    // picks 3 for 1997.
    EXPECT_EQ(max(aap::columns::kBudgetQuantities, 1997), "I2:3");
    EXPECT_EQ(max(aap::columns::kBudgetBalances, 1998), "I2:2");
    EXPECT_EQ(max(aap::columns::kBudgetQuantities, 1998), "I2:2");
    // An aggregate over no rows still gives its one row, holding NULL.
    EXPECT_EQ(max(aap::columns::kBudgetBalances, 2005), "NULL");  // no rows: the value is empty
}

struct BudgetKey {
    std::string account, fund;
    int year, period;
    // Compares account, fund, year and period in that order, through std::tie, so BudgetKey can be
    // a map key.
    bool operator<(const BudgetKey& o) const {
        return std::tie(account, fund, year, period) <
               std::tie(o.account, o.fund, o.year, o.period);
    }
};

// The budget totals that the union and totals queries must give, computed
// with plain SQLite.
std::map<BudgetKey, std::pair<double, double>> OracleBudget(const std::string& db,
                                                            const std::string& cond) {
    std::map<BudgetKey, std::pair<double, double>> m;
    // UNION ALL keeps rows from both tables before grouping, so amounts and quantities for the
    // same key add up. Each half puts 0 in the other half's column.
    auto rows = SqliteRows(
        db,
        "SELECT Account, Fund, FiscalYear, PeriodNumber, sum(a), sum(q) FROM ("
        "SELECT s.Account, s.Fund, b.FiscalYear, b.PeriodNumber, b.Amount AS a, 0 AS q "
        "FROM GL_SummaryCodeBlock s JOIN GL_SumBudgetBalances b ON s.RecordKey = "
        "b.LinkPointer WHERE " +
            cond +
            " UNION ALL SELECT s.Account, s.Fund, b.FiscalYear, b.PeriodNumber, 0, b.Quantity "
            "FROM GL_SummaryCodeBlock s JOIN GL_SumBudgetQuantities b ON s.RecordKey = "
            "b.LinkPointer WHERE " +
            cond + ") GROUP BY 1, 2, 3, 4");
    for (auto& r : rows) {
        m[BudgetKey{r[0], r[1], std::stoi(r[2]), std::stoi(r[3])}] = {std::stod(r[4]),
                                                                      std::stod(r[5])};
    }
    return m;
}

TEST(BudgetConsolidation, StoredUnionOverACompanyPathWithQuotesAndSpaces) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "a Windows file name cannot hold a double quote";
#endif
    TempDir dir;
    // A company whose path has blanks and a double quote, which the module
    // writes twice inside the IN string.
    std::string folder = dir.File("Company \"Harrow\" files");
    // The folder name holds blanks and a double quote. The test fails here if the folder already
    // exists.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    std::string company = folder + "/demo company.db";
    enginetest::BuildFromScript(company, std::string(ENGINE_DEMO_SQL));
    std::string scratch = dir.File("test.mdb");

    // This engine is created with dbUseJet, unlike the default engine in the other budget test.
    CdbDBEngine engine(false, true, nullptr, nullptr, nullptr, dbUseJet);
    CdbDatabase companyDb =
        engine.Workspaces[0].OpenDatabase(company.c_str(), false, true, nullptr);
    // Step 3: the year's budget number is the higher maximum: 1997 -> 3, 1998 -> 2.
    const std::string cond = BudgetCondition();
    // The scratch database is created with an explicit locale string and the option -1.
    CdbDatabase scratchDb = engine.Workspaces[0].CreateDatabase(
        scratch.c_str(), ";LANGID=0x0409;CP=1252;COUNTRY=0", -1);
    const std::string cols = aap::BudgetPartColumns(Strings{"Account", "Fund"});
    scratchDb.CreateQueryDef(aap::kBudgetQueryName,
                             aap::BudgetUnionQuery(cols, company, cond).c_str());
    std::string totals = aap::BudgetTotalsQuery(cols);
    CdbRecordset rs =
        scratchDb.OpenRecordset(totals.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(Names(rs), (Strings{"Account", "Fund", "FiscalYear", "PeriodNumber", "SumOfAmount",
                                  "SumOfQuantity"}));
    ASSERT_FALSE(rs.GetEOF());
    // The sums come back as R8 doubles, not as currency.
    EXPECT_EQ(TypesOf(rs), (Strings{"BSTR", "BSTR", "I2", "I2", "R8", "R8"}));

    auto oracle = OracleBudget(company, cond);
    std::map<BudgetKey, std::pair<double, double>> got;
    std::pair<int, int> last{0, 0};
    while (!rs.GetEOF()) {
        BudgetKey k{rs.GetField("Account").strVal, rs.GetField("Fund").strVal,
                    rs.GetField("FiscalYear").iVal, rs.GetField("PeriodNumber").iVal};
        std::pair<int, int> yp{k.year, k.period};
        // Only (year, period) must never decrease. Account and fund order within a period is not
        // checked here.
        EXPECT_LE(last, yp);  // ordered by fiscal year and period
        last = yp;
        EXPECT_EQ(rs.GetField("SumOfAmount").vt, VT_R8);
        EXPECT_EQ(rs.GetField("SumOfQuantity").vt, VT_R8);
        // emplace must insert a new key, so a key repeated in the totals fails the test.
        EXPECT_TRUE(got.emplace(k, std::make_pair(rs.GetField("SumOfAmount").dblVal,
                                                  rs.GetField("SumOfQuantity").dblVal))
                        .second);
        // In 1997 only budget 3 is chosen, and only quantities have a budget 3, so every 1997
        // amount must be zero.
        if (k.year == 1997) {  // budget 3: quantities only
            EXPECT_EQ(rs.GetField("SumOfAmount").dblVal, 0.0);
        }
        rs.MoveNext();
    }
    ASSERT_EQ(got.size(), oracle.size());
    for (auto& [k, v] : oracle) {
        ASSERT_TRUE(got.count(k)) << k.account << " " << k.fund << " " << k.year << "/" << k.period;
        EXPECT_NEAR(got[k].first, v.first, 1e-9);
        EXPECT_NEAR(got[k].second, v.second, 1e-9);
    }
    bool quantities1997 = false;
    // At least one 1997 quantity must be nonzero, so the zero-amount check above is not met just
    // by empty rows.
    for (auto& [k, v] : got) quantities1997 = quantities1997 || (k.year == 1997 && v.second != 0);
    EXPECT_TRUE(quantities1997);

    // The stored query outlives the database: close, reopen, select again.
    rs.Close();
    scratchDb.Close();
    // Reopening the scratch file and running the totals again shows that the stored query Budget
    // was saved in the file.
    CdbDatabase again = engine.Workspaces[0].OpenDatabase(scratch.c_str(), false, true, nullptr);
    CdbRecordset rs2 =
        again.OpenRecordset(totals.c_str(), dbOpenDynaset, dbReadOnly, dbDefaultLock);
    EXPECT_EQ(Rows(rs2).size(), oracle.size());
    again.Close();
    companyDb.Close();
    // remove returns 0 only if the scratch file still exists and all its handles were closed
    // above.
    EXPECT_EQ(std::remove(scratch.c_str()), 0);  // the module deletes it at the end
}

TEST(BudgetConsolidation, WithoutBaseParts) {
    // partCount 0: the column lists are empty; one row per year and period.
    TempDir dir;
    std::string company = dir.File("demo.db");
    enginetest::BuildFromScript(company, std::string(ENGINE_DEMO_SQL));
    CdbDBEngine engine;
    CdbDatabase scratchDb = engine.Workspaces[0].CreateDatabase(dir.File("test.mdb").c_str(),
                                                                ";LANGID=0x0409;CP=1252;COUNTRY=0");
    const std::string cond = aap::BudgetChoice(1998, 2);
    scratchDb.CreateQueryDef(aap::kBudgetQueryName,
                             aap::BudgetUnionQuery("", company, cond).c_str());
    CdbRecordset rs = scratchDb.OpenRecordset(aap::BudgetTotalsQuery("").c_str(), dbOpenDynaset,
                                              dbReadOnly, dbDefaultLock);
    // With no part columns, the totals have just the year, the period and the two sums.
    EXPECT_EQ(Names(rs), (Strings{"FiscalYear", "PeriodNumber", "SumOfAmount", "SumOfQuantity"}));
    // The expected (year, period) pairs, taken from both budget tables under the same condition
    // and sorted the way the totals query sorts them.
    auto periods =
        SqliteRows(company,
                   "SELECT DISTINCT FiscalYear, PeriodNumber FROM (SELECT FiscalYear, "
                   "PeriodNumber FROM GL_SumBudgetBalances WHERE " +
                       cond +
                       " UNION SELECT FiscalYear, PeriodNumber FROM GL_SumBudgetQuantities "
                       "WHERE " +
                       cond + ") ORDER BY 1, 2");
    auto rows = Rows(rs);
    ASSERT_EQ(rows.size(), periods.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], "I2:" + periods[i][0]);
        EXPECT_EQ(rows[i][1], "I2:" + periods[i][1]);
    }
}

}  // namespace
