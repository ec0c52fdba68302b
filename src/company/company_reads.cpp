// company_reads.cpp - the list of what the module reads, and the SQL of its
// fixed queries (see company_reads.h).

#include "company/company_reads.h"

#include <cstdio>

namespace aap {

namespace {

using namespace columns;

// Pointers to the column descriptions of company_reads.h, grouped by table; the array has static
// storage, so the span CompanyColumnReads hands out stays valid for the program's whole run.
constexpr const ColumnRead* kAll[] = {
    &kCompanyName,
    &kFiscalYear,
    &kNumberOfPeriods,
    &kCurrentPeriod,
    &kPeriodNumber,
    &kPeriodBegin,
    &kPartName,
    &kPartType,
    &kPartNumber,
    &kPartFieldSize,
    &kPartHeading,
    &kRollupName,
    &kRollupBase,
    &kRollupFieldSize,
    &kRollupHeading,
    &kCode,
    &kCodeDescription,
    &kCodeBriefDescription,
    &kCodeStatus,
    &kCodeLinked,
    &kAccountType,
    &kEntryBatch,
    &kEntryNumber,
    &kEntryYear,
    &kEntryPeriod,
    &kEntryUpdatesOpening,
    &kEntryDate,
    &kEntrySource,
    &kEntryApplyYear,
    &kEntryApplyPeriod,
    &kEntryTransactionDate,
    &kEntryReference,
    &kEntryExplanation,
    &kDetailBatch,
    &kDetailEntry,
    &kDetailLine,
    &kDetailSubLine,
    &kDetailAccount,
    &kDetailDescription,
    &kDetailDebit,
    &kDetailCredit,
    &kCodeBlockKey,
    &kCodeBlockAccount,
    &kOpeningLink,
    &kOpeningPeriod,
    &kOpeningDebits,
    &kOpeningCredits,
    &kBudgetLink,
    &kBudgetNumber,
    &kBudgetYear,
    &kBudgetPeriod,
    &kBudgetAmount,
    &kQuantityLink,
    &kQuantityNumber,
    &kQuantityYear,
    &kQuantityPeriod,
    &kQuantity,
};

}  // namespace

// The array converts to a span sized from its own length, so adding a column to kAll needs no
// separate count.
std::span<const ColumnRead* const> CompanyColumnReads() {
    return kAll;
}

// Period 0 is left out, so LoadCompany takes the first remaining row as the first period and fails
// when no row is left.
const char kPeriodQuery[] = "SELECT * FROM [GL_AcctPeriod] WHERE [PeriodNumber] <> 0;";
// Derived parts sort after every other part by adding 100 to their PartNumber (a Derived part 2
// sorts as 102, after a base part 5); ReadParts refuses a base part read after a Derived one.
const char kPartsQuery[] =
    "SELECT * FROM [AA_AccountParts] ORDER BY "
    "IIf([PartType]='Derived',100+[PartNumber],[PartNumber]);";
// Rollups come grouped by the part they hang off, then by their own name, and fill the slots in
// that order.
const char kRollupsQuery[] =
    "SELECT * FROM [AA_Rollups] ORDER BY AccountPartName, RollupTableName;";
// Opening balances are the period-0 rows, joined on LinkPointer = RecordKey so each row carries
// its code block's account columns.
const char kOpeningQuery[] =
    "SELECT * FROM GL_SumActualBalances INNER JOIN GL_SummaryCodeBlock ON "
    "GL_SumActualBalances.LinkPointer = GL_SummaryCodeBlock.RecordKey WHERE PeriodNumber = 0;";

std::string EntryQuery(int startYear, int startPeriod) {
    char sql[512];
    // Start year 5 and period 4 select every entry of year 6 or later, and entries of year 5 from
    // period 4 on.
    std::snprintf(sql, sizeof sql,
                  "SELECT * FROM GL_JournalEntry WHERE UpdateBeginningBalance = 0 AND "
                  "(FiscalYear > %d OR (FiscalYear = %d AND PeriodNumber >= %d)) "
                  "ORDER BY Batch, Entry;",
                  startYear, startYear, startPeriod);
    return sql;
}

std::string DetailQuery(int startYear, int startPeriod) {
    char sql[1024];
    // Same selection as EntryQuery, made through the entry each line belongs to, so lines arrive
    // in the entries' Batch, Entry order.
    std::snprintf(sql, sizeof sql,
                  "SELECT GL_JournalDetail.* FROM GL_JournalDetail INNER JOIN GL_JournalEntry ON "
                  "(GL_JournalDetail.Batch = GL_JournalEntry.Batch) AND (GL_JournalDetail.Entry = "
                  "GL_JournalEntry.Entry) WHERE GL_JournalEntry.UpdateBeginningBalance = 0 AND "
                  "(GL_JournalEntry.FiscalYear > %d OR (GL_JournalEntry.FiscalYear = %d AND "
                  "GL_JournalEntry.PeriodNumber >= %d)) ORDER BY GL_JournalDetail.Batch, "
                  "GL_JournalDetail.Entry, GL_JournalDetail.Line, GL_JournalDetail.SubLine;",
                  startYear, startYear, startPeriod);
    return sql;
}

std::string CodeTableQuery(const std::string& name) {
    return "SELECT * FROM [" + name + "] ORDER BY [" + name + "];";
}

// Prime A with joined {B, C} gives SELECT * FROM [A],[B],[C] WHERE [A].[B] = [B].[B] AND [A].[C] =
// [C].[C] ORDER BY [A]; an empty list gives CodeTableQuery's text.
std::string PrimeQuery(const std::string& prime, std::span<const std::string> joined) {
    std::string query = "SELECT * FROM [" + prime + "]";
    std::string condition;
    for (const std::string& derived : joined) {
        query += ",[" + derived + "]";
        condition += condition.empty() ? " WHERE [" : " AND [";
        condition += prime + "].[" + derived + "] = [" + derived + "].[" + derived + "]";
    }
    return query + condition + " ORDER BY [" + prime + "];";
}

}  // namespace aap
