// Generated companies have the tables and declared types of the tree's one company
// schema (demo/company-schema.sql, from which the demo and the tests' companies are
// built).  A generated
// company matches it in the tables that do not depend on the account structure column
// for column, and in the others (code tables, the code block, the journal lines) but
// for the columns named after parts, which each company names its own way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "company_database.h"
#include "company_file.h"
#include "company_options.h"

namespace {

using Columns = std::vector<std::vector<std::string>>;  // name, declared type

// The structure the schema's code tables are the tables of (its opening comment).
const char kReferenceStructure[] =
    "INSERT INTO AA_AccountParts VALUES (1, 'Account', 'Prime', 10, 'Account'), "
    "(2, 'Fund', 'Segment', 4, 'Fund'), (3, 'Dept', 'Derived', 4, 'Dept');"
    "INSERT INTO AA_Rollups VALUES ('Region', 'Dept', 4, 'Region'), ('Group', 'Fund', 4, 'Group');";

// Builds a SQLite file from the SQL script at `schema`, then runs `more`.
void BuildFromSchema(const std::filesystem::path& path, const std::string& schema,
                     const std::string& more = "") {
    std::ifstream in(schema, std::ios::binary);
    ASSERT_TRUE(in) << schema;
    std::ostringstream sql;
    sql << "BEGIN;\n" << in.rdbuf() << more << "\nCOMMIT;";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The part and rollup names of a company: the columns named after them.
std::set<std::string> PartNames(const CompanyDatabase& db) {
    std::set<std::string> names;
    for (const std::string& name : db.Column("SELECT PartName FROM AA_AccountParts")) {
        names.insert(name);
    }
    for (const std::string& name : db.Column("SELECT RollupTableName FROM AA_Rollups")) {
        names.insert(name);
    }
    return names;
}

// The columns of `table`, those named after a part but the code column left out,
// and the code column called "code".
Columns Shape(const CompanyDatabase& db, const std::string& table,
              const std::set<std::string>& parts) {
    Columns columns;
    for (const std::vector<std::string>& row :
         db.Rows("SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid")) {
        if (row[0] == table && parts.count(table) != 0) {
            columns.push_back({"code", row[1].substr(0, 4)});
        } else if (parts.count(row[0]) == 0) {
            columns.push_back(row);
        }
    }
    return columns;
}

// The shapes of the tables of a company by name, those of the code tables
// under the role of their part ("Prime", "Other", "Derived", "Rollup").
std::map<std::string, std::set<Columns>> TablesByRole(const CompanyDatabase& db) {
    const std::set<std::string> parts = PartNames(db);
    std::map<std::string, std::string> roles;
    for (const std::vector<std::string>& row :
         db.Rows("SELECT PartName, PartType FROM AA_AccountParts")) {
        roles[row[0]] = row[1] == "Prime" || row[1] == "Derived" ? row[1] : "Other";
    }
    for (const std::string& name : db.Column("SELECT RollupTableName FROM AA_Rollups")) {
        roles[name] = "Rollup";
    }
    std::map<std::string, std::set<Columns>> tables;
    for (const std::string& table :
         db.Column("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const auto role = roles.find(table);
        tables[role == roles.end() ? table : role->second].insert(Shape(db, table, parts));
    }
    return tables;
}

TEST(CompanySchema, GeneratedTablesAreTheReferenceSchemas) {
    TemporaryFolder folder;
    BuildFromSchema(folder.File("reference.db"), AAP_COMPANY_SCHEMA_SQL, kReferenceStructure);
    CompanyOptions options;  // parts of every role, as the reference has
    options.lines = 300;
    options.otherParts = 2;
    options.derivedParts = 1;
    options.rollups = 2;
    WriteCompany(options, folder.File("generated.db").string());
    const std::map<std::string, std::set<Columns>> reference =
        TablesByRole(CompanyDatabase(folder.File("reference.db")));
    const std::map<std::string, std::set<Columns>> generated =
        TablesByRole(CompanyDatabase(folder.File("generated.db")));
    EXPECT_EQ(generated, reference);
}

}  // namespace
