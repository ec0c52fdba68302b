// readers_test.cpp - the OLE date conversion, the six typed readers and the
// counting of the values they change.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "company_fixture.h"
#include "db/engine/cdb.h"
#include "db/field_readers.h"
#include "db/ole_date.h"
#include "db/value_changes.h"

namespace aap::test {
namespace {

// Each case is an OLE day count, where day 0 is 1899-12-30 and the fraction is the time of day. A
// negative value counts whole days back and its fraction forward, so -1.25 is 06:00 on 1899-12-29.
// Values before 100-01-01, after the last moment of 9999-12-31, or NaN must give -1 in every
// field.
TEST(OleDate, ConvertsByTheOleDefinition) {
    struct Case {
        double ole;
        HostDate expected;
    };
    const Case cases[] = {
        {0.0, {1899, 12, 30}},        {35431.0, {1997, 1, 1}},
        {35431.75, {1997, 1, 1}},      // the time of day does not move the date
        {35431.999995, {1997, 1, 2}},  // within half a second of midnight
        {-1.25, {1899, 12, 29}},       // days back, time forward
        {-53688.0, {1753, 1, 1}},     {2958465.0, {9999, 12, 31}},
        {-657434.0, {100, 1, 1}},     {2958465.99998843, {-1, -1, -1}},  // past the last day
        {2958466.0, {-1, -1, -1}},    {-657435.0, {-1, -1, -1}},
        {std::nan(""), {-1, -1, -1}}, {60.0, {1900, 2, 28}},
        {61.0, {1900, 3, 1}},  // 1900 is no leap year
        {36585.0, {2000, 2, 29}},
    };
    for (const Case& c : cases) {
        const HostDate date = OleDateToCalendar(c.ole);
        // The unary plus promotes each field to at least int, so a failure prints numbers rather
        // than characters.
        EXPECT_EQ(+date.year, +c.expected.year) << c.ole;
        EXPECT_EQ(+date.month, +c.expected.month) << c.ole;
        EXPECT_EQ(+date.day, +c.expected.day) << c.ole;
    }
}

// Each test gets a fresh SQLite file in its own folder, holding the rows 'values', 'null' and
// 'negative' of R and the derived table N, opened through the cdb engine.
class ReadersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = folder_.File("readers.db");
        // Amount in N has no declared type, so each row keeps the type of its value: 12.3456 and
        // -0.5 stay doubles and the 'null' row stays NULL.
        BuildSqliteFile(path_, R"SQL(
CREATE TABLE R (Name TEXT(20), S SHORT, L LONG, C CURRENCY, D DOUBLE, T DATETIME,
                X TEXT(20), B BIT, Y BYTE, M DECIMAL_E2);
INSERT INTO R VALUES ('values', -5, 100000, 12.3456, 2.5, '1997-01-01 18:00:00',
                      'hello world', 1, 7, 1234);
INSERT INTO R VALUES ('null', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO R VALUES ('negative', -1, -2147483648, -0.5, -1.5, -1.25, '', 0, 0, -1);
-- Made from a query, its columns are declared NUM: the values decide their types.
CREATE TABLE N AS SELECT Name, C AS Amount FROM R;
)SQL");
        cdb::CdbDBEngine engine;
        db_ = engine.Workspaces[0].OpenDatabase(path_.c_str(), false, true, nullptr);
    }
    // The database is closed here, before any member destructor runs, so folder_ (declared first,
    // destroyed last) is never torn down under an open file.
    void TearDown() override { db_.Close(); }

    // Opens a read-only dynaset over the single row of R whose Name matches; the name is pasted
    // into the SQL, so only the three names inserted in SetUp are passed.
    cdb::CdbRecordset Row(const std::string& name) {
        const std::string sql = "SELECT * FROM R WHERE Name = '" + name + "';";
        return db_.OpenRecordset(sql.c_str(), cdb::dbOpenDynaset, cdb::dbReadOnly,
                                 cdb::dbDefaultLock);
    }

    std::string Text(cdb::CdbRecordset& rs, const char* column) {
        char buffer[33];
        // Filled with 'Z' rather than zero, so the comparisons pass only if ReadTextField writes
        // its own terminator within the buffer.
        std::memset(buffer, 'Z', sizeof buffer);
        // The reader takes the array itself, so its width (33 here) comes from the array size, as
        // the six-byte buffer in the cutting test shows.
        ReadTextField(rs, column, buffer);
        return buffer;
    }

    TempFolder folder_;
    std::string path_;
    cdb::CdbDatabase db_;
};

// A reader takes only columns stored with its own type and reads any other as zero, a zero date or
// empty text. The text reader also takes the two integer columns and writes them in decimal.
TEST_F(ReadersTest, EachReaderTakesOnlyItsOwnTypes) {
    cdb::CdbRecordset rs = Row("values");
    EXPECT_EQ(ReadShortField(rs, "S"), -5);
    EXPECT_EQ(ReadShortField(rs, "L"), 0);  // a 32-bit column through the 16-bit reader
    EXPECT_EQ(ReadShortField(rs, "B"), 0);  // yes/no
    EXPECT_EQ(ReadShortField(rs, "Y"), 0);  // byte
    EXPECT_EQ(ReadLongField(rs, "L"), 100000);
    EXPECT_EQ(ReadLongField(rs, "S"), 0);
    EXPECT_EQ(ReadDoubleField(rs, "D"), 2.5);
    EXPECT_EQ(ReadDoubleField(rs, "C"), 0.0);  // currency through the double reader
    EXPECT_EQ(ReadCurrencyField(rs, "C"), 12.3456);
    EXPECT_EQ(ReadCurrencyField(rs, "D"), 0.0);
    // A decimal (12.34) is exact, but of a type no reader takes.
    EXPECT_EQ(ReadDoubleField(rs, "M"), 0.0);
    EXPECT_EQ(ReadCurrencyField(rs, "M"), 0.0);
    EXPECT_EQ(ReadLongField(rs, "M"), 0);
    const HostDate date = ReadDateField(rs, "T");
    EXPECT_EQ(+date.year, 1997);
    EXPECT_EQ(+date.month, 1);
    EXPECT_EQ(+date.day, 1);
    // A double column read as a date gives a date whose year is 0.
    EXPECT_EQ(ReadDateField(rs, "D").year, 0);
    EXPECT_EQ(Text(rs, "X"), "hello world");
    EXPECT_EQ(Text(rs, "S"), "-5");
    EXPECT_EQ(Text(rs, "L"), "100000");
    // Every type other than text and the two integers gives empty text.
    for (const char* other : {"C", "D", "T", "B", "Y", "M"}) {
        EXPECT_EQ(Text(rs, other), "") << other;
    }
}

// A NULL in any column reads as 0, as the date 0/0/0, or as empty text.
TEST_F(ReadersTest, NullGivesZeroAndEmptyText) {
    cdb::CdbRecordset rs = Row("null");
    EXPECT_EQ(ReadShortField(rs, "S"), 0);
    EXPECT_EQ(ReadLongField(rs, "L"), 0);
    EXPECT_EQ(ReadDoubleField(rs, "D"), 0.0);
    EXPECT_EQ(ReadCurrencyField(rs, "C"), 0.0);
    const HostDate date = ReadDateField(rs, "T");
    EXPECT_EQ(+date.year, 0);
    EXPECT_EQ(+date.month, 0);
    EXPECT_EQ(+date.day, 0);
    EXPECT_EQ(Text(rs, "X"), "");
}

TEST_F(ReadersTest, NegativeValuesAndDates) {
    cdb::CdbRecordset rs = Row("negative");
    EXPECT_EQ(ReadCurrencyField(rs, "C"), -0.5);
    // The smallest 32-bit value is written out in full, sign included.
    EXPECT_EQ(Text(rs, "L"), "-2147483648");
    const HostDate date = ReadDateField(rs, "T");  // stored as the number -1.25
    EXPECT_EQ(+date.year, 1899);
    EXPECT_EQ(+date.month, 12);
    EXPECT_EQ(+date.day, 29);
}

// Six bytes hold five characters and the terminator, so "hello world" becomes "hello".
TEST_F(ReadersTest, LongTextIsCutToItsField) {
    cdb::CdbRecordset rs = Row("values");
    char small[6];
    ReadTextField(rs, "X", small);
    EXPECT_STREQ(small, "hello");
}

// A change is recorded per table, column and reader. Repeated reads of one row's value add
// nothing, NULLs are never recorded, and entries come out in the order first seen.
TEST_F(ReadersTest, EveryChangedValueIsCountedOncePerRowNullsAreNot) {
    // The record is not tied to any recordset, so without clearing it, entries from earlier tests
    // would appear here.
    ForgetChangedValues();
    cdb::CdbRecordset values = Row("values");
    ReadShortField(values, "L");
    ReadShortField(values, "L");  // the same value again
    ReadCurrencyField(values, "D");
    char small[6];
    ReadTextField(values, "X", small);
    cdb::CdbRecordset nulls = Row("null");
    ReadShortField(nulls, "L");
    ReadCurrencyField(nulls, "D");
    cdb::CdbRecordset amounts = db_.OpenRecordset("SELECT Amount FROM N", cdb::dbOpenDynaset,
                                                  cdb::dbReadOnly, cdb::dbDefaultLock);
    // N holds 12.3456, NULL and -0.5, so the currency reader turns two doubles into zero: count 2,
    // first value "12.3456".
    for (; !amounts.GetEOF(); amounts.MoveNext()) ReadCurrencyField(amounts, "Amount");

    const std::vector<ChangedValues> changed = TakeChangedValues();
    ASSERT_EQ(changed.size(), 4u);
    auto expect = [&](std::size_t i, const char* table, const char* column, const char* reader,
                      const char* stored, ValueChange change, int64_t count, const char* first) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changed[i].table, table);
        EXPECT_EQ(changed[i].column, column);
        EXPECT_STREQ(changed[i].reader, reader);
        EXPECT_EQ(changed[i].stored, stored);
        EXPECT_EQ(changed[i].change, change);
        EXPECT_EQ(changed[i].count, count);
        EXPECT_EQ(changed[i].first, first);
    };
    expect(0, "R", "L", "16-bit integer", "32-bit integer", ValueChange::kReadAsZero, 1, "100000");
    expect(1, "R", "D", "currency", "double", ValueChange::kReadAsZero, 1, "2.5");
    expect(2, "R", "X", "text", "text", ValueChange::kTextCut, 1, "hello world");
    // The width is the five characters kept, the sixth byte being the terminator.
    EXPECT_EQ(changed[2].width, 5u);
    expect(3, "N", "Amount", "currency", "double", ValueChange::kReadAsZero, 2, "12.3456");
    // Taking the record empties it, so a second take finds nothing.
    EXPECT_TRUE(TakeChangedValues().empty());
}

// An unknown column is an engine error, not a value read as zero.
TEST_F(ReadersTest, AMissingColumnIsAnEngineFailure) {
    cdb::CdbRecordset rs = Row("values");
    EXPECT_THROW(ReadShortField(rs, "NoSuchColumn"), cdb::CdbException);
    char text[8];
    EXPECT_THROW(ReadTextField(rs, "NoSuchColumn", text), cdb::CdbException);
}

}  // namespace
}  // namespace aap::test
