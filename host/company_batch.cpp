// company_batch.cpp - output names and the combined summary of a run over
// several companies (see company_batch.h).

#include "company_batch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "import_summary.h"
#include "number_format.h"
#include "utf8_path.h"

namespace aap::host {
namespace {

// Each byte goes through std::tolower as unsigned char, so bytes above 127 are never passed as
// negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// csv has no extension because its output is a folder. kNone never reaches here from
// BatchOutputNames, which skips it first.
const char* Extension(OutputFormat format) {
    switch (format) {
        case OutputFormat::kJsonLines:
            return ".jsonl";
        case OutputFormat::kSqlite:
            return ".db";
        case OutputFormat::kXlsx:
            return ".xlsx";
        case OutputFormat::kCsv:
        case OutputFormat::kNone:
            break;
    }
    return "";
}

// "32 journal entries, 80 lines, debits 295807.4917, credits 295807.4917"
std::string PhaseText(const nlohmann::ordered_json& phase) {
    const int64_t entries = phase["entries"].get<int64_t>();
    const int64_t lines = phase["lines"].get<int64_t>();
    std::string text = std::to_string(entries) + (entries == 1 ? " entry, " : " entries, ") +
                       std::to_string(lines) + (lines == 1 ? " line" : " lines");
    if (phase["exact"].get<bool>()) {
        text += ", debits " + phase["debit"].get<std::string>() + ", credits " +
                phase["credit"].get<std::string>();
    } else {
        text += ", totals not exact";
    }
    return text;
}

}  // namespace

// Returns one name per file, at the same index. For sqlite and files a.db, A.mdb and x/a.sqlite:
// "a.db"; then "A" clashes with "a.db" ignoring case, giving "A_2.db"; then "a.db" and "a_2.db"
// are taken, giving "a_3.db".
std::vector<std::string> BatchOutputNames(const std::vector<std::string>& files,
                                          OutputFormat format) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const std::string& file : files) {
        if (format == OutputFormat::kNone) {
            names.emplace_back();
            continue;
        }
        std::string stem = Utf8Of(PathFromUtf8(file).stem());
        // A path such as "/", "." or ".." yields no usable stem, so "company" stands in.
        if (stem.empty() || stem == "." || stem == "..") stem = "company";
        std::string name = stem;
        for (int n = 2; taken.count(Lower(name + Extension(format))) > 0; ++n) {
            name = stem + "_" + std::to_string(n);
        }
        name += Extension(format);
        taken.insert(Lower(name));
        names.push_back(name);
    }
    return names;
}

void BatchSummary::Imported(const std::string& file, const std::string& output,
                            const ImportSummary& summary) {
    ++imported_;
    const nlohmann::ordered_json json = summary.ToJson();
    // The warnings of every imported company are summed here; HasWarnings, and with it --strict,
    // reads this sum.
    warnings_ += static_cast<int64_t>(json["warnings"].size());
    // Failed entries carry only file, output, result, exit_status and reason, so a reader of
    // "companies" must not expect name or the totals on them.
    companies_.push_back({{"file", file},
                          {"output", output},
                          {"result", "imported"},
                          {"exit_status", 0},
                          {"reason", nullptr},
                          {"name", json["company"]["name"]},
                          {"journal", json["journal"]},
                          {"beginning_balance", json["beginning_balance"]},
                          {"budget", json["budget"]},
                          {"warnings", json["warnings"].size()}});
    std::string line = file + ": imported";
    if (!output.empty()) line += " into " + output;
    line += "; journal " + PhaseText(json["journal"]) + "; beginning balance " +
            PhaseText(json["beginning_balance"]) + "; budget " + PhaseText(json["budget"]);
    const std::size_t warnings = json["warnings"].size();
    if (warnings > 0) {
        line += "; " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    }
    lines_.push_back(line);
}

void BatchSummary::Failed(const std::string& file, const std::string& output,
                          const std::string& reason, int exitStatus) {
    // A single failure makes AllImported() false, whatever the count imported.
    ++failed_;
    companies_.push_back({{"file", file},
                          {"output", output},
                          {"result", "failed"},
                          {"exit_status", exitStatus},
                          {"reason", reason}});
    lines_.push_back(file + ": failed: " + reason);
}

std::string BatchSummary::Text() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    // The count line comes last, after one line per company in the order they were recorded.
    out += "Companies: " + std::to_string(imported_) + " imported, " + std::to_string(failed_) +
           " failed\n";
    return out;
}

nlohmann::ordered_json BatchSummary::ToJson() const {
    return {
        {"type", "batch"}, {"companies", companies_}, {"imported", imported_}, {"failed", failed_}};
}

}  // namespace aap::host
