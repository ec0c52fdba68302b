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

void write_stderr(const std::string& text) {
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

ino_t stderr_inode() {
    struct stat info {};
    fstat(STDERR_FILENO, &info);
    return info.st_ino;
}

TEST(StderrCapture, CountsFailureLinesAcrossPiecesKeepsNotesAndPassesTextOn) {
    const ino_t before = stderr_inode();
    std::string seen;
    int failures = 0;
    ModuleOutput output;
    {
        StderrCapture capture;
        EXPECT_NE(stderr_inode(), before);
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
            write_stderr(piece);
            const ModuleOutput::Sorted sorted = output.take(capture.take());
            seen += sorted.to_show;
            failures += sorted.failure_lines;
        }
        EXPECT_TRUE(capture.take().empty()) << "taken text must not come back";
    }
    seen += output.finish().to_show;
    EXPECT_EQ(stderr_inode(), before) << "descriptor 2 restored";
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(seen,
              "Orvelle: Unable to open the tables.\ndetail of the failure\n"
              "not a failure: Orvelle: quoted\nAAPVantrel: not JSON\n"
              "Orvelle: second failure, no newline yet");
    ASSERT_EQ(output.notes().size(), 1u);
    EXPECT_EQ(output.notes()[0]["count"], 3);
    EXPECT_EQ(output.line_count(), 5);
    EXPECT_EQ(output.lines().back(), "Orvelle: second failure, no newline yet");
}

}  // namespace
}  // namespace aap::host
