// Generated companies follow the conventions of a company file, for a range of shapes:
// balanced entries, exact amounts, codes that exist, Jet types and text widths, a
// 12-period calendar, balances that agree with the journal, budgets by budget number.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "company_database.h"
#include "company_file.h"
#include "company_options.h"

namespace {

// The name becomes the test-name suffix and the company's file name, so it must be unique among
// the cases and made of letters, digits and underscores.
struct GeneratorCase {
    std::string name;
    CompanyOptions options;
};

// GoogleTest calls this to print the parameter in failure messages, giving the case name instead
// of the raw bytes of the options.
void PrintTo(const GeneratorCase& c, std::ostream* out) {
    *out << c.name;
}

CompanyOptions WithLines(std::int64_t lines) {
    CompanyOptions options;
    options.lines = lines;
    return options;
}

// Each case covers a different shape: default parts, the Prime part alone, many parts and rollups,
// a rollup on Account, sizing by entries, and a calendar-year history before the current year.
std::vector<GeneratorCase> GeneratorCases() {
    std::vector<GeneratorCase> cases;
    cases.push_back({"standard", WithLines(3000)});

    CompanyOptions single = WithLines(500);
    // With no other, derived or rollup parts, Account is the only part, and every code table and
    // code block has a single part column.
    single.otherParts = single.derivedParts = single.rollups = 0;
    cases.push_back({"prime_part_only", single});

    CompanyOptions many = WithLines(2000);
    many.otherParts = 3;
    many.derivedParts = 2;
    many.rollups = 6;
    many.codesPerPart = 7;
    many.seed = 7;
    cases.push_back({"many_parts", many});

    CompanyOptions onAccount = WithLines(300);
    onAccount.otherParts = onAccount.derivedParts = 0;
    // With Account as the only part, the one rollup can link only to Account.
    onAccount.rollups = 1;
    cases.push_back({"rollup_on_account", onAccount});

    CompanyOptions memo;
    memo.entries = 40;
    // The balancing test and the one-side test together mean a one-line entry must have zero on
    // both sides.
    memo.minLinesPerEntry = memo.maxLinesPerEntry = 1;
    memo.budgets = 0;
    cases.push_back({"one_line_entries_no_budgets", memo});

    CompanyOptions calendar;
    calendar.entries = 600;
    calendar.minLinesPerEntry = 2;
    calendar.maxLinesPerEntry = 20;
    calendar.startMonth = 1;
    calendar.startYear = 2001;
    // A current year after the start year means part of the journal lies before the current fiscal
    // year.
    calendar.currentYear = 2002;
    calendar.budgets = 3;
    calendar.keyed = true;
    calendar.seed = 20020101;
    cases.push_back({"calendar_year_history_before_current", calendar});
    return cases;
}

// Each case's company is written once and shared by the tests of this file.
const std::filesystem::path& CompanyFile(const GeneratorCase& c) {
    static TemporaryFolder folder;
    static std::map<std::string, std::filesystem::path> written;
    auto [it, inserted] = written.try_emplace(c.name, folder.File(c.name + ".db"));
    if (inserted) {
        WriteCompany(c.options, it->second.string());
    }
    return it->second;
}

std::string Bracketed(const std::string& name) {
    return "[" + name + "]";
}

class GeneratedCompany : public testing::TestWithParam<GeneratorCase> {
  protected:
    void SetUp() override {
        // Options are resolved here as the generator resolves them, so tests can compare against
        // counts left open in the case, such as accounts or the current year, and dereference
        // them.
        options_ = ResolveOptions(GetParam().options);
        db_ = std::make_unique<CompanyDatabase>(CompanyFile(GetParam()));
    }

    // The non-Derived parts are the columns that identify an account in the code block and in
    // journal lines. Derived parts live only as columns of the Account table.
    std::vector<std::string> BaseParts() const {
        return db_->Column(
            "SELECT PartName FROM AA_AccountParts WHERE PartType IS NOT 'Derived' ORDER BY "
            "PartNumber");
    }

    CompanyOptions options_;
    std::unique_ptr<CompanyDatabase> db_;
};

TEST_P(GeneratedCompany, EveryEntryBalancesAndOwnsItsLines) {
    // Amounts are summed as integer ten-thousandths, so the floating-point sum of 0.1 and 0.2
    // cannot be reported as out of balance.
    EXPECT_EQ(
        db_->Number(R"(SELECT count(*) FROM (SELECT 1 FROM GL_JournalDetail GROUP BY Batch, Entry
                              HAVING sum(CAST(round(DebitAmount * 10000) AS INTEGER))
                                  <> sum(CAST(round(CreditAmount * 10000) AS INTEGER))))"),
        0);
    // The check runs in both directions: no entry without lines, and, in the next check, no line
    // without its entry.
    EXPECT_EQ(db_->Number(R"(SELECT count(*) FROM GL_JournalEntry e WHERE NOT EXISTS
                              (SELECT 1 FROM GL_JournalDetail d WHERE d.Batch = e.Batch AND d.Entry = e.Entry))"),
              0);
    EXPECT_EQ(db_->Number(R"(SELECT count(*) FROM GL_JournalDetail d WHERE NOT EXISTS
                              (SELECT 1 FROM GL_JournalEntry e WHERE d.Batch = e.Batch AND d.Entry = e.Entry))"),
              0);
    // Batch and Entry are joined with a slash, so the pair 1/23 cannot collide with 12/3.
    EXPECT_EQ(
        db_->Number("SELECT count(*) - count(DISTINCT Batch || '/' || Entry) FROM GL_JournalEntry"),
        0);
    EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_JournalEntry WHERE Batch <= 0 OR Entry <= 0"),
              0);
    EXPECT_EQ(db_->Number(R"(SELECT count(*) FROM (SELECT 1 FROM GL_JournalDetail
                              GROUP BY Batch, Entry, Line, SubLine HAVING count(*) > 1))"),
              0);
}

TEST_P(GeneratedCompany, CurrencyIsExactToTheTenThousandthAndOnOneSideOfALine) {
    for (const auto& [table, columns] : std::map<std::string, std::vector<std::string>>{
             {"GL_JournalDetail", {"DebitAmount", "CreditAmount"}},
             {"GL_SumActualBalances", {"Debits", "Credits"}}}) {
        for (const std::string& c : columns) {
            // Exact: the stored double is the one nearest to its value rounded to 4 decimals.
            EXPECT_EQ(db_->Number("SELECT count(*) FROM " + table + " WHERE typeof(" + c +
                                  ") NOT IN ('integer', 'real') OR " + c + " < 0 OR round(" + c +
                                  ", 4) <> " + c),
                      0)
                << table << "." << c;
        }
    }
    // Together with the non-negative check above, at most one amount on a line is positive.
    EXPECT_EQ(
        db_->Number(
            "SELECT count(*) FROM GL_JournalDetail WHERE DebitAmount <> 0 AND CreditAmount <> 0"),
        0);
}

TEST_P(GeneratedCompany, EveryCodeExistsInItsPartTable) {
    const std::vector<std::string> parts = BaseParts();
    std::string sameAccount;
    for (const std::string& part : parts) {
        // After the loop this reads, for example with parts Account and Fund, "c.[Account] =
        // d.[Account] AND c.[Fund] = d.[Fund]". It is used only once every base part is in.
        sameAccount += (sameAccount.empty() ? "" : " AND ") + ("c." + Bracketed(part)) + " = d." +
                       Bracketed(part);
        EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_SummaryCodeBlock WHERE " + Bracketed(part) +
                              " IS NULL OR " + Bracketed(part) + " NOT IN (SELECT " +
                              Bracketed(part) + " FROM " + Bracketed(part) + ")"),
                  0)
            << part;
    }
    // Every journal line must name a combination of codes that has a row in the code block.
    EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_JournalDetail d WHERE NOT EXISTS "
                          "(SELECT 1 FROM GL_SummaryCodeBlock c WHERE " +
                          sameAccount + ")"),
              0);
    // RecordKey must be unique, because balances and budgets refer to an account through it as
    // LinkPointer.
    EXPECT_EQ(db_->Number("SELECT count(*) - count(DISTINCT RecordKey) FROM GL_SummaryCodeBlock"),
              0);

    // A Derived part is a column of the Prime table; a rollup a column of its part's table.
    std::vector<std::pair<std::string, std::string>>
        links;  // (table holding the column, linked part)
    for (const auto& derived :
         db_->Column("SELECT PartName FROM AA_AccountParts WHERE PartType = 'Derived'")) {
        links.emplace_back("Account", derived);
    }
    for (const auto& row : db_->Rows("SELECT AccountPartName, RollupTableName FROM AA_Rollups")) {
        links.emplace_back(row[0], row[1]);
    }
    // The table holding the column must have no NULL in it and no value missing from the linked
    // part's own table.
    for (const auto& [table, linked] : links) {
        EXPECT_EQ(
            db_->Number("SELECT count(*) FROM " + Bracketed(table) + " WHERE " + Bracketed(linked) +
                        " IS NULL OR " + Bracketed(linked) + " NOT IN (SELECT " +
                        Bracketed(linked) + " FROM " + Bracketed(linked) + ")"),
            0)
            << table << "." << linked;
    }
}

TEST_P(GeneratedCompany, PartsAndRollupsDescribeTheirTables) {
    EXPECT_EQ(db_->Column("SELECT PartName FROM AA_AccountParts WHERE PartType = 'Prime'"),
              std::vector<std::string>{"Account"});
    EXPECT_EQ(db_->Number("SELECT count(*) FROM AA_AccountParts WHERE PartType = 'Derived'"),
              options_.derivedParts);
    // The counts allow exactly one Prime part, checked by name above, plus the other and derived
    // parts.
    EXPECT_EQ(db_->Number("SELECT count(*) FROM AA_AccountParts"),
              1 + options_.otherParts + options_.derivedParts);
    EXPECT_EQ(db_->Number("SELECT count(*) FROM AA_Rollups"), options_.rollups);
    // Base parts must take the first slots: their numbers stay below 100.
    EXPECT_EQ(db_->Number("SELECT count(*) FROM AA_AccountParts WHERE PartNumber >= 100"), 0);
    EXPECT_EQ(db_->Number("SELECT count(*) FROM AA_Rollups WHERE AccountPartName NOT IN "
                          "(SELECT PartName FROM AA_AccountParts)"),
              0);

    // FieldSize is read from both parts and rollups, so each code table is checked the same way.
    auto sizes = db_->Rows(
        "SELECT PartName, FieldSize FROM AA_AccountParts UNION ALL "
        "SELECT RollupTableName, FieldSize FROM AA_Rollups");
    for (const auto& row : sizes) {
        const std::string& table = row[0];
        const std::vector<std::string> columns =
            db_->Column("SELECT name FROM pragma_table_info('" + table + "')");
        // An ASSERT failure ends the whole test, not only this table, since the first four columns
        // are read below.
        ASSERT_GE(columns.size(), 4u) << table;
        EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + 4),
                  (std::vector<std::string>{table, "Description", "BriefDescription", "Status"}));
        // The declared size must hold the longest code stored in the table.
        EXPECT_GE(std::stoll(row[1]), db_->Number("SELECT max(length(" + Bracketed(table) +
                                                  ")) FROM " + Bracketed(table)))
            << table;
        EXPECT_EQ(db_->Number("SELECT count(*) - count(DISTINCT " + Bracketed(table) + ") FROM " +
                              Bracketed(table)),
                  0)
            << table;
    }
    EXPECT_EQ(
        db_->Number("SELECT count(*) FROM pragma_table_info('Account') WHERE name = 'AccountType'"),
        1);
}

TEST_P(GeneratedCompany, DeclaredTypesAreJetTypesAndTextsFitTheirWidths) {
    // regex_match must match the whole declared type. Only TEXT(n) fills group 1, which holds the
    // width.
    const std::regex jetType("SHORT|LONG|CURRENCY|DOUBLE|DATETIME|BIT|TEXT\\((\\d+)\\)");
    for (const std::string& table :
         db_->Column("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        for (const auto& column :
             db_->Rows("SELECT name, type FROM pragma_table_info('" + table + "')")) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(column[1], match, jetType))
                << table << "." << column[0] << " " << column[1];
            if (match[1].matched) {
                // coalesce turns the NULL max of an empty table into 0, which Number can parse.
                EXPECT_LE(db_->Number("SELECT coalesce(max(length(" + Bracketed(column[0]) +
                                      ")), 0) FROM " + Bracketed(table)),
                          std::stoll(match[1]))
                    << table << "." << column[0];
            }
        }
    }
}

TEST_P(GeneratedCompany, HasATwelvePeriodCalendar) {
    // GL_ControlInformation must hold exactly one row, for the current fiscal year, with 12
    // periods.
    EXPECT_EQ(
        db_->Rows("SELECT FiscalYear, NumberOfPeriods FROM GL_ControlInformation"),
        (std::vector<std::vector<std::string>>{{std::to_string(*options_.currentYear), "12"}}));
    const std::string year = std::to_string(*options_.currentYear);
    EXPECT_EQ(db_->Column("SELECT PeriodNumber FROM GL_AcctPeriod WHERE FiscalYear = " + year +
                          " ORDER BY PeriodNumber"),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                        "11", "12"}));
    // The converter takes the fiscal start month from the first row of a period other than 0.
    EXPECT_EQ(db_->Number("SELECT CAST(substr(BeginDate, 6, 2) AS INTEGER) - PeriodNumber + 1 "
                          "FROM GL_AcctPeriod WHERE PeriodNumber <> 0 LIMIT 1"),
              options_.startMonth);
    // date() returns only YYYY-MM-DD, so a TransactionDate carrying a time or in another format
    // fails the IS NOT comparison.
    EXPECT_EQ(
        db_->Number("SELECT count(*) FROM GL_JournalEntry WHERE PeriodNumber NOT BETWEEN 1 AND 12 "
                    "OR date(TransactionDate) IS NOT TransactionDate"),
        0);
}

TEST_P(GeneratedCompany, BalancesAgreeWithTheJournal) {
    std::string sameAccount;
    for (const std::string& part : BaseParts()) {
        sameAccount += (sameAccount.empty() ? "" : " AND ") + ("c." + Bracketed(part)) + " = d." +
                       Bracketed(part);
    }
    // The journal is summed per account, year and period in ten-thousandths. Entries flagged to
    // update the beginning balance are left out.
    const std::string journalTotals =
        "SELECT c.RecordKey, e.FiscalYear, e.PeriodNumber, "
        "sum(CAST(round(d.DebitAmount * 10000) AS INTEGER)), sum(CAST(round(d.CreditAmount * "
        "10000) AS INTEGER)) "
        "FROM GL_JournalDetail d JOIN GL_JournalEntry e ON d.Batch = e.Batch AND d.Entry = e.Entry "
        "JOIN GL_SummaryCodeBlock c ON " +
        sameAccount + " WHERE e.UpdateBeginningBalance = 0 GROUP BY 1, 2, 3";
    const std::string storedTotals =
        "SELECT LinkPointer, FiscalYear, PeriodNumber, CAST(round(Debits * 10000) AS INTEGER), "
        "CAST(round(Credits * 10000) AS INTEGER) FROM GL_SumActualBalances WHERE PeriodNumber > 0";
    // EXCEPT in both directions makes the two sets equal: every journal total is stored, and no
    // stored period total lacks journal activity.
    EXPECT_EQ(
        db_->Number("SELECT count(*) FROM (" + journalTotals + " EXCEPT " + storedTotals + ")"), 0);
    EXPECT_EQ(
        db_->Number("SELECT count(*) FROM (" + storedTotals + " EXCEPT " + journalTotals + ")"), 0);

    // The row count of period 0 must equal the number of accounts in the code block.
    EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_SumActualBalances WHERE PeriodNumber = 0"),
              db_->Number("SELECT count(*) FROM GL_SummaryCodeBlock"));
    // Debits and credits over all period-0 rows must cancel to the ten-thousandth.
    EXPECT_EQ(db_->Number("SELECT sum(CAST(round(Debits * 10000) AS INTEGER)) - "
                          "sum(CAST(round(Credits * 10000) AS INTEGER)) FROM GL_SumActualBalances "
                          "WHERE PeriodNumber = 0"),
              0);
}

TEST_P(GeneratedCompany, BudgetsCoverEveryAccountUnderTheHighestNumber) {
    const std::string keys = "SELECT LinkPointer, BudgetNumber, FiscalYear, PeriodNumber FROM ";
    // Budget amounts and quantities must have the same key set, and, in the next check, the same
    // row count.
    EXPECT_EQ(db_->Number("SELECT count(*) FROM (" + keys + "GL_SumBudgetBalances EXCEPT " + keys +
                          "GL_SumBudgetQuantities)"),
              0);
    EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_SumBudgetBalances"),
              db_->Number("SELECT count(*) FROM GL_SumBudgetQuantities"));
    const std::int64_t accounts = db_->Number("SELECT count(*) FROM GL_SummaryCodeBlock");
    // The third column counts, per year, the rows under the highest budget number in the table. A
    // comparison is 1 or 0, so sum counts the matching rows.
    const auto perYear = db_->Rows(
        "SELECT FiscalYear, max(BudgetNumber), sum(BudgetNumber = (SELECT max(BudgetNumber) FROM "
        "GL_SumBudgetBalances)) FROM GL_SumBudgetBalances GROUP BY FiscalYear ORDER BY FiscalYear");
    // With no budgets there are no rows at all; otherwise there is one group per budget year.
    ASSERT_EQ(perYear.size(),
              options_.budgets == 0 ? 0u : static_cast<std::size_t>(options_.budgetYears));
    for (std::size_t y = 0; y < perYear.size(); ++y) {
        EXPECT_EQ(std::stoll(perYear[y][0]), *options_.currentYear + static_cast<int>(y));
        EXPECT_EQ(std::stoll(perYear[y][1]), options_.budgets);
        // The highest budget has one row per account and period. For example, 50 accounts give 600
        // rows per year.
        EXPECT_EQ(std::stoll(perYear[y][2]), accounts * 12);
    }
}

TEST_P(GeneratedCompany, HasTheSizeAskedFor) {
    // Exactly one of lines and entries is set after resolving, so the other total is not fixed and
    // is checked only through the lines-per-entry range below.
    if (options_.lines) {
        EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_JournalDetail"), *options_.lines);
    } else {
        EXPECT_EQ(db_->Number("SELECT count(*) FROM GL_JournalEntry"), *options_.entries);
    }
    EXPECT_EQ(
        db_->Number(
            "SELECT count(*) FROM (SELECT count(*) AS n FROM GL_JournalDetail GROUP BY Batch, "
            "Entry) WHERE n NOT BETWEEN " +
            std::to_string(options_.minLinesPerEntry) + " AND " +
            std::to_string(options_.maxLinesPerEntry)),
        0);
    EXPECT_EQ(db_->Number("SELECT count(*) FROM Account"), *options_.accounts);
    EXPECT_EQ(db_->Number("SELECT count(DISTINCT FiscalYear) FROM GL_JournalEntry"),
              options_.years);
}

// The lambda names each instance after its case, as in
// Shapes/GeneratedCompany.HasTheSizeAskedFor/standard.
INSTANTIATE_TEST_SUITE_P(Shapes, GeneratedCompany, testing::ValuesIn(GeneratorCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
