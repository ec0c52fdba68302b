// jet_first_page_test.cpp - a file's first page handed to the reader by
// whoever read it already (the engine reads it once, when it inspects the
// file): taken as the header instead of reading it again, and checked all
// the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "db/engine/cdb_exception.h"
#include "db/engine/jet/page_file.h"
#include "jet_test_support.h"

namespace {

using cdb::jet::PageFile;
using cdb::jet::ReadOnlyFile;
using ::testing::HasSubstr;

// A file in memory that counts the reads of its first bytes.
class CountingFile : public ReadOnlyFile {
  public:
    CountingFile(std::string bytes, int& headReads)
        : file_(ReadOnlyFile::FromBytes(std::move(bytes))), headReads_(headReads) {}
    std::uint64_t Size() const override { return file_->Size(); }
    void ReadAt(std::uint64_t offset, void* into, std::size_t size) override {
        if (offset == 0) ++headReads_;
        file_->ReadAt(offset, into, size);
    }

  private:
    std::unique_ptr<ReadOnlyFile> file_;
    int& headReads_;
};

std::span<const std::uint8_t> Bytes(const std::string& text, std::size_t size) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), size};
}

TEST(JetFirstPage, AHandedInPageIsTheHeaderAndTheFileIsNotReadThereAgain) {
    const std::string bytes = jet_test::ReadBytes(jet_test::DataFile("demo.mdb"));
    int headReads = 0;
    const auto pages = PageFile::Open(std::make_unique<CountingFile>(bytes, headReads), "demo.mdb",
                                      Bytes(bytes, 2048));
    EXPECT_EQ(headReads, 0);
    EXPECT_EQ(pages->PageSize(), 4096u);
    EXPECT_EQ(pages->PageCount(), bytes.size() / 4096);

    // Fewer bytes than a Jet 3 page are no header: the file is read.
    PageFile::Open(std::make_unique<CountingFile>(bytes, headReads), "demo.mdb", Bytes(bytes, 100));
    EXPECT_EQ(headReads, 1);
}

TEST(JetFirstPage, AHandedInPageIsCheckedAsTheFilesOwnWouldBe) {
    const std::string bytes = jet_test::ReadBytes(jet_test::DataFile("demo.mdb"));
    struct Case {
        std::size_t offset;
        char value;
        const char* failure;
    } const cases[] = {
        {4, 'X', "it is not a Jet database"},  // the signature
        {0x14, 5, "by a later version"},       // the version
    };
    for (const Case& c : cases) {
        std::string page = bytes.substr(0, 2048);
        page[c.offset] = c.value;
        int headReads = 0;
        try {
            PageFile::Open(std::make_unique<CountingFile>(bytes, headReads), "demo.mdb",
                           Bytes(page, page.size()));
            ADD_FAILURE() << "opened with byte " << c.offset << " changed";
        } catch (const cdb::CdbException& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(c.failure));
        }
    }
}

}  // namespace
