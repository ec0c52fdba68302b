// jet_sample_faults_test.cpp - the five faults of the former reader (libmdb)
// on the shared samples that show them, read through the engine as the
// module reads them: moved rows come in stored order, Decimal values are
// exact numbers, replication IDs braced text, linked tables are read from
// their source, and Jet 3 text keeps every byte as stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "db/engine/cdb.h"
#include "db/engine/cdb_exception.h"
#include "db/engine/jet/jet_database.h"
#include "jet_test_support.h"

namespace {

namespace fs = std::filesystem;
using cdb::CdbDatabase;
using cdb::CdbRecordset;
using cdb::COleVariant;
using ::testing::AllOf;
using ::testing::HasSubstr;

#define SKIP_WITHOUT_SAMPLE(file)                                                       \
    if (!jet_test::Exists(jet_test::SampleFile(file)))                                  \
    GTEST_SKIP() << "the shared Jet samples are not available: no " << (file) << " in " \
                 << jet_test::SamplesFolder()

CdbDatabase Open(const std::string& path) {
    cdb::CdbDBEngine engine(false, true, nullptr, nullptr, nullptr, cdb::dbUseJet);
    return engine.Workspaces[0].OpenDatabase(path.c_str(), false, true, nullptr);
}

// The values of `column` over all rows of `sql`.
std::vector<COleVariant> Column(CdbDatabase& db, const std::string& sql, const char* column) {
    CdbRecordset rs = db.OpenRecordset(sql.c_str());
    std::vector<COleVariant> values;
    for (; !rs.GetEOF(); rs.MoveNext()) values.push_back(rs.GetField(column));
    return values;
}

std::vector<std::string> Texts(const std::vector<COleVariant>& values) {
    std::vector<std::string> texts;
    for (const COleVariant& value : values) {
        texts.push_back(value.vt == cdb::VT_BSTR ? value.strVal
                                                 : "<" + std::to_string(value.vt) + ">");
    }
    return texts;
}

// 1. Two rows of Table1 were rewritten longer: their slots point to where
// they now live.  In stored order the rows come as row1 to row7 (the number
// in their texts) in both file versions.
TEST(JetSampleFaults, MovedRowsComeAtTheirSlots) {
    for (const char* file : {"jackcess-overflowTestV2000.mdb", "jackcess-overflowTestV1997.mdb"}) {
        SKIP_WITHOUT_SAMPLE(file);
        CdbDatabase db = Open(jet_test::SampleFile(file));
        CdbRecordset rs = db.OpenRecordset("SELECT * FROM Table1");
        std::vector<std::string> rows;
        for (; !rs.GetEOF(); rs.MoveNext()) {
            std::string row;
            for (const char* column : {"data1", "data3"}) {
                const COleVariant value = rs.GetField(column);
                if (value.vt == cdb::VT_BSTR) row += value.strVal.substr(0, 4);
            }
            rows.push_back(row.substr(0, 4));
        }
        EXPECT_THAT(rows,
                    ::testing::ElementsAre("row1", "row2", "row3", "row4", "row5", "row6", "row7"))
            << file;
    }
}

// 2. Decimal columns (precision 18, scale 0) arrive as exact decimals that
// SQL compares, sums and sorts as numbers.
TEST(JetSampleFaults, DecimalsAreExactNumbers) {
    SKIP_WITHOUT_SAMPLE("jackcess-fixedNumericTestV2000.mdb");
    CdbDatabase db = Open(jet_test::SampleFile("jackcess-fixedNumericTestV2000.mdb"));
    CdbRecordset rs = db.OpenRecordset("SELECT * FROM test");
    std::vector<std::string> values;
    for (const char* column : {"col2", "col3", "col4", "col5", "col6", "col7"}) {
        const COleVariant value = rs.GetField(column);
        ASSERT_EQ(value.vt, cdb::VT_DECIMAL) << column;
        EXPECT_EQ(value.decScale, 0) << column;
        values.push_back(std::to_string(value.decVal));
    }
    EXPECT_THAT(values, ::testing::ElementsAre("1", "0", "0", "4", "-1", "1"));

    CdbRecordset sums = db.OpenRecordset(
        "SELECT col2 + col5 + col6 AS S, IIf(col6 < col3, 'less', 'not') AS C FROM test "
        "WHERE col5 > 3 ORDER BY col2");
    ASSERT_FALSE(sums.GetEOF());
    EXPECT_EQ(sums.GetField("S").vt, cdb::VT_DECIMAL);
    EXPECT_EQ(sums.GetField("S").decVal, 4);
    EXPECT_EQ(sums.GetField("C").strVal, "less");
}

// A Decimal whose value does not fit the engine's 64 bits (here 2^64 + 1,
// written into a copy of the sample) cannot be held exactly: reading the
// table fails, naming the column, the row and the value.
TEST(JetSampleFaults, ADecimalBeyondSixtyFourBitsIsRefused) {
    SKIP_WITHOUT_SAMPLE("jackcess-fixedNumericTestV2000.mdb");
    const std::string sample = jet_test::SampleFile("jackcess-fixedNumericTestV2000.mdb");
    const auto database = cdb::jet::JetDatabase::Open(sample);
    const auto reader = database->OpenTable("test");
    const std::uint32_t definition = database->Tables().at(0).definitionPage;
    ASSERT_EQ(reader->Columns()[1].name, "col2");

    jet_test::JetImage image(jet_test::ReadBytes(sample));
    const std::size_t value =
        image.RowStart(image.FirstDataPage(definition), 0) + 2 + reader->Columns()[1].fixedOffset;
    const std::uint32_t words[] = {0, 1, 0, 1};  // most significant first
    image.Put(value, 1, 0);
    for (int i = 0; i < 4; ++i) image.Put(value + 1 + 4 * static_cast<std::size_t>(i), 4, words[i]);
    jet_test::TempFolder folder;
    jet_test::WriteBytes(folder.File("big.mdb"), image.Bytes());
    CdbDatabase db = Open(folder.File("big.mdb"));
    try {
        db.OpenRecordset("SELECT * FROM test");
        ADD_FAILURE() << "a decimal beyond 64 bits was read";
    } catch (const cdb::CdbException& failure) {
        EXPECT_THAT(failure.what(), AllOf(HasSubstr("'test'"), HasSubstr("row 1, column 'col2'"),
                                          HasSubstr("18446744073709551617")));
    }
}

// 3. Replication IDs arrive as braced text, the first three groups read as
// little-endian integers (Table13 of the Jet 3 sample holds 20 of them).
TEST(JetSampleFaults, ReplicationIdsAreBracedText) {
    SKIP_WITHOUT_SAMPLE("jackcess-testIndexCodesV1997.mdb");
    CdbDatabase db = Open(jet_test::SampleFile("jackcess-testIndexCodesV1997.mdb"));
    const auto ids = Texts(Column(db, "SELECT data FROM Table13", "data"));
    ASSERT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids[0], "{8E39276A-BCA8-4AC4-891E-49911D8438DD}");
    EXPECT_EQ(ids[1], "{BDBB72AF-4C87-4904-9FEA-DF6DC89BF23D}");
    // std::regex: GoogleTest's own on Windows knows no brackets.
    const std::regex braced("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, braced)) << id;
}

// 4. The linked tables Table1 and table2 name C:\db\linkee1.mdb and
// C:\db\linkee2.mdb; beside the linking file under those names, they are
// read from there.  Without them, reading fails naming the link and path.
TEST(JetSampleFaults, LinkedTablesAreReadFromTheirSourceBesideTheFile) {
    SKIP_WITHOUT_SAMPLE("ucanaccess-linked.mdb");
    jet_test::TempFolder folder;
    fs::copy_file(jet_test::SampleFile("ucanaccess-linked.mdb"), folder.File("linked.mdb"));
    {
        CdbDatabase db = Open(folder.File("linked.mdb"));
        try {
            db.OpenRecordset("SELECT * FROM Table1");
            ADD_FAILURE() << "a linked table without its source was read";
        } catch (const cdb::CdbException& failure) {
            EXPECT_THAT(failure.what(), HasSubstr("'Table1'"));
            EXPECT_THAT(failure.what(), HasSubstr("C:\\db\\linkee1.mdb"));
        }
    }
    fs::copy_file(jet_test::SampleFile("ucanaccess-linkee1.mdb"), folder.File("linkee1.mdb"));
    fs::copy_file(jet_test::SampleFile("ucanaccess-linkee2.mdb"), folder.File("linkee2.mdb"));
    CdbDatabase db = Open(folder.File("linked.mdb"));
    EXPECT_THAT(Texts(Column(db, "SELECT * FROM Table1", "field1")),
                ::testing::ElementsAre("ciao bello"));
    EXPECT_THAT(Texts(Column(db, "SELECT * FROM table2", "filed2")),
                ::testing::ElementsAre("ciao brutto"));
}

// 5. Row N of Table14 (Jet 3, code page 1252) holds the text "a", byte N,
// "a" (rows 0 and 26 hold "aa": the file has no 0x00 or 0x1A there): each
// byte arrives as stored, the five that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) included.
TEST(JetSampleFaults, Jet3TextKeepsEveryByte) {
    SKIP_WITHOUT_SAMPLE("jackcess-testIndexCodesV1997.mdb");
    CdbDatabase db = Open(jet_test::SampleFile("jackcess-testIndexCodesV1997.mdb"));
    CdbRecordset rs = db.OpenRecordset("SELECT name, data FROM Table14");
    int checked = 0;
    for (; !rs.GetEOF(); rs.MoveNext()) {
        const int n = std::stoi(rs.GetField("name").strVal.substr(3));
        const std::string expected =
            n == 0 || n == 0x1A ? "aa" : std::string("a") + static_cast<char>(n) + "a";
        EXPECT_EQ(rs.GetField("data").strVal, expected) << "row" << n;
        ++checked;
    }
    EXPECT_EQ(checked, 256);
}

}  // namespace
