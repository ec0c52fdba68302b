// jet_loader_values_test.cpp - the loader's tables (Jet virtual tables) of the
// type cases and of the demo company agree value by value with their SQLite
// twins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "db/engine/cdb_exception.h"
#include "db/engine/jet/jet_table_loader.h"
#include "jet_test_support.h"
#include "twin_comparison.h"

namespace {

using cdb::jet::JetTableLoader;
using jet_test::Blob;
using jet_test::DataFile;
using jet_test::Value;
using ::testing::IsEmpty;

// Fills a fresh in-memory SQLite database with every table the loader lists, one LoadTable call
// each in the loader's order; the tests below then check the file's contents by querying this copy
// with SQL.
jet_test::Database LoadAll(JetTableLoader& loader) {
    auto copy = jet_test::MemoryDatabase();
    for (const std::string& table : loader.TableNames()) loader.LoadTable(table, copy.get());
    return copy;
}

TEST(JetTypeCases, EveryValueEqualsTheSqliteTwin) {
    const auto loader = JetTableLoader::Open(DataFile("types.mdb"));
    // The types file must hold exactly this one table, so the twin comparison below covers all
    // that the loader read from it.
    ASSERT_THAT(loader->TableNames(), ::testing::ElementsAre("TypeCases"));
    const auto copy = LoadAll(*loader);
    const auto twin = jet_test::OpenReadOnly(DataFile("types.db"));
    EXPECT_THAT(jet_test::CompareWithTwin(twin.get(), copy.get(), "TypeCases"), IsEmpty());
}

// The edges that matter most, pinned without going through the twin.
TEST(JetTypeCases, EdgeValuesArriveExactly) {
    const auto loader = JetTableLoader::Open(DataFile("types.mdb"));
    const auto copy = LoadAll(*loader);
    struct Case {
        int row;
        const char* expression;
        Value expected;
    };
    using namespace std::string_literals;
    // Each case selects one expression from the row with that CaseId; std::monostate stands for
    // SQL NULL, so row 1 (Nulls) is kept apart from row 2 (empty texts). A comparison such as
    // DateVal = DoubleVal yields the integer 1 when SQLite finds both sides equal, and dates are
    // checked as real day numbers such as -1.25.
    const Case cases[] = {
        {1, "MemoVal", std::monostate{}},
        {1, "Text255", std::monostate{}},
        {1, "BitVal", std::int64_t{0}},
        {2, "MemoVal", ""s},
        {2, "Text1", ""s},
        {2, "DateVal", 0.0},
        {3, "MoneyVal", std::int64_t{9223372036854770000}},
        {4, "MoneyVal", std::int64_t{-9223372036854770000}},
        {3, "ShortVal", std::int64_t{32767}},
        {4, "LongVal", std::int64_t{-2147483648}},
        {3, "ByteVal", std::int64_t{255}},
        {3, "BitVal", std::int64_t{1}},
        {5, "DateVal", -1.25},
        {6, "MoneyVal", std::int64_t{123456}},
        {8, "MoneyVal", std::int64_t{-1}},
        {12, "MoneyVal", std::int64_t{1234567890123456}},
        {8, "DateVal = DoubleVal", std::int64_t{1}},
        {9, "DateVal", -53688.0},
        {3, "DateVal", 2958465.0},
        {11, "DateVal", -657435.0},
        {20, "DoubleVal", 5e-324},
        {20, "SingleVal", static_cast<double>(1.401298464324817e-45f)},
        {16, "CAST(Text10 AS BLOB)", Blob{"abc\0def"s}},
        {15, "Text1", "\u20ac"s},
        {14, "Text10", "M\u00fcller"s},
        {17, "Text1", " "s},
        {19, "length(MemoVal)", std::int64_t{12000}},
    };
    // One query per case; the size check stops the test before rows[0] is read from an empty
    // result.
    for (const Case& c : cases) {
        const auto rows = jet_test::Query(
            copy.get(), std::string("SELECT ") + c.expression +
                            " FROM TypeCases WHERE CaseId = " + std::to_string(c.row));
        ASSERT_EQ(rows.size(), 1u) << "row " << c.row;
        EXPECT_EQ(rows[0][0], c.expected) << "row " << c.row << ", " << c.expression << ": got "
                                          << jet_test::Describe(rows[0][0]);
    }
}

TEST(JetTypeCases, MemoSpreadOverSeveralPagesArrivesWholeAndInOrder) {
    const auto loader = JetTableLoader::Open(DataFile("types.mdb"));
    const auto copy = LoadAll(*loader);
    std::string expected;
    // Builds "00001;00002;" up to "02000;": 2000 pieces of 6 characters each, 12000 in all, the
    // same length the edge case checks for row 19; piece[8] leaves room for the terminator.
    for (int i = 1; i <= 2000; ++i) {
        char piece[8];
        std::snprintf(piece, sizeof piece, "%05d;", i);
        expected += piece;
    }
    const auto rows =
        jet_test::Query(copy.get(), "SELECT MemoVal FROM TypeCases WHERE CaseId = 19");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value(expected));
}

TEST(JetDemoCompany, EveryTableEqualsTheSqliteTwinRowForRow) {
    const auto loader = JetTableLoader::Open(DataFile("demo.mdb"));
    const auto twin = jet_test::OpenReadOnly(DataFile("demo.db"));
    // Twin tables in creation order (sqlite_master rowid); the loader must name the same tables in
    // the same order, not just the same set.
    std::vector<std::string> twinTables;
    for (const auto& row : jet_test::Query(
             twin.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
        twinTables.push_back(std::get<std::string>(row[0]));
    }
    ASSERT_EQ(loader->TableNames(), twinTables);

    // All tables are loaded before any comparison, so each one is compared against a database that
    // already holds every other table.
    const auto copy = LoadAll(*loader);
    for (const std::string& table : twinTables) {
        EXPECT_THAT(jet_test::CompareWithTwin(twin.get(), copy.get(), table), IsEmpty());
    }
}

TEST(JetDemoCompany, LoadsOnlyTheNamedTableIntoTheGivenSchema) {
    const auto loader = JetTableLoader::Open(DataFile("demo.mdb"));
    auto copy = jet_test::MemoryDatabase();
    // A second in-memory database attached as "company" gives LoadTable a schema other than main,
    // so the union below can tell where the table went.
    ASSERT_EQ(sqlite3_exec(copy.get(), "ATTACH ':memory:' AS company", nullptr, nullptr, nullptr),
              SQLITE_OK);
    loader->LoadTable("GL_ControlInformation", copy.get(), "company");

    const auto tables =
        jet_test::Query(copy.get(),
                        "SELECT name FROM company.sqlite_master WHERE type = 'table' UNION ALL "
                        "SELECT name FROM main.sqlite_master WHERE type = 'table'");
    // One table across both schemas means only the named table was created, and the expected name
    // shows it is the one.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0][0], Value(std::string("GL_ControlInformation")));
    const auto control = jet_test::Query(
        copy.get(),
        "SELECT FiscalYear, NumberOfPeriods, CurrentGLPeriod FROM company.GL_ControlInformation");
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0], (jet_test::Row{std::int64_t{1997}, std::int64_t{12}, std::int64_t{5}}));
}

TEST(JetDemoCompany, UnknownTableOrSecondLoadFailsAndLeavesNothingBehind) {
    const auto loader = JetTableLoader::Open(DataFile("demo.mdb"));
    auto copy = jet_test::MemoryDatabase();
    // The unknown name throws. The second load of Fund throws too, yet the count of 4 shows the
    // rows from the first load remain afterwards.
    EXPECT_THROW(loader->LoadTable("NoSuchTable", copy.get()), cdb::CdbException);
    loader->LoadTable("Fund", copy.get());
    EXPECT_THROW(loader->LoadTable("Fund", copy.get()), cdb::CdbException);
    EXPECT_EQ(jet_test::Query(copy.get(), "SELECT count(*) FROM Fund")[0][0],
              Value(std::int64_t{4}));
    // The failed second load rolled back its savepoint: the connection is usable.
    EXPECT_EQ(sqlite3_get_autocommit(copy.get()), 1);
}

TEST(JetDemoCompany, TheFileIsNeverWritten) {
    const std::string path = DataFile("demo.mdb");
    // The whole file is read before and after loading every table, and the two byte strings must
    // be equal.
    const std::string before = jet_test::ReadBytes(path);
    const auto loader = JetTableLoader::Open(path);
    LoadAll(*loader);
    EXPECT_TRUE(jet_test::ReadBytes(path) == before);
}

}  // namespace
