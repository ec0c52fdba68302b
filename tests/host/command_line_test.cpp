// command_line_test.cpp - options, their defaults, and usage errors (exit 2).

#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace aap::host {
namespace {

ParsedCommandLine Parse(std::vector<const char*> words, std::string* errText = nullptr) {
    words.insert(words.begin(), "aap-import");
    std::ostringstream out, err;
    ParsedCommandLine parsed =
        ParseCommandLine(static_cast<int>(words.size()), words.data(), out, err);
    if (errText) *errText = err.str();
    return parsed;
}

TEST(CommandLine, DefaultsAndChoices) {
    ParsedCommandLine csv = Parse({"-o", "out", "demo.db"});
    ASSERT_TRUE(csv.commandLine);
    EXPECT_EQ(csv.commandLine->format, OutputFormat::kCsv);
    EXPECT_EQ(csv.commandLine->startPeriod, 1);
    EXPECT_EQ(csv.commandLine->output, "out");
    EXPECT_FALSE(csv.commandLine->OutputIsStdout());

    ParsedCommandLine jsonl = Parse({"--format", "jsonl", "--start-period", "0", "demo.db"});
    ASSERT_TRUE(jsonl.commandLine);
    EXPECT_EQ(jsonl.commandLine->output, "-");
    EXPECT_TRUE(jsonl.commandLine->OutputIsStdout());
    EXPECT_EQ(jsonl.commandLine->startPeriod, 0);

    ParsedCommandLine probe = Parse({"--probe", "demo.db"});
    ASSERT_TRUE(probe.commandLine);
    EXPECT_TRUE(probe.commandLine->probe);

    ParsedCommandLine many = Parse({"-f", "sqlite", "-o", "out", "a.db", "b.mdb"});
    ASSERT_TRUE(many.commandLine);
    EXPECT_TRUE(many.commandLine->Many());
    EXPECT_EQ(many.commandLine->companyFiles, (std::vector<std::string>{"a.db", "b.mdb"}));
}

TEST(CommandLine, UsageErrorsExitWithTwoAndOneLine) {
    const std::vector<std::vector<const char*>> wrong = {
        {},                                      // no company file
        {"demo.db"},                             // csv without a folder
        {"-o", "-", "demo.db"},                  // csv to standard output
        {"--format", "xml", "demo.db"},          // unknown format
        {"-o", "out", "-p", "13", "demo.db"},    // period out of range
        {"-o", "out", "-p", "five", "demo.db"},  // not a number
        {"-o", "out", "--colour", "demo.db"},    // unknown option
        {"one.db", "two.db"},                    // several files without a folder
        {"-f", "jsonl", "one.db", "two.db"},     // several files to standard output
        {"--probe", "one.db", "two.db"},         // probe one file at a time
        {"--check", "one.db", "two.db"},         // check one file at a time
        {"--check", "--probe", "one.db"},
        {"--check", "-m", "x.so", "one.db"},
        {"-f", "sqlite", "demo.db"},           // a database without a file name
        {"-f", "xlsx", "-o", "-", "demo.db"},  // a workbook to standard output
        // Options the mode would ignore.
        {"--probe", "-o", "out", "demo.db"},
        {"--probe", "-f", "jsonl", "demo.db"},
        {"--probe", "--strict", "demo.db"},
        {"-f", "none", "-o", "out", "demo.db"},
    };
    for (const auto& words : wrong) {
        std::string err;
        ParsedCommandLine parsed = Parse(words, &err);
        EXPECT_FALSE(parsed.commandLine);
        EXPECT_EQ(parsed.exitStatus, 2);
        EXPECT_EQ(err.rfind("aap-import: ", 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
    for (const char* flag : {"--help", "--version", "-V"}) {
        ParsedCommandLine parsed = Parse({flag});
        EXPECT_FALSE(parsed.commandLine);
        EXPECT_EQ(parsed.exitStatus, 0);
    }
}

}  // namespace
}  // namespace aap::host
