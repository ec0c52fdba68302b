// demo_fixture.h - the fixture of the tests that run aap-import on the demo
// company through the real module: a fresh folder holding a copy of the
// demo, and helpers to run the program, build variants of the company and
// compare output with checked files.

#ifndef AAP_TESTS_HOST_DEMO_FIXTURE_H_
#define AAP_TESTS_HOST_DEMO_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"

namespace aap::host::test {

namespace fs = std::filesystem;

inline const fs::path kImport = AAP_IMPORT_PATH;
inline const fs::path kDemoDb = AAP_DEMO_DB_PATH;
inline const fs::path kDemoSql = AAP_DEMO_SQL_PATH;
inline const fs::path kDemoJet = AAP_DEMO_JET_PATH;
inline const fs::path kSqlToSqlite = AAP_SQL_TO_SQLITE_PATH;
inline const fs::path kExpected = AAP_EXPECTED_DIR;
inline const fs::path kBuiltModule = AAP_BUILT_AAPVANTREL;
inline const fs::path kFakeModule = AAP_FAKE_MODULE_PATH;
inline const char* const kCsvFiles[] = {"company.csv", "parts.csv", "codes.csv",
                                        "entries.csv", "lines.csv", "trial-balance.csv"};

class DemoCompany : public testing::Test {
  protected:
    void SetUp() override {
        // aap-import finds the module beside itself, as a user's run does.
        if (kBuiltModule.empty() || !fs::exists(kBuiltModule)) {
            GTEST_SKIP() << "the module is not built";
        }
        folder_ = FreshFolder(std::string("demo/") +
                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::copy_file(kDemoDb, folder_ / "demo.db");
    }

    ProgramResult Import(const std::vector<std::string>& arguments,
                         const ProgramOptions& options = {}) {
        return RunProgram(kImport, arguments, folder_, options);
    }

    // The demo company with `sql` run after demo.sql, as `name`.
    void BuildVariant(const std::string& name, const std::string& sql) {
        WriteFile(folder_ / (name + ".sql"), ReadFile(kDemoSql) + sql);
        ASSERT_EQ(RunProgram(kSqlToSqlite, {name + ".sql", name}, folder_).exitStatus, 0);
    }

    // A stand-in company file that hands every call on to the built module
    // for `company`, doing `faults` at their calls (fake_module.cpp).
    void ForwardingCompany(const std::string& company, const std::string& faults) {
        WriteFile(folder_ / "company.txt", "AAP-FAKE-COMPANY\nmodule=" + kBuiltModule.string() +
                                               "\ncompany=" + company + "\n" + faults);
    }

    // Compares `actual` with an expected file, or rewrites it in update mode.
    static void ExpectFile(const fs::path& expected, const std::string& actual) {
        if (std::getenv("AAP_UPDATE_EXPECTED") != nullptr) {
            fs::create_directories(expected.parent_path());
            WriteFile(expected, actual);
            return;
        }
        EXPECT_EQ(actual, ReadFile(expected)) << "differs from " << expected;
    }

    // JSON Lines split into the objects before the summary and the summary.
    static std::pair<std::string, nlohmann::json> SplitSummary(const std::string& jsonl) {
        const std::size_t last = jsonl.rfind('\n', jsonl.size() >= 2 ? jsonl.size() - 2 : 0);
        if (last == std::string::npos) return {"", nlohmann::json()};
        return {jsonl.substr(0, last + 1), nlohmann::json::parse(jsonl.substr(last + 1))};
    }

    // The workbook `name` in the folder as read_workbook.py reads it back.
    nlohmann::json ReadWorkbook(const std::string& name) const {
        const ProgramResult read = RunProgram(AAP_PYTHON, {AAP_READ_WORKBOOK, name}, folder_);
        if (read.exitStatus != 0) {
            ADD_FAILURE() << "read_workbook.py (python3-openpyxl, installed by "
                             "tools/install-deps.sh --tests): "
                          << read.err;
            return nlohmann::json::array();
        }
        return nlohmann::json::parse(read.out);
    }

    fs::path folder_;
};

}  // namespace aap::host::test

#endif  // AAP_TESTS_HOST_DEMO_FIXTURE_H_
