// A seed and options give a byte-identical company file; another seed gives another
// company of the same shape.
#include <gtest/gtest.h>

#include "company_database.h"
#include "company_file.h"

namespace {

// Only seed varies between calls, so two companies built from it differ in nothing but the seed.
CompanyOptions SmallCompany(std::uint64_t seed) {
    CompanyOptions options;
    options.seed = seed;
    options.lines = 2000;
    options.otherParts = 2;
    options.rollups = 3;
    return options;
}

TEST(Determinism, SameSeedGivesByteIdenticalFiles) {
    TemporaryFolder folder;
    WriteCompany(SmallCompany(42), folder.File("first.db").string());
    WriteCompany(SmallCompany(42), folder.File("second.db").string());
    const std::string first = ReadBytes(folder.File("first.db"));
    // A file that could not be read gives an empty string, and two empty strings would compare
    // equal, so emptiness is ruled out first.
    ASSERT_FALSE(first.empty());
    // EXPECT_TRUE on == keeps a failure from printing both files' whole contents, as EXPECT_EQ
    // would.
    EXPECT_TRUE(first == ReadBytes(folder.File("second.db")));
}

TEST(Determinism, AnotherSeedGivesOtherDataOfTheSameShape) {
    TemporaryFolder folder;
    WriteCompany(SmallCompany(42), folder.File("a.db").string());
    WriteCompany(SmallCompany(43), folder.File("b.db").string());
    CompanyDatabase a(folder.File("a.db"));
    CompanyDatabase b(folder.File("b.db"));
    const std::string lines =
        "SELECT Batch, Entry, Line, SubLine, Account, Description, DebitAmount FROM "
        "GL_JournalDetail ORDER BY rowid LIMIT 200";
    // The first 200 lines in storage order must differ somewhere between seeds 42 and 43.
    EXPECT_NE(a.Rows(lines), b.Rows(lines));
    const std::string shape =
        "SELECT (SELECT count(*) FROM GL_JournalDetail), (SELECT count(*) FROM Account), "
        "(SELECT group_concat(PartName) FROM AA_AccountParts)";
    // Line count, account count and the part names in group_concat order must match across the
    // seeds.
    EXPECT_EQ(a.Rows(shape), b.Rows(shape));
}

TEST(Determinism, ReplacesAnExistingFile) {
    TemporaryFolder folder;
    const auto path = folder.File("company.db");
    WriteCompany(SmallCompany(1), path.string());
    // Rewriting over an existing file must give the same bytes as writing to a new path.
    WriteCompany(SmallCompany(2), path.string());
    WriteCompany(SmallCompany(2), folder.File("fresh.db").string());
    EXPECT_TRUE(ReadBytes(path) == ReadBytes(folder.File("fresh.db")));
    // No file with the .partial suffix may be left beside the company.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
}

}  // namespace
