// command_line.h - the options of aap-import and their parsing.

#ifndef AAP_HOST_COMMAND_LINE_H_
#define AAP_HOST_COMMAND_LINE_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace aap::host {

enum class OutputFormat {
    kCsv,        // a folder of CSV files
    kJsonLines,  // one JSON object per line
    kSqlite,     // one SQLite database
    kXlsx,       // one workbook
    kNone,       // no output, only the summary
};

// "csv", "jsonl", "sqlite", "xlsx", "none".
const char* FormatName(OutputFormat format);

// What the user asked for.
struct CommandLine {
    std::vector<std::string> companyFiles;  // one, or several into one folder
    bool probe = false;
    bool check = false;  // --check: the company's tables, without importing
    OutputFormat format = OutputFormat::kCsv;
    std::string output;  // folder (csv) or file; "-" is standard output (jsonl)
    std::string module;  // empty: the module beside the program
    int startPeriod = 1;
    bool quiet = false;
    bool strict = false;  // any warning makes the exit status kWarningsStatus

    // Several companies, each into its own file or folder under `output`.
    bool Many() const { return companyFiles.size() > 1; }
    // Whether the import output goes to standard output (the summary then
    // goes to standard error).
    bool OutputIsStdout() const { return format == OutputFormat::kJsonLines && output == "-"; }
    // Whether anything at all is written to standard output.
    bool WritesStdout() const { return probe || check || OutputIsStdout() || !quiet; }
};

// Exit statuses besides 0 (complete) and 1 (failed).
inline constexpr int kUsageStatus = 2;
inline constexpr int kWarningsStatus = 3;  // --strict and the summary has warnings

// The outcome of parsing: either a command line to run, or an exit status
// (0 after --help or --version, 2 after a usage error) with its text already
// written to `out` or `err`.  An option that the chosen mode would ignore
// (--output with --probe or --format none, ...) is a usage error.
struct ParsedCommandLine {
    std::optional<CommandLine> commandLine;
    int exitStatus = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace aap::host

#endif  // AAP_HOST_COMMAND_LINE_H_
