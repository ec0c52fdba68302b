// company_fixture.cpp - building test companies and recording messages.

#include "company_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "plugin/exports.h"

namespace aap::test {

// Names come from one std::random_device draw each. A name that already exists makes
// create_directory return false and another is tried, up to 100 times, before the constructor
// throws with the base folder.
TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = base / ("aap-module-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path)) {
            path_ = path.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
}

// Errors are swallowed so the destructor never throws.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {

#ifdef _WIN32
constexpr wchar_t kTemporaryFolderVariable[] = L"TMP";  // what GetTempPathW reads first
bool GetVariable(std::wstring& value) {
    // With a null buffer the call returns the size needed, terminator included. 0 is taken to mean
    // the variable is not set.
    const DWORD size = ::GetEnvironmentVariableW(kTemporaryFolderVariable, nullptr, 0);
    if (size == 0) return false;
    value.resize(size);
    // The second call returns the length without the terminator, so this resize drops the
    // terminator written by the first resize.
    value.resize(::GetEnvironmentVariableW(kTemporaryFolderVariable, value.data(), size));
    return true;
}
// A null value deletes the variable, which is how the destructor restores an unset TMP.
void SetVariable(const wchar_t* value) {
    ::SetEnvironmentVariableW(kTemporaryFolderVariable, value);
}
#else
constexpr char kTemporaryFolderVariable[] = "TMPDIR";
bool GetVariable(std::string& value) {
    const char* set = std::getenv(kTemporaryFolderVariable);
    if (set != nullptr) value = set;
    return set != nullptr;
}
// setenv with overwrite 1 replaces any value; null unsets the variable, mirroring the Windows
// branch.
void SetVariable(const char* value) {
    if (value != nullptr) {
        ::setenv(kTemporaryFolderVariable, value, 1);
    } else {
        ::unsetenv(kTemporaryFolderVariable);
    }
}
#endif

}  // namespace

// Records whether the variable existed and its old value, then points it at `folder`; the
// destructor restores or removes it. path::c_str() yields wchar_t on Windows and char elsewhere,
// matching the SetVariable of each branch.
TemporaryFolderSetting::TemporaryFolderSetting(const std::filesystem::path& folder) {
    had_ = GetVariable(old_);
    SetVariable(folder.c_str());
}

TemporaryFolderSetting::~TemporaryFolderSetting() {
    SetVariable(had_ ? old_.c_str() : nullptr);
}

// sqlite3_open creates the file if it is missing, and sqlite3_exec runs every statement in `sql`.
// The error text is copied before sqlite3_free, and the handle is closed before any throw, so the
// file is never left open.
void BuildSqliteFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // A failed open can still hand back a handle, which is closed here.
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed on " + path + ": " + message);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// AAP_COMPANY_SCHEMA_SQL is a path macro supplied when the tests are built; the schema is read
// fresh on each call.
std::string CompanySchemaSql() {
    return ReadFile(AAP_COMPANY_SCHEMA_SQL);
}

// Builds a three-period company with three account parts, two rollups, balances, budgets and four
// journal entries. Several tables get rows in other than key order (AA_AccountParts 3, 1, 2;
// GL_JournalEntry 1-2 before 1-1), so their stored order differs from key order. Group is
// bracketed because GROUP is an SQL keyword.
std::string SmallCompanySql() {
    return CompanySchemaSql() + R"SQL(
INSERT INTO GL_ControlInformation VALUES ('Small Test Company', 1997, 12, 7);
INSERT INTO GL_AcctPeriod VALUES (1997, 0, '1996-07-01', '1996-07-01');
INSERT INTO GL_AcctPeriod VALUES (1997, 1, '1996-07-01', '1996-07-31');
INSERT INTO GL_AcctPeriod VALUES (1997, 2, '1996-08-01', '1996-08-31');
INSERT INTO AA_AccountParts VALUES (3, 'Dept', 'Derived', 4, 'Department');
INSERT INTO AA_AccountParts VALUES (1, 'Account', 'Prime', 10, 'Account');
INSERT INTO AA_AccountParts VALUES (2, 'Fund', 'Segment', 3, 'Fund');
INSERT INTO AA_Rollups VALUES ('Region', 'Dept', 4, 'Region');
INSERT INTO AA_Rollups VALUES ('Group', 'Fund', 0, 'Group');
INSERT INTO Account VALUES ('1000', 'Cash', 'Cash', 'A', 10, 'D1');
INSERT INTO Account VALUES ('4000', 'Revenue', 'Rev', 'A', 45, 'D2');
INSERT INTO Account VALUES ('5000', 'Expense', 'Exp', 'I', 50, 'D1');
INSERT INTO Fund VALUES ('GEN', 'General', 'Gen', 'A', 'UNR');
INSERT INTO Fund VALUES ('BLD', 'Building', 'Bld', 'A', 'RES');
INSERT INTO Dept VALUES ('D1', 'Administration', 'Adm', 'A', 'R1');
INSERT INTO Dept VALUES ('D2', 'Programs', 'Prg', 'A', 'R2');
INSERT INTO Region VALUES ('R1', 'North', 'N', 'A');
INSERT INTO Region VALUES ('R2', 'South', 'S', 'A');
INSERT INTO [Group] VALUES ('RES', 'Restricted', 'Res', 'A');
INSERT INTO [Group] VALUES ('UNR', 'Unrestricted', 'Unr', 'A');
INSERT INTO GL_SummaryCodeBlock VALUES (1, '1000', 'GEN');
INSERT INTO GL_SummaryCodeBlock VALUES (2, '4000', 'GEN');
INSERT INTO GL_SummaryCodeBlock VALUES (3, '5000', 'BLD');
INSERT INTO GL_SumActualBalances VALUES (1, 1997, 0, 100.5, 0);
INSERT INTO GL_SumActualBalances VALUES (2, 1997, 0, 0, 100.5);
INSERT INTO GL_SumActualBalances VALUES (3, 1997, 1, 5, 0);
INSERT INTO GL_SumBudgetBalances VALUES (2, 1, 1997, 1, -50);
INSERT INTO GL_SumBudgetBalances VALUES (2, 2, 1997, 1, -60.25);
INSERT INTO GL_SumBudgetBalances VALUES (3, 2, 1997, 2, 70);
INSERT INTO GL_SumBudgetQuantities VALUES (3, 1, 1997, 1, 3);
INSERT INTO GL_JournalEntry VALUES (1, 2, 1997, 6, 0, '1996-12-01', 'GJ', 1997, 6, '1996-12-02', 'REF2', 'Second');
INSERT INTO GL_JournalEntry VALUES (1, 1, 1997, 5, 0, '1996-11-03', 'CD', 1997, 5, '1996-11-02', 'REF1', 'First');
INSERT INTO GL_JournalEntry VALUES (2, 1, 1997, 4, 0, '1996-10-01', 'GJ', 1997, 4, '1996-10-01', 'OLD', 'Before the start');
INSERT INTO GL_JournalEntry VALUES (2, 2, 1997, 7, 1, '1997-01-01', 'GJ', 1997, 0, '1997-01-01', 'BB', 'Updates the opening');
INSERT INTO GL_JournalDetail VALUES (1, 1, 2, 0, '4000', 'GEN', 'line b', 0, 10.25);
INSERT INTO GL_JournalDetail VALUES (1, 1, 1, 0, '1000', 'GEN', 'line a', 10.25, 0);
INSERT INTO GL_JournalDetail VALUES (1, 2, 1, 0, '5000', 'BLD', 'line c', 2.5, 0);
INSERT INTO GL_JournalDetail VALUES (1, 2, 1, 1, '1000', 'BLD', 'line d', 0, 2.5);
INSERT INTO GL_JournalDetail VALUES (2, 1, 1, 0, '1000', 'GEN', 'old line', 1, 0);
INSERT INTO GL_JournalDetail VALUES (2, 2, 1, 0, '1000', 'GEN', 'bb line', 1, 0);
)SQL";
}

MessageRecorder::MessageRecorder() {
    // The observer captures `this`, so messages are appended in the order shown. The recorder must
    // outlive every message raised while it is registered.
    SetMessageObserver([this](const ShownMessage& message) { messages_.push_back(message); });
}

MessageRecorder::~MessageRecorder() {
    // Clearing the observer keeps any later message from reaching a destroyed recorder.
    SetMessageObserver(nullptr);
}

std::vector<std::string> MessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : messages_) texts.push_back(message.text);
    return texts;
}

namespace {

// Appends the bytes of a record as hex, so any difference shows where it is.
template <typename Record>
void Dump(std::ostringstream& out, const char* label, const Record& record) {
    // Every byte of the object, padding included, is written as two lowercase hex digits, high
    // nibble first. For example, byte 0xA7 gives "a7".
    out << label << ' ';
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < sizeof record; ++i) out << kHex[bytes[i] >> 4] << kHex[bytes[i] & 15];
    out << '\n';
}

}  // namespace

// Runs a whole import through the exported entry points: the company load, each part's codes, each
// entry with its details, then unload. Every record is dumped as hex, so two imports can be
// compared as text. Returns "failed" when the load does not return 1.
std::string WholeImport(const std::string& path) {
    std::ostringstream out;
    HostRecords host;
    host.Prepare(path, 1);
    if (AAP_LoadCompany(&host.company, &host.structure, &host.entryTotal) != 1) return "failed";
    CompanyInfo company = host.company;
    std::memset(company.companyPath, 0, sizeof company.companyPath);  // differs by design
    Dump(out, "company", company);
    Dump(out, "structure", host.structure);
    out << "entryTotal " << host.entryTotal << '\n';
    // One pass per account part and per linked slot, as the structure reports them after the load.
    const int slots = host.structure.partCount + host.structure.linkedCount;
    for (int slot = 0; slot < slots; ++slot) {
        // currentPart selects whose codes the following calls return; each loop runs until the
        // call no longer returns 1.
        host.structure.currentPart = static_cast<int16_t>(slot);
        AccountRecord account{};
        while (AAP_LoadAcctPartCode(nullptr, &host.structure, &account) == 1) {
            Dump(out, "code", account);
        }
    }
    EntryRecord entry{};
    while (AAP_LoadEntry(&host.company, &host.structure, nullptr, &entry, host.entryDescription) ==
           1) {
        Dump(out, "entry", entry);
        out << "description " << host.entryDescription << '\n';
        // An entry's details are read right after that entry and before the next AAP_LoadEntry
        // call.
        while (AAP_LoadDetail(nullptr, &host.structure, &host.detailAccount, nullptr,
                              &host.detail) == 1) {
            Dump(out, "account", host.detailAccount);
            Dump(out, "line", host.detail);
        }
    }
    AAP_UnloadCompany(nullptr, &host.structure);
    return out.str();
}

// Stores the path in the company record through WriteRecordText and sets the period to start from;
// WholeImport passes 1.
void HostRecords::Prepare(const std::string& path, int16_t startPeriod) {
    WriteRecordText(company.companyPath, path);
    company.currentPeriod = startPeriod;
}

}  // namespace aap::test
