// jet_samples_test.cpp - real Jet 3 and Jet 4 files written by Access (the
// shared jet-samples, read in place) load completely, and their values agree
// with the reference exports wherever an export's text is exact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "db/engine/jet/jet_table_loader.h"
#include "jet_test_support.h"
#include "reference_export.h"

namespace {

using cdb::jet::JetTableLoader;
using jet_test::Value;

// Expands to a bare if statement whose body is GTEST_SKIP with its streamed message, so it must be
// the first statement of a test body, followed by a semicolon. A machine without the shared
// samples then skips the test instead of failing it.
#define SKIP_WITHOUT_SAMPLE(file)                                                       \
    if (!jet_test::Exists(jet_test::SampleFile(file)))                                  \
    GTEST_SKIP() << "the shared Jet samples are not available: no " << (file) << " in " \
                 << jet_test::SamplesFolder()

// Table names such as "Order Details" hold spaces, so they are wrapped in double quotes to be read
// as one SQL identifier.
std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

// Rows are reported 1-based: index 0 gives "row 1, column <name>".
std::string Where(std::size_t row, const std::string& column) {
    return "row " + std::to_string(row + 1) + ", column " + column;
}

// Compares one copied value with an mdb-export field where the export's text
// is exact: integers, currency and texts.  Floating-point values, dates and
// OLE objects are printed lossily (or not at all) and are left out.
void ExpectAgrees(const std::string& declaredType, const Value& copied,
                  const jet_test::ExportField& exported, const std::string& where) {
    // BIT is counted as an integer, so its export text is read as a number just as LONG, SHORT and
    // BYTE are.
    const bool integerType = declaredType == "LONG" || declaredType == "SHORT" ||
                             declaredType == "BYTE" || declaredType == "BIT";
    // rfind(…, 0) == 0 is a prefix test, so any width such as "TEXT(50)" matches.
    const bool textType = declaredType == "MEMO" || declaredType.rfind("TEXT(", 0) == 0;
    if (integerType) {
        // An empty export field stands for Null. Otherwise the text is read in base 10, e.g. "-5"
        // gives the integer -5.
        const Value expected =
            exported.text.empty()
                ? Value(std::monostate{})
                : Value(std::int64_t{std::strtoll(exported.text.c_str(), nullptr, 10)});
        EXPECT_EQ(copied, expected) << where << ": " << jet_test::Describe(copied);
    } else if (declaredType == "CURRENCY_E4") {
        // The copy keeps currency as exact ten-thousandths, so the export's decimal is converted
        // the same way, e.g. "12.5" gives 125000.
        const Value expected = exported.text.empty()
                                   ? Value(std::monostate{})
                                   : Value(*jet_test::TenThousandths(exported.text));
        EXPECT_EQ(copied, expected) << where << ": " << jet_test::Describe(copied);
    } else if (textType) {
        // A quoted field is a non-empty text and must match byte for byte. Types not named in
        // these branches are not compared at all.
        if (exported.quoted) {
            EXPECT_EQ(copied, Value(exported.text)) << where << ": " << jet_test::Describe(copied);
        } else {
            // The export writes a Null and an empty text alike.
            EXPECT_TRUE(copied == Value(std::monostate{}) || copied == Value(std::string()))
                << where << ": " << jet_test::Describe(copied);
        }
    }
}

// The table's name in the file, and the name of its CSV export under reference/ in the samples
// folder.
struct NwindTable {
    const char* table;
    const char* reference;
};

class JetNwindTable : public ::testing::TestWithParam<NwindTable> {};

// The table is loaded into an in-memory database. Its columns are then matched by name and
// position against the export's header record, and its rows by position against the remaining
// records. The rows from SELECT * are therefore expected to come back in the export's record
// order.
TEST_P(JetNwindTable, LoadsCompletelyAndAgreesWithTheReferenceExport) {
    SKIP_WITHOUT_SAMPLE("nwind.mdb");
    const auto loader = JetTableLoader::Open(jet_test::SampleFile("nwind.mdb"));
    const auto copy = jet_test::MemoryDatabase();
    loader->LoadTable(GetParam().table, copy.get());

    const auto exported = jet_test::ParseCsv(
        jet_test::ReadBytes(jet_test::SamplesFolder() + "/reference/" + GetParam().reference));
    // Record 0 is the header, which is indexed just below.
    ASSERT_FALSE(exported.empty());
    const auto columns = jet_test::Columns(copy.get(), GetParam().table);
    ASSERT_EQ(columns.size(), exported[0].size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(columns[c].name, exported[0][c].text);

    const auto rows = jet_test::Query(copy.get(), "SELECT * FROM " + Quote(GetParam().table));
    // One record fewer than the export, because of the header.
    ASSERT_EQ(rows.size(), exported.size() - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Each record's width is checked before it is indexed by column.
        ASSERT_EQ(exported[r + 1].size(), columns.size()) << "reference row " << r + 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ExpectAgrees(columns[c].declaredType, rows[r][c], exported[r + 1][c],
                         Where(r, columns[c].name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, JetNwindTable,
                         ::testing::Values(NwindTable{"Categories", "nwind.Categories.csv"},
                                           NwindTable{"Customers", "nwind.Customers.csv"},
                                           NwindTable{"Employees", "nwind.Employees.csv"},
                                           NwindTable{"Order Details", "nwind.Order_Details.csv"},
                                           NwindTable{"Orders", "nwind.Orders.csv"},
                                           NwindTable{"Products", "nwind.Products.csv"},
                                           NwindTable{"Shippers", "nwind.Shippers.csv"},
                                           NwindTable{"Suppliers", "nwind.Suppliers.csv"},
                                           NwindTable{"Ums\u00e4tze", "nwind.Umsaetze.csv"}),
                         [](const auto& info) {
                             // The test name comes from the ASCII reference file name, so the
                             // non-ASCII table name never reaches it. The first 6 characters
                             // ("nwind.") are skipped, reading stops at the next '.', and only
                             // letters and digits are kept. For example, "nwind.Order_Details.csv"
                             // gives "OrderDetails".
                             std::string name;
                             for (const char c : std::string(info.param.reference).substr(6)) {
                                 if (c == '.') break;
                                 // The cast to unsigned char keeps std::isalnum defined for bytes
                                 // above 0x7F.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// In the catalog's stored order (its rows were rewritten over the years, so
// several slots point to where their row now lives).
TEST(JetNwind, ListsItsTablesIncludingANonAsciiName) {
    SKIP_WITHOUT_SAMPLE("nwind.mdb");
    const auto loader = JetTableLoader::Open(jet_test::SampleFile("nwind.mdb"));
    // The vector comparison is order-sensitive, so both the stored order and the exact bytes of
    // "Umsätze" are checked.
    EXPECT_EQ(
        loader->TableNames(),
        (std::vector<std::string>{"Categories", "Customers", "Employees", "Order Details", "Orders",
                                  "Products", "Shippers", "Suppliers", "Ums\u00e4tze"}));
}

TEST(JetNwind, OleObjectsArriveAsBlobs) {
    SKIP_WITHOUT_SAMPLE("nwind.mdb");
    const auto loader = JetTableLoader::Open(jet_test::SampleFile("nwind.mdb"));
    const auto copy = jet_test::MemoryDatabase();
    loader->LoadTable("Categories", copy.get());
    // In SQLite the comparison yields the integer 0 or 1, so each picture must give 1 as an int64
    // beside the type name "blob".
    const auto pictures = jet_test::Query(
        copy.get(), "SELECT typeof(Picture), length(Picture) > 1000 FROM Categories");
    // The Categories table of this sample holds 8 rows.
    ASSERT_EQ(pictures.size(), 8u);
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture[0], Value(std::string("blob")));
        EXPECT_EQ(picture[1], Value(std::int64_t{1}));
    }
}

TEST(JetDateTestSample, StoredDatesAndTextsAgreeWithTheReference) {
    SKIP_WITHOUT_SAMPLE("DateTestDatabase.mdb");
    const auto loader = JetTableLoader::Open(jet_test::SampleFile("DateTestDatabase.mdb"));
    const auto copy = jet_test::MemoryDatabase();
    loader->LoadTable("DateTest", copy.get());

    // Each reference record has 9 fields. Fields 1, 3 and 5 hold the stored doubles of the three
    // date columns, and fields 7 and 8 hold the two texts. Record 0 is the header.
    const auto reference = jet_test::ParseEscapedTsv(jet_test::ReadBytes(
        jet_test::SamplesFolder() + "/reference/DateTestDatabase.DateTest.tsv"));
    const auto rows = jet_test::Query(
        copy.get(),
        "SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol, ShortTextCol FROM DateTest");
    ASSERT_EQ(rows.size(), reference.size() - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& expected = reference[r + 1];
        ASSERT_EQ(expected.size(), 9u);
        // std::stoll throws on a non-numeric id, which fails the test instead of comparing.
        EXPECT_EQ(rows[r][0], Value(std::int64_t{std::stoll(expected[0].text)}));
        // Whole stored days come back as integers (NUMERIC affinity); the
        // value is the same double.
        for (const auto& [column, field] : {std::pair{1, 1}, {2, 3}, {3, 5}}) {
            const double stored = std::strtod(expected[field].text.c_str(), nullptr);
            const Value& got = rows[r][column];
            // Both sides come from the same stored double, so exact equality is expected. An
            // integer result is accepted when converting it back to double gives that value.
            const bool same =
                (std::holds_alternative<double>(got) && std::get<double>(got) == stored) ||
                (std::holds_alternative<std::int64_t>(got) &&
                 static_cast<double>(std::get<std::int64_t>(got)) == stored);
            EXPECT_TRUE(same) << Where(r, std::to_string(column)) << ": "
                              << jet_test::Describe(got);
        }
        EXPECT_EQ(rows[r][4], Value(expected[7].text)) << Where(r, "LongTextCol");
        EXPECT_EQ(rows[r][5], Value(expected[8].text)) << Where(r, "ShortTextCol");
    }
}

}  // namespace
