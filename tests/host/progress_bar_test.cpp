// progress_bar_test.cpp - the progress line rendered for narrow and wide
// terminals (to a string, not a terminal).

#include "progress_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace aap::host {
namespace {

TEST(ProgressLine, FitsTheWidthAndNamesThePhase) {
    // The journal view is mid-run: 14210 of 27301 entries is 52%, 7.5 seconds shows as 0:07
    // (truncated), and 500000 lines over 7.5 s is 66,666 lines/s.
    ProgressView journal;
    journal.phase = ProgressPhase::kJournal;
    journal.total = 27301;
    journal.done = 14210;
    journal.lines = 500000;
    journal.elapsedSeconds = 7.5;
    // The consolidation view is copied from the journal view, so only the phase, progress and
    // times differ: 500000 lines over 12 s is 41,666 lines/s, and 3.2 working seconds shows as
    // 0:03.
    ProgressView consolidation = journal;
    consolidation.phase = ProgressPhase::kBudgetConsolidation;
    consolidation.done = 27301;
    consolidation.elapsedSeconds = 12;
    consolidation.workingSeconds = 3.2;
    // A default view renders as the opening phase, with no bar or counts.
    ProgressView opening;
    opening.elapsedSeconds = 1.4;
    opening.workingSeconds = 1.4;

    struct Case {
        const ProgressView* view;
        int width;
        const char* line;
    };
    const Case cases[] = {
        {&journal, 40, "Journal  [#####.....]  52%  0:07"},
        {&journal, 120,
         "Journal               [###############..............]  52%  14,210/27,301 entries  0:07"
         "  66,666 lines/s"},
        {&consolidation, 40, "Budget consolidation  100%  0:12"},
        {&consolidation, 120,
         "Budget consolidation  [#############################]  100%  27,301/27,301 entries  "
         "0:12  41,666 lines/s  working 0:03"},
        {&opening, 40, "Opening the company  0:01  working 0:01"},
    };
    for (const Case& c : cases) {
        const std::string line = RenderProgress(*c.view, c.width);
        EXPECT_EQ(line, c.line) << c.width;
        // The line must be strictly shorter than the width, so it never reaches the last column.
        EXPECT_LT(line.size(), static_cast<std::size_t>(c.width)) << "never wraps";
    }
    // The bar stays where it is from one phase to the next.
    EXPECT_EQ(RenderProgress(journal, 120).find('['), RenderProgress(consolidation, 120).find('['));
    EXPECT_LT(RenderProgress(journal, 10).size(), 10u);
}

}  // namespace
}  // namespace aap::host
