// jsonl_sink.h - import output as JSON Lines.

#ifndef AAP_HOST_JSONL_SINK_H_
#define AAP_HOST_JSONL_SINK_H_

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import_sink.h"
#include "output_file.h"
#include "staged_output.h"
#include "trial_balance.h"

namespace aap::host {

// Writes one JSON object per line: the company, then each part, each account
// code, each entry followed by its lines, and the rows of the trial balance.
// Every object has a "type" member ("company", "part", "code", "entry",
// "line", "trial_balance"); the members are listed in the README.  Amounts are JSON numbers with
// the same digits as in CSV.
//
// The last object, of type "summary", is written only when the import is
// complete: a stream without it is incomplete.
//
// The few company, part and code objects are built as nlohmann::json values.
// Entries and lines, a million or more, are appended as text in a fixed
// member order, with the member names of the account (the part names)
// escaped once by nlohmann::json when the import begins.
class JsonLinesSink final : public ImportSink {
  public:
    // `path` "-" writes to standard output, as the objects come.  A file is
    // made under a temporary name when the import begins and put in place
    // when it is complete (staged_output.h).
    explicit JsonLinesSink(const std::filesystem::path& path);

    std::vector<std::filesystem::path> Files() const override;
    void Begin(const LoadedCompany& company) override;
    void Code(int slot, const aap::AccountRecord& account) override;
    void Entry(const DeliveredEntry& entry) override;
    void Line(const DeliveredLine& line) override;
    void Finish(const ImportSummary& summary) override;

  private:
    void Write(const nlohmann::ordered_json& object);
    void WriteTrialBalance(const TrialBalance& trialBalance);

    std::filesystem::path path_;
    std::unique_ptr<StagedOutput> staged_;  // none for standard output
    std::unique_ptr<OutputFile> stdout_;
    OutputFile* output_ = nullptr;
    LoadedCompany company_;
    std::vector<std::string> accountMembers_;  // "Account": per base part
};

}  // namespace aap::host

#endif  // AAP_HOST_JSONL_SINK_H_
