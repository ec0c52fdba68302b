// engine_test_util.cpp - helpers of the engine tests.
#include "engine_test_util.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace enginetest {

// Picks a random name under the system temporary folder and creates it. `create_directory` returns
// false when the name already exists, so a collision only costs another try and two instances
// never share a folder. After 100 collisions it throws; other failures throw `filesystem_error`
// from `create_directory` itself.
TempDir::TempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = base / ("engine-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path)) {
            path_ = path.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

TempDir::~TempDir() {
    // The `error_code` overload keeps the destructor from throwing. A folder that cannot be
    // removed is simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string DataFile(const std::string& name) {
    // `ENGINE_TEST_DATA_DIR` is a preprocessor symbol fixed at build time, so the result does not
    // depend on the current directory.
    return std::string(ENGINE_TEST_DATA_DIR) + "/engine/" + name;
}

std::string ReadFile(const std::string& path) {
    // Binary mode hands back the bytes unchanged, which the fake Jet header read in the Jet copy
    // tests relies on. A file that cannot be opened throws instead of returning an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    // With an `error_code`, a missing folder yields no entries instead of throwing, so an absent
    // or removed folder lists as empty. Sorting makes the result comparable with fixed vectors
    // such as {"demo company.mdb"}.
    for (const auto& item : std::filesystem::directory_iterator(path, error)) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ExecSql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    // `SQLITE_OPEN_CREATE` makes a missing file into an empty database. SQLite may hand back a
    // handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message is copied before `sqlite3_close`, which frees the handle that owns it.
        std::string msg = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + dbPath + ": " + msg);
    }
    char* err = nullptr;
    // `sqlite3_exec` runs the statements in order and stops at the first failure. The statements
    // before it stay applied unless the text is a transaction, as `BuildFromScript` makes it.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "?";
        sqlite3_free(err);
        sqlite3_close(db);
        throw std::runtime_error("SQL failed on " + dbPath + ": " + msg);
    }
    sqlite3_close(db);
}

// The oracle side of the tests. It opens without `SQLITE_OPEN_CREATE`, so a wrong path throws
// instead of creating an empty file. Only the first statement of `sql` is prepared; any text after
// it is not run.
std::vector<std::vector<std::string>> SqliteRows(const std::string& dbPath,
                                                 const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + dbPath);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("oracle SQL failed: " + msg);
    }
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // `sqlite3_column_text` gives null only for SQL NULL, which becomes the text "NULL".
            // The length comes from `sqlite3_column_bytes`, called after the text as SQLite
            // requires, so bytes after an embedded NUL are kept. An integer 5 arrives as "5".
            row.push_back(t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i)))
                            : std::string("NULL"));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

void BuildFromScript(const std::string& dbPath, const std::string& scriptPath) {
    // The whole script runs in one transaction. On a failure `ExecSql` closes the connection with
    // the transaction still open, SQLite rolls it back, and no partial file content remains.
    ExecSql(dbPath, "BEGIN;\n" + ReadFile(scriptPath) + "\nCOMMIT;");
}

namespace {
// Both shared databases live in one `TempDir`, so deleting a `Fixtures` removes both files.
// `ENGINE_DEMO_SQL` is a build-time path to the demo script.
struct Fixtures {
    TempDir dir;
    std::string demo;
    std::string types;
    Fixtures() {
        demo = dir.File("demo.db");
        BuildFromScript(demo, std::string(ENGINE_DEMO_SQL));
        types = dir.File("types.db");
        BuildFromScript(types, DataFile("types.sql"));
    }
};
Fixtures& Shared() {
    // The object is built on the first call to `DemoDb` or `TypesDb`. The `atexit` handler deletes
    // it at process exit, which runs `~TempDir` and removes the folder. If the constructor throws,
    // the static is not initialized and the next call tries again.
    static Fixtures* f = new Fixtures;  // removed by the atexit below
    static bool once = [] {
        std::atexit([] { delete f; });
        return true;
    }();
    (void)once;
    return *f;
}
}  // namespace

const std::string& DemoDb() {
    return Shared().demo;
}
const std::string& TypesDb() {
    return Shared().types;
}

cdb::CdbDatabase OpenReadOnly(const std::string& path) {
    // Each call makes its own engine and opens through its first workspace; the `false, true`
    // arguments request a non-exclusive, read-only open.
    cdb::CdbDBEngine engine(false, true, nullptr, nullptr, nullptr, cdb::dbUseJet);
    return engine.Workspaces[0].OpenDatabase(path.c_str(), false, true, nullptr);
}

std::string Show(const cdb::COleVariant& v) {
    // 64 bytes hold the longest prefixed `%.17g` output. Seventeen significant digits reproduce
    // any double exactly, which is why 0.025 shows as "R8:0.025000000000000001".
    char buf[64];
    switch (v.vt) {
        case cdb::VT_EMPTY:
            return "EMPTY";
        case cdb::VT_NULL:
            return "NULL";
        case cdb::VT_I2:
            return "I2:" + std::to_string(v.iVal);
        case cdb::VT_I4:
            return "I4:" + std::to_string(v.lVal);
        case cdb::VT_R4:
            std::snprintf(buf, sizeof buf, "R4:%.9g", static_cast<double>(v.fltVal));
            return buf;
        case cdb::VT_R8:
            std::snprintf(buf, sizeof buf, "R8:%.17g", v.dblVal);
            return buf;
        case cdb::VT_CY:
            return "CY:" + std::to_string(v.cyVal);
        case cdb::VT_DATE:
            std::snprintf(buf, sizeof buf, "DATE:%.17g", v.date);
            return buf;
        case cdb::VT_BSTR:
            return "BSTR:" + v.strVal;
        case cdb::VT_BOOL:
            return v.boolVal ? "BOOL:1" : "BOOL:0";
        case cdb::VT_UI1:
            return "UI1:" + std::to_string(v.bVal);
        case cdb::VT_ARRAY_UI1:
            return "BIN:" + std::to_string(v.strVal.size());
        case cdb::VT_DECIMAL:
            // The unscaled integer and its scale, e.g. `decVal` -99999 with scale 2 gives
            // "DEC:-99999e-2", i.e. -999.99.
            return "DEC:" + std::to_string(v.decVal) + "e-" + std::to_string(v.decScale);
    }
    // Any type the switch does not name still yields a distinct text, "VT" followed by its number.
    return "VT" + std::to_string(v.vt);
}

std::vector<std::vector<std::string>> Rows(cdb::CdbRecordset& rs) {
    std::vector<std::vector<std::string>> rows;
    // The field collection and its count are taken once. Reading starts at the current record and
    // stops at EOF, so a recordset already moved forward gives only its remaining rows and is left
    // at EOF afterwards.
    cdb::CdbFields f = rs.Fields();
    const int n = f.GetCount();
    while (!rs.GetEOF()) {
        std::vector<std::string> row;
        for (int i = 0; i < n; ++i) row.push_back(Show(f[i].GetValue()));
        rows.push_back(std::move(row));
        rs.MoveNext();
    }
    return rows;
}

std::vector<std::string> Names(cdb::CdbRecordset& rs) {
    std::vector<std::string> names;
    cdb::CdbFields f = rs.Fields();
    // Names are in field order, so comparing two `Names` results also checks column order.
    for (int i = 0; i < f.GetCount(); ++i) names.push_back(f[i].GetName());
    return names;
}

}  // namespace enginetest
