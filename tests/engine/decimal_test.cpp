// decimal_test.cpp - Decimal values in the engine's SQL: a column declared
// DECIMAL_E<s> (as the Jet virtual tables declare Decimal columns) holds
// exact counts of 10^-s, and every operation keeps them exact: comparison
// with integers, currency and decimals of another scale, Sum, ordering,
// arithmetic, text; they arrive as VT_DECIMAL with their scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_util.h"

namespace {

using namespace cdb;
using enginetest::Rows;
using Table = std::vector<std::vector<std::string>>;

class Decimals : public ::testing::Test {
  protected:
    void SetUp() override {
        enginetest::ExecSql(path_,
                            "CREATE TABLE D (Id LONG, Price DECIMAL_E2, Rate DECIMAL_E4, "
                            "Fee CURRENCY_E4, Qty SHORT);"
                            // 0.10 + 0.20 is 0.30 exactly; 1.50 and 1.5000 are equal.
                            "INSERT INTO D VALUES (1, 10, 5, 10000, 3), (2, 20, 0, 5000, 2),"
                            " (3, 150, 15000, 15000, 1), (4, -99999, 123456, NULL, NULL),"
                            " (5, NULL, -2500, 0, 0);");
        db_ = enginetest::OpenReadOnly(path_);
    }
    Table Query(const std::string& sql) {
        CdbRecordset rs = db_.OpenRecordset(sql.c_str());
        return Rows(rs);
    }

    enginetest::TempDir dir_;
    std::string path_ = dir_.File("decimals.db");
    CdbDatabase db_;
};

TEST_F(Decimals, ArriveExactWithTheirScale) {
    EXPECT_EQ(Query("SELECT Price, Rate FROM D WHERE Id < 5"),
              (Table{{"DEC:10e-2", "DEC:5e-4"},
                     {"DEC:20e-2", "DEC:0e-4"},
                     {"DEC:150e-2", "DEC:15000e-4"},
                     {"DEC:-99999e-2", "DEC:123456e-4"}}));
}

TEST_F(Decimals, SumCompareAndSortExactly) {
    EXPECT_EQ(Query("SELECT Sum(Price) AS S FROM D WHERE Id <= 2"), (Table{{"DEC:30e-2"}}));
    // Scales, integers and currency meet at the larger scale.
    EXPECT_EQ(Query("SELECT Id FROM D WHERE Price = Rate"), (Table{{"I4:3"}}));
    EXPECT_EQ(Query("SELECT Id FROM D WHERE Price > 1"), (Table{{"I4:3"}}));
    EXPECT_EQ(Query("SELECT Id FROM D WHERE Fee = Price"), (Table{{"I4:3"}}));
    EXPECT_EQ(Query("SELECT Id FROM D WHERE Fee > Price ORDER BY Id"), (Table{{"I4:1"}, {"I4:2"}}));
    EXPECT_EQ(Query("SELECT Id FROM D ORDER BY Rate DESC, Id"),
              (Table{{"I4:4"}, {"I4:3"}, {"I4:1"}, {"I4:2"}, {"I4:5"}}));
    EXPECT_EQ(Query("SELECT Max(Price) AS M, Min(Rate) AS N FROM D"),
              (Table{{"DEC:150e-2", "DEC:-2500e-4"}}));
}

TEST_F(Decimals, ArithmeticKeepsThemExact) {
    EXPECT_EQ(Query("SELECT Price + Rate AS A, Price * Qty AS B, Price * Rate AS C, Price - 1 "
                    "AS E, Price + Fee AS F FROM D WHERE Id = 1"),
              (Table{{"DEC:1005e-4", "DEC:30e-2", "DEC:50e-6", "DEC:-90e-2", "DEC:11000e-4"}}));
    EXPECT_EQ(Query("SELECT Price / 4 AS Q, -Price AS N, IIf(Id = 1, Price, Rate) AS I FROM D "
                    "WHERE Id = 1"),
              (Table{{"R8:0.025000000000000001", "DEC:-10e-2", "DEC:1000e-4"}}));
    EXPECT_EQ(Query("SELECT Price & '' AS T, Rate & '' AS U FROM D WHERE Id = 4"),
              (Table{{"BSTR:-999.99", "BSTR:12.3456"}}));
}

TEST_F(Decimals, AUnionWidensToTheLargerScale) {
    EXPECT_EQ(Query("SELECT Price AS V FROM D WHERE Id = 1 UNION ALL SELECT Rate FROM D WHERE "
                    "Id = 1"),
              (Table{{"DEC:1000e-4"}, {"DEC:5e-4"}}));
}

}  // namespace
