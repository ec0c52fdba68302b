// sqlite-to-jet against mdbtools: the Jet twin of a generated company lists the same
// tables, declares the same columns with the matching Jet types, and mdb-export gives
// every row of every table as in the SQLite file, in the same order (or, for a shuffled
// table, the same rows in another order). Values a Jet column cannot hold are refused
// with the table, row and column named, and no file is left behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "company_database.h"
#include "company_file.h"
#include "company_options.h"
#include "jet_writer.h"

namespace {

// What a shell command printed; fails the test when it did not exit 0.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

struct Column {
    std::string name;
    std::string type;  // declared, upper case
};

std::vector<Column> Columns(sqlite3* db, const std::string& table) {
    std::vector<Column> result;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, upper(type) FROM pragma_table_info(?)", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        result.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))});
    }
    sqlite3_finalize(statement);
    return result;
}

// The type name mdb-schema gives a column declared so in the company schema.
std::string MdbSchemaType(const std::string& declared) {
    if (declared == "SHORT") return "Integer";
    if (declared == "LONG") return "Long Integer";
    if (declared == "CURRENCY") return "Currency";
    if (declared == "DOUBLE") return "Double";
    if (declared == "DATETIME") return "DateTime";
    if (declared == "BIT") return "Boolean NOT NULL";
    return "Text " + declared.substr(4);  // TEXT(n) -> Text (n)
}

// One value as mdb-export writes it (-T '%Y-%m-%d %H:%M:%S'): Nulls and empty texts as
// nothing, texts and dates in quotes, currency with four decimals, doubles with 16
// significant digits.
std::string Exported(sqlite3_stmt* statement, int c, const std::string& declared) {
    const int type = sqlite3_column_type(statement, c);
    if (type == SQLITE_NULL) return "";
    char number[64];
    if (declared == "CURRENCY") {
        std::snprintf(number, sizeof number, "%.4f", sqlite3_column_double(statement, c));
        return number;
    }
    if (declared == "DOUBLE") {
        std::snprintf(number, sizeof number, "%.16g", sqlite3_column_double(statement, c));
        return number;
    }
    std::string text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
    if (declared == "DATETIME")
        return "\"" + (text.size() == 10 ? text + " 00:00:00" : text) + "\"";
    if (declared.starts_with("TEXT")) {
        if (text.empty()) return "";
        std::string quoted = "\"";
        for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return quoted + "\"";
    }
    return text;
}

// The table as mdb-export writes it: a header, then the rows in stored order.
std::vector<std::string> ExpectedExport(sqlite3* db, const std::string& table) {
    const std::vector<Column> cols = Columns(db, table);
    std::string header;
    for (const Column& column : cols) header += (header.empty() ? "" : ",") + column.name;
    std::vector<std::string> result{header};
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM [" + table + "] ORDER BY rowid").c_str(), -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            row += (c == 0 ? "" : ",") + Exported(statement, static_cast<int>(c), cols[c].type);
        }
        result.push_back(row);
    }
    sqlite3_finalize(statement);
    return result;
}

std::vector<std::string> MdbExport(const std::filesystem::path& file, const std::string& table) {
    return Lines(Output("mdb-export -T '%Y-%m-%d %H:%M:%S' " + ShellQuoted(file) + " " +
                        ShellQuoted(table)));
}

// The first line where two exports differ, or "" when they are equal.
std::string FirstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string a = i < actual.size() ? actual[i] : "(no line)";
        const std::string e = i < expected.size() ? expected[i] : "(no line)";
        if (a != e) return "line " + std::to_string(i + 1) + ": " + a + "\n  expected: " + e;
    }
    return "";
}

sqlite3* OpenReadOnly(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

struct CompanyCase {
    std::string name;
    CompanyOptions options;
};

void PrintTo(const CompanyCase& c, std::ostream* out) {
    *out << c.name;
}

class JetTwin : public testing::TestWithParam<CompanyCase> {};

TEST_P(JetTwin, MdbtoolsReadsEveryTableAsInTheSqliteCompany) {
    TemporaryFolder folder;
    const auto sqlite = folder.File("company.db");
    const auto jet = folder.File("company.mdb");
    WriteCompany(ResolveOptions(GetParam().options), sqlite);
    jet::WriteJetFile(sqlite, jet, {});

    sqlite3* db = OpenReadOnly(sqlite);
    const std::vector<std::string> tables = CompanyDatabase(sqlite).Column(
        "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid");
    std::string tableList;
    for (const std::string& table : tables) tableList += table + " ";
    EXPECT_EQ(Output("mdb-tables " + ShellQuoted(jet)), tableList + "\n");

    const std::string schema = Output("mdb-schema " + ShellQuoted(jet));
    for (const std::string& table : tables) {
        std::string definition = "CREATE TABLE [" + table + "]\n (\n";
        const std::vector<Column> cols = Columns(db, table);
        for (std::size_t c = 0; c < cols.size(); ++c) {
            definition += "\t[" + cols[c].name + "]\t\t\t" + MdbSchemaType(cols[c].type) +
                          (c + 1 < cols.size() ? ", \n" : "\n");
        }
        definition += ");\n";
        EXPECT_NE(schema.find(definition), std::string::npos) << definition << "in\n" << schema;

        const std::vector<std::string> rows = MdbExport(jet, table);
        EXPECT_GT(rows.size(), 1u) << table;
        EXPECT_EQ(FirstDifference(rows, ExpectedExport(db, table)), "") << table;
    }
    sqlite3_close(db);
}

CompanyOptions ManyParts() {
    CompanyOptions options;
    options.lines = 2000;
    options.otherParts = 3;
    options.derivedParts = 2;
    options.rollups = 6;
    options.codesPerPart = 7;
    options.seed = 7;
    options.keyed = true;
    return options;
}

CompanyOptions Standard() {
    CompanyOptions options;
    options.lines = 3000;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Companies, JetTwin,
                         testing::Values(CompanyCase{"standard", Standard()},
                                         CompanyCase{"many_parts_keyed", ManyParts()}),
                         [](const auto& info) { return info.param.name; });

TEST(JetTwinShuffled, HoldsTheSameRowsInAnotherOrderAndLeavesTheOtherTablesAlone) {
    TemporaryFolder folder;
    const auto sqlite = folder.File("company.db");
    const auto plain = folder.File("plain.mdb");
    const auto shuffled = folder.File("shuffled.mdb");
    WriteCompany(ResolveOptions(Standard()), sqlite);
    jet::WriteJetFile(sqlite, plain, {});
    jet::WriteJetFile(sqlite, shuffled, {"GL_JournalDetail", 5});

    std::vector<std::string> stored = MdbExport(plain, "GL_JournalDetail");
    std::vector<std::string> reordered = MdbExport(shuffled, "GL_JournalDetail");
    ASSERT_EQ(reordered.size(), stored.size());
    EXPECT_EQ(reordered[0], stored[0]);  // the header
    EXPECT_NE(reordered, stored);
    std::sort(stored.begin() + 1, stored.end());
    std::sort(reordered.begin() + 1, reordered.end());
    EXPECT_EQ(reordered, stored);
    EXPECT_EQ(MdbExport(shuffled, "GL_JournalEntry"), MdbExport(plain, "GL_JournalEntry"));
}

// Values a Jet column cannot hold, each in a one-table company.
struct Refusal {
    const char* name;
    const char* sql;
    const char* message;
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class JetTwinRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(JetTwinRefuses, NamesTheTableRowAndColumnAndWritesNoFile) {
    TemporaryFolder folder;
    const auto sqlite = folder.File("bad.db");
    const auto jet = folder.File("bad.mdb");
    sqlite3* db = nullptr;
    sqlite3_open(sqlite.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    try {
        jet::WriteJetFile(sqlite, jet, {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    EXPECT_FALSE(std::filesystem::exists(jet));
    EXPECT_FALSE(std::filesystem::exists(folder.File("bad.mdb.partial")));
}

INSTANTIATE_TEST_SUITE_P(
    Values, JetTwinRefuses,
    testing::Values(
        Refusal{"short_out_of_range",
                "CREATE TABLE T (A SHORT); INSERT INTO T VALUES (1), (32768);",
                "table T, row 2, column A: 32768 is out of the column's range"},
        Refusal{"fraction_in_long", "CREATE TABLE T (A LONG); INSERT INTO T VALUES (1.5);",
                "table T, row 1, column A: 1.5 is not a whole number the column can hold"},
        Refusal{"text_too_long",
                "CREATE TABLE T (A TEXT(3)); INSERT INTO T VALUES ('abc'), ('abcd');",
                "table T, row 2, column A: 'abcd' is longer than the column's 3 characters"},
        Refusal{"not_a_date", "CREATE TABLE T (D DATETIME); INSERT INTO T VALUES ('1997-02-30');",
                "table T, row 1, column D: '1997-02-30' is not an ISO-8601 date"},
        Refusal{"currency_out_of_range",
                "CREATE TABLE T (C CURRENCY); INSERT INTO T VALUES (1e15);",
                "table T, row 1, column C: 1000000000000000 is out of the currency range"},
        Refusal{"no_jet_type", "CREATE TABLE T (A INTEGER);",
                "table T: column A is declared 'INTEGER', which is no Jet column type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
