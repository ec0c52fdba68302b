// import_sink.h - what an import delivers, and the interface of the writers
// that turn it into output.

#ifndef AAP_HOST_IMPORT_SINK_H_
#define AAP_HOST_IMPORT_SINK_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "aap/host_records.h"
#include "number_format.h"

namespace aap::host {

class ImportSummary;

// The three phases of the entry stream, in the order the module delivers them.
enum class EntryPhase {
    kJournal,           // posted journal entries
    kBeginningBalance,  // the one entry carrying the opening balances
    kBudget,            // one entry per fiscal year and period of the budget
};

// "journal", "beginning-balance" or "budget".
std::string_view PhaseName(EntryPhase phase);

// Journal and beginning-balance amounts come from currency columns; budget
// amounts and quantities are sums of doubles.
inline AmountKind AmountKindOf(EntryPhase phase) {
    return phase == EntryPhase::kBudget ? AmountKind::kDouble : AmountKind::kCurrency;
}

// The company as the module described it after loading, with the host's own
// inputs.  The records are copies taken right after AAP_LoadCompany.
struct LoadedCompany {
    aap::PackageInfo package{};
    aap::CompanyInfo company{};
    aap::AccountStructure structure{};
    std::string companyPath;  // the file as the user named it
    int startPeriod = 0;      // first period asked for
    int32_t entryTotal = 0;   // journal entries selected, plus one
    // Per part slot, the name the output gives the part (part_columns.h).
    std::vector<std::string> partNames;

    int BaseParts() const { return structure.partCount; }
    int PartSlots() const { return structure.partCount + structure.linkedCount; }
    bool IsLinked(int slot) const { return slot >= structure.partCount; }
};

// One entry header as delivered, numbered in stream order from 1.
struct DeliveredEntry {
    int64_t sequence = 0;
    EntryPhase phase = EntryPhase::kJournal;
    const aap::EntryRecord* record = nullptr;
    std::string_view description;  // the entryDescription buffer (Windows-1252)
};

// One line of the entry last delivered, numbered within its entry from 1.
struct DeliveredLine {
    int64_t entrySequence = 0;
    int64_t lineNumber = 0;
    EntryPhase phase = EntryPhase::kJournal;
    const aap::DetailAccount* account = nullptr;
    const aap::DetailRecord* detail = nullptr;
};

// A writer of import output.  It sees everything in stream order and keeps
// nothing of it beyond what one row needs: output memory stays flat however
// large the company.  Files are written under temporary names and put in
// place by Finish() (staged_output.h); a sink that goes without Finish()
// leaves the previous output as it was.
class ImportSink {
  public:
    virtual ~ImportSink() = default;
    // The real paths of the files the output will write, known before the
    // import starts (none for standard output).
    virtual std::vector<std::filesystem::path> Files() const = 0;
    // What the summary must say about the output itself (a sheet that
    // continues on another), once the stream is over (`summary` has its
    // trial balance).
    virtual std::vector<std::string> Notes(const ImportSummary& /*summary*/) const { return {}; }
    virtual void Begin(const LoadedCompany& company) = 0;
    virtual void Code(int slot, const aap::AccountRecord& account) = 0;
    virtual void Entry(const DeliveredEntry& entry) = 0;
    virtual void Line(const DeliveredLine& line) = 0;
    // The import is complete and `summary` final: write what is left (the
    // summary, in a format that carries it) and put the output in place.
    virtual void Finish(const ImportSummary& summary) = 0;
};

// The sink of --format none: writes nothing.
class NullSink final : public ImportSink {
  public:
    std::vector<std::filesystem::path> Files() const override { return {}; }
    void Begin(const LoadedCompany&) override {}
    void Code(int, const aap::AccountRecord&) override {}
    void Entry(const DeliveredEntry&) override {}
    void Line(const DeliveredLine&) override {}
    void Finish(const ImportSummary&) override {}
};

}  // namespace aap::host

#endif  // AAP_HOST_IMPORT_SINK_H_
