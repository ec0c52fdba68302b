// jet_writer_twin_test.cpp - the Jet files that sqlite-to-jet writes of the
// type cases and of the demo company load, value by value, as their SQLite
// sources: every Jet type at its edges, Nulls beside empty texts, compressed
// and two-byte text, memos in the row, on one page and over several pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "db/engine/jet/jet_table_loader.h"
#include "jet_test_support.h"
#include "jet_writer.h"
#include "twin_comparison.h"

namespace {

using cdb::jet::JetTableLoader;

class JetWriterTwin : public ::testing::TestWithParam<std::string> {};

TEST_P(JetWriterTwin, LoadsAsItsSqliteSource) {
    const std::string source = jet_test::DataFile(GetParam());
    jet_test::TempFolder folder;
    const std::string written = folder.File("written.mdb");
    jet::WriteJetFile(source, written, {});

    const auto loader = JetTableLoader::Open(written);
    const auto twin = jet_test::OpenReadOnly(source);
    const auto names = jet_test::Query(
        twin.get(), "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
    std::vector<std::string> tables;
    for (const auto& row : names) tables.push_back(std::get<std::string>(row[0]));
    ASSERT_EQ(loader->TableNames(), tables);

    const auto copy = jet_test::MemoryDatabase();
    for (const std::string& table : tables) {
        loader->LoadTable(table, copy.get());
        EXPECT_THAT(jet_test::CompareWithTwin(twin.get(), copy.get(), table), ::testing::IsEmpty())
            << table;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JetWriterTwin, ::testing::Values("types.db", "demo.db"),
                         [](const auto& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
