// format_parity_test.cpp - a whole import of the demo company gives the same
// records, byte for byte, from its Jet file and from its SQLite twin.

#include <gtest/gtest.h>

#include <string>

#include "company_fixture.h"

namespace aap::test {
namespace {

TEST(FormatParity, DemoCompanyImportsTheSameFromJetAndSqlite) {
    const std::string jet = std::string(AAP_TEST_DATA_DIR) + "/jet/demo.mdb";
    const std::string sqlite = std::string(AAP_TEST_DATA_DIR) + "/jet/demo.db";
    MessageRecorder recorder;
    const std::string fromSqlite = WholeImport(sqlite);
    const std::string fromJet = WholeImport(jet);
    ASSERT_NE(fromSqlite, "failed");
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(fromJet, fromSqlite);
}

}  // namespace
}  // namespace aap::test
