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

    std::vector<std::filesystem::path> files() const override { return staged_.paths(); }
    void begin(const LoadedCompany& company) override;
    void code(int slot, const aap::AccountRecord& account) override;
    void entry(const DeliveredEntry& entry) override;
    void line(const DeliveredLine& line) override;
    void finish(const ImportSummary& summary) override;

    // The names of the files written, in the order listed above.
    static const std::vector<std::string>& file_names();

  private:
    void write_company(const LoadedCompany& company);
    void write_parts(const LoadedCompany& company);
    void write_headers(const LoadedCompany& company);
    void write_trial_balance(const TrialBalance& trial_balance);

    StagedOutput staged_;
    LoadedCompany company_;
    std::string scratch_;
    // One writer per CSV file, on the temporary files of staged_.
    std::unique_ptr<CsvWriter> company_csv_, parts_csv_, codes_csv_, entries_csv_, lines_csv_;
};

}  // namespace aap::host

#endif  // AAP_HOST_CSV_FOLDER_SINK_H_
