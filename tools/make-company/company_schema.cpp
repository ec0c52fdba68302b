// Table definitions of a company file, and the SQL that creates and fills them.
#include "company_schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace {

// Produces column types such as TEXT(50). SQLite accepts the width but does not enforce it.
std::string TextOfWidth(int width) {
    return "TEXT(" + std::to_string(width) + ")";
}

// Each part gets a table named after it whose first column also carries the part's name and is
// sized to its field. The Prime part adds AccountType, and each link adds a column named and sized
// like the linked part.
TableDefinition CodeTable(const CompanyStructure& company, const Part& part) {
    TableDefinition table{part.name,
                          {{part.name, TextOfWidth(part.fieldSize)},
                           {"Description", TextOfWidth(50)},
                           {"BriefDescription", TextOfWidth(30)},
                           {"Status", TextOfWidth(1)}}};
    if (part.role == PartRole::Prime) {
        table.columns.push_back({"AccountType", "SHORT"});
    }
    for (const LinkColumn& link : part.links) {
        const Part& linked = company.parts[link.part];
        table.columns.push_back({linked.name, TextOfWidth(linked.fieldSize)});
    }
    return table;
}

// The Prime part and the Other parts, whose codes make up an account.
std::vector<ColumnDefinition> BasePartColumns(const CompanyStructure& company) {
    // The Prime column always comes first, followed by the parts listed in otherParts, in that
    // order. Parts not in otherParts get no column here.
    std::vector<ColumnDefinition> columns{
        {company.Prime().name, TextOfWidth(company.Prime().fieldSize)}};
    for (std::size_t index : company.otherParts) {
        columns.push_back({company.parts[index].name, TextOfWidth(company.parts[index].fieldSize)});
    }
    return columns;
}

}  // namespace

// The table order here is the order of creation in WriteCompany and of the row counts it returns:
// control, periods, AA_AccountParts, AA_Rollups, one code table per part, then the code block,
// balances, both budgets and the journal.
std::vector<TableDefinition> CompanyTables(const CompanyStructure& company) {
    std::vector<TableDefinition> tables{
        {"GL_ControlInformation",
         {{"CompanyName", TextOfWidth(40)},
          {"FiscalYear", "SHORT"},
          {"NumberOfPeriods", "SHORT"},
          {"CurrentGLPeriod", "SHORT"}}},
        {"GL_AcctPeriod",
         {{"FiscalYear", "SHORT"},
          {"PeriodNumber", "SHORT"},
          {"BeginDate", "DATETIME"},
          {"EndDate", "DATETIME"}}},
        {"AA_AccountParts",
         {{"PartNumber", "SHORT"},
          {"PartName", TextOfWidth(18)},
          {"PartType", TextOfWidth(7)},
          {"FieldSize", "SHORT"},
          {"BriefHeading", TextOfWidth(12)}}},
        {"AA_Rollups",
         {{"RollupTableName", TextOfWidth(18)},
          {"AccountPartName", TextOfWidth(18)},
          {"FieldSize", "SHORT"},
          {"BriefHeading", TextOfWidth(12)}}},
    };
    for (const Part& part : company.parts) {
        tables.push_back(CodeTable(company, part));
    }

    // RecordKey leads the code block. The balance and budget rows refer to it through LinkPointer,
    // which is filled from each row's recordKey.
    TableDefinition codeBlock{"GL_SummaryCodeBlock", {{"RecordKey", "LONG"}}};
    for (const ColumnDefinition& column : BasePartColumns(company)) {
        codeBlock.columns.push_back(column);
    }
    tables.push_back(codeBlock);
    tables.push_back({"GL_SumActualBalances",
                      {{"LinkPointer", "LONG"},
                       {"FiscalYear", "SHORT"},
                       {"PeriodNumber", "SHORT"},
                       {"Debits", "CURRENCY"},
                       {"Credits", "CURRENCY"}}});
    // The two budget tables differ only in their name and last column, Amount or Quantity,
    // matching the two measures WriteBudgetTable writes.
    for (const char* kind : {"Balances", "Quantities"}) {
        tables.push_back({std::string("GL_SumBudget") + kind,
                          {{"LinkPointer", "LONG"},
                           {"BudgetNumber", "SHORT"},
                           {"FiscalYear", "SHORT"},
                           {"PeriodNumber", "SHORT"},
                           {std::string(kind) == "Balances" ? "Amount" : "Quantity", "DOUBLE"}}});
    }
    tables.push_back({"GL_JournalEntry",
                      {{"Batch", "LONG"},
                       {"Entry", "LONG"},
                       {"FiscalYear", "SHORT"},
                       {"PeriodNumber", "SHORT"},
                       {"UpdateBeginningBalance", "BIT"},
                       {"EntryDateStamp", "DATETIME"},
                       {"SourceCode", TextOfWidth(6)},
                       {"ApplyToYear", "SHORT"},
                       {"ApplyToPeriod", "SHORT"},
                       {"TransactionDate", "DATETIME"},
                       {"PrimaryReference", TextOfWidth(10)},
                       {"Explanation", TextOfWidth(60)}}});
    // Detail rows repeat the base part columns between the keys and Description, so the column
    // count grows with the number of Other parts, and a writer must bind values in this column
    // order.
    TableDefinition detail{
        "GL_JournalDetail",
        {{"Batch", "LONG"}, {"Entry", "LONG"}, {"Line", "LONG"}, {"SubLine", "LONG"}}};
    for (const ColumnDefinition& column : BasePartColumns(company)) {
        detail.columns.push_back(column);
    }
    detail.columns.push_back({"Description", TextOfWidth(60)});
    detail.columns.push_back({"DebitAmount", "CURRENCY"});
    detail.columns.push_back({"CreditAmount", "CURRENCY"});
    tables.push_back(detail);
    return tables;
}

// A name is bracketed when it holds any character other than a letter, digit or underscore, or
// when SQLite reports it as a keyword. For example, Status stays bare, while a part named Fund
// Code becomes [Fund Code].
std::string SqlName(const std::string& name) {
    const bool plain = std::all_of(name.begin(), name.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    const bool keyword = sqlite3_keyword_check(name.c_str(), static_cast<int>(name.size())) != 0;
    return plain && !keyword ? name : "[" + name + "]";
}

std::string CreateTableSql(const TableDefinition& table) {
    std::string sql = "CREATE TABLE " + SqlName(table.name) + " (\n";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        sql += "  " + SqlName(table.columns[i].name) + " " + table.columns[i].type;
        sql += i + 1 < table.columns.size() ? ",\n" : "\n";
    }
    return sql + ");";
}

// Emits one positional parameter for each column, so callers bind every column in definition
// order. GL_SumActualBalances, for example, gives INSERT INTO GL_SumActualBalances VALUES (?, ?,
// ?, ?, ?).
std::string InsertSql(const TableDefinition& table) {
    std::string sql = "INSERT INTO " + SqlName(table.name) + " VALUES (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        sql += i == 0 ? "?" : ", ?";
    }
    return sql + ")";
}
