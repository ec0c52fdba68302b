// issued_queries_test.cpp - what a whole import of the demo company really
// issues, recorded through the query observer (db/read_only_query.h), is the
// module's list of SQL texts (journal/module_queries.h) for the demo's values,
// text for text, from the SQLite company and from its Jet twin.  The engine's
// tests run that list, so they run the module's real SQL.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/demo_queries.h"
#include "company_fixture.h"
#include "db/read_only_query.h"

namespace aap::test {
namespace {

std::vector<std::string> issued;

void Record(const std::string& text) {
    issued.push_back(text);
}

// The texts issued by a whole import of `path`, in order.
std::vector<std::string> IssuedTexts(const std::string& path) {
    issued.clear();
    queryObserver = Record;
    const std::string records = WholeImport(path);
    queryObserver = nullptr;
    EXPECT_NE(records, "failed") << path;
    return issued;
}

TEST(IssuedQueries, DemoImportIssuesExactlyTheModulesListedTexts) {
    MessageRecorder recorder;
    for (const char* file : {"demo.db", "demo.mdb"}) {
        const std::string path = std::string(AAP_TEST_DATA_DIR) + "/jet/" + file;
        std::vector<std::string> listed;
        for (const ModuleQuery& query : DemoQueries(path)) listed.push_back(query.text);
        EXPECT_EQ(IssuedTexts(path), listed) << file;
    }
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace aap::test
