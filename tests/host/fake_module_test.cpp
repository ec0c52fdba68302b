// fake_module_test.cpp - aap-import driven against a stand-in module (see
// fake_module.cpp): the whole output of a small company, failures reported
// half-way, refusals, a module without all exports, unbalanced entries,
// finding the module through a symbolic link as installed; failed, stopped
// and killed imports that leave the previous output alone, outputs over the
// company, closed pipes, part names that clash, and warnings in the summary.

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace aap::host::test {
namespace {

namespace fs = std::filesystem;

const fs::path kImport = AAP_IMPORT_PATH;
const fs::path kFakeModule = AAP_FAKE_MODULE_PATH;
const fs::path kIncompleteModule = AAP_FAKE_INCOMPLETE_MODULE_PATH;

// A folder holding a fake company file "company.txt" with these settings.
fs::path FakeCompany(const std::string& testName, const std::string& settings) {
    const fs::path folder = FreshFolder("fake/" + testName);
    WriteFile(folder / "company.txt", "AAP-FAKE-COMPANY\n" + settings);
    return folder;
}

ProgramResult Import(const fs::path& folder, std::vector<std::string> arguments,
                     const fs::path& module = kFakeModule, const ProgramOptions& options = {}) {
    // The module option goes in front and the company last, so a test's own arguments sit between
    // them; the company and outputs are relative paths read back under folder, so they are taken
    // within it.
    arguments.insert(arguments.begin(), {"--module", module.string()});
    arguments.push_back("company.txt");
    return RunProgram(kImport, arguments, folder, options);
}

// Every file under `folder` (hidden ones too) with its content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keys are paths relative to folder, so two snapshots of one folder compare equal only if no
    // file was changed, added or removed; the iterator does not skip names starting with a dot, so
    // leftover hidden temporary files show up too.
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            files[fs::relative(item.path(), folder).string()] = ReadFile(item.path());
        }
    }
    return files;
}

std::string LastLine(const std::string& text) {
    // The search starts one before the end so a trailing newline is not taken as the break, and
    // the returned line keeps its newline: "a\nb\n" finds the break at 1 and gives "b\n"; text
    // with no earlier break, empty text included, comes back whole.
    const std::size_t start = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return start == std::string::npos ? text : text.substr(start + 1);
}

TEST(FakeModuleImport, WritesEveryRecordToCsv) {
    // Two journal entries of two lines, one opening line and one budget entry of one line put
    // every phase in once, with numbers small enough to check by hand; the name's Windows-1252
    // bytes must come out as UTF-8.
    const fs::path folder = FakeCompany("csv",
                                        "name=Caf\xE9 \x80 Co\njournal_entries=2\n"
                                        "opening_lines=1\nbudget_entries=1\n"
                                        "budget_lines=1\n");
    const ProgramResult run = Import(folder, {"-o", "out"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const fs::path out = folder / "out";
    // Fiscal year 1997, start month 7 and current period 5 are the values AAP_LoadCompany fixes
    // for every company.
    EXPECT_EQ(ReadFile(out / "company.csv"),
              "package,company_name,company_path,fiscal_year,fiscal_start_month,current_period,"
              "start_period,selected_journal_entries\r\n"
              "Fake Package,Caf\u00E9 \u20AC Co,company.txt,1997,7,5,1,2\r\n");
    // Slot 2 is the linked part, and its base part is the first name, since AAP_LoadCompany fills
    // basePartName only for slot 2.
    EXPECT_EQ(ReadFile(out / "parts.csv"),
              "slot,part,kind,type,base_part,field_size,brief_heading\r\n"
              "0,Account,base,Prime,,4,Account\r\n"
              "1,Fund,base,Other,,4,Fund\r\n"
              "2,Dept,linked,Joined,Account,4,Dept\r\n");
    // balance_side and category only for the Prime part; linked codes only
    // where the module wrote them.
    EXPECT_EQ(
        ReadFile(out / "codes.csv"),
        "slot,part,code,description,brief_description,status,balance_side,category,part_Dept\r\n"
        "0,Account,1000,Code 1000,1000,A,D,1110,ADM\r\n"
        "0,Account,4000,Code 4000,4000,A,C,4000,OPS\r\n"
        "1,Fund,GEN,Code GEN,GEN,A,,,\r\n"
        "1,Fund,Caf\u00E9,Code Caf\u00E9,Caf\u00E9,A,,,\r\n"
        "2,Dept,ADM,Code ADM,ADM,A,,,\r\n"
        "2,Dept,OPS,Code OPS,OPS,A,,,\r\n");
    // Entry dates follow 1 + n % 28, so entry 1 falls on day 2 and entry 2 on day 3. Entry 3 is
    // the beginning balance, dated on the first of the fiscal start month; entry 4, the first
    // budget entry, has period 4 - 2 - 1 = 1.
    EXPECT_EQ(ReadFile(out / "entries.csv"),
              "entry,phase,entry_date,transaction_date,apply_to_year,apply_to_period,"
              "source_code,kind,reference,explanation,description\r\n"
              "1,journal,1996-11-02,1996-11-02,1997,5,GJ,A,JE 1,Journal entry 1,\r\n"
              "2,journal,1996-11-03,1996-11-03,1997,5,GJ,A,JE 2,Journal entry 2,\r\n"
              "3,beginning-balance,1997-07-01,1997-07-01,1997,0,BB,A,,Beginning Balances,"
              "Beginning Balance\r\n"
              "4,budget,1997-01-01,1997-01-01,1997,1,NBG,B,,Budgets,Budget\r\n");
    // Budget lines carry no description: nothing of the journal lines before
    // them shows through.
    EXPECT_EQ(ReadFile(out / "lines.csv"),
              "entry,phase,line,part_Account,part_Fund,description,debit,credit,quantity\r\n"
              "1,journal,1,1000,GEN,Line 1,1234.5678,0,0\r\n"
              "1,journal,2,4000,Caf\u00E9,Line 2,0,1234.5678,0\r\n"
              "2,journal,1,1000,GEN,Line 1,1234.5678,0,0\r\n"
              "2,journal,2,4000,Caf\u00E9,Line 2,0,1234.5678,0\r\n"
              "3,beginning-balance,1,1000,GEN,,0,0,0\r\n"
              "4,budget,1,1000,GEN,,0.3,0,2.5\r\n");
    // The single opening line is also the last, so it takes the credit branch with amount × 0 and
    // shows 0 on both sides; the budget line's 0.1 + 0.2 appears as 0.3. Journal totals are 2 ×
    // 1234.5678 = 2469.1356 on each side.
    EXPECT_EQ(run.out,
              "Caf\u00E9 \u20AC Co: fiscal year 1997 (starts in month 7), entries from period 1\n"
              "Account codes: Account 2, Fund 2, Dept 2\n"
              "Journal: 2 entries, 4 lines, debits 2469.1356, credits 2469.1356\n"
              "Beginning balance: 1 line, debits 0, credits 0\n"
              "Budget: 1 entry, 1 line, debits 0.3, credits 0, quantity 2.5\n"
              "Output: out (company.csv, parts.csv, codes.csv, entries.csv, lines.csv, "
              "trial-balance.csv, summary.json)\n");
}

// Each fault strikes at a given AAP_LoadEntry call after a good run has filled out; the rerun
// names the company Other, so a completed run would change bytes, and the snapshot proves none
// did.
TEST(FakeModuleImport, AFailedOrInterruptedImportLeavesThePreviousOutputAsItWas) {
    struct Case {
        const char* fault;
        int status;  // -1: killed
    };
    // A caught signal ends the host with 128 plus its number; SIGKILL cannot be caught, so that
    // run is reported as -1. Calls 3 to 5 all fall among the four journal entries and their
    // beginning balance, half-way through the data.
    const Case cases[] = {
        {"fail=entry:3", 1},
        {"signal=TERM:3", 128 + SIGTERM},
        {"signal=INT:4", 128 + SIGINT},
        {"signal=HUP:5", 128 + SIGHUP},
        {"signal=KILL:3", -1},
    };
    // Every case runs once with a folder of CSV files and once with a single JSON Lines file
    // inside that folder, so both kinds of output must be kept whole.
    const std::vector<std::string> outputs[] = {{"-o", "out"},
                                                {"-f", "jsonl", "-o", "out/all.jsonl"}};
    for (const Case& c : cases) {
        for (const auto& output : outputs) {
            SCOPED_TRACE(std::string(c.fault) + " " + output.back());
            const fs::path folder = FakeCompany("previous", "journal_entries=4\n");
            // Only a successful first run gives a snapshot worth comparing against.
            ASSERT_EQ(Import(folder, output).exitStatus, 0);
            const auto before = Snapshot(folder / "out");
            WriteFile(folder / "company.txt",
                      std::string("AAP-FAKE-COMPANY\nname=Other\njournal_entries=4\n") + c.fault);

            const ProgramResult run = Import(folder, output);
            EXPECT_EQ(run.exitStatus, c.status) << run.err;
            if (c.status == -1) {
                // Where temporary files cannot be nameless, a killed run
                // leaves hidden ones: the next run into the folder removes
                // them (this one fails too).
                WriteFile(folder / "company.txt", "AAP-FAKE-COMPANY\nfail=entry:2\n");
                EXPECT_EQ(Import(folder, output).exitStatus, 1);
            } else {
                // The message names the output as given: out for the folder arguments, whose size
                // is 2, and out/all.jsonl for the file.
                EXPECT_NE(LastLine(run.err).find(
                              "; out" + std::string(output.size() == 2 ? "" : "/all.jsonl") +
                              " was left as it was\n"),
                          std::string::npos)
                    << run.err;
            }
            EXPECT_EQ(Snapshot(folder / "out"), before) << "no byte changed, no file added";
        }
    }
    // Where nothing was before, nothing is left.
    const fs::path folder = FakeCompany("nothing-before", "signal=TERM:2\n");
    // The second AAP_LoadEntry call raises SIGTERM; not even the parent folder new may have been
    // created.
    EXPECT_EQ(Import(folder, {"-o", "new/out"}).exitStatus, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(folder / "new"));
}

// A hard link and a path with a detour through sub reach the same file as company.txt under other
// names, so the check cannot rest on comparing the spelled paths alone.
TEST(FakeModuleImport, OutputsThatWouldOverwriteTheCompanyAreRefused) {
    const fs::path folder = FakeCompany("over-company", "");
    fs::create_hard_link(folder / "company.txt", folder / "link.txt");
    const std::vector<std::string> wrong[] = {
        {"-f", "jsonl", "-o", "company.txt"},  // the file itself
        {"-f", "jsonl", "-o", "./sub/../company.txt"},
        {"-f", "jsonl", "-o", "link.txt"},         // the same file under another name
        {"-f", "jsonl", "-o", "company.txt-wal"},  // what SQLite would take for its log
        {"-f", "jsonl", "-o", "company.txt-journal"},
    };
    const std::string company = ReadFile(folder / "company.txt");
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(arguments.back());
        const ProgramResult run = Import(folder, arguments);
        // Status 2 is expected for each refusal, and neither the company may change nor a -wal
        // file appear beside it.
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("would overwrite the company"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(folder / "company.txt"), company);
        EXPECT_FALSE(fs::exists(folder / "company.txt-wal"));
    }
    // A company named like one of the CSV files, in the output folder.
    fs::copy_file(folder / "company.txt", folder / "lines.csv");
    // Here the clash comes from -o . and a company called lines.csv, which the CSV output would
    // replace; RunProgram is called directly because Import always appends company.txt.
    const ProgramResult run =
        RunProgram(kImport, {"--module", kFakeModule.string(), "-o", ".", "lines.csv"}, folder);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(ReadFile(folder / "lines.csv"), company);
}

TEST(FakeModuleImport, AClosedPipeEndsQuietlyAClosedStandardOutputIsAnError) {
    // Two thousand entries give enough JSON Lines output that writing goes on after the reader has
    // gone; 141 is 128 plus SIGPIPE, and nothing may be said on standard error.
    const fs::path folder = FakeCompany("pipe", "journal_entries=2000\n");
    ProgramOptions options;
    options.out = StandardOutput::kClosedPipe;
    ProgramResult run = Import(folder, {"-q", "-f", "jsonl"}, kFakeModule, options);
    EXPECT_EQ(run.exitStatus, 141);
    EXPECT_EQ(run.err, "");

    // A standard output closed outright, rather than a pipe whose reader left, is status 1 with
    // one message.
    options.out = StandardOutput::kClosed;
    run = Import(folder, {"-q", "-f", "jsonl"}, kFakeModule, options);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "aap-import: standard output is closed\n");
    run = Import(folder, {"-q", "-o", "out"}, kFakeModule, options);  // nothing for stdout
    EXPECT_EQ(run.exitStatus, 0) << run.err;
}

TEST(FakeModuleImport, PartColumnsNeverClashWithEachOtherOrWithFixedColumns) {
    // Description and DESCRIPTION differ only in case, so the second base part needs the suffix
    // _2; the linked Category only shows up in codes.csv, as the column of linked codes.
    const fs::path folder =
        FakeCompany("clash", "parts=Description,DESCRIPTION,Category\nbudget_entries=0\n");
    ASSERT_EQ(Import(folder, {"-o", "out"}).exitStatus, 0);
    auto header = [&](const char* file) {
        const std::string text = ReadFile(folder / "out" / file);
        return text.substr(0, text.find("\r\n"));
    };
    EXPECT_EQ(header("lines.csv"),
              "entry,phase,line,part_Description,part_DESCRIPTION_2,description,debit,credit,"
              "quantity");
    EXPECT_EQ(header("codes.csv"),
              "slot,part,code,description,brief_description,status,balance_side,category,"
              "part_Category");
    // Names are compared in lower case, so any two columns equal but for case count as a clash, in
    // every file.
    for (const char* file : {"company.csv", "parts.csv", "codes.csv", "entries.csv", "lines.csv"}) {
        std::istringstream names(header(file));
        std::set<std::string> seen;
        for (std::string name; std::getline(names, name, ',');) {
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(name).second) << file << ": " << name;
        }
    }

    // In JSON Lines the account object has one key per base part, and the second takes the same
    // suffixed name as its CSV column.
    ASSERT_EQ(Import(folder, {"-f", "jsonl", "-o", "all.jsonl"}).exitStatus, 0);
    std::istringstream lines(ReadFile(folder / "all.jsonl"));
    std::string text;
    while (std::getline(lines, text)) {
        const nlohmann::json object = nlohmann::json::parse(text);
        if (object["type"] == "line") {
            EXPECT_EQ(object["account"].size(), 2u) << text;
            EXPECT_TRUE(object["account"].contains("DESCRIPTION_2")) << text;
        }
    }
}

TEST(FakeModuleImport, WarningsReachTheSummaryAndStrictMakesThemStatusThree) {
    // The note reaches standard error at unload, where the host takes it as a changed-values
    // record instead of echoing it. The reference is cut by Put to ten characters, DEP-1999-0, in
    // both journal entries.
    const fs::path folder =
        FakeCompany("warnings",
                    "journal_entries=2\namount=2000000000000\nreference=DEP-1999-01-0007\n"
                    "note=AAPVantrel: {\"note\":\"changed-values\",\"table\":\"GL_JournalDetail\","
                    "\"column\":\"DebitAmount\",\"reader\":\"currency\",\"stored\":\"double\","
                    "\"change\":\"read as 0\",\"count\":3,\"first\":\"1e+300\"}\n");
    ProgramResult run = Import(folder, {"-o", "out"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the note is not shown as it is";
    // With each debit at 2000000000000 the journal totals are expected to be marked not exact and
    // shown without figures.
    EXPECT_NE(run.out.find("Journal: 2 entries, 4 lines, totals not exact\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Warning: 3 values of GL_JournalDetail.DebitAmount were read as 0 "
                           "(stored as double, read as currency); the first: 1e+300\n"),
              std::string::npos)
        << run.out;

    const nlohmann::json summary = nlohmann::json::parse(ReadFile(folder / "out/summary.json"));
    EXPECT_EQ(summary["journal"]["exact"], false);
    EXPECT_TRUE(summary["journal"]["debit"].is_null());
    EXPECT_EQ(summary["beginning_balance"]["exact"], false);
    EXPECT_EQ(summary["budget"]["debit"], "1.2");
    std::set<std::string> kinds;
    for (const auto& warning : summary["warnings"]) kinds.insert(warning["kind"]);
    EXPECT_EQ(kinds, (std::set<std::string>{"inexact-totals", "changed-values"}));
    ASSERT_EQ(summary["changed_values"].size(), 1u);
    EXPECT_EQ(summary["changed_values"][0]["count"], 3);
    ASSERT_EQ(summary["full_width_texts"].size(), 1u);
    EXPECT_EQ(summary["full_width_texts"][0],
              nlohmann::json::parse(R"({"field":"entries.reference","width":10,"count":2,)"
                                    R"("first":["DEP-1999-0","DEP-1999-0"]})"));

    // --strict turns any warning into status 3 yet still writes the whole output; a company of
    // defaults only raises no warning and ends with 0.
    run = Import(folder, {"--strict", "-o", "strict"});
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_TRUE(fs::exists(folder / "strict/summary.json"))
        << "the output is complete all the same";
    WriteFile(folder / "company.txt", "AAP-FAKE-COMPANY\n");
    EXPECT_EQ(Import(folder, {"--strict", "-f", "none"}).exitStatus, 0);
}

TEST(FakeModuleImport, JsonLinesOnStandardOutputWithTheSummaryOnStandardError) {
    // One journal entry and one budget entry, each with two lines by default, plus two opening
    // lines, give the objects counted below.
    const fs::path folder = FakeCompany("jsonl", "journal_entries=1\nbudget_entries=1\n");
    const ProgramResult run = Import(folder, {"--format", "jsonl"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("Journal: 1 entry, 2 lines"), std::string::npos) << run.err;

    std::istringstream lines(run.out);
    std::string text;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, text)) objects.push_back(nlohmann::json::parse(text));
    // company, 3 parts, 6 codes, 3 entries, 2 + 2 + 2 lines, the trial
    // balance's 9 rows (2 accounts in 3 periods, 3 period totals), the summary
    ASSERT_EQ(objects.size(), 1u + 3 + 6 + 3 + 6 + 9 + 1);
    // Each entry is followed by its lines, so objects 10 to 18 are entries and lines and 19 is the
    // first trial-balance row.
    EXPECT_EQ(objects[19]["type"], "trial_balance");
    // The opening row's balance carried through period 1 into period 5.
    EXPECT_EQ(objects[26], nlohmann::json::parse(
                               R"({"type":"trial_balance","row":"account",)"
                               R"("account":{"Account":"4000","Fund":"Caf\u00e9"},)"
                               R"("fiscal_year":1997,"period":5,"opening":-1234.5678,"debit":0,)"
                               R"("credit":1234.5678,"closing":-2469.1356,"budget":0,)"
                               R"("budget_quantity":0})"));
    EXPECT_EQ(objects[0]["type"], "company");
    // Object 4 is the first code, Account 1000, to which AAP_LoadAcctPartCode gives the linked
    // Dept code ADM.
    EXPECT_EQ(objects[4]["linked"], nlohmann::json({{"Dept", "ADM"}}));
    EXPECT_TRUE(objects[6]["balance_side"].is_null());  // a Fund code
    // Object 12 is the second line of entry 1, the credit line, on the second code of each base
    // part.
    const nlohmann::json& creditLine = objects[12];
    EXPECT_EQ(creditLine["type"], "line");
    EXPECT_EQ(creditLine["account"], nlohmann::json({{"Account", "4000"}, {"Fund", "Caf\u00E9"}}));
    EXPECT_EQ(creditLine["credit"].get<double>(), 1234.5678);
    // A zero debit is written as an integer, and the budget's 0.1 + 0.2 must be printed as 0.3.
    EXPECT_TRUE(creditLine["debit"].is_number_integer());
    EXPECT_NE(run.out.find("\"debit\":0.3,"), std::string::npos) << "budget sum without noise";
    EXPECT_EQ(objects[18]["phase"], "budget");
    EXPECT_EQ(objects.back()["type"], "summary");
    // Summary totals are strings; the journal holds a single debit of 1234.5678.
    EXPECT_EQ(objects.back()["journal"]["debit"], "1234.5678");
}

TEST(FakeModuleImport, FailureHalfWayIsPassedOnAndEndsWithStatusOne) {
    const fs::path folder = FakeCompany("failure", "journal_entries=3\nfail=entry:5\n");
    const ProgramResult run = Import(folder, {"-o", "out"});
    EXPECT_EQ(run.exitStatus, 1);
    // The module's own line comes first, then the host's, which names the export that failed.
    EXPECT_EQ(run.err,
              "Orvelle: Unable to build the budget totals.\n"
              "aap-import: the module reported a failure in AAP_LoadEntry; out was left as it "
              "was\n");
    EXPECT_EQ(run.out, "");
}

TEST(FakeModuleImport, ModuleThatCrashesStillHasItsLastWordsShown) {
    // fail=crash:2 aborts inside the second AAP_LoadEntry call, so the process dies by its signal;
    // the line written just before must still reach the captured standard error.
    const fs::path folder = FakeCompany("crash", "journal_entries=3\nfail=crash:2\n");
    const ProgramResult run = Import(folder, {"--format", "none"});
    EXPECT_EQ(run.exitStatus, -1) << "killed by its signal";
    EXPECT_EQ(run.err, "fake module: giving up at entry 2\n");
}

TEST(FakeModuleImport, RefusedCompanyEndsWithStatusOne) {
    // AAP_LoadCompany reports its line and returns 0 after reading the file, so the host says the
    // company was refused.
    const fs::path folder = FakeCompany("refused", "fail=load\n");
    const ProgramResult run = Import(folder, {"--format", "none"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "Orvelle: 13-period accounting is not currently supported.\n"
              "aap-import: the module refused the company\n");
}

TEST(FakeModuleImport, ModuleWithoutAllExportsIsRefused) {
    const fs::path folder = FakeCompany("incomplete", "");
    // The host is expected to stop with a single line naming the export the module lacks.
    const ProgramResult run = Import(folder, {"--format", "none"}, kIncompleteModule);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("does not export AAP_LoadDetail"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
}

TEST(FakeModuleImport, UnbalancedEntriesAreListedUpToACap) {
    // Each of the first 25 entries has its credit short by 0.01, so 1234.5678 - 0.01 = 1234.5578.
    const fs::path folder =
        FakeCompany("unbalanced", "journal_entries=30\nunbalanced=25\nbudget_entries=0\n");
    const ProgramResult run = Import(folder, {"--format", "none"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Warning: 25 journal entries do not balance:\n"
                           "  entry 1 (JE 1, 1996-11-02): debits 1234.5678, credits 1234.5578\n"),
              std::string::npos)
        << run.out;
    // Only the first 20 unbalanced entries are listed; entry 20 is dated on day 1 + 20 % 28 = 21,
    // and the other 5 are only counted.
    EXPECT_NE(run.out.find("  entry 20 (JE 20, 1996-11-21)"), std::string::npos);
    EXPECT_EQ(run.out.find("  entry 21 "), std::string::npos);
    // The period totals are 30 × 1234.5678 = 37037.034 in debits and 25 × 0.01 = 0.25 less,
    // 37036.784, in credits.
    EXPECT_NE(run.out.find("  and 5 more\n"), std::string::npos);
    // The trial balance's period does not net to zero either.
    EXPECT_NE(run.out.find("Warning: the journal of period 5 of 1997 does not net to zero: debits "
                           "37037.034, credits 37036.784\n"),
              std::string::npos)
        << run.out;
}

TEST(FakeModuleImport, FilesThatAreNoCompany) {
    // notes.txt lacks the header line, so AAP_FindFirstCompany returns 0 and the host must write
    // nothing.
    const fs::path folder = FakeCompany("not-a-company", "");
    WriteFile(folder / "notes.txt", "just some text\n");

    ProgramResult run =
        RunProgram(kImport, {"--module", kFakeModule.string(), "-o", "out", "notes.txt"}, folder);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "aap-import: notes.txt is not a company database; out was left as it was\n");
    EXPECT_FALSE(fs::exists(folder / "out")) << "nothing written for a file that is no company";

    // A missing file is reported with the system's error text instead.
    run =
        RunProgram(kImport, {"--module", kFakeModule.string(), "-o", "out", "missing.db"}, folder);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "aap-import: cannot read missing.db: No such file or directory; out was left as it "
              "was\n");

    // --probe prints what AAP_LoadPackage gives even when the file is no company, and then fails.
    run = RunProgram(kImport, {"--module", kFakeModule.string(), "--probe", "notes.txt"}, folder);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "Package: Fake Package\nFile filter: *.fake\nLevel: 2\n");
    EXPECT_EQ(run.err, "aap-import: notes.txt is not a company database\n");
}

TEST(FakeModuleImport, FindsTheModuleBesideItselfThroughASymbolicLink) {
    // The installed layout: lib/aapvantrel/{aap-import,AAPVantrel.so} and a
    // link bin/aap-import pointing at the program.
    const fs::path root = FreshFolder("fake/installed");
    // Only the program and the module are copied, the module under the name the program looks for
    // beside itself; the link is relative, so the program must follow it to find lib/aapvantrel.
    fs::create_directories(root / "lib/aapvantrel");
    fs::create_directories(root / "bin");
    fs::copy_file(kImport, root / "lib/aapvantrel/aap-import");
    fs::copy_file(kFakeModule, root / "lib/aapvantrel/AAPVantrel.so");
    fs::create_symlink("../lib/aapvantrel/aap-import", root / "bin/aap-import");
    WriteFile(root / "company.txt", "AAP-FAKE-COMPANY\nname=Linked\n");

    // The run starts from root, so Path shows the company as it was given, relative.
    const ProgramResult run = RunProgram(root / "bin/aap-import", {"--probe", "company.txt"}, root);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              "Package: Fake Package\nFile filter: *.fake\nLevel: 2\n"
              "Company: Linked\nPath: company.txt\n");
}

}  // namespace
}  // namespace aap::host::test
