// progress_bar.h - the progress shown on a terminal while a company is
// imported.
//
// One status line, redrawn in place on the user's standard error ten times a
// second by a thread of its own: the phase of the import (opening the
// company, account codes, journal, beginning balance, budget consolidation,
// budget entries), a bar over the journal and beginning-balance entries
// (their number is announced by the module), the entries so far, the time
// since the import began and the lines per second.  When nothing has arrived
// from the module for a second or more, the line says how long it has been
// working on the phase.  The line fits the terminal's width, also after the
// terminal is resized, and shows 100% when the import is complete.  An
// inactive bar (standard error is not a terminal) draws nothing at all and
// starts no thread.

#ifndef AAP_HOST_PROGRESS_BAR_H_
#define AAP_HOST_PROGRESS_BAR_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace aap::host {

enum class ProgressPhase {
    kOpening,
    kAccountCodes,
    kJournal,
    kBeginningBalance,
    kBudgetConsolidation,
    kBudgetEntries,
    kDone,
};

// What one drawing of the line shows.
struct ProgressView {
    ProgressPhase phase = ProgressPhase::kOpening;
    int64_t total = 0;  // journal entries and the beginning balance: the bar's 100%
    int64_t done = 0;   // of those, delivered
    int64_t codes = 0;
    int64_t budgetEntries = 0;
    int64_t lines = 0;
    double elapsedSeconds = 0;  // since the import began
    double workingSeconds = 0;  // since anything last arrived; 0 when just now
};

// The line for `view` on a terminal `width` columns wide: at most width - 1
// characters, so that the terminal never wraps it.  What does not fit is
// left out, least needed first: the rate, the count, then most of the bar.
std::string RenderProgress(const ProgressView& view, int width);

class ProgressBar {
  public:
    // `fd`: where to draw; `active`: whether to draw at all.
    ProgressBar(int fd, bool active);
    // Stops drawing and removes the line.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Called by the importing thread only (the drawing thread only reads):
    // plain stores, no locked instructions on the way of every line.
    void SetPhase(ProgressPhase phase) { phase_.store(phase, std::memory_order_relaxed); }
    // The number of journal entries plus the beginning-balance entry.
    void SetTotal(int64_t entries) { total_.store(entries, std::memory_order_relaxed); }
    void CodeDelivered() { Count(codes_); }
    // A journal or beginning-balance entry (`budget` false) or a budget entry.
    void EntryDelivered(bool budget) { Count(budget ? budgetEntries_ : done_); }
    void LineDelivered() { Count(lines_); }

    // Writes `text` (the module's own lines) to the terminal above the line.
    void ShowText(const std::string& text);
    // The import is complete: the line is drawn once more at 100% and left.
    void Complete();

  private:
    static void Count(std::atomic<int64_t>& counter) {
        counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void Run();
    void Stop();
    void Draw(bool final);
    void WriteOut(const std::string& text);

    const int fd_;
    const bool active_;
    const std::chrono::steady_clock::time_point started_;
    std::atomic<ProgressPhase> phase_{ProgressPhase::kOpening};
    std::atomic<int64_t> total_{0};
    std::atomic<int64_t> done_{0};
    std::atomic<int64_t> codes_{0};
    std::atomic<int64_t> budgetEntries_{0};
    std::atomic<int64_t> lines_{0};

    std::mutex mutex_;  // the terminal, and what follows
    std::condition_variable wake_;
    bool stopping_ = false;
    bool shown_ = false;
    int64_t lastActivity_ = -1;
    std::chrono::steady_clock::time_point lastActivityAt_;
    std::string line_;
    std::thread drawer_;
};

}  // namespace aap::host

#endif  // AAP_HOST_PROGRESS_BAR_H_
