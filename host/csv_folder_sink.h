// csv_folder_sink.h - import output as a folder of CSV files.

#ifndef AAP_HOST_CSV_FOLDER_SINK_H_
#define AAP_HOST_CSV_FOLDER_SINK_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "csv_writer.h"
#include "import_sink.h"
#include "staged_output.h"
#include "trial_balance.h"

namespace aap::host {

// Writes company.csv, parts.csv, codes.csv, entries.csv, lines.csv,
// trial-balance.csv and summary.json into a folder (created when missing; files of these names are
// replaced, all together, once the import is complete).  Each CSV file
// starts with a header row; the columns are listed in the README.
class CsvFolderSink final : public ImportSink {
  public:
    // Checks the destination (staged_output.h); throws ImportError.
    explicit CsvFolderSink(const std::filesystem::path& folder);

    std::vector<std::filesystem::path> Files() const override { return staged_.Paths(); }
    void Begin(const LoadedCompany& company) override;
    void Code(int slot, const aap::AccountRecord& account) override;
    void Entry(const DeliveredEntry& entry) override;
    void Line(const DeliveredLine& line) override;
    void Finish(const ImportSummary& summary) override;

    // The names of the files written, in the order listed above.
    static const std::vector<std::string>& FileNames();

  private:
    void WriteTrialBalance(const TrialBalance& trialBalance);

    StagedOutput staged_;
    LoadedCompany company_;
    // One writer per CSV file, on the temporary files of staged_.
    std::unique_ptr<CsvWriter> companyCsv_, partsCsv_, codesCsv_, entriesCsv_, linesCsv_;
};

}  // namespace aap::host

#endif  // AAP_HOST_CSV_FOLDER_SINK_H_
