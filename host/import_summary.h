// import_summary.h - what an import delivered, counted and totalled, with
// everything that deserves a warning: the summary printed at the end, and
// the same as JSON (summary.json, the last object of JSON Lines).

#ifndef AAP_HOST_IMPORT_SUMMARY_H_
#define AAP_HOST_IMPORT_SUMMARY_H_

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "exact_total.h"
#include "import_sink.h"
#include "trial_balance.h"

namespace aap::host {

class ModuleOutput;

// Gathers, while the import streams, what the summary reports: codes per
// part, entries and lines per phase, debit and credit totals per phase, the
// journal entries whose debits and credits differ, and the texts that fill
// their host field to its full width (they may have been cut), and the
// trial balance (trial_balance.h).  Amounts are
// summed as integer ten-thousandths, so rounding noise never makes an entry
// look out of balance; a total that an amount would make inexact (beyond
// 900,000,000,000, or a budget amount with more than four decimals) is
// reported as not exact instead of as a wrong figure.  Memory stays flat:
// only the first few unbalanced entries and full-width texts are kept, the
// rest are only counted.
class ImportSummary {
  public:
    static constexpr int kListedUnbalanced = 20;
    static constexpr int kListedTexts = 5;

    struct PhaseTotals {
        int64_t entries = 0;
        int64_t lines = 0;
        ExactTotal debit = 0;     // ten-thousandths
        ExactTotal credit = 0;    // ten-thousandths
        ExactTotal quantity = 0;  // ten-thousandths
        bool exact = true;        // every amount summed exactly
    };

    // The output, for the summary's "output" member.
    struct Output {
        std::string format;  // "csv", "jsonl", "none"
        std::string path;    // folder, file, "-" or empty
        std::vector<std::string> files;
        std::vector<std::string> notes;  // what the output says of itself
    };

    void Start(std::chrono::system_clock::time_point moment) { started_ = moment; }
    void Begin(const LoadedCompany& company);
    void Code(int slot, const aap::AccountRecord& account);
    void Entry(const DeliveredEntry& entry);
    void Line(const DeliveredLine& line);
    // Closes the entry last delivered (also called before each new entry).
    void EndEntry();
    // The stream is over: closes the last entry and works out the trial
    // balance.
    void EndStream();
    // What the module wrote to standard error: its notes and other lines.
    void AddModuleOutput(const ModuleOutput& output);
    // The end of a complete import.
    void Finish(std::chrono::system_clock::time_point moment, const std::string& companySha256,
                int64_t companySize, Output output);

    const PhaseTotals& Totals(EntryPhase phase) const { return phases_[static_cast<int>(phase)]; }
    int64_t UnbalancedEntries() const { return unbalancedCount_; }
    // Complete once the stream is over.
    const TrialBalance& GetTrialBalance() const { return trialBalance_; }

    // One line each; what --strict turns into exit status 3.
    std::vector<std::string> Warnings() const;
    // The summary as text: a few lines, ending with a newline.
    std::string Text() const;
    // The summary as one JSON object (the members are listed in the README).
    nlohmann::ordered_json ToJson() const;

  private:
    struct OpenEntry {
        bool open = false;
        int64_t sequence = 0;
        EntryPhase phase = EntryPhase::kJournal;
        std::string reference;  // UTF-8
        std::string date;       // ISO or empty
        ExactTotal debit = 0;
        ExactTotal credit = 0;
    };
    struct Unbalanced {
        int64_t sequence;
        std::string reference;
        std::string date;
        ExactTotal debit;
        ExactTotal credit;
    };
    struct FullWidth {
        std::string field;  // "entries.reference"
        std::size_t width = 0;
        int64_t count = 0;
        std::vector<std::string> first;  // UTF-8
    };

    // Notes `text` when it fills its field of `size` bytes.
    void CheckWidth(const std::string& field, std::string_view text, std::size_t size);
    std::vector<nlohmann::ordered_json> WarningObjects() const;

    LoadedCompany company_;
    std::array<int64_t, aap::kPartSlots> codes_{};
    std::array<PhaseTotals, 3> phases_{};
    OpenEntry open_;
    std::vector<Unbalanced> unbalanced_;
    int64_t unbalancedCount_ = 0;
    bool openingUnbalanced_ = false;
    std::vector<std::string> codeFields_;  // per slot: "codes.part_Dept"
    std::vector<std::string> lineFields_;  // per slot: "lines.part_Account"
    std::vector<FullWidth> fullWidth_;
    std::map<std::string, std::size_t> fullWidthIndex_;
    std::vector<nlohmann::json> changedValues_;  // the module's notes
    std::vector<std::string> moduleLines_;
    int64_t moduleLineCount_ = 0;
    std::chrono::system_clock::time_point started_{};
    std::chrono::system_clock::time_point finished_{};
    std::string sha256_;
    int64_t companySize_ = 0;
    Output output_;
    TrialBalance trialBalance_;
};

}  // namespace aap::host

#endif  // AAP_HOST_IMPORT_SUMMARY_H_
