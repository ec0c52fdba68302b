// company_batch.h - several companies imported in one run, one after
// another through the same loaded module: where each one's output goes, and
// the combined summary of the run.

#ifndef AAP_HOST_COMPANY_BATCH_H_
#define AAP_HOST_COMPANY_BATCH_H_

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_line.h"

namespace aap::host {

class ImportSummary;

// The output of each company under the run's folder, named after its file:
// the file name without its last extension ("demo" for demo.db), a folder
// for CSV, with ".jsonl", ".db" or ".xlsx" for the other formats, empty for
// --format none.  Names that compare equal without regard to case get
// "_2", "_3", ... (an empty stem becomes "company").
std::vector<std::string> BatchOutputNames(const std::vector<std::string>& files,
                                          OutputFormat format);

// The combined summary: per company the result, its counts and totals.
class BatchSummary {
  public:
    // The name of the combined summary in the run's folder.
    static constexpr char kFileName[] = "summary.json";

    void Imported(const std::string& file, const std::string& output, const ImportSummary& summary);
    void Failed(const std::string& file, const std::string& output, const std::string& reason,
                int exitStatus);

    bool AllImported() const { return failed_ == 0; }
    bool HasWarnings() const { return warnings_ > 0; }

    // One line per company, then the count; ends with a newline.
    std::string Text() const;
    // {"type":"batch","companies":[...],"imported":N,"failed":N}; the members
    // are listed in the README.
    nlohmann::ordered_json ToJson() const;

  private:
    nlohmann::ordered_json companies_ = nlohmann::ordered_json::array();
    std::vector<std::string> lines_;
    int imported_ = 0;
    int failed_ = 0;
    int64_t warnings_ = 0;
};

}  // namespace aap::host

#endif  // AAP_HOST_COMPANY_BATCH_H_
