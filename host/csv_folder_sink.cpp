// csv_folder_sink.cpp - the CSV folder output (see csv_folder_sink.h).

#include "csv_folder_sink.h"

#include "import_summary.h"
#include "table_rows.h"

namespace aap::host {
namespace {

// One header row, with each column name written as a text field and quoted when the name needs it.
void WriteHeader(CsvWriter& csv, const std::vector<std::string>& columns) {
    for (const std::string& name : columns) csv.Text(name);
    csv.EndRow();
}

}  // namespace

// Begin, WriteTrialBalance and Finish pick files by position in this list, so reordering it
// changes which content goes into which file.
const std::vector<std::string>& CsvFolderSink::FileNames() {
    static const std::vector<std::string> names = {"company.csv", "parts.csv", "codes.csv",
                                                   "entries.csv", "lines.csv", "trial-balance.csv",
                                                   "summary.json"};
    return names;
}

CsvFolderSink::CsvFolderSink(const std::filesystem::path& folder) : staged_(folder, FileNames()) {}

// Begin must be called before Code, Entry and Line, because it creates the writers they use. The
// company and parts files are written in full here, while codes, entries and lines get only their
// headers and receive their rows as the import delivers them. The company is copied because later
// rows and columns need it.
void CsvFolderSink::Begin(const LoadedCompany& company) {
    company_ = company;
    companyCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[0]));
    partsCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[1]));
    codesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[2]));
    entriesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[3]));
    linesCsv_ = std::make_unique<CsvWriter>(staged_.Create(FileNames()[4]));

    WriteHeader(*companyCsv_, CompanyColumns());
    WriteCompanyRow(*companyCsv_, company);
    WriteHeader(*partsCsv_, PartsColumns());
    WritePartRows(*partsCsv_, company);
    WriteHeader(*codesCsv_, CodesColumns(company));
    WriteHeader(*entriesCsv_, EntriesColumns());
    WriteHeader(*linesCsv_, LinesColumns(company));
}

void CsvFolderSink::Code(int slot, const aap::AccountRecord& account) {
    WriteCodeRow(*codesCsv_, company_, slot, account);
}

void CsvFolderSink::Entry(const DeliveredEntry& entry) {
    WriteEntryRow(*entriesCsv_, entry);
}

void CsvFolderSink::Line(const DeliveredLine& line) {
    WriteLineRow(*linesCsv_, company_, line);
}

// The trial balance is complete only at Finish, so its file gets a writer of its own there, after
// every line has been delivered.
void CsvFolderSink::WriteTrialBalance(const TrialBalance& trialBalance) {
    CsvWriter csv(staged_.Create(FileNames()[5]));
    WriteHeader(csv, TrialBalanceColumns(company_));
    trialBalance.ForEachRow(
        [&](const TrialBalance::Row& row) { WriteTrialBalanceRow(csv, company_, row); });
}

void CsvFolderSink::Finish(const ImportSummary& summary) {
    WriteTrialBalance(summary.GetTrialBalance());
    OutputFile& file = staged_.Create(FileNames()[6]);
    // Text that is not valid UTF-8 is replaced rather than making dump throw.
    file.Buffer() = summary.ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    file.Buffer() += '\n';
    // Commit comes last, so the files in the folder are replaced only after every file has been
    // written.
    staged_.Commit();
}

}  // namespace aap::host
