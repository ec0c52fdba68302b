// progress_bar.cpp - the progress line and the thread that draws it (see
// progress_bar.h).

#include "progress_bar.h"

#include <algorithm>
#include <vector>

#include "console.h"
#include "number_format.h"

namespace aap::host {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr double kWorkingAfterSeconds = 1.0;
constexpr int kDefaultWidth = 80;
constexpr int kMinBar = 10;  // cells inside the brackets
constexpr int kMaxBar = 40;
constexpr std::size_t kLongestLabel = 20;  // "Budget consolidation"
constexpr int kPaddedLabelFrom = 60;       // columns
constexpr const char* kGap = "  ";
constexpr int kGapWidth = 2;

const char* phase_label(ProgressPhase phase) {
    switch (phase) {
        case ProgressPhase::kOpening:
            return "Opening the company";
        case ProgressPhase::kAccountCodes:
            return "Account codes";
        case ProgressPhase::kJournal:
            return "Journal";
        case ProgressPhase::kBeginningBalance:
            return "Beginning balance";
        case ProgressPhase::kBudgetConsolidation:
            return "Budget consolidation";
        case ProgressPhase::kBudgetEntries:
            return "Budget entries";
        case ProgressPhase::kDone:
            return "Done";
    }
    return "";
}

// 1234567 -> "1,234,567"
std::string grouped(int64_t value) {
    std::string digits;
    append_integer(digits, value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "0:07", "12:30", "1:02:03"
std::string clock_text(double seconds) {
    const auto whole = static_cast<int64_t>(seconds);
    std::string out;
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole / 60 % 60;
    const int64_t secs = whole % 60;
    if (hours > 0) {
        append_integer(out, hours);
        out += ':';
        if (minutes < 10) out += '0';
    }
    append_integer(out, minutes);
    out += ':';
    if (secs < 10) out += '0';
    append_integer(out, secs);
    return out;
}

bool has_bar(ProgressPhase phase) {
    return phase != ProgressPhase::kOpening && phase != ProgressPhase::kAccountCodes;
}

std::string count_text(const ProgressView& view) {
    switch (view.phase) {
        case ProgressPhase::kOpening:
            return "";
        case ProgressPhase::kAccountCodes:
            return grouped(view.codes) + " codes";
        case ProgressPhase::kJournal:
        case ProgressPhase::kBeginningBalance:
        case ProgressPhase::kBudgetConsolidation:
            return grouped(view.done) + "/" + grouped(view.total) + " entries";
        case ProgressPhase::kBudgetEntries:
            return grouped(view.budget_entries) + " budget entries";
        case ProgressPhase::kDone:
            return grouped(view.done + view.budget_entries) + " entries, " + grouped(view.lines) +
                   " lines";
    }
    return "";
}

}  // namespace

std::string render_progress(const ProgressView& view, int width) {
    if (width <= 0) width = kDefaultWidth;
    const int limit = width - 1;

    const bool bar = has_bar(view.phase);
    const int64_t total = std::max<int64_t>(view.total, 1);
    const int64_t done = std::clamp<int64_t>(view.done, 0, total);
    const bool complete = view.phase >= ProgressPhase::kBudgetConsolidation;
    const int64_t percent = complete ? 100 : done * 100 / total;
    const double fraction = complete ? 1.0 : static_cast<double>(done) / static_cast<double>(total);

    std::string percent_text;
    if (bar) {
        append_integer(percent_text, percent);
        percent_text += '%';
    }
    const std::string elapsed = clock_text(view.elapsed_seconds);
    std::string working;
    if (view.working_seconds >= kWorkingAfterSeconds && view.phase != ProgressPhase::kDone) {
        working = "working " + clock_text(view.working_seconds);
    }
    const std::string count = count_text(view);
    std::string rate;
    if (view.lines > 0 && view.elapsed_seconds >= 1.0) {
        rate =
            grouped(static_cast<int64_t>(static_cast<double>(view.lines) / view.elapsed_seconds)) +
            " lines/s";
    }

    // The label is padded to the longest one and the bar's length depends
    // on the width alone, so that the bar neither moves nor stretches from
    // one phase to the next; then what fits goes in, most needed first.
    std::string label = phase_label(view.phase);
    if (limit >= kPaddedLabelFrom) label.resize(kLongestLabel, ' ');
    int used = static_cast<int>(label.size());
    auto fits = [&](const std::string& piece) {
        if (piece.empty()) return false;
        const int more = kGapWidth + static_cast<int>(piece.size());
        if (used + more > limit) return false;
        used += more;
        return true;
    };
    const bool show_percent = bar && fits(percent_text);
    const bool show_working = fits(working);
    const bool show_elapsed = fits(elapsed);
    const int bar_cells = std::clamp(limit / 4, kMinBar, kMaxBar);
    const bool show_bar = bar && fits(std::string(static_cast<std::size_t>(bar_cells) + 2, '['));
    const bool show_count = fits(count);
    const bool show_rate = fits(rate);

    std::string out = label.substr(0, static_cast<std::size_t>(std::max(limit, 0)));
    if (!show_bar && !show_percent) out.erase(out.find_last_not_of(' ') + 1);
    if (show_bar) {
        const int filled = static_cast<int>(fraction * bar_cells);
        out += kGap;
        out += '[';
        out.append(static_cast<std::size_t>(filled), '#');
        out.append(static_cast<std::size_t>(bar_cells - filled), '.');
        out += ']';
    }
    const std::pair<bool, const std::string*> pieces[] = {{show_percent, &percent_text},
                                                          {show_count, &count},
                                                          {show_elapsed, &elapsed},
                                                          {show_rate, &rate},
                                                          {show_working, &working}};
    for (const auto& [shown, piece] : pieces) {
        if (!shown) continue;
        out += kGap;
        out += *piece;
    }
    return out;
}

ProgressBar::ProgressBar(int fd, bool active)
    : fd_(fd), active_(active), started_(std::chrono::steady_clock::now()) {
    last_activity_at_ = started_;
    if (active_) drawer_ = std::thread([this] { run(); });
}

ProgressBar::~ProgressBar() {
    stop();
    std::lock_guard<std::mutex> lock(mutex_);
    if (shown_) write_out("\r\033[K");
    shown_ = false;
}

void ProgressBar::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kRedrawInterval);
        if (!stopping_) draw(false);
    }
}

void ProgressBar::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (drawer_.joinable()) drawer_.join();
}

void ProgressBar::write_out(const std::string& text) {
    // Best effort: a terminal that refuses the line is no failure.
    write_text(fd_, text);
}

void ProgressBar::draw(bool final) {
    const auto now = std::chrono::steady_clock::now();
    ProgressView view;
    view.phase = final ? ProgressPhase::kDone : phase_.load(std::memory_order_relaxed);
    view.total = total_.load(std::memory_order_relaxed);
    view.done = done_.load(std::memory_order_relaxed);
    view.codes = codes_.load(std::memory_order_relaxed);
    view.budget_entries = budget_entries_.load(std::memory_order_relaxed);
    view.lines = lines_.load(std::memory_order_relaxed);
    view.elapsed_seconds = std::chrono::duration<double>(now - started_).count();
    const int64_t activity = view.done + view.codes + view.budget_entries + view.lines +
                             static_cast<int64_t>(view.phase);
    if (activity != last_activity_) {
        last_activity_ = activity;
        last_activity_at_ = now;
    }
    view.working_seconds = std::chrono::duration<double>(now - last_activity_at_).count();

    std::string line = "\r" + render_progress(view, terminal_columns(fd_)) + "\033[K";
    if (final) line += '\n';
    if (line == line_ && shown_) return;
    line_ = line;
    write_out(line);
    shown_ = !final;
}

void ProgressBar::show_text(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shown_) {
        write_out("\r\033[K");
        shown_ = false;
        line_.clear();
    }
    write_out(text);
}

void ProgressBar::complete() {
    if (!active_) return;
    stop();
    std::lock_guard<std::mutex> lock(mutex_);
    draw(true);
}

}  // namespace aap::host
