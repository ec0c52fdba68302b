// csv_folder_sink.cpp - the CSV folder output (see csv_folder_sink.h).

#include "csv_folder_sink.h"

#include "date_format.h"
#include "import_summary.h"
#include "part_columns.h"
#include "windows1252.h"

namespace aap::host {
namespace {

void WriteDate(CsvWriter& csv, aap::HostDate date, std::string& scratch) {
    if (!IsWritableDate(date)) {
        csv.Empty();
        return;
    }
    scratch.clear();
    AppendIsoDate(scratch, date);
    csv.Text(scratch);
}

}  // namespace

const std::vector<std::string>& CsvFolderSink::FileNames() {
    static const std::vector<std::string> names = {"company.csv", "parts.csv", "codes.csv",
                                                   "entries.csv", "lines.csv", "trial-balance.csv",
                                                   "summary.json"};
    return names;
}

CsvFolderSink::CsvFolderSink(const std::filesystem::path& folder) : staged_(folder, FileNames()) {}

void CsvFolderSink::Begin(const LoadedCompany& company) {
    company_ = company;
    companyCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[0]));
    partsCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[1]));
    codesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[2]));
    entriesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[3]));
    linesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[4]));

    WriteCompany(company);
    WriteParts(company);
    WriteHeaders(company);
}

void CsvFolderSink::WriteCompany(const LoadedCompany& company) {
    CsvWriter& csv = *companyCsv_;
    for (const char* name :
         {"package", "company_name", "company_path", "fiscal_year", "fiscal_start_month",
          "current_period", "start_period", "selected_journal_entries"}) {
        csv.Text(name);
    }
    csv.EndRow();
    csv.RecordText(FieldText(company.package.packageName));
    csv.RecordText(FieldText(company.company.companyName));
    csv.Text(company.companyPath);
    csv.Integer(company.company.fiscalYear);
    csv.Integer(company.company.fiscalStartMonth);
    csv.Integer(company.company.currentPeriod);
    csv.Integer(company.startPeriod);
    csv.Integer(company.entryTotal - 1);
    csv.EndRow();
}

void CsvFolderSink::WriteParts(const LoadedCompany& company) {
    CsvWriter& csv = *partsCsv_;
    for (const char* name :
         {"slot", "part", "kind", "type", "base_part", "field_size", "brief_heading"}) {
        csv.Text(name);
    }
    csv.EndRow();
    const aap::AccountStructure& structure = company.structure;
    for (int slot = 0; slot < company.PartSlots(); ++slot) {
        csv.Integer(slot);
        csv.RecordText(FieldText(structure.partName[slot]));
        csv.Text(company.IsLinked(slot) ? "linked" : "base");
        csv.RecordText(FieldText(structure.partType[slot]));
        csv.RecordText(FieldText(structure.basePartName[slot]));
        csv.Integer(structure.fieldSize[slot]);
        csv.RecordText(FieldText(structure.briefHeading[slot]));
        csv.EndRow();
    }
}

void CsvFolderSink::WriteHeaders(const LoadedCompany& company) {
    CsvWriter& codes = *codesCsv_;
    for (const char* name : {"slot", "part", "code", "description", "brief_description", "status",
                             "balance_side", "category"}) {
        codes.Text(name);
    }
    for (int slot = company.BaseParts(); slot < company.PartSlots(); ++slot) {
        codes.Text(PartColumn(company.partNames[slot]));
    }
    codes.EndRow();

    CsvWriter& entries = *entriesCsv_;
    for (const char* name :
         {"entry", "phase", "entry_date", "transaction_date", "apply_to_year", "apply_to_period",
          "source_code", "kind", "reference", "explanation", "description"}) {
        entries.Text(name);
    }
    entries.EndRow();

    CsvWriter& lines = *linesCsv_;
    for (const char* name : {"entry", "phase", "line"}) lines.Text(name);
    for (int slot = 0; slot < company.BaseParts(); ++slot) {
        lines.Text(PartColumn(company.partNames[slot]));
    }
    for (const char* name : {"description", "debit", "credit", "quantity"}) lines.Text(name);
    lines.EndRow();
}

void CsvFolderSink::Code(int slot, const aap::AccountRecord& account) {
    CsvWriter& csv = *codesCsv_;
    const aap::AccountStructure& structure = company_.structure;
    csv.Integer(slot);
    csv.RecordText(FieldText(structure.partName[slot]));
    csv.RecordText(FieldText(account.segment[0]));
    csv.RecordText(FieldText(account.description));
    csv.RecordText(FieldText(account.briefDescription));
    csv.RecordText(FieldText(account.status));
    if (FieldText(structure.partType[slot]) == "Prime") {
        csv.RecordText(FieldText(account.balanceSide));
        csv.Integer(account.category);
    } else {
        csv.Empty();
        csv.Empty();
    }
    for (int linked = company_.BaseParts(); linked < company_.PartSlots(); ++linked) {
        csv.RecordText(FieldText(account.segment[linked]));
    }
    csv.EndRow();
}

void CsvFolderSink::Entry(const DeliveredEntry& entry) {
    CsvWriter& csv = *entriesCsv_;
    const aap::EntryRecord& record = *entry.record;
    csv.Integer(entry.sequence);
    csv.Text(PhaseName(entry.phase));
    WriteDate(csv, record.entryDate, scratch_);
    WriteDate(csv, record.transactionDate, scratch_);
    csv.Integer(record.applyToYear);
    csv.Integer(record.applyToPeriod);
    csv.RecordText(FieldText(record.sourceCode));
    csv.RecordText(FieldText(record.entryKind));
    csv.RecordText(FieldText(record.reference));
    csv.RecordText(FieldText(record.explanation));
    csv.RecordText(entry.description);
    csv.EndRow();
}

void CsvFolderSink::Line(const DeliveredLine& line) {
    CsvWriter& csv = *linesCsv_;
    csv.Integer(line.entrySequence);
    csv.Text(PhaseName(line.phase));
    csv.Integer(line.lineNumber);
    for (int slot = 0; slot < company_.BaseParts(); ++slot) {
        csv.RecordText(FieldText(line.account->segment[slot]));
    }
    const aap::DetailRecord& detail = *line.detail;
    const AmountKind kind = AmountKindOf(line.phase);
    csv.RecordText(FieldText(detail.lineDescription));
    csv.Amount(detail.debit, kind);
    csv.Amount(detail.credit, kind);
    csv.Amount(detail.quantity, kind);
    csv.EndRow();
}

void CsvFolderSink::WriteTrialBalance(const TrialBalance& trialBalance) {
    CsvWriter csv(staged_.Create(FileNames()[5]));
    csv.Text("row");
    for (int slot = 0; slot < company_.BaseParts(); ++slot) {
        csv.Text(PartColumn(company_.partNames[slot]));
    }
    for (const char* name : {"fiscal_year", "period", "opening", "debit", "credit", "closing",
                             "budget", "budget_quantity"}) {
        csv.Text(name);
    }
    csv.EndRow();
    trialBalance.ForEachRow([&](const TrialBalance::Row& row) {
        csv.Text(row.total ? "total" : "account");
        for (int slot = 0; slot < company_.BaseParts(); ++slot) {
            if (row.total) {
                csv.Empty();
            } else {
                csv.Text((*row.account)[slot]);
            }
        }
        csv.Integer(row.year);
        csv.Integer(row.period);
        for (const ExactTotal& amount :
             {row.opening, row.debit, row.credit, row.closing, row.budget, row.budgetQuantity}) {
            csv.TenThousandths(amount);
        }
        csv.EndRow();
    });
}

void CsvFolderSink::Finish(const ImportSummary& summary) {
    WriteTrialBalance(summary.GetTrialBalance());
    OutputFile& file = staged_.Create(FileNames()[6]);
    file.Buffer() = summary.ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    file.Buffer() += '\n';
    staged_.Commit();
}

}  // namespace aap::host
