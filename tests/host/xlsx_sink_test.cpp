// xlsx_sink_test.cpp - the workbook output in-process, with sheets made
// small: a lines sheet that is full continues on more sheets, each with
// its header, and the summary says so.

#include "xlsx_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "import_summary.h"
#include "run_program.h"

namespace aap::host::test {
namespace {

namespace fs = std::filesystem;

TEST(XlsxSink, AFullSheetContinuesOnTheNextWithItsHeader) {
    const fs::path folder = FreshFolder("xlsx-sheets");
    LoadedCompany company;
    company.structure.partCount = 1;
    // The part's name becomes the lines sheet's header cell part_Account, which is checked on each
    // sheet below.
    std::snprintf(company.structure.partName[0], sizeof company.structure.partName[0], "Account");
    std::snprintf(company.structure.partType[0], sizeof company.structure.partType[0], "Prime");
    company.companyPath = "small.db";
    company.entryTotal = 2;
    company.partNames = {"Account"};

    // Four rows a sheet: a header and three lines.
    XlsxSink sink(folder / "small.xlsx", 4);
    ImportSummary summary;
    sink.Begin(company);
    summary.Begin(company);
    aap::EntryRecord record{};
    record.applyToYear = 1997;
    record.applyToPeriod = 3;
    record.entryDate = {1997, 9, 30};
    const DeliveredEntry entry{1, EntryPhase::kJournal, &record, ""};
    sink.Entry(entry);
    summary.Entry(entry);
    aap::DetailAccount account{};
    aap::DetailRecord detail{};
    for (int line = 1; line <= 7; ++line) {
        std::snprintf(account.segment[0], sizeof account.segment[0], "%04d", line);
        // Odd lines debit 1.5 and even lines credit it, each under its own account code, 0001 to
        // 0007.
        detail.debit = line % 2 == 1 ? 1.5 : 0;
        detail.credit = line % 2 == 0 ? 1.5 : 0;
        const DeliveredLine delivered{1, line, EntryPhase::kJournal, &account, &detail};
        sink.Line(delivered);
        summary.Line(delivered);
    }
    // The summary's stream is ended before the notes are asked for.
    summary.EndStream();
    // 7 lines on 3 sheets; the trial balance's 7 accounts and a total on 3.
    const std::vector<std::string> notes = sink.Notes(summary);
    // Three rows follow each header, so the lines split 3, 3, 1, and the trial balance's 8 rows
    // split 3, 3, 2.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "the lines sheet holds more rows than a sheet can (4 with its header): "
                         "it continues on 2 more sheets, lines 2 to lines 3",
                         "the trial balance sheet holds more rows than a sheet can (4 with its "
                         "header): it continues on 2 more sheets, trial balance 2 to trial "
                         "balance 3"}));
    // The notes handed to Finish are what put the Note line checked next into the summary's text.
    summary.Finish(std::chrono::system_clock::now(), "", 0, {"xlsx", "small.xlsx", {}, notes});
    sink.Finish(summary);
    EXPECT_NE(summary.Text().find("Note: the lines sheet holds more rows"), std::string::npos);

    // The workbook is named by a relative path, so the reader script runs with the test folder as
    // its working directory; its JSON comes back on standard output.
    const ProgramResult read = RunProgram(AAP_PYTHON, {AAP_READ_WORKBOOK, "small.xlsx"}, folder);
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    const nlohmann::json workbook = nlohmann::json::parse(read.out);
    std::vector<std::string> codes;
    for (const auto& sheet : workbook) {
        const std::string name = sheet["name"];
        if (name.rfind("lines", 0) != 0) continue;
        ASSERT_FALSE(sheet["rows"].empty()) << name;
        EXPECT_EQ(sheet["rows"][0][3][0], "part_Account") << name << " has the header";
        EXPECT_LE(sheet["rows"].size(), 4u) << name;
        for (std::size_t row = 1; row < sheet["rows"].size(); ++row) {
            codes.push_back(name + ":" + sheet["rows"][row][3][0].get<std::string>());
        }
    }
    // Codes in sheet order show that no line is lost or repeated across the split.
    EXPECT_EQ(codes,
              (std::vector<std::string>{"lines:0001", "lines:0002", "lines:0003", "lines 2:0004",
                                        "lines 2:0005", "lines 2:0006", "lines 3:0007"}));
}

}  // namespace
}  // namespace aap::host::test
