// table_rows.h - the columns and the rows of the table outputs: the CSV
// folder (csv_folder_sink.cpp) and the workbook (xlsx_sink.cpp) lay out each
// record kind the same way, so the layout is written once, here.
//
// A row writer is anything with Text (UTF-8), RecordText (Windows-1252 from
// a host record), Integer, Amount, TenThousandths, Date, Empty and EndRow:
// CsvWriter and the workbook's sheet both are.  The SQLite and JSON Lines
// outputs name their columns and fields in their own order and types.

#ifndef AAP_HOST_TABLE_ROWS_H_
#define AAP_HOST_TABLE_ROWS_H_

#include <string>
#include <vector>

#include "import_sink.h"
#include "trial_balance.h"
#include "windows1252.h"

namespace aap::host {

// The column names of each table, in the order the rows below write them.
std::vector<std::string> CompanyColumns();
std::vector<std::string> PartsColumns();
std::vector<std::string> CodesColumns(const LoadedCompany& company);
std::vector<std::string> EntriesColumns();
std::vector<std::string> LinesColumns(const LoadedCompany& company);
std::vector<std::string> TrialBalanceColumns(const LoadedCompany& company);

// The company's one row.
template <typename Row>
void WriteCompanyRow(Row& row, const LoadedCompany& company) {
    row.RecordText(FieldText(company.package.packageName));
    row.RecordText(FieldText(company.company.companyName));
    row.Text(company.companyPath);
    row.Integer(company.company.fiscalYear);
    row.Integer(company.company.fiscalStartMonth);
    row.Integer(company.company.currentPeriod);
    row.Integer(company.startPeriod);
    row.Integer(company.entryTotal - 1);
    row.EndRow();
}

// A row per part slot.
template <typename Row>
void WritePartRows(Row& row, const LoadedCompany& company) {
    const aap::AccountStructure& structure = company.structure;
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        row.Integer(slot);
        row.RecordText(FieldText(structure.partName[slot]));
        row.Text(company.IsLinked(slot) ? "linked" : "base");
        row.RecordText(FieldText(structure.partType[slot]));
        row.RecordText(FieldText(structure.basePartName[slot]));
        row.Integer(structure.fieldSize[slot]);
        row.RecordText(FieldText(structure.briefHeading[slot]));
        row.EndRow();
    }
}

// One account code of the part in `slot`; the balance side and category
// belong to the Prime part's codes alone.
template <typename Row>
void WriteCodeRow(Row& row, const LoadedCompany& company, int slot,
                  const aap::AccountRecord& account) {
    const aap::AccountStructure& structure = company.structure;
    row.Integer(slot);
    row.RecordText(FieldText(structure.partName[slot]));
    row.RecordText(FieldText(account.segment[0]));
    row.RecordText(FieldText(account.description));
    row.RecordText(FieldText(account.briefDescription));
    row.RecordText(FieldText(account.status));
    if (FieldText(structure.partType[slot]) == "Prime") {
        row.RecordText(FieldText(account.balanceSide));
        row.Integer(account.category);
    } else {
        row.Empty();
        row.Empty();
    }
    for (int linked = company.BaseParts(); linked < company.PartSlots(); ++linked) {
        row.RecordText(FieldText(account.segment[linked]));
    }
    row.EndRow();
}

template <typename Row>
void WriteEntryRow(Row& row, const DeliveredEntry& entry) {
    const aap::EntryRecord& record = *entry.record;
    row.Integer(entry.sequence);
    row.Text(PhaseName(entry.phase));
    row.Date(record.entryDate);
    row.Date(record.transactionDate);
    row.Integer(record.applyToYear);
    row.Integer(record.applyToPeriod);
    row.RecordText(FieldText(record.sourceCode));
    row.RecordText(FieldText(record.entryKind));
    row.RecordText(FieldText(record.reference));
    row.RecordText(FieldText(record.explanation));
    row.RecordText(entry.description);
    row.EndRow();
}

template <typename Row>
void WriteLineRow(Row& row, const LoadedCompany& company, const DeliveredLine& line) {
    row.Integer(line.entrySequence);
    row.Text(PhaseName(line.phase));
    row.Integer(line.lineNumber);
    for (int slot = 0; slot < company.BaseParts(); ++slot) {
        row.RecordText(FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = AmountKindOf(line.phase);
    row.RecordText(FieldText(detail.lineDescription));
    row.Amount(detail.debit, kind);
    row.Amount(detail.credit, kind);
    row.Amount(detail.quantity, kind);
    row.EndRow();
}

// A row of the trial balance: an account's, or a period's total (its codes
// left empty).
template <typename Row>
void WriteTrialBalanceRow(Row& row, const LoadedCompany& company,
                          const TrialBalance::Row& balance) {
    row.Text(balance.total ? "total" : "account");
    for (int slot = 0; slot < company.BaseParts(); ++slot) {
        if (balance.total) {
            row.Empty();
        } else {
            row.Text((*balance.account)[slot]);
        }
    }
    row.Integer(balance.year);
    row.Integer(balance.period);
    for (const ExactTotal& amount : {balance.opening, balance.debit, balance.credit,
                                     balance.closing, balance.budget, balance.budgetQuantity}) {
        row.TenThousandths(amount);
    }
    row.EndRow();
}

}  // namespace aap::host

#endif  // AAP_HOST_TABLE_ROWS_H_
