// progress_bar_test.cpp - the progress line rendered for narrow and wide
// terminals (to a string, not a terminal), and the SHA-256 of the summary.

#include "progress_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "sha256.h"

namespace aap::host {
namespace {

TEST(ProgressLine, FitsTheWidthAndNamesThePhase) {
    ProgressView journal;
    journal.phase = ProgressPhase::kJournal;
    journal.total = 27301;
    journal.done = 14210;
    journal.lines = 500000;
    journal.elapsedSeconds = 7.5;
    ProgressView consolidation = journal;
    consolidation.phase = ProgressPhase::kBudgetConsolidation;
    consolidation.done = 27301;
    consolidation.elapsedSeconds = 12;
    consolidation.workingSeconds = 3.2;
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
        EXPECT_LT(line.size(), static_cast<std::size_t>(c.width)) << "never wraps";
    }
    // The bar stays where it is from one phase to the next.
    EXPECT_EQ(RenderProgress(journal, 120).find('['), RenderProgress(consolidation, 120).find('['));
    EXPECT_LT(RenderProgress(journal, 10).size(), 10u);
}

TEST(Sha256, KnownDigests) {
    auto digest = [](const std::string& text, std::size_t piece) {
        Sha256 sha;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            sha.Update(text.data() + at, std::min(piece, text.size() - at));
        }
        return sha.HexDigest();
    };
    // FIPS 180-4 examples, fed whole and in odd pieces.
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{7}}) {
        EXPECT_EQ(digest("", piece),
                  "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        EXPECT_EQ(digest("abc", piece),
                  "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        EXPECT_EQ(digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", piece),
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }
    EXPECT_EQ(digest(std::string(1000000, 'a'), 4096),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace aap::host
