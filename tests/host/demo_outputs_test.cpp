// demo_outputs_test.cpp - what an integrator signs a migration off on, on
// the demo company: the trial balance against figures worked out from the
// company's own tables with SQL, and the SQLite database output opened and
// queried (its counts against the summary, its trial balance against the
// CSV one, its keys), the workbook read back, --check on the demo and on
// variants whose tables the import would not read as intended, and a run
// over several companies.

#include <sqlite3.h>

#include <map>
#include <sstream>
#include <tuple>

#include "demo_fixture.h"

namespace aap::host::test {
namespace {

// A SQLite database opened read-only, queried for rows of text.
class Database {
  public:
    // A failed open records a test failure without ending the test, so the test goes on and each
    // later query adds its own failure. Every use here only reads, which is why the handle is
    // opened read-only.
    explicit Database(const fs::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path;
        }
    }
    // Rows finalizes each statement before returning, so no statement is left open when the handle
    // is closed here.
    ~Database() { sqlite3_close(db_); }

    // Every row of `sql`, each value as text ("" for Null).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        // Rows returns an empty result when the statement cannot be prepared, after recording the
        // failure with SQLite's message and the statement text.
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return result;
        }
        // The loop ends at the first step that does not return SQLITE_ROW, whether that is the end
        // of the result or an error.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // sqlite3_column_text converts integers and reals to text, so count(*) comes back
                // as "80". Comparing it with a JSON integer's dump(), which is also "80",
                // therefore works.
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return result;
    }
    // Value returns the first column of the first row. A Null, an empty text and no rows at all
    // all give "", so a check against "" cannot tell these cases apart.
    std::string Value(const std::string& sql) const {
        const auto result = Rows(sql);
        return result.empty() || result[0].empty() ? "" : result[0][0];
    }

  private:
    sqlite3* db_ = nullptr;
};

// The rows of a CSV file without quoted fields, header included.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The CSV files end their lines with \r\n, as the expected trial-balance text shows.
        // getline leaves the \r on the last field, so it is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) row.push_back(field);
        // getline drops a final empty field, so "a,b," would give only {"a","b"}. The empty field
        // is added back here to keep the column count. Empty fields inside a line, as in
        // "total,,,1997", already come through.
        if (!line.empty() && line.back() == ',') row.emplace_back();
        rows.push_back(std::move(row));
    }
    return rows;
}

// A decimal as written ("-1118.4375", "85000") in ten-thousandths.
int64_t TenThousandths(const std::string& decimal) {
    const std::size_t point = decimal.find('.');
    const bool negative = !decimal.empty() && decimal[0] == '-';
    std::string digits =
        decimal.substr(negative ? 1 : 0,
                       point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
    std::string fraction = point == std::string::npos ? "" : decimal.substr(point + 1);
    // Padding turns "37" into "3700", i.e. 0.37 becomes 3700 ten-thousandths. A fraction longer
    // than four digits is cut to its first four.
    fraction.resize(4, '0');
    const int64_t value = std::stoll(digits) * 10000 + std::stoll(fraction);
    return negative ? -value : value;
}

using AccountPeriod =
    std::tuple<std::string, std::string, int, int>;  // Account, Fund, year, period

// A separate suite name for the output tests. It inherits the fixture's fresh folder and copy of
// demo.db for each test.
class DemoOutputs : public DemoCompany {};

// Without --format the import writes the CSV files, including trial-balance.csv, into out.
TEST_F(DemoOutputs, TrialBalanceAgreesWithTheCompanyTables) {
    const ProgramResult run = Import({"--output", "out", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto rows = CsvRows(ReadFile(folder_ / "out/trial-balance.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"row", "part_Account", "part_Fund", "fiscal_year",
                                                 "period", "opening", "debit", "credit", "closing",
                                                 "budget", "budget_quantity"}));

    // The company's own figures: journal lines by apply-to period, and the
    // opening balances (period 0 of the current year), in ten-thousandths.
    const Database company(folder_ / "demo.db");
    // Key (account, fund, year, period) to (debit, credit) in ten-thousandths. Journal lines are
    // grouped by the period their entry applies to, while entries are chosen by their posting year
    // and period from 1997 period 1 onward. Opening balances are added as 1997 period 0. Rounding
    // each amount times 10000 to an integer before summing keeps the sums exact.
    std::map<AccountPeriod, std::pair<int64_t, int64_t>> expected;
    for (const auto& row : company.Rows(
             "SELECT d.Account, d.Fund, e.ApplyToYear, e.ApplyToPeriod, "
             "SUM(CAST(ROUND(d.DebitAmount * 10000) AS INTEGER)), "
             "SUM(CAST(ROUND(d.CreditAmount * 10000) AS INTEGER)) "
             "FROM GL_JournalDetail d JOIN GL_JournalEntry e ON d.Batch = e.Batch AND "
             "d.Entry = e.Entry WHERE e.UpdateBeginningBalance = 0 AND (e.FiscalYear > 1997 OR "
             "(e.FiscalYear = 1997 AND e.PeriodNumber >= 1)) GROUP BY 1, 2, 3, 4 "
             "UNION ALL SELECT c.Account, c.Fund, 1997, 0, "
             "SUM(CAST(ROUND(b.Debits * 10000) AS INTEGER)), "
             "SUM(CAST(ROUND(b.Credits * 10000) AS INTEGER)) FROM GL_SumActualBalances b "
             "JOIN GL_SummaryCodeBlock c ON b.LinkPointer = c.RecordKey "
             "WHERE b.PeriodNumber = 0 GROUP BY 1, 2")) {
        expected[{row[0], row[1], std::stoi(row[2]), std::stoi(row[3])}] = {std::stoll(row[4]),
                                                                            std::stoll(row[5])};
    }
    // An empty map would make the closing check that every company figure was met pass for
    // nothing.
    ASSERT_FALSE(expected.empty());

    // Totals of the account rows seen so far in each period. They are checked when the period's
    // "total" row is reached, so each total row must come after all account rows of its period.
    std::map<std::pair<int, int>, std::pair<int64_t, int64_t>> periodTotals;
    // Running closing balance per account and fund. It starts at 0 through the map's default, so
    // an account's first row must open at 0.
    std::map<std::pair<std::string, std::string>, int64_t> balances;
    int periodsOfCash = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // A row with another column count, for example one split at a comma inside a value, stops
        // the test here.
        ASSERT_EQ(row.size(), 11u) << i;
        const int year = std::stoi(row[3]);
        const int period = std::stoi(row[4]);
        const int64_t opening = TenThousandths(row[5]);
        const int64_t debit = TenThousandths(row[6]);
        const int64_t credit = TenThousandths(row[7]);
        const int64_t closing = TenThousandths(row[8]);
        if (row[0] == "total") {
            // Each period's total is the sum of its journal (or opening) lines.
            const auto totals = periodTotals[{year, period}];
            EXPECT_EQ(debit, totals.first) << year << "/" << period;
            EXPECT_EQ(credit, totals.second) << year << "/" << period;
            // continue skips the balance update, so total rows never feed the running account
            // balances.
            EXPECT_EQ(debit, credit) << "the demo's periods all net to zero";
            continue;
        }
        const AccountPeriod key{row[1], row[2], year, period};
        const auto found = expected.find(key);
        const std::pair<int64_t, int64_t> actual =
            found == expected.end() ? std::pair<int64_t, int64_t>{0, 0} : found->second;
        EXPECT_EQ(debit, actual.first) << row[1] << " " << row[2] << " " << year << "/" << period;
        EXPECT_EQ(credit, actual.second) << row[1] << " " << row[2] << " " << year << "/" << period;
        // Each matched key is erased, so any key still left at the end is a company figure with no
        // trial-balance row. It also means a second row for the same key is expected to show
        // zeros.
        if (found != expected.end()) expected.erase(found);
        // The balance is carried from the account's previous row.
        int64_t& balance = balances[{row[1], row[2]}];
        // Period 1 of 10100/GEN opens at the period-0 closing of 482153700. Adding 184500000 and
        // taking 58800000 gives 607853700, which is the 60785.37 expected below.
        EXPECT_EQ(opening, balance) << row[1] << " " << row[2] << " " << year << "/" << period;
        EXPECT_EQ(closing, opening + debit - credit);
        balance = closing;
        periodTotals[{year, period}].first += debit;
        periodTotals[{year, period}].second += credit;
        // Counts the rows of general-fund cash, so that the account appears over several periods.
        if (row[1] == "10100" && row[2] == "GEN") ++periodsOfCash;
    }
    EXPECT_TRUE(expected.empty()) << "account periods missing from the trial balance";
    EXPECT_GE(periodsOfCash, 6);

    // The opening row and one account's periods, worked out by hand from
    // demo/demo.sql: general-fund cash opens at 48215.37.
    EXPECT_NE(ReadFile(folder_ / "out/trial-balance.csv")
                  .find("account,10100,GEN,1997,0,0,48215.37,0,48215.37,0,0\r\n"
                        "account,10100,SCH,1997,0,0,18640.25,0,18640.25,0,0\r\n"),
              std::string::npos);
    // The account rows are compared as exact text, with \r\n line ends and decimals written
    // without trailing zeros.
    EXPECT_NE(ReadFile(folder_ / "out/trial-balance.csv")
                  .find("account,10100,GEN,1997,1,48215.37,18450,5880,60785.37,0,0\r\n"),
              std::string::npos);
    // The period-0 total has the same debit and credit, 603258.045, as the beginning_balance
    // figures in summary.json, and it closes at 0.
    EXPECT_NE(ReadFile(folder_ / "out/trial-balance.csv")
                  .find("total,,,1997,0,0,603258.045,603258.045,0,0,0\r\n"),
              std::string::npos);
}

// Adding 0.01 to one opening debit raises period 0's debits from 603258.045 to 603258.055. The
// other change adds 0.01 to the first positive debit line of 1997 period 3. Both periods then fail
// to net to zero.
TEST_F(DemoOutputs, PeriodsThatDoNotNetToZeroAreWarnedWithTheirYearAndPeriod) {
    // One opening balance and one journal line of period 3 a cent too high.
    BuildVariant("off.db",
                 "UPDATE GL_SumActualBalances SET Debits = Debits + 0.01 WHERE PeriodNumber = 0 "
                 "AND LinkPointer = 102;\n"
                 "UPDATE GL_JournalDetail SET DebitAmount = DebitAmount + 0.01 WHERE rowid = "
                 "(SELECT d.rowid FROM GL_JournalDetail d JOIN GL_JournalEntry e ON d.Batch = "
                 "e.Batch AND d.Entry = e.Entry WHERE e.ApplyToYear = 1997 AND e.ApplyToPeriod = "
                 "3 AND d.DebitAmount > 0 LIMIT 1);\n");
    // With --strict, warnings give exit status 3, but summary.json is still written, since the
    // test reads it next.
    const ProgramResult run = Import({"--strict", "--output", "out", "off.db"});
    EXPECT_EQ(run.exitStatus, 3) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(ReadFile(folder_ / "out/summary.json"));
    std::vector<nlohmann::json> periods;
    for (const auto& warning : summary["warnings"]) {
        if (warning["kind"] == "unbalanced-period") periods.push_back(warning);
    }
    // Only unbalanced-period warnings are kept, so other kinds of warning do not change this count
    // of two.
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0]["period"], 0);
    EXPECT_EQ(periods[0]["message"],
              "the opening balances (period 0 of 1997) do not net to zero: debits 603258.055, "
              "credits 603258.045");
    // The year is checked only on the journal period's warning; the opening warning's text names
    // 1997 itself.
    EXPECT_EQ(periods[1]["fiscal_year"], 1997);
    EXPECT_EQ(periods[1]["period"], 3);
    EXPECT_NE(run.out.find("Warning: the journal of period 3 of 1997 does not net to zero"),
              std::string::npos)
        << run.out;
}

TEST_F(DemoOutputs, SqliteDatabaseHoldsTheImport) {
    ProgramResult run = Import({"--format", "sqlite", "--output", "demo-import.db", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The last line of standard output names the database that was written.
    EXPECT_EQ(run.out.substr(run.out.rfind("Output: ")), "Output: demo-import.db\n");
    // A CSV import of the same company gives the trial balance that the database table is compared
    // with.
    run = Import({"--output", "csv", "--quiet", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const Database db(folder_ / "demo-import.db");
    EXPECT_EQ(db.Value("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(db.Rows("PRAGMA foreign_key_check").empty());
    // No temporary file is left beside it.
    int files = 0;
    // Only regular files are counted, so the csv folder is not. Two files means the database was
    // written without a leftover file beside it.
    for (const auto& item : fs::directory_iterator(folder_)) files += item.is_regular_file();
    EXPECT_EQ(files, 2) << "demo.db and demo-import.db";

    // Counts per table equal the summary stored with them.
    const nlohmann::json summary = {
        {"journal", nlohmann::json::parse(db.Value("SELECT value FROM summary WHERE member = "
                                                   "'journal'"))},
        {"budget", nlohmann::json::parse(db.Value("SELECT value FROM summary WHERE member = "
                                                  "'budget'"))},
        {"parts", nlohmann::json::parse(db.Value("SELECT value FROM summary WHERE member = "
                                                 "'parts'"))}};
    // Each count comes back as text and is compared with the dump() of the JSON integer in the
    // stored summary.
    EXPECT_EQ(db.Value("SELECT count(*) FROM entries WHERE phase = 'journal'"),
              summary["journal"]["entries"].dump());
    EXPECT_EQ(db.Value("SELECT count(*) FROM lines WHERE phase = 'journal'"),
              summary["journal"]["lines"].dump());
    EXPECT_EQ(db.Value("SELECT count(*) FROM lines WHERE phase = 'budget'"),
              summary["budget"]["lines"].dump());
    // Each part in the stored summary gives its slot and its code count; the codes table must hold
    // that many rows for the slot.
    for (const auto& part : summary["parts"]) {
        EXPECT_EQ(db.Value("SELECT count(*) FROM codes WHERE slot = " + part["slot"].dump()),
                  part["codes"].dump())
            << part;
    }
    // Exact sums from the integer columns.
    EXPECT_EQ(db.Value("SELECT sum(debit_ten_thousandths) FROM lines WHERE phase = 'journal'"),
              "2958074917");
    // The journal debit sum just above, 2958074917 ten-thousandths, is the summary's 295807.4917.
    // The beginning-balance lines must net to exactly 0.
    EXPECT_EQ(db.Value("SELECT sum(debit_ten_thousandths) - sum(credit_ten_thousandths) "
                       "FROM lines WHERE phase = 'beginning-balance'"),
              "0");
    // Codes stay text, dates are ISO text, linked codes are columns.
    EXPECT_EQ(db.Value("SELECT typeof(code) FROM codes WHERE code = '10100'"), "text");
    EXPECT_EQ(db.Value("SELECT entry_date FROM entries WHERE entry = 1"), "1996-07-22");
    // A part linked to the codes of slot 0 appears as a column named after the part; code 10100
    // links to ADM.
    EXPECT_EQ(db.Value("SELECT \"part_Dept\" FROM codes WHERE slot = 0 AND code = '10100'"), "ADM");

    // The trial balance equals the CSV one, row for row.
    const auto csv = CsvRows(ReadFile(folder_ / "csv/trial-balance.csv"));
    // ORDER BY row_id puts the rows in the same order as the CSV rows.
    const auto table = db.Rows(
        "SELECT row, \"part_Account\", \"part_Fund\", fiscal_year, period, "
        "opening_ten_thousandths, debit_ten_thousandths, credit_ten_thousandths, "
        "closing_ten_thousandths, budget_ten_thousandths, budget_quantity_ten_thousandths "
        "FROM trial_balance ORDER BY row_id");
    // The +1 is the CSV header row.
    ASSERT_EQ(table.size() + 1, csv.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& expected = csv[i + 1];
        // The row kind, codes, year and period are compared as text; SQLite gives the integer year
        // as "1997".
        for (std::size_t column = 0; column < 5; ++column) {
            EXPECT_EQ(table[i][column], expected[column]) << i << " " << column;
        }
        // The amount columns are compared as integers: CSV "48215.37" becomes 482153700 before it
        // is compared with the stored column.
        for (std::size_t column = 5; column < expected.size(); ++column) {
            EXPECT_EQ(std::stoll(table[i][column]), TenThousandths(expected[column]))
                << i << " " << column;
        }
    }
    // The indexes an integrator's checks use.
    EXPECT_NE(
        db.Value("EXPLAIN QUERY PLAN SELECT * FROM lines WHERE \"part_Account\" = '10100'").size(),
        0u);
    // The three named indexes must all exist; only their names are checked.
    EXPECT_EQ(db.Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name IN "
                      "('lines_by_account', 'entries_by_period', 'codes_by_code')")
                  .size(),
              3u);
}

// The sheet of `workbook` named `name`.
const nlohmann::json& Sheet(const nlohmann::json& workbook, const std::string& name) {
    // Sheets are found by name, by a linear search through the workbook's array.
    for (const auto& one : workbook) {
        if (one["name"] == name) return one;
    }
    // The fallback has a "rows" key holding an empty array, so callers can take ["rows"] and loop
    // over it with no rows after the failure is recorded. It is static because a reference to it
    // is returned.
    static const nlohmann::json none = {{"rows", nlohmann::json::array()}};
    ADD_FAILURE() << "no sheet " << name;
    return none;
}

// '0042' and '1E5' are codes that a spreadsheet would store as the numbers 42 and 100000 if they
// were written as numbers.
TEST_F(DemoOutputs, WorkbookKeepsCodesAsTextDatesAsDatesAndAmountsAsNumbers) {
    // A fund code with leading zeros and an account code that reads as a
    // number in scientific notation.
    BuildVariant("codes.db",
                 "UPDATE Fund SET Fund = '0042' WHERE Fund = 'GEN';\n"
                 "UPDATE GL_JournalDetail SET Fund = '0042' WHERE Fund = 'GEN';\n"
                 "UPDATE GL_SummaryCodeBlock SET Fund = '0042' WHERE Fund = 'GEN';\n"
                 "UPDATE Account SET Account = '1E5' WHERE Account = '90100';\n"
                 "UPDATE GL_SummaryCodeBlock SET Account = '1E5' WHERE Account = '90100';\n");
    const ProgramResult run = Import({"-f", "xlsx", "-o", "books/codes.xlsx", "codes.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Each sheet has a name, a frozen cell, column widths and rows. Each cell is read back as
    // [value, type, number format], where "s" is text, "n" a number and "d" a date.
    const nlohmann::json workbook = ReadWorkbook("books/codes.xlsx");
    std::vector<std::string> names;
    for (const auto& one : workbook) names.push_back(one["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"company", "parts", "codes", "entries", "lines",
                                               "trial balance", "summary"}));
    for (const auto& one : workbook) {
        EXPECT_EQ(one["freeze"], "A2") << one["name"] << ": the header row is frozen";
        EXPECT_FALSE(one["widths"].empty()) << one["name"];
    }

    // lines: entry 1's first line, 10100 in fund 0042, a debit of 18450.
    const nlohmann::json& lines = Sheet(workbook, "lines")["rows"];
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0][3][0], "part_Account");
    EXPECT_EQ(lines[1][3], nlohmann::json::parse(R"(["10100", "s", "General"])"));
    EXPECT_EQ(lines[1][4], nlohmann::json::parse(R"(["0042", "s", "General"])"));
    EXPECT_EQ(lines[1][6], nlohmann::json::parse(R"([18450, "n", "#,##0.00##"])"));
    // 280 lines are 80 journal, 20 beginning-balance and 180 budget lines, the figures of the
    // demo's summary.
    EXPECT_EQ(lines.size(), 281u) << "a header and 280 lines";
    // A currency amount with four decimals, exactly.
    bool foundFourDecimals = false;
    // The cell's number is compared with the literal, so the fourth decimal of the amount is kept
    // through the round trip.
    for (const auto& row : lines) foundFourDecimals |= row[6][0] == 2205.6625;
    EXPECT_TRUE(foundFourDecimals);

    // entries: dates are date cells.
    const nlohmann::json& entries = Sheet(workbook, "entries")["rows"];
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[1][2], nlohmann::json::parse(R"(["1996-07-22", "d", "yyyy-mm-dd"])"));
    EXPECT_EQ(entries[1][8], nlohmann::json::parse(R"(["DEP 0796-1", "s", "General"])"));

    // codes and the trial balance: 1E5 stays text.
    bool code1e5 = false;
    for (const auto& row : Sheet(workbook, "codes")["rows"]) {
        // The comparison matches only the text "1E5" with type "s"; a numeric cell holding 100000
        // would not be equal.
        code1e5 |= row[2] == nlohmann::json::parse(R"(["1E5", "s", "General"])");
    }
    EXPECT_TRUE(code1e5);
    bool balance1e5 = false;
    for (const auto& row : Sheet(workbook, "trial balance")["rows"]) {
        // Both the account and the fund must come back as text, and the debit column must hold
        // 125.
        balance1e5 |= row[1][0] == "1E5" && row[2][0] == "0042" && row[6][0] == 125;
    }
    EXPECT_TRUE(balance1e5);
}

TEST_F(DemoOutputs, CheckListsHowEveryColumnTheImportReadsStands) {
    // On the unchanged demo, --check exits 0 and prints a line for each column the import reads.
    const ProgramResult demo = Import({"--check", "demo.db"});
    EXPECT_EQ(demo.exitStatus, 0) << demo.out << demo.err;
    for (const char* expected : {"Company: Harrow Valley Arts Alliance\n",
                                 "Fiscal year 1997, 12 periods, current period 5\n",
                                 "Periods: 1 (1996-07-01) 2 (1996-08-01)",
                                 "\n  1998: 1 (2) 2 (1) 3 (1)\n", "\nGL_JournalDetail: 93 rows\n",
                                 "  DebitAmount             currency          read as currency",
                                 "\nAccount (the code table of the Prime part Account): 31 rows\n",
                                 "  Dept                    text              read as text",
                                 "Queries: 11 of the import's queries open\n",
                                 "Everything the import reads will import as intended.\n"}) {
        EXPECT_NE(demo.out.find(expected), std::string::npos) << expected << "\n" << demo.out;
    }
    // No line of the report may flag a missing column.
    EXPECT_EQ(demo.out.find("MISSING"), std::string::npos);

    // A variant is the name of the database to build, the SQL run after demo.sql, and fragments
    // its --check report must contain.
    struct Variant {
        const char* name;
        const char* sql;
        std::vector<const char*> expected;
    };
    // Each variant gives exit status 1 and reports two things that will not import as intended.
    const Variant variants[] = {
        // Rebuilt with CREATE TABLE ... AS SELECT: the amounts lose their type.
        {"num.db",
         "CREATE TABLE Copy AS SELECT * FROM GL_JournalDetail;\n"
         "DROP TABLE GL_JournalDetail;\n"
         "ALTER TABLE Copy RENAME TO GL_JournalDetail;\n",
         {"  DebitAmount             no declared type  read as currency                        "
          "WILL NOT IMPORT AS STORED: 93 of 93 values will import as 0",
          "  CreditAmount            no declared type  read as currency",
          "  Batch                   no declared type  read as whole number                    "
          "as intended",
          "2 things will not import as intended.\n"}},
        // A column gone, and one of another type.
        {"changed.db",
         "ALTER TABLE GL_JournalEntry DROP COLUMN Explanation;\n"
         "ALTER TABLE GL_SumActualBalances RENAME COLUMN Debits TO OldDebits;\n"
         "ALTER TABLE GL_SumActualBalances ADD COLUMN Debits DOUBLE;\n",
         {"  Explanation             missing", "MISSING: the column is missing",
          "  Debits                  double            read as currency                        "
          "WILL NOT IMPORT AS STORED: every value will import as 0",
          "2 things will not import as intended.\n"}},
        // A query the import runs no longer opens.
        {"no-line.db",
         "ALTER TABLE GL_JournalDetail DROP COLUMN SubLine;\n",
         {"  SubLine                 missing",
          "Queries: 10 of the import's queries open; 1 fail:\n",
          "  the journal lines: ", "2 things will not import as intended.\n"}},
    };
    for (const Variant& variant : variants) {
        // All variants are built in the same folder, so their names must differ.
        BuildVariant(variant.name, variant.sql);
        const ProgramResult run = Import({"--check", variant.name});
        EXPECT_EQ(run.exitStatus, 1) << variant.name << "\n" << run.out << run.err;
        for (const char* expected : variant.expected) {
            EXPECT_NE(run.out.find(expected), std::string::npos)
                << variant.name << ": " << expected << "\n"
                << run.out;
        }
    }
}

TEST_F(DemoOutputs, SeveralCompaniesGoOnAfterOneIsRefused) {
    // The demo, the demo with a 13-period year (refused by the module), and
    // the demo again under another name: one process loads, unloads and
    // loads a company again.
    BuildVariant("thirteen.db", "UPDATE GL_ControlInformation SET NumberOfPeriods = 13;\n");
    fs::copy_file(folder_ / "demo.db", folder_ / "second.db");
    // With several companies, --output names a folder, and each company is written to
    // runs/<name>.db.
    const ProgramResult run =
        Import({"--format", "sqlite", "--output", "runs", "demo.db", "thirteen.db", "second.db"});
    // One refused company is enough to make the whole run exit 1; the later company is still
    // imported.
    EXPECT_EQ(run.exitStatus, 1) << "a company failed";
    // The standard error holds the module's own message followed by the refusal, with nothing from
    // the two companies that were imported.
    EXPECT_EQ(run.err,
              "Orvelle: 13-period accounting is not currently supported.\n"
              "aap-import: thirteen.db: the module refused the company; runs/thirteen.db was "
              "left as it was\n");
    EXPECT_NE(run.out.find("thirteen.db: failed: the module refused the company\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Companies: 2 imported, 1 failed\n"), std::string::npos) << run.out;

    const nlohmann::json batch = nlohmann::json::parse(ReadFile(folder_ / "runs/summary.json"));
    EXPECT_EQ(batch["imported"], 2);
    EXPECT_EQ(batch["failed"], 1);
    ASSERT_EQ(batch["companies"].size(), 3u);
    std::vector<std::string> results;
    for (const auto& company : batch["companies"]) results.push_back(company["result"]);
    // The results follow the order of the companies on the command line.
    EXPECT_EQ(results, (std::vector<std::string>{"imported", "failed", "imported"}));
    EXPECT_EQ(batch["companies"][1]["reason"], "the module refused the company");
    EXPECT_FALSE(fs::exists(folder_ / "runs/thirteen.db"));
    // The second import of the same company is the same as the first.
    for (const char* name : {"demo", "second"}) {
        // By that order, demo is entry 0 and second is entry 2.
        const nlohmann::json& company = batch["companies"][name == std::string("demo") ? 0 : 2];
        EXPECT_EQ(company["output"], std::string("runs/") + name + ".db");
        EXPECT_EQ(company["journal"]["debit"], "295807.4917") << name;
        EXPECT_EQ(company["budget"]["lines"], 180) << name;
        const Database db(folder_ / "runs" / (std::string(name) + ".db"));
        // 280 rows: 80 journal, 20 beginning-balance and 180 budget lines, the same for both
        // companies.
        EXPECT_EQ(db.Value("SELECT count(*) FROM lines"), "280") << name;
    }

    // Every company imported: status 0.
    const ProgramResult good = Import({"--quiet", "--output", "csv", "demo.db", "second.db"});
    // Exit status 0 needs every company to be imported.
    EXPECT_EQ(good.exitStatus, 0) << good.err;
    // CSV output of several companies puts each company's files in a subfolder named after it,
    // with one summary.json for the run beside them.
    EXPECT_TRUE(fs::exists(folder_ / "csv/demo/trial-balance.csv"));
    EXPECT_TRUE(fs::exists(folder_ / "csv/second/lines.csv"));
    EXPECT_TRUE(fs::exists(folder_ / "csv/summary.json"));
}

}  // namespace
}  // namespace aap::host::test
