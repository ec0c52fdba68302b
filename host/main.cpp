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
void require_readable(const std::string& path) {
    const ReadOnlyFile opened(path);
}

std::filesystem::path module_path(const CommandLine& command_line) {
    if (!command_line.module.empty()) return path_from_utf8(command_line.module);
    return ModuleLibrary::default_path();
}

// Writes what is buffered for standard output; a reader that went away ends
// the program quietly, any other failure is an error.
void flush_stdout() {
    std::cout.flush();
    if (std::cout.fail()) {
        if (errno == EPIPE) throw OutputPipeClosed();
        throw ImportError(std::string("cannot write standard output: ") + std::strerror(errno));
    }
}

int run_probe(const CommandLine& command_line) {
    const std::string& company_file = command_line.company_files[0];
    require_readable(company_file);
    ProbeResult probe;
    std::vector<nlohmann::json> notes;
    {
        StderrCapture capture;
        ModuleLibrary module(module_path(command_line));
        ModuleSession session(module.api(), capture);
        probe = probe_company(session, company_file);
        session.pass_on_messages();
        notes = session.output().notes();
    }
    std::cout << "Package: " << to_utf8(FieldText(probe.package.packageName)) << "\n"
              << "File filter: " << to_utf8(FieldText(probe.package.fileFilter)) << "\n"
              << "Level: " << probe.package.packageLevel << "\n";
    if (!probe.is_company) {
        flush_stdout();
        throw ImportError(not_a_company_reason(company_file, notes));
    }
    std::cout << "Company: " << to_utf8(FieldText(probe.company.companyName)) << "\n"
              << "Path: " << path_from_module(FieldText(probe.company.companyPath)) << "\n";
    flush_stdout();
    return 0;
}

// The check is a program of its own (check_program.h).
int run_check(const CommandLine& command_line) {
    std::cout.flush();
    run_check_program(check_program_path(), command_line.company_files[0]);
    return 1;
}

std::unique_ptr<ImportSink> make_sink(const CommandLine& command_line) {
    switch (command_line.format) {
        case OutputFormat::kCsv:
            return std::make_unique<CsvFolderSink>(path_from_utf8(command_line.output));
        case OutputFormat::kJsonLines:
            return std::make_unique<JsonLinesSink>(path_from_utf8(command_line.output));
        case OutputFormat::kSqlite:
            return std::make_unique<SqliteSink>(path_from_utf8(command_line.output));
        case OutputFormat::kXlsx:
            return std::make_unique<XlsxSink>(path_from_utf8(command_line.output));
        case OutputFormat::kNone:
            break;
    }
    return std::make_unique<NullSink>();
}

ImportSummary::Output summary_output(const CommandLine& command_line, const ImportSink& sink,
                                     const ImportSummary& summary) {
    ImportSummary::Output output;
    output.format = format_name(command_line.format);
    output.path = command_line.output;
    for (const std::filesystem::path& file : sink.files()) {
        output.files.push_back(utf8_of(file.filename()));
    }
    output.notes = sink.notes(summary);
    return output;
}

std::string output_line(const CommandLine& command_line) {
    switch (command_line.format) {
        case OutputFormat::kCsv: {
            std::string line = "Output: " + command_line.output + " (";
            const char* separator = "";
            for (const std::string& name : CsvFolderSink::file_names()) {
                line += separator;
                line += name;
                separator = ", ";
            }
            return line + ")\n";
        }
        case OutputFormat::kJsonLines:
            return command_line.output == "-" ? "Output: standard output\n"
                                              : "Output: " + command_line.output + "\n";
        case OutputFormat::kSqlite:
        case OutputFormat::kXlsx:
            return "Output: " + command_line.output + "\n";
        case OutputFormat::kNone:
            break;
    }
    return {};
}

// How the last line of a failed import ends: what became of the output.
std::string what_became_of_the_output(const CommandLine& command_line) {
    if (command_line.probe || command_line.check || command_line.many()) return "";
    switch (command_line.format) {
        case OutputFormat::kCsv:
        case OutputFormat::kSqlite:
        case OutputFormat::kXlsx:
            return "; " + command_line.output + " was left as it was";
        case OutputFormat::kJsonLines:
            return command_line.output == "-"
                       ? "; the JSON Lines on standard output are incomplete (no summary object)"
                       : "; " + command_line.output + " was left as it was";
        case OutputFormat::kNone:
            break;
    }
    return "";
}

// Imports `company_file` into `output` (as the format says); the module is
// loaded on the first call, inside the capture of its standard error, and
// kept for the next company.  Prints the summary unless quiet or `batch`.
// Throws ImportError.
std::unique_ptr<ImportSummary> import_company(const CommandLine& command_line,
                                              const std::string& company_file,
                                              const std::string& output, bool batch,
                                              std::unique_ptr<ModuleLibrary>& module) {
    CommandLine one = command_line;
    one.company_files = {company_file};
    one.output = output;
    require_readable(company_file);
    const std::unique_ptr<ImportSink> sink = make_sink(one);
    refuse_outputs_over_company(sink->files(), company_file);
    CompanyFile company(company_file);
    auto summary = std::make_unique<ImportSummary>();
    summary->start(std::chrono::system_clock::now());
    company.start_fingerprint();
    {
        StderrCapture capture;
        const bool show_progress = !one.quiet && is_terminal(capture.user_stderr());
        ProgressBar progress(capture.user_stderr(), show_progress);
        if (!module) module = std::make_unique<ModuleLibrary>(module_path(one));
        ModuleSession session(module->api(), capture);
        run_import(session, company_file, one.start_period, *sink, *summary, progress);
        company.check_unchanged();
        summary->finish(std::chrono::system_clock::now(), company.fingerprint(), company.size(),
                        summary_output(one, *sink, *summary));
        if (const int signal = pending_interrupt(); signal != 0) {
            throw ImportInterrupted("stopped by " + signal_name(signal), signal);
        }
        sink->finish(*summary);
        progress.complete();
    }
    if (!one.quiet && !batch) {
        // The summary stays out of the way of output written to standard output.
        if (one.output_is_stdout()) {
            std::cerr << summary->text() << output_line(one);
            std::cerr.flush();
        } else {
            std::cout << summary->text() << output_line(one);
            flush_stdout();
        }
    }
    return summary;
}

int run_import_command(const CommandLine& command_line) {
    InterruptWatch interrupts;
    std::unique_ptr<ModuleLibrary> module;
    const std::unique_ptr<ImportSummary> summary = import_company(
        command_line, command_line.company_files[0], command_line.output, false, module);
    return command_line.strict && !summary->warnings().empty() ? kWarningsStatus : 0;
}

// Several companies, one after another, each into its own file or folder
// under the output folder; a company that fails is reported and the run
// goes on.  A signal stops the whole run.
int run_batch_command(const CommandLine& command_line) {
    InterruptWatch interrupts;
    const std::vector<std::string> names =
        batch_output_names(command_line.company_files, command_line.format);
    const bool writes = command_line.format != OutputFormat::kNone;
    // Checks the folder before the first company.
    std::unique_ptr<StagedOutput> combined;
    if (writes) {
        combined = std::make_unique<StagedOutput>(
            path_from_utf8(command_line.output), std::vector<std::string>{BatchSummary::kFileName});
    }
    BatchSummary batch;
    std::unique_ptr<ModuleLibrary> module;
    for (std::size_t i = 0; i < command_line.company_files.size(); ++i) {
        const std::string& file = command_line.company_files[i];
        const std::string output =
            writes ? utf8_of(path_from_utf8(command_line.output) / path_from_utf8(names[i])) : "";
        try {
            const std::unique_ptr<ImportSummary> summary =
                import_company(command_line, file, output, true, module);
            batch.imported(file, output, *summary);
        } catch (const ImportInterrupted&) {
            throw;
        } catch (const OutputPipeClosed&) {
            throw;
        } catch (const ImportError& error) {
            std::cout.flush();
            std::cerr << "aap-import: " << file << ": " << error.what()
                      << (writes ? "; " + output + " was left as it was" : "") << "\n";
            batch.failed(file, output, error.what(), error.exit_status());
        }
    }
    if (combined) {
        OutputFile& file = combined->create(BatchSummary::kFileName);
        file.buffer() = batch.json().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        file.buffer() += '\n';
        combined->commit();
    }
    if (!command_line.quiet) {
        std::cout << batch.text();
        if (writes) {
            std::cout << "Output: " << command_line.output << " (summary.json and one "
                      << (command_line.format == OutputFormat::kCsv ? "folder" : "file")
                      << " per company)\n";
        }
        flush_stdout();
    }
    if (!batch.all_imported()) return 1;
    return command_line.strict && batch.has_warnings() ? kWarningsStatus : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const StandardStreams streams = open_closed_standard_streams();
    const ConsoleText console;
    const std::vector<std::string> arguments = program_arguments(argc, argv);
    std::vector<const char*> argument_texts;
    for (const std::string& argument : arguments) argument_texts.push_back(argument.c_str());

    const ParsedCommandLine parsed = parse_command_line(
        static_cast<int>(argument_texts.size()), argument_texts.data(), std::cout, std::cerr);
    if (!parsed.command_line) return parsed.exit_status;
    const CommandLine& command_line = *parsed.command_line;
    if (streams.output_closed && command_line.writes_stdout()) {
        std::cerr << "aap-import: standard output is closed\n";
        return 1;
    }
    try {
        if (command_line.check) return run_check(command_line);
        if (command_line.probe) return run_probe(command_line);
        return command_line.many() ? run_batch_command(command_line)
                                   : run_import_command(command_line);
    } catch (const OutputPipeClosed& closed) {
        return closed.exit_status();
    } catch (const ImportError& error) {
        std::cout.flush();
        std::cerr << "aap-import: " << error.what()
                  << (error.exit_status() == kUsageStatus ? ""
                                                          : what_became_of_the_output(command_line))
                  << "\n";
        return error.exit_status();
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "aap-import: " << error.what() << what_became_of_the_output(command_line)
                  << "\n";
        return 1;
    }
}
