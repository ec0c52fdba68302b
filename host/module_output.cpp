// module_output.cpp - failure lines, notes and other text (see
// module_output.h).

#include "module_output.h"

namespace aap::host {
namespace {

constexpr std::string_view kFailurePrefix = "Orvelle:";
constexpr std::string_view kNotePrefix = "AAPVantrel: ";

}  // namespace

bool ModuleOutput::MayBeNote() const {
    const std::size_t n = std::min(line_.size(), kNotePrefix.size());
    return std::string_view(line_).substr(0, n) == kNotePrefix.substr(0, n);
}

ModuleOutput::Sorted ModuleOutput::Take(std::string_view text) {
    Sorted sorted;
    for (const char c : text) {
        if (c == '\n') {
            EndLine(sorted, true);
            continue;
        }
        line_ += c;
        if (line_.size() == kFailurePrefix.size() && line_ == kFailurePrefix) {
            ++sorted.failureLines;
        }
    }
    // A line under way is shown as far as it has come, unless it may still
    // turn out to be a note.
    if (!line_.empty() && !MayBeNote()) {
        sorted.toShow.append(line_, shown_);
        shown_ = line_.size();
    }
    return sorted;
}

ModuleOutput::Sorted ModuleOutput::Finish() {
    Sorted sorted;
    if (!line_.empty()) EndLine(sorted, false);
    return sorted;
}

void ModuleOutput::EndLine(Sorted& sorted, bool ended) {
    if (line_.size() > kNotePrefix.size() &&
        line_.compare(0, kNotePrefix.size(), kNotePrefix) == 0) {
        nlohmann::json note =
            nlohmann::json::parse(line_.substr(kNotePrefix.size()), nullptr, false);
        if (note.is_object()) {
            notes_.push_back(std::move(note));
            line_.clear();
            shown_ = 0;
            return;
        }
    }
    sorted.toShow.append(line_, shown_);
    if (ended) sorted.toShow += '\n';
    ++lineCount_;
    if (lines_.size() < kKeptLines) lines_.push_back(line_);
    line_.clear();
    shown_ = 0;
}

}  // namespace aap::host
