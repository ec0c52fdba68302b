// sqlite_sink.h - import output as one SQLite database.

#ifndef AAP_HOST_SQLITE_SINK_H_
#define AAP_HOST_SQLITE_SINK_H_

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import_sink.h"
#include "staged_output.h"
#include "trial_balance.h"

struct sqlite3;

namespace aap::host {

// Writes the whole import into one SQLite database: the tables company,
// parts, codes, entries, lines, trial_balance and summary (their columns are
// listed in the README), with primary and foreign keys and the indexes that
// checks of an import need.  Rows are inserted through prepared statements
// with bound values, in one transaction; the indexes are made at the end.
// Amounts are stored twice: exactly, as INTEGER ten-thousandths (the
// columns ending in _ten_thousandths, which SUM adds up exactly), and as the
// REAL that the other formats write.
//
// The database is written under a temporary name beside its destination and
// put in place when the import is complete (staged_output.h).
class SqliteSink final : public ImportSink {
  public:
    // Checks the destination; throws ImportError.
    explicit SqliteSink(const std::filesystem::path& path);
    ~SqliteSink() override;

    std::vector<std::filesystem::path> Files() const override { return staged_.Paths(); }
    void Begin(const LoadedCompany& company) override;
    void Code(int slot, const aap::AccountRecord& account) override;
    void Entry(const DeliveredEntry& entry) override;
    void Line(const DeliveredLine& line) override;
    void Finish(const ImportSummary& summary) override;

  private:
    class Statement;

    void Execute(const std::string& sql);
    void CreateTables();
    void WriteCompany(const LoadedCompany& company);
    void WriteTrialBalance(const TrialBalance& trialBalance);
    void WriteSummary(const ImportSummary& summary);

    std::filesystem::path path_;
    StagedOutput staged_;
    OutputFile* file_ = nullptr;
    sqlite3* db_ = nullptr;
    LoadedCompany company_;
    std::vector<std::string> baseColumns_;    // quoted: "part_Account"
    std::vector<std::string> linkedColumns_;  // quoted: "part_Dept"
    std::unique_ptr<Statement> insertCode_, insertEntry_, insertLine_;
};

}  // namespace aap::host

#endif  // AAP_HOST_SQLITE_SINK_H_
