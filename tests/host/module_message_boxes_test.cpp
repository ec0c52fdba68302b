// module_message_boxes_test.cpp - a message box of the Windows module read
// as the lines the Linux module writes: the same failure handling counts
// them (module_output.h).

#include "module_message_boxes.h"

#include <gtest/gtest.h>

#include "module_output.h"

namespace aap::host {
namespace {

TEST(ModuleMessageBoxes, ABoxReadsAsTheLinuxModulesLines) {
    struct Case {
        const char* caption;
        const char* text;
        const char* lines;
        int failures;
    };
    const Case cases[] = {
        {"Orvelle", "Unable to open the Vantrel Server database.\n\nCannot open 'x.db': missing",
         "Orvelle: Unable to open the Vantrel Server database.\n  Cannot open 'x.db': missing\n",
         1},
        {"Orvelle", "13-period accounting is not currently supported.",
         "Orvelle: 13-period accounting is not currently supported.\n", 1},
        {"Orvelle", "Two lines\nof message\n\ndetail", "Orvelle: Two lines\nof message\n  detail\n",
         1},
        {"Other", "not from the module", "Other: not from the module\n", 0},
    };
    for (const Case& c : cases) {
        const std::string lines = MessageBoxLines(c.caption, c.text);
        EXPECT_EQ(lines, c.lines);
        ModuleOutput output;
        const ModuleOutput::Sorted sorted = output.Take(lines);
        EXPECT_EQ(sorted.failureLines, c.failures) << c.text;
        EXPECT_EQ(sorted.toShow, lines);
    }
}

}  // namespace
}  // namespace aap::host
