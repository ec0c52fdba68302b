// main.cpp - aap-import: the command-line program that runs a whole import
// through a converter module and writes it as CSV or JSON Lines.

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "command_line.h"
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
#include "stderr_capture.h"
#include "utf8_path.h"
#include "windows1252.h"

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
    require_readable(command_line.company_file);
    ProbeResult probe;
    std::vector<nlohmann::json> notes;
    {
        StderrCapture capture;
        ModuleLibrary module(module_path(command_line));
        ModuleSession session(module.api(), capture);
        probe = probe_company(session, command_line.company_file);
        session.pass_on_messages();
        notes = session.output().notes();
    }
    std::cout << "Package: " << to_utf8(FieldText(probe.package.packageName)) << "\n"
              << "File filter: " << to_utf8(FieldText(probe.package.fileFilter)) << "\n"
              << "Level: " << probe.package.packageLevel << "\n";
    if (!probe.is_company) {
        flush_stdout();
        throw ImportError(not_a_company_reason(command_line.company_file, notes));
    }
    std::cout << "Company: " << to_utf8(FieldText(probe.company.companyName)) << "\n"
              << "Path: " << path_from_module(FieldText(probe.company.companyPath)) << "\n";
    flush_stdout();
    return 0;
}

std::unique_ptr<ImportSink> make_sink(const CommandLine& command_line) {
    switch (command_line.format) {
        case OutputFormat::kCsv:
            return std::make_unique<CsvFolderSink>(path_from_utf8(command_line.output));
        case OutputFormat::kJsonLines:
            return std::make_unique<JsonLinesSink>(path_from_utf8(command_line.output));
        case OutputFormat::kNone:
            break;
    }
    return std::make_unique<NullSink>();
}

ImportSummary::Output summary_output(const CommandLine& command_line, const ImportSink& sink) {
    ImportSummary::Output output;
    switch (command_line.format) {
        case OutputFormat::kCsv:
            output.format = "csv";
            break;
        case OutputFormat::kJsonLines:
            output.format = "jsonl";
            break;
        case OutputFormat::kNone:
            output.format = "none";
            break;
    }
    output.path = command_line.output;
    for (const std::filesystem::path& file : sink.files()) {
        output.files.push_back(utf8_of(file.filename()));
    }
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
        case OutputFormat::kNone:
            break;
    }
    return {};
}

// How the last line of a failed import ends: what became of the output.
std::string what_became_of_the_output(const CommandLine& command_line) {
    if (command_line.probe) return "";
    switch (command_line.format) {
        case OutputFormat::kCsv:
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

int run_import_command(const CommandLine& command_line) {
    require_readable(command_line.company_file);
    const std::unique_ptr<ImportSink> sink = make_sink(command_line);
    refuse_outputs_over_company(sink->files(), command_line.company_file);
    CompanyFile company(command_line.company_file);
    InterruptWatch interrupts;
    ImportSummary summary;
    summary.start(std::chrono::system_clock::now());
    company.start_fingerprint();
    {
        StderrCapture capture;
        const bool show_progress = !command_line.quiet && is_terminal(capture.user_stderr());
        ProgressBar progress(capture.user_stderr(), show_progress);
        ModuleLibrary module(module_path(command_line));
        ModuleSession session(module.api(), capture);
        run_import(session, command_line.company_file, command_line.start_period, *sink, summary,
                   progress);
        company.check_unchanged();
        summary.finish(std::chrono::system_clock::now(), company.fingerprint(), company.size(),
                       summary_output(command_line, *sink));
        if (const int signal = pending_interrupt(); signal != 0) {
            throw ImportInterrupted("stopped by " + signal_name(signal), signal);
        }
        sink->finish(summary);
        progress.complete();
    }
    if (!command_line.quiet) {
        // The summary stays out of the way of output written to standard output.
        if (command_line.output_is_stdout()) {
            std::cerr << summary.text() << output_line(command_line);
            std::cerr.flush();
        } else {
            std::cout << summary.text() << output_line(command_line);
            flush_stdout();
        }
    }
    return command_line.strict && !summary.warnings().empty() ? kWarningsStatus : 0;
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
        return command_line.probe ? run_probe(command_line) : run_import_command(command_line);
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
