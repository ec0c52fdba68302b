// xlsx_sink.h - import output as one workbook (libxlsxwriter).

#ifndef AAP_HOST_XLSX_SINK_H_
#define AAP_HOST_XLSX_SINK_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import_sink.h"
#include "staged_output.h"
#include "trial_balance.h"

typedef struct lxw_workbook lxw_workbook;
typedef struct lxw_format lxw_format;

namespace aap::host {

// Writes one workbook that a spreadsheet opens as it is: a sheet per CSV
// file (company, parts, codes, entries, lines), the trial balance and the
// summary.  Codes, references and descriptions are text cells (a code 0042
// or 1E5 stays as it is), dates date cells, amounts numbers with a number
// format; every sheet has its header row frozen and columns wide enough for
// what they hold.  A sheet holds at most 1,048,576 rows, header included:
// rows beyond continue on a sheet of the same name with " 2", " 3", ...
// added, and the summary says so (Notes(), which also foresees the trial
// balance's sheets).
//
// The workbook is written in libxlsxwriter's constant-memory mode (rows go
// to temporary files as they come) under a temporary name beside its
// destination, and put in place when the import is complete.
class XlsxSink final : public ImportSink {
  public:
    static constexpr int64_t kSheetRows = 1048576;

    // Checks the destination; throws ImportError.  `sheetRows`: the rows
    // of a sheet, header included (smaller only in tests).
    explicit XlsxSink(const std::filesystem::path& path, int64_t sheetRows = kSheetRows);
    ~XlsxSink() override;

    std::vector<std::filesystem::path> Files() const override { return staged_.Paths(); }
    std::vector<std::string> Notes(const ImportSummary& summary) const override;
    void Begin(const LoadedCompany& company) override;
    void Code(int slot, const aap::AccountRecord& account) override;
    void Entry(const DeliveredEntry& entry) override;
    void Line(const DeliveredLine& line) override;
    void Finish(const ImportSummary& summary) override;

  private:
    class Sheet;

    std::unique_ptr<Sheet> NewSheet(const std::string& name, std::vector<std::string> header);
    void WriteTrialBalance(const TrialBalance& trialBalance);

    std::filesystem::path path_;
    int64_t sheetRows_;
    StagedOutput staged_;
    OutputFile* file_ = nullptr;
    lxw_workbook* workbook_ = nullptr;
    lxw_format* headerFormat_ = nullptr;
    lxw_format* amountFormat_ = nullptr;
    lxw_format* integerFormat_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    LoadedCompany company_;
    std::unique_ptr<Sheet> companySheet_, partsSheet_, codesSheet_, entriesSheet_, linesSheet_;
};

}  // namespace aap::host

#endif  // AAP_HOST_XLSX_SINK_H_
