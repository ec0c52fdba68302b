// company_test.cpp - company discovery and the company load through the
// exported functions, on companies built from SQL.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "company_fixture.h"
#include "plugin/exports.h"

namespace aap::test {
namespace {

// Reads a 19-character structure field as text up to its first NUL, so part names and empty slots
// compare as plain strings.
std::string Slot(const char (&field)[19]) {
    return std::string(field);
}

// Each Load builds a fresh, numbered company file in the test's own folder, so cases within one
// test never reuse a database. TearDown unloads whatever the last Load left, whether that load
// succeeded or not.
class CompanyTest : public ::testing::Test {
  protected:
    // Builds the small company with `changes` applied and loads it.
    int Load(const std::string& changes, int16_t startPeriod = 5) {
        // The counter gives company1.db, company2.db and so on, one new file per call.
        path_ = folder_.File("company" + std::to_string(++built_) + ".db");
        // The changes run after the reference rows exist, so a case can update, delete or drop
        // them.
        BuildSqliteFile(path_, SmallCompanySql() + changes);
        host_.Prepare(path_, startPeriod);
        // Returns the module's answer: 1 for a loaded company, 0 otherwise.
        return AAP_LoadCompany(&host_.company, &host_.structure, &host_.entryTotal);
    }
    // The unload is called here even after a failed load, and Variants also calls it between
    // cases.
    void TearDown() override { AAP_UnloadCompany(nullptr, &host_.structure); }

    TempFolder folder_;
    std::string path_;
    int built_ = 0;
    HostRecords host_;
};

TEST_F(CompanyTest, LoadsTheCalendarAndTheReferenceStructure) {
    MessageRecorder recorder;
    // Filling the note with 'N' lets the checks below show that the load writes only a terminating
    // NUL into the first byte and leaves the rest alone.
    std::memset(host_.company.companyNote, 'N', sizeof host_.company.companyNote);
    ASSERT_EQ(Load(""), 1);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_STREQ(host_.company.companyName, "Small Test Company");
    // The unary plus promotes narrow integer fields so that gtest prints them as numbers rather
    // than characters.
    EXPECT_EQ(+host_.company.fiscalYear, 1997);
    EXPECT_EQ(+host_.company.fiscalStartMonth, 7);
    // Prepare put 5 here; the load overwrote it with the company's own period.
    EXPECT_EQ(+host_.company.currentPeriod, 7);  // now CurrentGLPeriod
    EXPECT_EQ(host_.company.companyNote[0], '\0');
    EXPECT_EQ(host_.company.companyNote[1], 'N');
    // The extra entry is the beginning-balance entry, which the journal stream delivers after the
    // journal entries. Budget entries are not counted.
    EXPECT_EQ(host_.entryTotal, 3);  // entries 1/1 and 1/2, plus one

    const AccountStructure& s = host_.structure;
    // Parts and linked slots are counted separately: 2 parts (Account, Fund) and 3 linked slots
    // (Dept, Region, Group), which together fill slots 0 to 4.
    EXPECT_EQ(+s.partCount, 2);
    EXPECT_EQ(+s.linkedCount, 3);
    // After a load, the structure points at its first part.
    EXPECT_EQ(+s.currentPart, 0);
    // Dept is listed as "Joined" because rollups hang on it; without rollups it stays "Derived"
    // (see the "no rollups" case).
    const std::vector<std::vector<std::string>> slots = {
        {"Account", "Prime", "", "Account"},         {"Fund", "Other", "", "Fund"},
        {"Dept", "Joined", "Account", "Department"}, {"Region", "Rollup", "Account", "Region"},
        {"Group", "Rollup", "Fund", "Group"},
    };
    // Account codes are 10 characters wide; every other slot here is 4.
    const int16_t sizes[] = {10, 4, 4, 4, 4};
    for (size_t i = 0; i < slots.size(); ++i) {
        // Name fields are read through Slot; type and heading fields are read directly as C
        // strings.
        EXPECT_EQ(Slot(s.partName[i]), slots[i][0]) << i;
        EXPECT_EQ(std::string(s.partType[i]), slots[i][1]) << i;
        EXPECT_EQ(Slot(s.basePartName[i]), slots[i][2]) << i;
        EXPECT_EQ(std::string(s.briefHeading[i]), slots[i][3]) << i;
        EXPECT_EQ(+s.fieldSize[i], sizes[i]) << i;
    }
}

// One load scenario. An empty message means no message may be shown, and a null check means only
// the result and the message are verified.
struct LoadCase {
    const char* name;
    std::string changes;
    int result;
    std::string message;  // empty: none
    std::function<void(const HostRecords&)> check;
};

TEST_F(CompanyTest, Variants) {
    std::string manyRollups;
    // 28 extra rollups on top of the 5 reference slots makes 33, which is more than the 30 the
    // load accepts.
    for (int i = 0; i < 28; ++i) {
        manyRollups += "INSERT INTO AA_Rollups VALUES ('Region', 'Dept', 4, 'R');\n";
    }
    // Inserts 248 entries in batch 10, numbered 1 to 248, in 1998 period 1, so all of them fall
    // after the start point. With the two reference entries that makes 250, and with the beginning
    // balance 251.
    std::string manyEntries =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 248) "
        "INSERT INTO GL_JournalEntry SELECT 10, i, 1998, 1, 0, '1997-07-01', 'GJ', 1998, 1, "
        "'1997-07-01', 'R', 'E' FROM n;";
    const std::vector<LoadCase> cases = {
        {"no rollups", "DELETE FROM AA_Rollups;", 1, "",
         [](const HostRecords& h) {
             // With no rollups, Dept is the only linked slot and keeps its Derived type and its
             // base, Account.
             EXPECT_EQ(+h.structure.partCount, 2);
             EXPECT_EQ(+h.structure.linkedCount, 1);
             EXPECT_STREQ(h.structure.partType[2], "Derived");
             EXPECT_STREQ(h.structure.basePartName[2], "Account");
         }},
        {"two rollups on one Derived part",
         "CREATE TABLE Area (Area TEXT(4), Description TEXT(50), BriefDescription TEXT(30), "
         "Status TEXT(1)); INSERT INTO AA_Rollups VALUES ('Area', 'Dept', 4, 'Area');",
         1, "",
         [](const HostRecords& h) {
             // Rollup order: Area (Dept), Region (Dept), Group (Fund).
             EXPECT_EQ(+h.structure.linkedCount, 4);
             // The first rollup on Dept takes Dept's own base, Account, just as Region does in the
             // main test. The second rollup, Region, names Dept as its base.
             EXPECT_STREQ(h.structure.partName[3], "Area");
             EXPECT_STREQ(h.structure.basePartName[3], "Account");
             EXPECT_STREQ(h.structure.partName[4], "Region");
             EXPECT_STREQ(h.structure.basePartName[4], "Dept");
             EXPECT_STREQ(h.structure.partType[2], "Joined");
         }},
        {"rollup naming no part",
         "CREATE TABLE Zone (Zone TEXT(4), Description TEXT(50), BriefDescription TEXT(30), "
         "Status TEXT(1)); INSERT INTO AA_Rollups VALUES ('Zone', 'Nowhere', -1, 'Zone');",
         1, "",
         [](const HostRecords& h) {
             // An unknown base part is kept as written, and the declared size of -1 is replaced by
             // 4. The new slot is slot 5, after the five reference slots.
             EXPECT_STREQ(h.structure.partName[5], "Zone");
             EXPECT_STREQ(h.structure.basePartName[5], "Nowhere");
             EXPECT_EQ(+h.structure.fieldSize[5], 4);
         }},
        {"empty part type is Other",
         "UPDATE AA_AccountParts SET PartType = '' WHERE PartName = 'Fund';", 1, "",
         [](const HostRecords& h) { EXPECT_STREQ(h.structure.partType[1], "Other"); }},
        {"begin date not a date",
         "UPDATE GL_AcctPeriod SET BeginDate = 'soon' WHERE PeriodNumber = 1;", 1, "",
         [](const HostRecords& h) { EXPECT_EQ(+h.company.fiscalStartMonth, 12); }},
        {"February with period 8",
         "UPDATE GL_AcctPeriod SET BeginDate = '1997-02-01', PeriodNumber = 8 "
         "WHERE PeriodNumber = 1;",
         1, "", [](const HostRecords& h) { EXPECT_EQ(+h.company.fiscalStartMonth, 7); }},
        {"December with period 12",
         "UPDATE GL_AcctPeriod SET BeginDate = '1997-12-01', PeriodNumber = 12 "
         "WHERE PeriodNumber = 1;",
         1, "", [](const HostRecords& h) { EXPECT_EQ(+h.company.fiscalStartMonth, 1); }},
        {"250 qualifying entries", manyEntries, 1, "",
         [](const HostRecords& h) { EXPECT_EQ(h.entryTotal, 251); }},
        {"13 periods", "UPDATE GL_ControlInformation SET NumberOfPeriods = 13;", 0,
         "13-period accounting is not currently supported.",
         [](const HostRecords& h) {
             // The calendar is already written when 13 periods are refused, but the current
             // period, the structure count and the entry total are not.
             EXPECT_EQ(+h.company.fiscalStartMonth, 7);
             EXPECT_EQ(+h.company.fiscalYear, 1997);
             EXPECT_EQ(+h.company.currentPeriod, 5);  // still the host's value
             EXPECT_EQ(+h.structure.partCount, 0);
             EXPECT_EQ(h.entryTotal, -7);
         }},
        {"only period 0", "DELETE FROM GL_AcctPeriod WHERE PeriodNumber <> 0;", 0,
         "Not enough accounting period information to continue.", nullptr},
        {"no detail table", "DROP TABLE GL_JournalDetail;", 0,
         "Unable to open the Vantrel Server tables.", nullptr},
        {"no control row", "DELETE FROM GL_ControlInformation;", 0,
         "Unable to open the Vantrel Server tables.", nullptr},
        {"missing part table", "DROP TABLE Region;", 0,
         "Unable to open the Vantrel Server account part tables.",
         [](const HostRecords& h) {
             // A failing part table leaves the count at the slots filled before it: Account, Fund
             // and Dept.
             EXPECT_EQ(+h.structure.partCount, 3);  // slots completed before the failing one
             EXPECT_EQ(+h.structure.currentPart, 0);
         }},
        {"no Prime part",
         "UPDATE AA_AccountParts SET PartType = 'Segment' WHERE PartName = 'Account';", 0,
         "Unable to open the Vantrel Server account part tables.", nullptr},
        {"two Prime parts",
         "UPDATE AA_AccountParts SET PartType = 'Prime' WHERE PartName = 'Fund';", 0,
         "Unable to open the Vantrel Server account part tables.", nullptr},
        {"Derived before Prime",
         "UPDATE AA_AccountParts SET PartNumber = 150 WHERE PartName = 'Account';", 0,
         "Unable to open the Vantrel Server account part tables.", nullptr},
        {"bracket in a part name",
         "UPDATE AA_AccountParts SET PartName = 'Fu]nd' WHERE PartName = 'Fund';", 0,
         "Unable to open the Vantrel Server account part tables.", nullptr},
        {"more than 30 slots", manyRollups, 0,
         "Unable to open the Vantrel Server account part tables.", nullptr},
    };
    // Resetting host_ and creating a new recorder per case means each check sees only what this
    // case's load wrote and showed.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = HostRecords{};
        MessageRecorder recorder;
        EXPECT_EQ(Load(c.changes), c.result);
        if (c.message.empty()) {
            EXPECT_TRUE(recorder.messages().empty());
        } else {
            // Every failure shows exactly one message, with the module's caption and style and
            // with an owner text beginning "no window".
            ASSERT_EQ(recorder.messages().size(), 1u);
            EXPECT_EQ(recorder.messages()[0].text, c.message);
            EXPECT_EQ(recorder.messages()[0].caption, "Orvelle");
            EXPECT_EQ(recorder.messages()[0].style, 0x30u);
            EXPECT_EQ(recorder.messages()[0].owner.rfind("no window", 0), 0u);
        }
        if (c.check) c.check(host_);
        // Unloads before the next case loads, so no case starts with a company already loaded.
        AAP_UnloadCompany(nullptr, &host_.structure);
    }
}

// A missing file leaves the company record and the entry total untouched, but the part and linked
// counts are zeroed. The message detail names the file.
TEST_F(CompanyTest, AMissingFileChangesNothingButTheCounts) {
    MessageRecorder recorder;
    host_.structure.partCount = 9;
    host_.structure.linkedCount = 9;
    std::strcpy(host_.company.companyName, "kept");
    host_.Prepare(folder_.File("missing.db"), 5);
    EXPECT_EQ(AAP_LoadCompany(&host_.company, &host_.structure, &host_.entryTotal), 0);
    ASSERT_EQ(recorder.Texts(),
              std::vector<std::string>{"Unable to open the Vantrel Server database."});
    EXPECT_NE(recorder.messages()[0].detail.find("missing.db"), std::string::npos);
    EXPECT_EQ(+host_.structure.partCount, 0);
    EXPECT_EQ(+host_.structure.linkedCount, 0);
    EXPECT_STREQ(host_.company.companyName, "kept");
    EXPECT_EQ(host_.entryTotal, -7);
}

// FindFirstCompany returns 1 and writes a name and path only when the file has a control row with
// a text name, and an empty text name counts. NULL or numeric names, a missing table, a text file,
// a missing file and a folder all return 0 and leave the host's values. No case shows a message.
TEST_F(CompanyTest, DiscoveryAnswersQuietly) {
    MessageRecorder recorder;
    const std::string good = folder_.File("good.db");
    BuildSqliteFile(good, SmallCompanySql());
    const std::string emptyName = folder_.File("empty-name.db");
    BuildSqliteFile(emptyName,
                    SmallCompanySql() + "UPDATE GL_ControlInformation SET CompanyName = '';");
    const std::string nullName = folder_.File("null-name.db");
    BuildSqliteFile(nullName,
                    SmallCompanySql() + "UPDATE GL_ControlInformation SET CompanyName = NULL;");
    const std::string numberName = folder_.File("number-name.db");
    BuildSqliteFile(numberName,
                    "CREATE TABLE GL_ControlInformation (CompanyName LONG);"
                    "INSERT INTO GL_ControlInformation VALUES (42);");
    const std::string noTable = folder_.File("other.db");
    BuildSqliteFile(noTable, "CREATE TABLE Something (A LONG);");
    const std::string text = folder_.File("notes.txt");
    BuildSqliteFile(folder_.File("unused.db"), "");
    {
        // Writes a plain text file so that discovery meets a file that is not a database.
        FILE* f = std::fopen(text.c_str(), "w");
        std::fputs("not a database at all\n", f);
        std::fclose(f);
    }

    struct Case {
        std::string path;
        int result;
        std::string name;
    };
    const Case cases[] = {
        {good, 1, "Small Test Company"},
        {emptyName, 1, ""},
        {nullName, 0, "host"},
        {numberName, 0, "host"},
        {noTable, 0, "host"},
        {text, 0, "host"},
        {folder_.File("missing.db"), 0, "host"},
        {folder_.path(), 0, "host"},
    };
    for (const Case& c : cases) {
        CompanyInfo company{};
        std::strcpy(company.companyName, "host");
        std::strcpy(company.companyPath, "host path");
        EXPECT_EQ(AAP_FindFirstCompany(c.path.c_str(), &company), c.result) << c.path;
        EXPECT_EQ(std::string(company.companyName), c.name) << c.path;
        EXPECT_EQ(std::string(company.companyPath), c.result == 1 ? c.path : "host path");
    }
    // After FindFirstCompany, FindNextCompany returns 0 and FindClose returns 1 here.
    EXPECT_EQ(AAP_FindNextCompany(), 0);
    EXPECT_EQ(AAP_FindClose(), 1);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CompanyTest, DiscoveryCutsLongPathsAndLeavesALoadedCompanyAlone) {
    // A company is loaded first so that the end of the test can check that discovery did not
    // disturb it.
    ASSERT_EQ(Load(""), 1);
    // A path of 255 characters is kept whole, a longer one cut to 255.
    for (size_t length : {255u, 256u, 300u}) {
        // Folders of at most 100 characters each, then the file.
        std::string path = folder_.path();
        // Folders of 100 'f' are added while more than 120 characters remain, which keeps every
        // single name well under the usual 255-byte limit. For example, a folder of 180 characters
        // with a length of 300 adds nothing: 300 − 180 is exactly 120.
        while (length - path.size() > 120) {
            path += "/" + std::string(100, 'f');
            std::filesystem::create_directories(path);
        }
        path += "/";
        // The file name fills the rest, minus 3 for ".db": from 181 characters after the slash,
        // 300 − 181 − 3 = 116 'p' plus ".db" gives exactly 300.
        path += std::string(length - path.size() - 3, 'p') + ".db";
        ASSERT_EQ(path.size(), length);
        BuildSqliteFile(path, SmallCompanySql());
        CompanyInfo company{};
        ASSERT_EQ(AAP_FindFirstCompany(path.c_str(), &company), 1);
        // The path is kept whole at 255 characters and cut to its first 255 when longer.
        EXPECT_EQ(std::string(company.companyPath), path.substr(0, 255));
    }
    // The loaded company still delivers its codes.
    host_.structure.currentPart = 1;
    EXPECT_EQ(AAP_LoadAcctPartCode(nullptr, &host_.structure, &host_.account), 1);
    EXPECT_STREQ(host_.account.segment[0], "BLD");
}

}  // namespace
}  // namespace aap::test
