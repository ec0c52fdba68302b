// demo_company_test.cpp - aap-import end to end on the bundled demo company,
// through the real module loaded with dlopen: the whole output compared with
// files checked by hand against demo/demo.sql, two runs byte for byte, the
// files that must be refused (not a database, missing, damaged, uncommitted
// changes, 13 periods), summary.json against the demo's figures, amounts the
// module reads as 0, and (through the stand-in module, which hands the calls
// on) a company replaced during the import and imports stopped or killed.
//
// The expected files live in tests/host/expected/.  After a deliberate change
// of the output, run with AAP_UPDATE_EXPECTED=1 to rewrite them, and check
// the difference by hand before committing it.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "demo_fixture.h"
#include "run_program.h"

namespace aap::host::test {
namespace {

TEST_F(DemoCompany, CsvFromPeriodFiveMatchesTheCheckedFiles) {
    const ProgramResult run = Import({"--start-period", "5", "--output", "out", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* name : kCsvFiles) {
        ExpectFile(kExpected / "demo-period5" / name, ReadFile(folder_ / "out" / name));
    }
    ExpectFile(kExpected / "demo-period5" / "summary.txt", run.out);

    // A second run writes the same bytes.
    const ProgramResult again = Import({"--start-period", "5", "--output", "again", "demo.db"});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    for (const char* name : kCsvFiles) {
        EXPECT_EQ(ReadFile(folder_ / "again" / name), ReadFile(folder_ / "out" / name)) << name;
    }
}

TEST_F(DemoCompany, JsonLinesFromPeriodZeroMatchesTheCheckedFile) {
    const ProgramResult run =
        Import({"--format", "jsonl", "--start-period", "0", "--output", "demo.jsonl", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The last object is the summary, with the times of this run.
    const auto [objects, summary] = SplitSummary(ReadFile(folder_ / "demo.jsonl"));
    ExpectFile(kExpected / "demo-period0.jsonl", objects);
    ExpectFile(kExpected / "demo-period0-summary.txt", run.out);
    EXPECT_EQ(summary["type"], "summary");
    EXPECT_EQ(summary["journal"]["lines"], 80);

    // Standard output carries the same objects; the summary moves to stderr.
    const ProgramResult piped = Import({"--format", "jsonl", "--start-period", "0", "demo.db"});
    ASSERT_EQ(piped.exitStatus, 0) << piped.err;
    EXPECT_EQ(SplitSummary(piped.out).first, objects);
    EXPECT_NE(piped.err.find("Journal: 32 entries, 80 lines"), std::string::npos) << piped.err;
}

TEST_F(DemoCompany, JetTwinImportsTheSame) {
    fs::copy_file(kDemoJet, folder_ / "demo.mdb");
    const ProgramResult run = Import({"--start-period", "5", "--output", "out", "demo.mdb"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (const char* name : kCsvFiles) {
        if (std::string(name) == "company.csv") continue;  // names the file
        EXPECT_EQ(ReadFile(folder_ / "out" / name), ReadFile(kExpected / "demo-period5" / name))
            << name;
    }
}

TEST_F(DemoCompany, InstalledProgramFindsTheModuleThroughItsLink) {
    const fs::path prefix = folder_ / "installed";
    const ProgramResult install = RunProgram(
        AAP_CMAKE_COMMAND, {"--install", AAP_BUILD_DIR, "--prefix", prefix.string()}, folder_);
    ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
    ASSERT_TRUE(fs::is_symlink(prefix / "bin/aap-import"));
    // The manual page (made from --help), the licence, the notices and the README.
    EXPECT_NE(ReadFile(prefix / "share/man/man1/aap-import.1").find("\\-\\-check"),
              std::string::npos);
    for (const char* paper : {"LICENSE", "THIRD-PARTY-NOTICES.md", "README.md"}) {
        EXPECT_TRUE(fs::exists(prefix / "share/doc/aapvantrel" / paper)) << paper;
    }

    const ProgramResult installed = RunProgram(prefix / "bin/aap-import",
                                               {"--start-period", "5", "--output", "out", "--quiet",
                                                (prefix / "share/aapvantrel/demo.db").string()},
                                               folder_);
    ASSERT_EQ(installed.exitStatus, 0) << installed.err;
    EXPECT_EQ(ReadFile(folder_ / "out/lines.csv"),
              ReadFile(kExpected / "demo-period5" / "lines.csv"));
    // aap-check is installed beside it.
    const ProgramResult check =
        RunProgram(prefix / "bin/aap-import",
                   {"--check", (prefix / "share/aapvantrel/demo.db").string()}, folder_);
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

TEST_F(DemoCompany, ProbeShowsThePackageAndTheCompany) {
    const ProgramResult run = Import({"--probe", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ExpectFile(kExpected / "demo-probe.txt", run.out);
}

TEST_F(DemoCompany, FilesThatAreNoCompanyDatabase) {
    WriteFile(folder_ / "notes.mdb", "These are notes, not a database.\n");
    ProgramResult run = Import({"--output", "out", "notes.mdb"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "aap-import: notes.mdb is not a company database (neither a SQLite nor a Jet "
              "file); out was left as it was\n");

    run = Import({"--probe", "notes.mdb"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "aap-import: notes.mdb is not a company database (neither a SQLite nor a Jet "
              "file)\n");

    run = Import({"--output", "out", "missing.db"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err,
              "aap-import: cannot read missing.db: No such file or directory; out was left as "
              "it was\n");
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

TEST_F(DemoCompany, SummaryJsonHoldsTheFiguresOfTheDemo) {
    const ProgramResult run = Import({"--output", "out", "demo.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json summary = nlohmann::json::parse(ReadFile(folder_ / "out/summary.json"));

    const ProgramResult sha = RunProgram("/usr/bin/sha256sum", {"demo.db"}, folder_);
    ASSERT_EQ(sha.exitStatus, 0);
    const nlohmann::json& company = summary["company"];
    EXPECT_EQ(company["sha256"], sha.out.substr(0, 64));
    EXPECT_EQ(company["size"], fs::file_size(folder_ / "demo.db"));
    EXPECT_EQ(company["name"], "Harrow Valley Arts Alliance");
    EXPECT_EQ(company["fiscal_year"], 1997);
    EXPECT_EQ(company["selected_journal_entries"], 32);
    std::vector<std::pair<std::string, int>> codes;
    for (const auto& part : summary["parts"]) codes.emplace_back(part["part"], part["codes"]);
    EXPECT_EQ(codes, (std::vector<std::pair<std::string, int>>{
                         {"Account", 31}, {"Fund", 4}, {"Dept", 5}, {"Region", 3}, {"Group", 2}}));
    // The figures of demo/demo.sql, as the README quotes them.
    EXPECT_EQ(summary["journal"], nlohmann::json::parse(R"({"entries":32,"lines":80,)"
                                                        R"("debit":"295807.4917",)"
                                                        R"("credit":"295807.4917","exact":true})"));
    EXPECT_EQ(summary["beginning_balance"],
              nlohmann::json::parse(R"({"entries":1,"lines":20,"debit":"603258.045",)"
                                    R"("credit":"603258.045","exact":true})"));
    EXPECT_EQ(summary["budget"],
              nlohmann::json::parse(R"({"entries":24,"lines":180,"debit":"339227.88",)"
                                    R"("credit":"274388.41","quantity":"34721.5","exact":true})"));
    EXPECT_EQ(summary["warnings"], nlohmann::json::array());
    EXPECT_EQ(summary["changed_values"], nlohmann::json::array());
    EXPECT_EQ(summary["module_messages"]["count"], 0);
    // Eleven deposit references ("DEP 1196-2") fill their ten characters.
    ASSERT_EQ(summary["full_width_texts"].size(), 1u);
    EXPECT_EQ(summary["full_width_texts"][0]["field"], "entries.reference");
    EXPECT_EQ(summary["full_width_texts"][0]["count"], 11);
    EXPECT_LE(summary["started"].get<std::string>(), summary["finished"].get<std::string>());
    EXPECT_EQ(summary["output"]["files"].size(), 7u);
}

TEST_F(DemoCompany, AmountsOfANumDeclaredColumnAreCountedAndReported) {
    // Remade with CREATE TABLE ... AS SELECT, the detail table's columns are
    // declared NUM: its amounts are no longer currency, and read as 0.
    BuildVariant("num.db",
                 "CREATE TABLE Copy AS SELECT * FROM GL_JournalDetail;\n"
                 "DROP TABLE GL_JournalDetail;\n"
                 "ALTER TABLE Copy RENAME TO GL_JournalDetail;\n");
    ProgramResult run = Import({"--output", "out", "num.db"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("values of GL_JournalDetail.DebitAmount were read as 0 (stored as "),
              std::string::npos)
        << run.out;
    const nlohmann::json summary = nlohmann::json::parse(ReadFile(folder_ / "out/summary.json"));
    // Counted per stored type: whole amounts are integers, the others doubles.
    std::map<std::string, int64_t> counted;
    for (const auto& values : summary["changed_values"]) {
        EXPECT_EQ(values["reader"], "currency");
        EXPECT_EQ(values["change"], "read as 0");
        counted[values["table"].get<std::string>() + "." + values["column"].get<std::string>()] +=
            values["count"].get<int64_t>();
    }
    EXPECT_EQ(counted, (std::map<std::string, int64_t>{{"GL_JournalDetail.DebitAmount", 80},
                                                       {"GL_JournalDetail.CreditAmount", 80}}));
    EXPECT_EQ(summary["journal"]["debit"], "0") << "the stream itself is as the module gives it";

    run = Import({"--strict", "--output", "strict", "num.db"});
    EXPECT_EQ(run.exitStatus, 3);
}

TEST_F(DemoCompany, DamagedFilesAndUncommittedChangesAreToldApart) {
    const std::string demo = ReadFile(folder_ / "demo.db");
    const std::string jet = ReadFile(kDemoJet);
    WriteFile(folder_ / "cut.db", demo.substr(0, 20000));
    WriteFile(folder_ / "cut.mdb", jet.substr(0, 8192));
    WriteFile(folder_ / "wal.db", demo);
    WriteFile(folder_ / "wal.db-wal", "changes not yet checkpointed");
    WriteFile(folder_ / "nothing.db", "");
    const std::pair<const char*, const char*> cases[] = {
        {"cut.db", "cut.db looks like a SQLite file but cannot be read: "},
        {"cut.mdb", "cut.mdb looks like a Jet file but cannot be read: "},
        {"wal.db",
         "wal.db is a SQLite database whose changes in wal.db-wal are not yet written "
         "to the file itself; checkpoint them first, for example with: sqlite3 wal.db "
         "\"PRAGMA wal_checkpoint(TRUNCATE);\""},
        {"nothing.db", "nothing.db is not a company database (neither a SQLite nor a Jet file)"},
    };
    for (const auto& [file, message] : cases) {
        const ProgramResult run = Import({"--format", "none", file});
        EXPECT_EQ(run.exitStatus, 1) << file;
        EXPECT_EQ(run.err.rfind(std::string("aap-import: ") + message, 0), 0u) << run.err;
    }
}

TEST_F(DemoCompany, ACompanyReplacedBetweenTheJournalAndTheBudgetFails) {
    // The 34th entry call, after 32 journal entries and the beginning
    // balance, consolidates the budget: just before it, another demo company
    // with other budgets is renamed over the one being imported.
    const std::vector<std::string> companies = {"demo.db", "demo.mdb"};
    fs::copy_file(kDemoJet, folder_ / "demo.mdb");
    for (const std::string& company : companies) {
        SCOPED_TRACE(company);
        fs::copy_file(folder_ / company, folder_ / ("other-" + company));
        ForwardingCompany(company, "replace=34:other-" + company + "\n");
        const ProgramResult run =
            Import({"--module", kFakeModule.string(), "-o", "out", "company.txt"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("The database file '" + company + "' was replaced by another file"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(folder_ / "out"));
    }
}

TEST_F(DemoCompany, StoppedOrKilledImportsLeaveNothingOfTheModuleBehind) {
    const std::vector<std::string> companies = {"demo.db", "demo.mdb"};
    fs::copy_file(kDemoJet, folder_ / "demo.mdb");
    const fs::path temporary = folder_ / "tmp";
    fs::create_directories(temporary);
    ProgramOptions options;
    options.environment = {{"TMPDIR", temporary.string()}};
    for (const std::string& company : companies) {
        SCOPED_TRACE(company);
        // The 35th entry call delivers the first budget entry: the scratch
        // database (and a Jet company's working copy) exist by then.
        ForwardingCompany(company, "signal=TERM:35\n");
        ProgramResult run =
            Import({"--module", kFakeModule.string(), "-o", "out", "company.txt"}, options);
        EXPECT_EQ(run.exitStatus, 128 + SIGTERM) << run.err;
        EXPECT_TRUE(fs::is_empty(temporary)) << "the module was unloaded and cleaned up";

        ForwardingCompany(company, "signal=KILL:35\n");
        run = Import({"--module", kFakeModule.string(), "-o", "out", "company.txt"}, options);
        EXPECT_EQ(run.exitStatus, -1);
        std::vector<std::string> left;
        for (const auto& item : fs::directory_iterator(temporary)) {
            left.push_back(item.path().filename().string());
        }
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind("aapvantrel-", 0), 0u) << left[0];
        // The next run of the module removes what the killed one left.
        run = Import({"--probe", "demo.db"}, options);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(fs::is_empty(temporary));
        EXPECT_FALSE(fs::exists(folder_ / "out"));
    }
}

TEST_F(DemoCompany, ThirteenPeriodCompanyIsRefused) {
    // The demo company with a 13-period year.
    std::string sql = ReadFile(kDemoSql);
    const std::string twelve = "('Harrow Valley Arts Alliance', 1997, 12, 5)";
    const auto at = sql.find(twelve);
    ASSERT_NE(at, std::string::npos);
    sql.replace(at, twelve.size(), "('Harrow Valley Arts Alliance', 1997, 13, 5)");
    WriteFile(folder_ / "thirteen.sql", sql);
    ASSERT_EQ(RunProgram(kSqlToSqlite, {"thirteen.sql", "thirteen.db"}, folder_).exitStatus, 0);

    const ProgramResult run = Import({"--output", "out", "thirteen.db"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err.rfind("Orvelle: 13-period accounting is not currently supported.\n", 0), 0u)
        << run.err;
    const std::string reason =
        "aap-import: the module refused the company; out was left as it was\n";
    ASSERT_GE(run.err.size(), reason.size());
    EXPECT_EQ(run.err.substr(run.err.size() - reason.size()), reason) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace aap::host::test
