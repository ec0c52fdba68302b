// command_line.cpp - option parsing with CLI11 (see command_line.h).

#include "command_line.h"

#include <CLI/CLI.hpp>
#include <map>

namespace aap::host {
namespace {

constexpr const char* kDescription =
    "Imports general-ledger companies from their database files through a converter\n"
    "module and writes each as CSV files, JSON Lines, a SQLite database or a workbook,\n"
    "with a trial balance and a summary.";

// The exit statuses here are plain text: 2 and 3 must stay equal to kUsageStatus and
// kWarningsStatus in command_line.h, since nothing ties the footer to those constants.
constexpr const char* kFooter =
    "Examples:\n"
    "  aap-import --output out/demo demo.db                 CSV files in out/demo\n"
    "  aap-import --format jsonl --start-period 5 demo.db   JSON Lines on standard output\n"
    "  aap-import -f sqlite -o demo-import.db demo.db       one SQLite database\n"
    "  aap-import -f xlsx -o demo.xlsx demo.db              one workbook\n"
    "  aap-import --output out a.mdb b.mdb c.db             out/a, out/b, out/c and\n"
    "                                                       out/summary.json\n"
    "  aap-import --check demo.db                           will the tables import as intended?\n"
    "  aap-import --probe demo.db                           what the module sees in demo.db\n"
    "\n"
    "Exit status: 0 complete import (of every company), 1 a file is not a company\n"
    "database, the module refused a company or reported a failure, or the output\n"
    "cannot be written (with several companies: one or more failed, the others are\n"
    "imported); with --check, 1 when something will not import as intended;\n"
    "2 usage error, 3 (with --strict) the summary has warnings, 128 + N stopped by\n"
    "signal N (130 Ctrl-C, 143 SIGTERM), 141 the reader of standard output went away.";

// The one table behind both FormatName and the names --format accepts (in this order, as
// CLI::IsMember lists them); a format added here is at once parsed and named.
const std::pair<const char*, OutputFormat> kFormats[] = {
    {"csv", OutputFormat::kCsv},       {"jsonl", OutputFormat::kJsonLines},
    {"sqlite", OutputFormat::kSqlite}, {"xlsx", OutputFormat::kXlsx},
    {"none", OutputFormat::kNone},
};

}  // namespace

// Linear search over kFormats; a value missing from the table falls back to "none".
const char* FormatName(OutputFormat format) {
    for (const auto& [name, value] : kFormats) {
        if (value == format) return name;
    }
    return "none";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CommandLine commandLine;
    // The map turns the name CLI11 has already checked back into the enum; formatNames keeps the
    // table order for the help text.
    std::map<std::string, OutputFormat> formats;
    std::vector<std::string> formatNames;
    for (const auto& [name, value] : kFormats) {
        formats[name] = value;
        formatNames.push_back(name);
    }
    // Matches CommandLine's default kCsv, and is what capture_default_str shows in the help.
    std::string chosenFormat = "csv";

    CLI::App app(kDescription, "aap-import");
    app.footer(kFooter);
    // The same options on every platform: on Windows, CLI11 would otherwise
    // read "/x" as an option, and an absolute path with forward slashes with it.
    app.allow_windows_style_options(false);
    app.set_version_flag("-V,--version", AAP_HOST_VERSION);
    // A vector option takes every positional argument, so "a.db b.db c.db" fill companyFiles in
    // order; required() demands at least one.
    app.add_option("COMPANY_FILE", commandLine.companyFiles,
                   "The company database file; several go each into a folder of its own under "
                   "--output")
        ->type_name("")
        ->required();
    app.add_flag("--probe", commandLine.probe,
                 "Only show the package and the company found in the file");
    app.add_flag("--check", commandLine.check,
                 "Only check the company's tables and columns against what the import reads, "
                 "without importing (exit status 0: everything imports as intended)");
    app.add_option("-f,--format", chosenFormat,
                   "Output: csv (a folder), jsonl (JSON Lines), sqlite (a database), xlsx (a "
                   "workbook) or none (summary only)")
        ->check(CLI::IsMember(formatNames))
        ->type_name("FORMAT")
        ->capture_default_str();
    app.add_option("-o,--output", commandLine.output,
                   "Folder for csv; file for sqlite and xlsx; file for jsonl, - for standard "
                   "output (the default)")
        ->type_name("PATH");
    // The range is inclusive, so 0 through 12 pass; without the option the default of 1 from
    // CommandLine stays.
    app.add_option("-p,--start-period", commandLine.startPeriod,
                   "First period of the current fiscal year to import journal entries from")
        ->check(CLI::Range(0, 12))
        ->type_name("N")
        ->capture_default_str();
    app.add_option("-m,--module", commandLine.module,
                   "The converter module (default: AAPVantrel.so beside aap-import)")
        ->type_name("PATH");
    app.add_flag("-q,--quiet", commandLine.quiet, "No progress bar and no summary");
    app.add_flag("--strict", commandLine.strict,
                 "Exit with status 3 when the summary has warnings");

    ParsedCommandLine result;
    try {
        app.parse(argc, argv);
        // Cannot throw: IsMember has limited chosenFormat to the table's names, and its default
        // "csv" is one of them.
        commandLine.format = formats.at(chosenFormat);
        if (commandLine.probe && commandLine.check) {
            throw CLI::ValidationError("--probe and --check are two different things: choose one");
        }
        if (commandLine.probe || commandLine.check) {
            const std::string mode = commandLine.probe ? "--probe" : "--check";
            const std::string does = commandLine.probe
                                         ? " only shows what the module finds in the file"
                                         : " only checks the company's tables";
            // Many() means more than one COMPANY_FILE was given.
            if (commandLine.Many()) throw CLI::ValidationError(mode + " takes one company file");
            for (const char* ignored :
                 {"--output", "--format", "--start-period", "--strict", "--quiet", "--module"}) {
                // count() is above zero only for an option typed on the command line, not for a
                // default. --module is refused only with --check: "--probe -m x.so demo.db"
                // passes, while "--check -m x.so demo.db" fails with "--check only checks the
                // company's tables: --module is not used with it".
                if (app.count(ignored) > 0 &&
                    (commandLine.check || std::string(ignored) != "--module")) {
                    throw CLI::ValidationError(mode + does + ": " + ignored +
                                               " is not used with it");
                }
            }
        } else if (commandLine.format == OutputFormat::kNone && app.count("--output") > 0) {
            throw CLI::ValidationError("--format none writes no output: --output is not used");
        } else {
            // Several companies always go into a folder, even for sqlite, xlsx or jsonl; the flag
            // changes only the wording of the errors below.
            const bool folder = commandLine.format == OutputFormat::kCsv || commandLine.Many();
            const std::string what = std::string("--format ") + FormatName(commandLine.format) +
                                     (folder ? " writes a folder" : " writes a file");
            // csv, sqlite and xlsx need a named --output that is not "-"; only jsonl may go to
            // standard output.
            if (commandLine.format != OutputFormat::kJsonLines &&
                commandLine.format != OutputFormat::kNone) {
                if (commandLine.output.empty()) {
                    throw CLI::ValidationError(what + ": name it with --output");
                }
                if (commandLine.output == "-") {
                    throw CLI::ValidationError(what + ", not standard output");
                }
            }
            if (commandLine.Many() && commandLine.format == OutputFormat::kJsonLines &&
                (commandLine.output.empty() || commandLine.output == "-")) {
                throw CLI::ValidationError(
                    "several companies go each into a file of their own: name their folder with "
                    "--output");
            }
            // A single jsonl company with no --output defaults to "-", which makes
            // OutputIsStdout() true.
            if (commandLine.format == OutputFormat::kJsonLines && commandLine.output.empty()) {
                commandLine.output = "-";
            }
        }
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        out << "aap-import " << AAP_HOST_VERSION << "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        err << "aap-import: " << error.what() << " (see aap-import --help)\n";
        result.exitStatus = kUsageStatus;
        return result;
    }
    // Reached only when every check passed; only then does commandLine hold a value.
    result.commandLine = commandLine;
    return result;
}

}  // namespace aap::host
