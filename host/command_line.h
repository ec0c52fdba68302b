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
const char* format_name(OutputFormat format);

// What the user asked for.
struct CommandLine {
    std::vector<std::string> company_files;  // one, or several into one folder
    bool probe = false;
    bool check = false;  // --check: the company's tables, without importing
    OutputFormat format = OutputFormat::kCsv;
    std::string output;  // folder (csv) or file; "-" is standard output (jsonl)
    std::string module;  // empty: the module beside the program
    int start_period = 1;
    bool quiet = false;
    bool strict = false;  // any warning makes the exit status kWarningsStatus

    // Several companies, each into its own file or folder under `output`.
    bool many() const { return company_files.size() > 1; }
    // Whether the import output goes to standard output (the summary then
    // goes to standard error).
    bool output_is_stdout() const { return format == OutputFormat::kJsonLines && output == "-"; }
    // Whether anything at all is written to standard output.
    bool writes_stdout() const { return probe || check || output_is_stdout() || !quiet; }
};

// Exit statuses besides 0 (complete) and 1 (failed).
inline constexpr int kUsageStatus = 2;
inline constexpr int kWarningsStatus = 3;  // --strict and the summary has warnings

// The outcome of parsing: either a command line to run, or an exit status
// (0 after --help or --version, 2 after a usage error) with its text already
// written to `out` or `err`.  An option that the chosen mode would ignore
// (--output with --probe or --format none, ...) is a usage error.
struct ParsedCommandLine {
    std::optional<CommandLine> command_line;
    int exit_status = 0;
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err);

}  // namespace aap::host

#endif  // AAP_HOST_COMMAND_LINE_H_
