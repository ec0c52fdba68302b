// company_reads.h - what the module reads of a company: every table and
// column, the field reader each value goes through (or the query that only
// names it), and the SQL of the queries that do not depend on the account
// structure.
//
// The company load, the account parts and codes and the entry streams read
// through these tables, and aap-check (src/check/) holds a company's tables
// against the same tables: what the check expects is what the import reads,
// from this one place.
//
// Some tables and columns are named after the account parts: each part has
// a code table named after it, whose code column bears the part's name too;
// the detail tables carry one column per base part; a part's code table
// carries a column for each linked part that hangs off it.

#ifndef AAP_COMPANY_COMPANY_READS_H_
#define AAP_COMPANY_COMPANY_READS_H_

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "db/field_readers.h"

namespace aap {

// Which table a column belongs to.
enum class TableOf : uint8_t {
    kNamed,       // the table `table`
    kPartTable,   // every part's code table (base parts, Derived parts, rollups)
    kPrimeTable,  // the Prime part's code table
};

// Which column.
enum class ColumnOf : uint8_t {
    kNamed,         // the column `column`
    kPartCode,      // a code table's code column, named after its part
    kEachBasePart,  // one column per base part, named after it
    kLinkedParts,   // in a code table: one column per linked part hanging off its part
};

// One column the module reads, and how.
struct ColumnRead {
    TableOf table_of;
    const char* table;  // kNamed: the table's name; otherwise what it is
    ColumnOf column_of;
    const char* column;  // kNamed: the column's name; otherwise what it is
    // The reader its values go through; none for a column that a query
    // only names (in a condition, a join or an order).
    std::optional<FieldReader> reader;
    // The name under which the module's query delivers it, when another
    // (an aggregate: "SumOfAmount"); otherwise the column's own.
    const char* read_as = nullptr;

    const char* name_read() const { return read_as != nullptr ? read_as : column; }
};

namespace columns {

using enum FieldReader;

// A named column of a named table.
constexpr ColumnRead Named(const char* table, const char* column, std::optional<FieldReader> reader,
                           const char* read_as = nullptr) {
    return ColumnRead{TableOf::kNamed, table, ColumnOf::kNamed, column, reader, read_as};
}

inline constexpr char kControl[] = "GL_ControlInformation";
inline constexpr char kPeriods[] = "GL_AcctPeriod";
inline constexpr char kParts[] = "AA_AccountParts";
inline constexpr char kRollups[] = "AA_Rollups";
inline constexpr char kEntries[] = "GL_JournalEntry";
inline constexpr char kDetail[] = "GL_JournalDetail";
inline constexpr char kActualBalances[] = "GL_SumActualBalances";
inline constexpr char kCodeBlock[] = "GL_SummaryCodeBlock";
inline constexpr char kBudgetBalances[] = "GL_SumBudgetBalances";
inline constexpr char kBudgetQuantities[] = "GL_SumBudgetQuantities";
inline constexpr char kPartTableName[] = "each part's code table";
inline constexpr char kPrimeTableName[] = "the Prime part's code table";
inline constexpr char kPartCodeName[] = "the part's code";
inline constexpr char kBasePartsName[] = "a column per base part";
inline constexpr char kLinkedPartsName[] = "a column per linked part";

// The company and its calendar.
inline constexpr ColumnRead kCompanyName = Named(kControl, "CompanyName", kText);
inline constexpr ColumnRead kFiscalYear = Named(kControl, "FiscalYear", kShort);
inline constexpr ColumnRead kNumberOfPeriods = Named(kControl, "NumberOfPeriods", kShort);
inline constexpr ColumnRead kCurrentPeriod = Named(kControl, "CurrentGLPeriod", kShort);
inline constexpr ColumnRead kPeriodNumber = Named(kPeriods, "PeriodNumber", kShort);
inline constexpr ColumnRead kPeriodBegin = Named(kPeriods, "BeginDate", kDate);

// The account structure.
inline constexpr ColumnRead kPartName = Named(kParts, "PartName", kText);
inline constexpr ColumnRead kPartType = Named(kParts, "PartType", kText);
inline constexpr ColumnRead kPartNumber = Named(kParts, "PartNumber", std::nullopt);
inline constexpr ColumnRead kPartFieldSize = Named(kParts, "FieldSize", kShort);
inline constexpr ColumnRead kPartHeading = Named(kParts, "BriefHeading", kText);
inline constexpr ColumnRead kRollupName = Named(kRollups, "RollupTableName", kText);
inline constexpr ColumnRead kRollupBase = Named(kRollups, "AccountPartName", kText);
inline constexpr ColumnRead kRollupFieldSize = Named(kRollups, "FieldSize", kShort);
inline constexpr ColumnRead kRollupHeading = Named(kRollups, "BriefHeading", kText);

// The account codes.
inline constexpr ColumnRead kCode{TableOf::kPartTable, kPartTableName, ColumnOf::kPartCode,
                                  kPartCodeName, kText};
inline constexpr ColumnRead kCodeDescription{TableOf::kPartTable, kPartTableName, ColumnOf::kNamed,
                                             "Description", kText};
inline constexpr ColumnRead kCodeBriefDescription{TableOf::kPartTable, kPartTableName,
                                                  ColumnOf::kNamed, "BriefDescription", kText};
inline constexpr ColumnRead kCodeStatus{TableOf::kPartTable, kPartTableName, ColumnOf::kNamed,
                                        "Status", kText};
inline constexpr ColumnRead kCodeLinked{TableOf::kPartTable, kPartTableName, ColumnOf::kLinkedParts,
                                        kLinkedPartsName, kText};
inline constexpr ColumnRead kAccountType{TableOf::kPrimeTable, kPrimeTableName, ColumnOf::kNamed,
                                         "AccountType", kShort};

// Journal entries and their lines.
inline constexpr ColumnRead kEntryBatch = Named(kEntries, "Batch", kWholeNumber);
inline constexpr ColumnRead kEntryNumber = Named(kEntries, "Entry", kWholeNumber);
inline constexpr ColumnRead kEntryYear = Named(kEntries, "FiscalYear", kShort);
inline constexpr ColumnRead kEntryPeriod = Named(kEntries, "PeriodNumber", std::nullopt);
inline constexpr ColumnRead kEntryUpdatesOpening =
    Named(kEntries, "UpdateBeginningBalance", std::nullopt);
inline constexpr ColumnRead kEntryDate = Named(kEntries, "EntryDateStamp", kDate);
inline constexpr ColumnRead kEntrySource = Named(kEntries, "SourceCode", kText);
inline constexpr ColumnRead kEntryApplyYear = Named(kEntries, "ApplyToYear", kShort);
inline constexpr ColumnRead kEntryApplyPeriod = Named(kEntries, "ApplyToPeriod", kShort);
inline constexpr ColumnRead kEntryTransactionDate = Named(kEntries, "TransactionDate", kDate);
inline constexpr ColumnRead kEntryReference = Named(kEntries, "PrimaryReference", kText);
inline constexpr ColumnRead kEntryExplanation = Named(kEntries, "Explanation", kText);
inline constexpr ColumnRead kDetailBatch = Named(kDetail, "Batch", kWholeNumber);
inline constexpr ColumnRead kDetailEntry = Named(kDetail, "Entry", kWholeNumber);
inline constexpr ColumnRead kDetailLine = Named(kDetail, "Line", std::nullopt);
inline constexpr ColumnRead kDetailSubLine = Named(kDetail, "SubLine", std::nullopt);
inline constexpr ColumnRead kDetailAccount{TableOf::kNamed, kDetail, ColumnOf::kEachBasePart,
                                           kBasePartsName, kText};
inline constexpr ColumnRead kDetailDescription = Named(kDetail, "Description", kText);
inline constexpr ColumnRead kDetailDebit = Named(kDetail, "DebitAmount", kCurrency);
inline constexpr ColumnRead kDetailCredit = Named(kDetail, "CreditAmount", kCurrency);

// Opening balances and budgets, by the account of their code block.
inline constexpr ColumnRead kCodeBlockKey = Named(kCodeBlock, "RecordKey", std::nullopt);
inline constexpr ColumnRead kCodeBlockAccount{TableOf::kNamed, kCodeBlock, ColumnOf::kEachBasePart,
                                              kBasePartsName, kText};
inline constexpr ColumnRead kOpeningLink = Named(kActualBalances, "LinkPointer", std::nullopt);
inline constexpr ColumnRead kOpeningPeriod = Named(kActualBalances, "PeriodNumber", std::nullopt);
inline constexpr ColumnRead kOpeningDebits = Named(kActualBalances, "Debits", kCurrency);
inline constexpr ColumnRead kOpeningCredits = Named(kActualBalances, "Credits", kCurrency);
inline constexpr ColumnRead kBudgetLink = Named(kBudgetBalances, "LinkPointer", std::nullopt);
inline constexpr ColumnRead kBudgetNumber =
    Named(kBudgetBalances, "BudgetNumber", kWholeNumber, "MaxOfBudgetNumber");
inline constexpr ColumnRead kBudgetYear = Named(kBudgetBalances, "FiscalYear", kShort);
inline constexpr ColumnRead kBudgetPeriod = Named(kBudgetBalances, "PeriodNumber", kShort);
inline constexpr ColumnRead kBudgetAmount =
    Named(kBudgetBalances, "Amount", kDouble, "SumOfAmount");
inline constexpr ColumnRead kQuantityLink = Named(kBudgetQuantities, "LinkPointer", std::nullopt);
inline constexpr ColumnRead kQuantityNumber =
    Named(kBudgetQuantities, "BudgetNumber", kWholeNumber, "MaxOfBudgetNumber");
inline constexpr ColumnRead kQuantityYear = Named(kBudgetQuantities, "FiscalYear", kShort);
inline constexpr ColumnRead kQuantityPeriod = Named(kBudgetQuantities, "PeriodNumber", kShort);
inline constexpr ColumnRead kQuantity =
    Named(kBudgetQuantities, "Quantity", kDouble, "SumOfQuantity");

}  // namespace columns

// Every column above, grouped by table in the order the import reads them.
std::span<const ColumnRead* const> CompanyColumnReads();

// The queries that do not depend on the account structure.
extern const char kPeriodQuery[];
extern const char kPartsQuery[];
extern const char kRollupsQuery[];
extern const char kOpeningQuery[];
// The journal entries from a start year and period on, and their lines.
std::string EntryQuery(int startYear, int startPeriod);
std::string DetailQuery(int startYear, int startPeriod);
// A part's code table (its name already checked by BracketName).
std::string CodeTableQuery(const std::string& name);
// The Prime part's code table joined with each Derived part in `joined`, on
// the Prime table's column of that part (every name already checked).
std::string PrimeQuery(const std::string& prime, std::span<const std::string> joined);

// The readers of field_readers.h, for a column of the tables above read
// under its own name (or read_as).  The column must be one of the reader's.
inline HostDate ReadDateField(const cdb::CdbRecordset& rs, const ColumnRead& column) {
    assert(column.reader == FieldReader::kDate);
    return ReadDateField(rs, column.name_read());
}
inline int16_t ReadShortField(const cdb::CdbRecordset& rs, const ColumnRead& column) {
    assert(column.reader == FieldReader::kShort);
    return ReadShortField(rs, column.name_read());
}
inline double ReadDoubleField(const cdb::CdbRecordset& rs, const ColumnRead& column) {
    assert(column.reader == FieldReader::kDouble);
    return ReadDoubleField(rs, column.name_read());
}
inline double ReadCurrencyField(const cdb::CdbRecordset& rs, const ColumnRead& column) {
    assert(column.reader == FieldReader::kCurrency);
    return ReadCurrencyField(rs, column.name_read());
}
inline std::optional<int64_t> ReadWholeNumberField(const cdb::CdbRecordset& rs,
                                                   const ColumnRead& column) {
    assert(column.reader == FieldReader::kWholeNumber);
    return ReadWholeNumberField(rs, column.name_read());
}
template <std::size_t N>
void ReadTextField(const cdb::CdbRecordset& rs, const ColumnRead& column, char (&dest)[N]) {
    assert(column.reader == FieldReader::kText);
    ReadTextField(rs, column.name_read(), dest, N);
}

}  // namespace aap

#endif  // AAP_COMPANY_COMPANY_READS_H_
