// budget_queries.cpp - the SQL texts of the budget consolidation (see
// budget_queries.h).

#include "journal/budget_queries.h"

#include <cstdio>

namespace aap {

namespace {

// A path inside a double-quoted SQL string: quotes doubled.
std::string QuotedPath(std::string_view path) {
    // Each double quote is doubled so the path can sit inside the double-quoted IN clause of the
    // union query, e.g. a"b becomes a""b; an empty path stays empty.
    std::string quoted;
    for (const char c : path) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted;
}

}  // namespace

// The start year appears twice: later years count whole, the start year only from startPeriod on,
// so startYear 2020 and startPeriod 4 select all of 2021 and periods 4 and up of 2020. GROUP BY
// gives one row per year, and BudgetCondition reads them in ascending order.
std::string BudgetYearsQuery(int startYear, int startPeriod) {
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "SELECT FiscalYear FROM GL_JournalEntry WHERE FiscalYear > %d OR "
                  "(FiscalYear = %d AND PeriodNumber >= %d) GROUP BY FiscalYear ORDER BY "
                  "FiscalYear;",
                  startYear, startYear, startPeriod);
    return sql;
}

// MAX over a year without rows still yields one row holding a null, which ReadBudgetMaximum turns
// into -1. The table name is inserted as given.
std::string BudgetMaximumQuery(std::string_view table, int year) {
    return "SELECT MAX(BudgetNumber) AS MaxOfBudgetNumber FROM " + std::string(table) +
           " WHERE FiscalYear = " + std::to_string(year) + ";";
}

// Year 2021 and budget 3 give "(FiscalYear = 2021 AND BudgetNumber = 3)"; the parentheses keep
// each pair together once the choices are joined by " OR ".
std::string BudgetChoice(int year, int budget) {
    return "(FiscalYear = " + std::to_string(year) +
           " AND BudgetNumber = " + std::to_string(budget) + ")";
}

// Each name is followed by ", " so the list can stand directly before FiscalYear; an empty span
// gives an empty string, and the queries then start at FiscalYear.
std::string BudgetPartColumns(std::span<const std::string> baseParts) {
    std::string list;
    for (const std::string& part : baseParts) list += "[" + part + "], ";
    return list;
}

// Both halves select the same columns in the same order, with Sum(0) filling Quantity on the
// balances side and Amount on the quantities side, so the UNION lines up. IN reads the budget
// tables from the company file while the query itself is stored in the scratch database.
std::string BudgetUnionQuery(const std::string& parts, std::string_view companyPath,
                             const std::string& condition) {
    const std::string path = QuotedPath(companyPath);
    return "SELECT DISTINCTROW " + parts +
           "GL_SumBudgetBalances.FiscalYear, GL_SumBudgetBalances.PeriodNumber, "
           "Sum(GL_SumBudgetBalances.Amount) AS Amount, Sum(0) AS Quantity FROM "
           "GL_SummaryCodeBlock INNER JOIN GL_SumBudgetBalances ON "
           "GL_SummaryCodeBlock.RecordKey = GL_SumBudgetBalances.LinkPointer IN \"" +
           path + "\" WHERE " + condition + " GROUP BY " + parts +
           "GL_SumBudgetBalances.FiscalYear, GL_SumBudgetBalances.PeriodNumber UNION SELECT "
           "DISTINCTROW " +
           parts +
           "GL_SumBudgetQuantities.FiscalYear, GL_SumBudgetQuantities.PeriodNumber, Sum(0) AS "
           "Amount, Sum(GL_SumBudgetQuantities.Quantity) AS Quantity FROM GL_SummaryCodeBlock "
           "INNER JOIN GL_SumBudgetQuantities ON GL_SummaryCodeBlock.RecordKey = "
           "GL_SumBudgetQuantities.LinkPointer IN \"" +
           path + "\" WHERE " + condition + " GROUP BY " + parts +
           "GL_SumBudgetQuantities.FiscalYear, GL_SumBudgetQuantities.PeriodNumber;";
}

// Summing the stored union by parts, year and period merges the balance row and the quantity row
// of one account. The year and period order keeps each budget entry's rows together, since
// BudgetLine stops at the first row whose year or period differs.
std::string BudgetTotalsQuery(const std::string& parts) {
    return "SELECT DISTINCTROW " + parts +
           "FiscalYear, PeriodNumber, Sum(Amount) AS SumOfAmount, Sum(Quantity) AS "
           "SumOfQuantity FROM " +
           std::string(kBudgetQueryName) + " GROUP BY " + parts +
           "FiscalYear, PeriodNumber ORDER BY FiscalYear, PeriodNumber;";
}

}  // namespace aap
