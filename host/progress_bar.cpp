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
// "working" appears only once no counter has changed for this long.
constexpr double kWorkingAfterSeconds = 1.0;
constexpr int kDefaultWidth = 80;
constexpr int kMinBar = 10;  // cells inside the brackets
constexpr int kMaxBar = 40;
// Its length is 20, that of the longest PhaseLabel, so every label pads to the same width.
constexpr std::size_t kLongestLabel = 20;  // "Budget consolidation"
// Labels are padded only when at least 60 usable columns exist, so narrow terminals keep their
// room.
constexpr int kPaddedLabelFrom = 60;       // columns
constexpr const char* kGap = "  ";
constexpr int kGapWidth = 2;

const char* PhaseLabel(ProgressPhase phase) {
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
    // This is reached only for a value outside the listed phases.
    return "";
}

// 1234567 -> "1,234,567"
std::string Grouped(int64_t value) {
    std::string digits;
    // The magnitude is grouped and the sign is added in front. For 1234567 (7 digits), commas go
    // before i=1 and i=4, where 6 and 3 digits remain.
    AppendInteger(digits, value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "0:07", "12:30", "1:02:03"
std::string ClockText(double seconds) {
    // Fractions are truncated. 450.9 s gives "7:30" and 3723 s gives "1:02:03". Minutes get a
    // leading zero only when hours are shown.
    const auto whole = static_cast<int64_t>(seconds);
    std::string out;
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole / 60 % 60;
    const int64_t secs = whole % 60;
    if (hours > 0) {
        AppendInteger(out, hours);
        out += ':';
        if (minutes < 10) out += '0';
    }
    AppendInteger(out, minutes);
    out += ':';
    if (secs < 10) out += '0';
    AppendInteger(out, secs);
    return out;
}

bool HasBar(ProgressPhase phase) {
    // These two phases have no known total, so they get no bar and no percent.
    return phase != ProgressPhase::kOpening && phase != ProgressPhase::kAccountCodes;
}

std::string CountText(const ProgressView& view) {
    switch (view.phase) {
        case ProgressPhase::kOpening:
            return "";
        case ProgressPhase::kAccountCodes:
            return Grouped(view.codes) + " codes";
        case ProgressPhase::kJournal:
        case ProgressPhase::kBeginningBalance:
        case ProgressPhase::kBudgetConsolidation:
            return Grouped(view.done) + "/" + Grouped(view.total) + " entries";
        case ProgressPhase::kBudgetEntries:
            return Grouped(view.budgetEntries) + " budget entries";
        case ProgressPhase::kDone:
            // The final count adds journal-type entries and budget entries.
            return Grouped(view.done + view.budgetEntries) + " entries, " + Grouped(view.lines) +
                   " lines";
    }
    return "";
}

}  // namespace

std::string RenderProgress(const ProgressView& view, int width) {
    // A width of zero or less falls back to 80 columns. One column is always left unused.
    if (width <= 0) width = kDefaultWidth;
    const int limit = width - 1;

    const bool bar = HasBar(view.phase);
    // A total of at least 1 keeps the division defined, and done is clamped to [0, total].
    const int64_t total = std::max<int64_t>(view.total, 1);
    const int64_t done = std::clamp<int64_t>(view.done, 0, total);
    // This relies on the enum order: consolidation, budget entries and done all show a full bar
    // and 100%.
    const bool complete = view.phase >= ProgressPhase::kBudgetConsolidation;
    const int64_t percent = complete ? 100 : done * 100 / total;
    const double fraction = complete ? 1.0 : static_cast<double>(done) / static_cast<double>(total);

    std::string percentText;
    if (bar) {
        AppendInteger(percentText, percent);
        percentText += '%';
    }
    const std::string elapsed = ClockText(view.elapsedSeconds);
    std::string working;
    if (view.workingSeconds >= kWorkingAfterSeconds && view.phase != ProgressPhase::kDone) {
        working = "working " + ClockText(view.workingSeconds);
    }
    const std::string count = CountText(view);
    std::string rate;
    // The rate waits one second, so a tiny elapsed time cannot give a huge rate.
    if (view.lines > 0 && view.elapsedSeconds >= 1.0) {
        rate =
            Grouped(static_cast<int64_t>(static_cast<double>(view.lines) / view.elapsedSeconds)) +
            " lines/s";
    }

    // The label is padded to the longest one and the bar's length depends
    // on the width alone, so that the bar neither moves nor stretches from
    // one phase to the next; then what fits goes in, most needed first.
    std::string label = PhaseLabel(view.phase);
    if (limit >= kPaddedLabelFrom) label.resize(kLongestLabel, ' ');
    int used = static_cast<int>(label.size());
    // Each piece costs a gap plus its length, and empty pieces take no room. The call order below
    // sets the priority. At width 80 (limit 79), the label takes 20, "45%" brings it to 25, "0:07"
    // to 31, a 19-cell bar to 54, and "12,345/100,000 entries" to 78. A rate would exceed 79, so
    // it is dropped.
    auto fits = [&](const std::string& piece) {
        if (piece.empty()) return false;
        const int more = kGapWidth + static_cast<int>(piece.size());
        if (used + more > limit) return false;
        used += more;
        return true;
    };
    const bool showPercent = bar && fits(percentText);
    const bool showWorking = fits(working);
    const bool showElapsed = fits(elapsed);
    const int barCells = std::clamp(limit / 4, kMinBar, kMaxBar);
    // This string only measures the bar with its brackets.
    const bool showBar = bar && fits(std::string(static_cast<std::size_t>(barCells) + 2, '['));
    const bool showCount = fits(count);
    const bool showRate = fits(rate);

    // In a terminal narrower than the label, the label is cut to the limit.
    std::string out = label.substr(0, static_cast<std::size_t>(std::max(limit, 0)));
    // Without a bar or percent after it, the label's padding is trimmed.
    if (!showBar && !showPercent) out.erase(out.find_last_not_of(' ') + 1);
    if (showBar) {
        // Truncated: a fraction of 0.5 on 19 cells gives 9 '#' and 10 '.'.
        const int filled = static_cast<int>(fraction * barCells);
        out += kGap;
        out += '[';
        out.append(static_cast<std::size_t>(filled), '#');
        out.append(static_cast<std::size_t>(barCells - filled), '.');
        out += ']';
    }
    // The display order differs from the priority order used by fits.
    const std::pair<bool, const std::string*> pieces[] = {{showPercent, &percentText},
                                                          {showCount, &count},
                                                          {showElapsed, &elapsed},
                                                          {showRate, &rate},
                                                          {showWorking, &working}};
    for (const auto& [shown, piece] : pieces) {
        if (!shown) continue;
        out += kGap;
        out += *piece;
    }
    return out;
}

ProgressBar::ProgressBar(int fd, bool active)
    : fd_(fd), active_(active), started_(std::chrono::steady_clock::now()) {
    lastActivityAt_ = started_;
    // The drawer starts last, after every member it reads is set, and only for an active bar.
    if (active_) drawer_ = std::thread([this] { Run(); });
}

ProgressBar::~ProgressBar() {
    // The drawer is joined before the lock is taken, so the final erase cannot race a redraw.
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    if (shown_) WriteOut("\r\033[K");
    shown_ = false;
}

void ProgressBar::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        // Wakes after 100 ms or on Stop's notify. The mutex is held while drawing, so ShowText
        // never interleaves with a line.
        wake_.wait_for(lock, kRedrawInterval);
        if (!stopping_) Draw(false);
    }
}

void ProgressBar::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // stopping_ changes under the mutex, so Run sees it on its next check after waking.
        stopping_ = true;
    }
    wake_.notify_all();
    if (drawer_.joinable()) drawer_.join();
}

void ProgressBar::WriteOut(const std::string& text) {
    // Best effort: a terminal that refuses the line is no failure.
    WriteText(fd_, text);
}

void ProgressBar::Draw(bool final) {
    const auto now = std::chrono::steady_clock::now();
    ProgressView view;
    // Each counter is read on its own, so one view may mix values from slightly different moments.
    view.phase = final ? ProgressPhase::kDone : phase_.load(std::memory_order_relaxed);
    view.total = total_.load(std::memory_order_relaxed);
    view.done = done_.load(std::memory_order_relaxed);
    view.codes = codes_.load(std::memory_order_relaxed);
    view.budgetEntries = budgetEntries_.load(std::memory_order_relaxed);
    view.lines = lines_.load(std::memory_order_relaxed);
    view.elapsedSeconds = std::chrono::duration<double>(now - started_).count();
    // Any change in a counter or the phase changes this sum and restarts the working timer.
    const int64_t activity =
        view.done + view.codes + view.budgetEntries + view.lines + static_cast<int64_t>(view.phase);
    if (activity != lastActivity_) {
        lastActivity_ = activity;
        lastActivityAt_ = now;
    }
    view.workingSeconds = std::chrono::duration<double>(now - lastActivityAt_).count();

    // "\r" returns to the start of the line, and "\033[K" erases what a longer earlier line left
    // behind.
    std::string line = "\r" + RenderProgress(view, TerminalColumns(fd_)) + "\033[K";
    if (final) line += '\n';
    if (line == line_ && shown_) return;
    line_ = line;
    WriteOut(line);
    // The final line ends in a newline, and clearing shown_ keeps the destructor from erasing it.
    shown_ = !final;
}

void ProgressBar::ShowText(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The progress line is erased before the text. Clearing line_ forces the next Draw to redraw
    // even an unchanged line.
    if (shown_) {
        WriteOut("\r\033[K");
        shown_ = false;
        line_.clear();
    }
    WriteOut(text);
}

void ProgressBar::Complete() {
    // An inactive bar never prints a final line.
    if (!active_) return;
    Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    Draw(true);
}

}  // namespace aap::host
