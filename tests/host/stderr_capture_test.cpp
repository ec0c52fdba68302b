// stderr_capture_test.cpp - what a module writes to descriptor 2 is caught
// and handed on whole; module_output.h sorts it into failure lines, notes
// and text to show, however it arrives.

#include "stderr_capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "module_output.h"

namespace aap::host {
namespace {

void WriteStderr(const std::string& text) {
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

ino_t StderrInode() {
    struct stat info {};
    fstat(STDERR_FILENO, &info);
    return info.st_ino;
}

TEST(StderrCapture, CountsFailureLinesAcrossPiecesKeepsNotesAndPassesTextOn) {
    const ino_t before = StderrInode();
    std::string seen;
    int failures = 0;
    ModuleOutput output;
    {
        StderrCapture capture;
        EXPECT_NE(StderrInode(), before);
        const char* pieces[] = {
            "Orv",  // a failure line that arrives in two calls
            "elle: Unable to open the tables.\ndetail of the failure\n",
            "",
            "AAPVantrel: {\"note\":\"changed-values\",",  // a note in two calls
            "\"count\":3}\nnot a failure: Orvelle: quoted\n",
            "AAPVantrel: not JSON\n",
            "Orvelle: second failure, no newline yet",
        };
        for (const char* piece : pieces) {
            WriteStderr(piece);
            const ModuleOutput::Sorted sorted = output.Take(capture.Take());
            seen += sorted.toShow;
            failures += sorted.failureLines;
        }
        EXPECT_TRUE(capture.Take().empty()) << "taken text must not come back";
    }
    seen += output.Finish().toShow;
    EXPECT_EQ(StderrInode(), before) << "descriptor 2 restored";
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(seen,
              "Orvelle: Unable to open the tables.\ndetail of the failure\n"
              "not a failure: Orvelle: quoted\nAAPVantrel: not JSON\n"
              "Orvelle: second failure, no newline yet");
    ASSERT_EQ(output.Notes().size(), 1u);
    EXPECT_EQ(output.Notes()[0]["count"], 3);
    EXPECT_EQ(output.LineCount(), 5);
    EXPECT_EQ(output.Lines().back(), "Orvelle: second failure, no newline yet");
}

}  // namespace
}  // namespace aap::host
