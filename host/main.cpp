// main.cpp - aap-import: the command-line program that runs a whole import
// through a converter module and writes it as CSV or JSON Lines.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "check_program.h"
#include "command_line.h"
#include "company_batch.h"
#include "company_file.h"
#include "console.h"
#include "csv_folder_sink.h"
#include "file_identity.h"
#include "import_error.h"
#include "import_run.h"
#include "import_summary.h"
#include "interrupt.h"
#include "jsonl_sink.h"
#include "module_library.h"
#include "module_path_text.h"
#include "module_session.h"
#include "progress_bar.h"
#include "sqlite_sink.h"
#include "staged_output.h"
#include "stderr_capture.h"
#include "utf8_path.h"
#include "windows1252.h"
#include "xlsx_sink.h"

namespace {

using namespace aap::host;

// Throws ImportError "cannot read PATH: <reason>".
void RequireReadable(const std::string& path) {
    // Opening the file is the test. The object is dropped at once; only a throw from its
    // constructor matters.
    const ReadOnlyFile opened(path);
}

// An empty module setting falls back to ModuleLibrary::DefaultPath().
std::filesystem::path ModulePath(const CommandLine& commandLine) {
    if (!commandLine.module.empty()) return PathFromUtf8(commandLine.module);
    return ModuleLibrary::DefaultPath();
}

// Writes what is buffered for standard output; a reader that went away ends
// the program quietly, any other failure is an error.
void FlushStdout() {
    // errno is read right after the failed flush. EPIPE, a reader that closed the pipe, becomes
    // OutputPipeClosed; any other failure becomes an ImportError with the system's reason.
    std::cout.flush();
    if (std::cout.fail()) {
        if (errno == EPIPE) throw OutputPipeClosed();
        throw ImportError(std::string("cannot write standard output: ") + std::strerror(errno));
    }
}

// The module runs inside the capture of its standard error. The inner block ends session, module
// and capture, in that order, before anything is printed; the notes are copied out first because
// they are needed afterwards.
int RunProbe(const CommandLine& commandLine) {
    const std::string& companyFile = commandLine.companyFiles[0];
    RequireReadable(companyFile);
    ProbeResult probe;
    std::vector<nlohmann::json> notes;
    {
        StderrCapture capture;
        ModuleLibrary module(ModulePath(commandLine));
        ModuleSession session(module.Api(), capture);
        probe = ProbeCompany(session, companyFile);
        session.PassOnMessages();
        notes = session.Output().Notes();
    }
    std::cout << "Package: " << ToUtf8(FieldText(probe.package.packageName)) << "\n"
              << "File filter: " << ToUtf8(FieldText(probe.package.fileFilter)) << "\n"
              << "Level: " << probe.package.packageLevel << "\n";
    // A file that is not a company still prints its package lines. They are flushed before the
    // throw, so they come ahead of the error message written by main.
    if (!probe.isCompany) {
        FlushStdout();
        throw ImportError(NotACompanyReason(companyFile, notes));
    }
    std::cout << "Company: " << ToUtf8(FieldText(probe.company.companyName)) << "\n"
              << "Path: " << PathFromModule(FieldText(probe.company.companyPath)) << "\n";
    FlushStdout();
    return 0;
}

// The check is a program of its own (check_program.h).
int RunCheck(const CommandLine& commandLine) {
    // Buffered standard output is flushed first so it comes before anything the check program
    // writes. The return value is used only if RunCheckProgram comes back.
    std::cout.flush();
    RunCheckProgram(CheckProgramPath(), commandLine.companyFiles[0]);
    return 1;
}

// kNone falls through to NullSink, so an import without output still runs through the module and
// builds its summary.
std::unique_ptr<ImportSink> MakeSink(const CommandLine& commandLine) {
    switch (commandLine.format) {
        case OutputFormat::kCsv:
            return std::make_unique<CsvFolderSink>(PathFromUtf8(commandLine.output));
        case OutputFormat::kJsonLines:
            return std::make_unique<JsonLinesSink>(PathFromUtf8(commandLine.output));
        case OutputFormat::kSqlite:
            return std::make_unique<SqliteSink>(PathFromUtf8(commandLine.output));
        case OutputFormat::kXlsx:
            return std::make_unique<XlsxSink>(PathFromUtf8(commandLine.output));
        case OutputFormat::kNone:
            break;
    }
    return std::make_unique<NullSink>();
}

// Only file names, not full paths, go into the summary. The sink's notes are derived from the
// summary, so this runs after RunImport has filled it.
ImportSummary::Output SummaryOutput(const CommandLine& commandLine, const ImportSink& sink,
                                    const ImportSummary& summary) {
    ImportSummary::Output output;
    output.format = FormatName(commandLine.format);
    output.path = commandLine.output;
    for (const std::filesystem::path& file : sink.Files()) {
        output.files.push_back(Utf8Of(file.filename()));
    }
    output.notes = sink.Notes(summary);
    return output;
}

// For CSV the line names the folder and then every name CsvFolderSink::FileNames() gives, joined
// by ", ". kNone yields an empty string, so nothing is printed.
std::string OutputLine(const CommandLine& commandLine) {
    switch (commandLine.format) {
        case OutputFormat::kCsv: {
            std::string line = "Output: " + commandLine.output + " (";
            const char* separator = "";
            for (const std::string& name : CsvFolderSink::FileNames()) {
                line += separator;
                line += name;
                separator = ", ";
            }
            return line + ")\n";
        }
        case OutputFormat::kJsonLines:
            return commandLine.output == "-" ? "Output: standard output\n"
                                             : "Output: " + commandLine.output + "\n";
        case OutputFormat::kSqlite:
        case OutputFormat::kXlsx:
            return "Output: " + commandLine.output + "\n";
        case OutputFormat::kNone:
            break;
    }
    return {};
}

// How the last line of a failed import ends: what became of the output.
std::string WhatBecameOfTheOutput(const CommandLine& commandLine) {
    // Probe, check and batch runs get no suffix. A batch reports each company's output in its own
    // message.
    if (commandLine.probe || commandLine.check || commandLine.Many()) return "";
    switch (commandLine.format) {
        case OutputFormat::kCsv:
        case OutputFormat::kSqlite:
        case OutputFormat::kXlsx:
            return "; " + commandLine.output + " was left as it was";
        // A staged file is left untouched, but standard output has already received objects. The
        // reader is therefore told that the stream lacks its summary object.
        case OutputFormat::kJsonLines:
            return commandLine.output == "-"
                       ? "; the JSON Lines on standard output are incomplete (no summary object)"
                       : "; " + commandLine.output + " was left as it was";
        case OutputFormat::kNone:
            break;
    }
    return "";
}

// Imports `companyFile` into `output` (as the format says); the module is
// loaded on the first call, inside the capture of its standard error, and
// kept for the next company.  Prints the summary unless quiet or `batch`.
// Throws ImportError.
std::unique_ptr<ImportSummary> ImportCompany(const CommandLine& commandLine,
                                             const std::string& companyFile,
                                             const std::string& output, bool batch,
                                             std::unique_ptr<ModuleLibrary>& module) {
    // A copy of the command line narrowed to one company and one output. MakeSink, SummaryOutput
    // and OutputLine then see the per-company settings when called from a batch.
    CommandLine one = commandLine;
    one.companyFiles = {companyFile};
    one.output = output;
    RequireReadable(companyFile);
    const std::unique_ptr<ImportSink> sink = MakeSink(one);
    // Checked before anything is created, so no output file can take the place of the company
    // being read.
    RefuseOutputsOverCompany(sink->Files(), companyFile);
    CompanyFile company(companyFile);
    auto summary = std::make_unique<ImportSummary>();
    summary->Start(std::chrono::system_clock::now());
    // The fingerprint starts before the module reads the file, and CheckUnchanged runs after the
    // import. A change to the company file in between can therefore be caught before the summary
    // is finished.
    company.StartFingerprint();
    {
        StderrCapture capture;
        // The progress bar is drawn only when the user's own standard error, taken from the
        // capture, is a terminal, and never with quiet.
        const bool showProgress = !one.quiet && IsTerminal(capture.UserStderr());
        ProgressBar progress(capture.UserStderr(), showProgress);
        // The module is loaded once, inside the capture, and kept in `module` for the next company
        // of a batch.
        if (!module) module = std::make_unique<ModuleLibrary>(ModulePath(one));
        ModuleSession session(module->Api(), capture);
        RunImport(session, companyFile, one.startPeriod, *sink, *summary, progress);
        company.CheckUnchanged();
        summary->Finish(std::chrono::system_clock::now(), company.Fingerprint(), company.Size(),
                        SummaryOutput(one, *sink, *summary));
        // The signal is checked after the summary is finished but before sink->Finish. An
        // interrupted import therefore never commits its staged output, and the exception carries
        // the signal for the exit status.
        if (const int signal = PendingInterrupt(); signal != 0) {
            throw ImportInterrupted("stopped by " + SignalName(signal), signal);
        }
        sink->Finish(*summary);
        progress.Complete();
    }
    // Quiet runs and batch members print nothing here; a batch prints its own combined text at the
    // end.
    if (!one.quiet && !batch) {
        // The summary stays out of the way of output written to standard output.
        if (one.OutputIsStdout()) {
            std::cerr << summary->Text() << OutputLine(one);
            std::cerr.flush();
        } else {
            std::cout << summary->Text() << OutputLine(one);
            FlushStdout();
        }
    }
    return summary;
}

// The watch lives for the whole import, so a signal notes itself instead of ending the process.
// With strict set, any warning turns a successful import into kWarningsStatus.
int RunImportCommand(const CommandLine& commandLine) {
    InterruptWatch interrupts;
    std::unique_ptr<ModuleLibrary> module;
    const std::unique_ptr<ImportSummary> summary =
        ImportCompany(commandLine, commandLine.companyFiles[0], commandLine.output, false, module);
    return commandLine.strict && !summary->Warnings().empty() ? kWarningsStatus : 0;
}

// Several companies, one after another, each into its own file or folder
// under the output folder; a company that fails is reported and the run
// goes on.  A signal stops the whole run.
int RunBatchCommand(const CommandLine& commandLine) {
    InterruptWatch interrupts;
    const std::vector<std::string> names =
        BatchOutputNames(commandLine.companyFiles, commandLine.format);
    const bool writes = commandLine.format != OutputFormat::kNone;
    // Checks the folder before the first company.
    std::unique_ptr<StagedOutput> combined;
    if (writes) {
        // Only summary.json is announced to this staged output. Each company's file or folder
        // inside it is staged by that company's own sink.
        combined = std::make_unique<StagedOutput>(
            PathFromUtf8(commandLine.output), std::vector<std::string>{BatchSummary::kFileName});
    }
    BatchSummary batch;
    std::unique_ptr<ModuleLibrary> module;
    for (std::size_t i = 0; i < commandLine.companyFiles.size(); ++i) {
        const std::string& file = commandLine.companyFiles[i];
        // A company's output is the output folder joined with the name BatchOutputNames gave at
        // the same index. Without output it stays empty.
        const std::string output =
            writes ? Utf8Of(PathFromUtf8(commandLine.output) / PathFromUtf8(names[i])) : "";
        try {
            const std::unique_ptr<ImportSummary> summary =
                ImportCompany(commandLine, file, output, true, module);
            batch.Imported(file, output, *summary);
        } catch (const ImportInterrupted&) {
            throw;
        } catch (const OutputPipeClosed&) {
            throw;
        } catch (const ImportError& error) {
            // Standard output is flushed first so earlier lines keep their place before the error
            // on a shared terminal.
            std::cout.flush();
            std::cerr << "aap-import: " << file << ": " << error.what()
                      << (writes ? "; " + output + " was left as it was" : "") << "\n";
            batch.Failed(file, output, error.what(), error.ExitStatus());
        }
    }
    // The combined summary is written after every company, failures included, as JSON indented by
    // two, and committed last.
    if (combined) {
        OutputFile& file = combined->Create(BatchSummary::kFileName);
        file.Buffer() =
            batch.ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        file.Buffer() += '\n';
        combined->Commit();
    }
    if (!commandLine.quiet) {
        std::cout << batch.Text();
        if (writes) {
            std::cout << "Output: " << commandLine.output << " (summary.json and one "
                      << (commandLine.format == OutputFormat::kCsv ? "folder" : "file")
                      << " per company)\n";
        }
        FlushStdout();
    }
    // A single failed company gives status 1, which takes precedence over the warnings status.
    if (!batch.AllImported()) return 1;
    return commandLine.strict && batch.HasWarnings() ? kWarningsStatus : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The result's outputClosed flag is checked once the command line is known, since only
    // commands that write standard output must refuse to run without it.
    const StandardStreams streams = OpenClosedStandardStreams();
    const ConsoleText console;
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    // ParseCommandLine takes C strings. Their storage is owned by `arguments`, which outlives the
    // parse.
    std::vector<const char*> argumentTexts;
    for (const std::string& argument : arguments) argumentTexts.push_back(argument.c_str());

    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argumentTexts.size()),
                                                      argumentTexts.data(), std::cout, std::cerr);
    // When parsing yields no command line, the status it chose is returned as it is.
    if (!parsed.commandLine) return parsed.exitStatus;
    const CommandLine& commandLine = *parsed.commandLine;
    if (streams.outputClosed && commandLine.WritesStdout()) {
        std::cerr << "aap-import: standard output is closed\n";
        return 1;
    }
    try {
        if (commandLine.check) return RunCheck(commandLine);
        if (commandLine.probe) return RunProbe(commandLine);
        return commandLine.Many() ? RunBatchCommand(commandLine) : RunImportCommand(commandLine);
    } catch (const OutputPipeClosed& closed) {
        return closed.ExitStatus();
    } catch (const ImportError& error) {
        // Buffered standard output is flushed before the error so the partial output comes ahead
        // of the message.
        std::cout.flush();
        std::cerr << "aap-import: " << error.what()
                  << (error.ExitStatus() == kUsageStatus ? "" : WhatBecameOfTheOutput(commandLine))
                  << "\n";
        return error.ExitStatus();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "aap-import: " << error.what() << WhatBecameOfTheOutput(commandLine) << "\n";
        return 1;
    }
}
