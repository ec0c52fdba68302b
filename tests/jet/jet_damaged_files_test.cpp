// jet_damaged_files_test.cpp - files that are not Jet databases, or are
// truncated, zeroed, encrypted or otherwise damaged, fail with CdbException
// (never a crash, a hang or silently wrong rows), and so does every input
// the fuzzer ever found to crash or hang a reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/engine/cdb_exception.h"
#include "db/engine/jet/jet_database.h"
#include "db/engine/jet/jet_table_loader.h"
#include "jet_test_support.h"
#include "twin_comparison.h"

namespace {

using cdb::jet::JetTableLoader;
using ::testing::AllOf;
using ::testing::HasSubstr;

constexpr std::size_t kPage = 4096;

struct LoadResult {
    std::string failure;  // the CdbException's text, empty when all went well
    jet_test::Database copy = jet_test::MemoryDatabase();
    std::vector<std::string> tables;
};

// Opens `path` and loads every table; stops at the first CdbException.
LoadResult LoadEverything(const std::string& path) {
    LoadResult result;
    try {
        const auto loader = JetTableLoader::Open(path);
        result.tables = loader->TableNames();
        for (const std::string& table : result.tables) loader->LoadTable(table, result.copy.get());
    } catch (const cdb::CdbException& failure) {
        result.failure = failure.what();
    }
    return result;
}

std::string FailureOf(const std::string& path) {
    const LoadResult result = LoadEverything(path);
    EXPECT_FALSE(result.failure.empty()) << path << " loaded";
    return result.failure;
}

TEST(JetDamagedFiles, WhatIsNotAJetFileIsRejectedBeforeAnyReading) {
    jet_test::TempFolder folder;
    jet_test::WriteBytes(folder.File("empty.mdb"), "");
    jet_test::WriteBytes(folder.File("notes.mdb"), "Standard text, not a database\n");
    std::string cut = jet_test::ReadBytes(jet_test::DataFile("demo.mdb")).substr(0, 100'000);
    jet_test::WriteBytes(folder.File("cut.mdb"), cut);

#ifdef _WIN32
    EXPECT_THAT(FailureOf(folder.File("missing.mdb")), HasSubstr("not found"));
#else
    EXPECT_THAT(FailureOf(folder.File("missing.mdb")), HasSubstr("No such file"));
#endif
    EXPECT_THAT(FailureOf(folder.Path()), HasSubstr("not a file"));
    EXPECT_THAT(FailureOf(folder.File("empty.mdb")), HasSubstr("not a Jet database"));
    EXPECT_THAT(FailureOf(folder.File("notes.mdb")), HasSubstr("not a Jet database"));
    EXPECT_THAT(FailureOf(folder.File("cut.mdb")),
                HasSubstr("not a whole number of 4096-byte pages"));
    EXPECT_THAT(FailureOf(folder.File("cut.mdb")), HasSubstr("cut.mdb"));
}

TEST(JetDamagedFiles, AFileCutAtAPageBoundaryFails) {
    jet_test::TempFolder folder;
    const std::string whole = jet_test::ReadBytes(jet_test::DataFile("demo.mdb"));
    for (const std::size_t pages : {2, 8, 40, 80}) {
        jet_test::WriteBytes(folder.File("cut.mdb"), whole.substr(0, pages * kPage));
        EXPECT_FALSE(FailureOf(folder.File("cut.mdb")).empty()) << pages << " pages";
    }
}

TEST(JetDamagedFiles, EncryptedPagesAreRefused) {
    // Byte 0x3e of the (masked) header holds the page encryption key.
    jet_test::TempFolder folder;
    std::string bytes = jet_test::ReadBytes(jet_test::DataFile("types.mdb"));
    bytes[0x3e] = static_cast<char>(bytes[0x3e] ^ 0x5a);
    jet_test::WriteBytes(folder.File("encrypted.mdb"), bytes);
    EXPECT_THAT(FailureOf(folder.File("encrypted.mdb")), HasSubstr("encrypted"));
}

// types.mdb with one structure damaged; the table TypeCases must fail with
// a message that names the file, the table and what is wrong, and no walk
// may go round for ever or take memory the file does not hold.
class DamagedStructure : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto database = cdb::jet::JetDatabase::Open(jet_test::DataFile("types.mdb"));
        definition_ = database->Tables().at(0).definitionPage;
        data_ = image_.FirstDataPage(definition_);
    }
    std::string Failure() {
        const std::string path = folder_.File("damaged.mdb");
        jet_test::WriteBytes(path, image_.Bytes());
        return FailureOf(path);
    }

    jet_test::TempFolder folder_;
    jet_test::JetImage image_{jet_test::ReadBytes(jet_test::DataFile("types.mdb"))};
    std::uint32_t definition_ = 0;  // TypeCases' definition page
    std::uint32_t data_ = 0;        // its first data page
};

TEST_F(DamagedStructure, ATableDefinitionWhosePagesLoop) {
    image_.Put(definition_ * kPage + 4, 4, definition_);
    EXPECT_THAT(Failure(), AllOf(HasSubstr("damaged.mdb"), HasSubstr("'TypeCases'"),
                                 HasSubstr("pages of the table definition form a loop")));
}

TEST_F(DamagedStructure, AMovedRowThatPointsAtItself) {
    image_.Put(jet_test::JetImage::SlotEntry(data_, 0), 2,
               image_.Get(jet_test::JetImage::SlotEntry(data_, 0), 2) | 0x4000);
    image_.Put(image_.RowStart(data_, 0), 4, data_ << 8);
    EXPECT_THAT(Failure(), AllOf(HasSubstr("'TypeCases'"), HasSubstr("form a loop")));
}

TEST_F(DamagedStructure, ALongValueThatPointsAtItself) {
    // The memo of 12000 characters (24000 bytes, kind 0x00: chained): its
    // header in the row, then the row its pointer names, made to name itself.
    const std::size_t header = image_.Bytes().find(std::string("\xC0\x5D\x00\x00", 4));
    ASSERT_NE(header, std::string::npos);
    const std::uint32_t pointer = image_.Get(header + 4, 4);
    image_.Put(image_.RowStart(pointer >> 8, pointer & 0xFF), 4, pointer);
    EXPECT_THAT(Failure(), AllOf(HasSubstr("'TypeCases'"),
                                 HasSubstr("the pages of a long value form a loop")));
}

TEST_F(DamagedStructure, ARowCountFarBeyondThePages) {
    image_.Put(definition_ * kPage + 16, 4, 0x7FFFFFFF);
    EXPECT_THAT(Failure(), AllOf(HasSubstr("'TypeCases'"), HasSubstr("21 rows were found"),
                                 HasSubstr("says 2147483647")));
}

TEST_F(DamagedStructure, AnEmptyUsageMap) {
    const std::uint32_t map = image_.Get(definition_ * kPage + 55, 4);
    const unsigned slot = map & 0xFF;
    const std::uint32_t page = map >> 8;
    const std::uint32_t end =
        slot == 0 ? kPage : image_.Get(jet_test::JetImage::SlotEntry(page, slot - 1), 2) & 0x1FFF;
    image_.Put(jet_test::JetImage::SlotEntry(page, slot), 2, end);
    EXPECT_THAT(Failure(),
                AllOf(HasSubstr("'TypeCases'"), HasSubstr("page " + std::to_string(page))));
}

TEST_F(DamagedStructure, APageClaimingMoreRowsThanFit) {
    image_.Put(data_ * kPage + 12, 2, 0xFFFF);
    EXPECT_THAT(Failure(), AllOf(HasSubstr("'TypeCases'"), HasSubstr("more than fit")));
}

// Each byte of TypeCases' definition and of the start of its first data
// page, flipped in turn: the file must read whole or fail with CdbException.
// (A flipped value cannot be noticed: Jet keeps no checksums.)
TEST(JetDamagedFiles, FlippedBytesFailOrRead) {
    const std::string whole = jet_test::ReadBytes(jet_test::DataFile("types.mdb"));
    const auto database = cdb::jet::JetDatabase::Open(jet_test::DataFile("types.mdb"));
    const std::uint32_t definition = database->Tables().at(0).definitionPage;
    const std::uint32_t data = jet_test::JetImage(whole).FirstDataPage(definition);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < 1024; ++i) offsets.push_back(definition * kPage + i);
    for (std::size_t i = 0; i < 256; ++i) offsets.push_back(data * kPage + i);
    int failed = 0;
    for (const std::size_t at : offsets) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(~bytes[at]);
        try {
            const auto flipped = cdb::jet::JetDatabase::Open(
                cdb::jet::ReadOnlyFile::FromBytes(std::move(bytes)), "flipped.mdb");
            for (const auto& table : flipped->Tables()) {
                const auto reader = flipped->OpenTable(table.name);
                while (reader->Next()) {
                }
            }
        } catch (const cdb::CdbException&) {
            ++failed;
        }
    }
    EXPECT_GT(failed, 0);
}

// Jet keeps no checksums, so a changed value cannot be noticed; but a page
// that is gone (zeroed) must never go unnoticed: each table either fails or
// arrives exactly as it was.
TEST(JetDamagedFiles, AZeroedPageFailsOrChangesNothing) {
    jet_test::TempFolder folder;
    for (const std::string fixture : {"types", "demo"}) {
        const auto twin = jet_test::OpenReadOnly(jet_test::DataFile(fixture + ".db"));
        const std::string whole = jet_test::ReadBytes(jet_test::DataFile(fixture + ".mdb"));
        const auto expectedTables =
            JetTableLoader::Open(jet_test::DataFile(fixture + ".mdb"))->TableNames();
        for (std::size_t page = 1; page < whole.size() / kPage; ++page) {
            std::string damaged = whole;
            std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(page * kPage), kPage, '\0');
            jet_test::WriteBytes(folder.File("zeroed.mdb"), damaged);
            const LoadResult result = LoadEverything(folder.File("zeroed.mdb"));
            if (!result.failure.empty()) continue;
            ASSERT_EQ(result.tables, expectedTables) << fixture << " page " << page;
            for (const std::string& table : expectedTables) {
                EXPECT_THAT(jet_test::CompareWithTwin(twin.get(), result.copy.get(), table),
                            ::testing::IsEmpty())
                    << fixture << " page " << page;
            }
        }
    }
}

// Inputs kept from fuzzing: each once crashed or hung a reader (the first
// four libmdb in the former reader program).
TEST(JetDamagedFiles, EveryKeptRegressionInputFailsCleanly) {
    const std::string folder = jet_test::DataFile("regressions");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".mdb") continue;
        const std::string failure = FailureOf(entry.path().string());
        EXPECT_THAT(failure, HasSubstr(entry.path().filename().string()));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
