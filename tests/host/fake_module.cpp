// fake_module.cpp - a stand-in converter module for the host's tests.
//
// It exports the same ten functions as the real module, and makes up a
// company from a small text file instead of reading a database, so that the
// tests can drive aap-import into cases the demo company has no way to reach
// (a failure half-way through the entries, unbalanced entries, a million
// lines) and measure the host alone.
//
// The company file starts with the line "AAP-FAKE-COMPANY", followed by
// key=value lines; every key is optional:
//   name=TEXT              company name (Windows-1252 bytes as written)
//   parts=A,B,C            names of the two base parts and the linked part
//                          (default Account,Fund,Dept)
//   journal_entries=N      journal entries (default 3), each with
//   lines_per_entry=N      this many lines (default 2): debits, then one credit
//   amount=X               the debit of each journal line (default 1234.5678)
//   reference=TEXT         the reference of every journal entry, cut to its
//                          field (default "JE <n>")
//   unbalanced=N           the first N journal entries are short by 0.01
//   opening_lines=N        lines of the beginning-balance entry (default 2)
//   budget_entries=N       budget entries (default 2), each with
//   budget_lines=N         this many lines (default 2)
//   note=TEXT              a line written to standard error at unload
//   fail=load              AAP_LoadCompany refuses the company
//   fail=entry:N           AAP_LoadEntry fails instead of delivering entry N
//   fail=crash:N           AAP_LoadEntry writes a line and aborts at entry N
//   signal=NAME:N          AAP_LoadEntry raises SIGTERM, SIGINT, SIGHUP or
//                          SIGKILL (NAME: TERM, INT, HUP, KILL) at its Nth call
//   replace=N:FILE         AAP_LoadEntry renames FILE over the company
//                          file at its Nth call
// A failure is reported the way the real module does it: a line
// "Orvelle: <text>" on standard error and a 0 result.
//
// With module=PATH and company=FILE the stand-in makes up nothing: it loads
// the module at PATH and hands every call on to it for the company in FILE,
// doing only what fail=, signal= and replace= say at their calls.  So the
// real module can be stopped or tricked at a known point.
//
// Built once more with AAP_FAKE_WITHOUT_LOAD_DETAIL, it lacks AAP_LoadDetail.

#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "aap/host_records.h"

namespace {

struct FakeCompany {
    std::string name = "Fake Company";
    std::vector<std::string> parts = {"Account", "Fund", "Dept"};
    long journalEntries = 3;
    long linesPerEntry = 2;
    double amount = 1234.5678;
    std::string reference;  // empty: "JE <n>"
    long unbalanced = 0;
    long openingLines = 2;
    long budgetEntries = 2;
    long budgetLines = 2;
    std::string note;
    bool failLoad = false;
    long failEntry = 0;   // 0: never
    long crashEntry = 0;  // 0: never
    int signal = 0;
    long signalEntry = 0;  // 0: never
    long replaceEntry = 0;
    std::string replaceWith;
    std::string module;   // forward to this module ...
    std::string company;  // ... for this company file
};

// The ten exports of the module handed on to, when forwarding.
struct Forward {
    void* handle = nullptr;
    int (*findFirstCompany)(const char*, aap::CompanyInfo*) = nullptr;
    int (*loadCompany)(aap::CompanyInfo*, aap::AccountStructure*, int32_t*) = nullptr;
    int (*loadAcctPartCode)(void*, aap::AccountStructure*, aap::AccountRecord*) = nullptr;
    int (*loadEntry)(aap::CompanyInfo*, aap::AccountStructure*, void*, aap::EntryRecord*,
                     char*) = nullptr;
    int (*loadDetail)(void*, aap::AccountStructure*, aap::DetailAccount*, void*,
                      aap::DetailRecord*) = nullptr;
    int (*unloadCompany)(void*, aap::AccountStructure*) = nullptr;
};

struct StreamState {
    FakeCompany company;
    Forward forward;
    long entryCalls = 0;
    int codeRow[aap::kPartSlots] = {};
    long entriesDelivered = 0;  // all phases
    long linesLeft = 0;
    long lineIndex = 0;
    long currentEntry = 0;
};

StreamState state;

const char* const kCodes[3][2] = {{"1000", "4000"}, {"GEN", "Caf\xE9"}, {"ADM", "OPS"}};

// Copies `text` into a fixed-width field, cut to fit, zero-terminated.
template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

bool ReadCompany(const char* path, FakeCompany& company) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != "AAP-FAKE-COMPANY") return false;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        auto number = [&value] { return std::stol(value); };
        if (key == "name") company.name = value;
        if (key == "parts") {
            company.parts.clear();
            for (std::size_t start = 0;;) {
                const std::size_t comma = value.find(',', start);
                company.parts.push_back(value.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            company.parts.resize(3);
        }
        if (key == "amount") company.amount = std::stod(value);
        if (key == "reference") company.reference = value;
        if (key == "note") company.note = value;
        if (key == "module") company.module = value;
        if (key == "company") company.company = value;
        if (key == "signal") {
            const std::string name = value.substr(0, value.find(':'));
            company.signal = name == "TERM"  ? SIGTERM
                             : name == "INT" ? SIGINT
                             : name == "HUP" ? SIGHUP
                                             : SIGKILL;
            company.signalEntry = std::stol(value.substr(value.find(':') + 1));
        }
        if (key == "replace") {
            company.replaceEntry = std::stol(value.substr(0, value.find(':')));
            company.replaceWith = value.substr(value.find(':') + 1);
        }
        if (key == "journal_entries") company.journalEntries = number();
        if (key == "lines_per_entry") company.linesPerEntry = number();
        if (key == "unbalanced") company.unbalanced = number();
        if (key == "opening_lines") company.openingLines = number();
        if (key == "budget_entries") company.budgetEntries = number();
        if (key == "budget_lines") company.budgetLines = number();
        if (key == "fail" && value == "load") company.failLoad = true;
        if (key == "fail" && value.rfind("entry:", 0) == 0) {
            company.failEntry = std::stol(value.substr(6));
        }
        if (key == "fail" && value.rfind("crash:", 0) == 0) {
            company.crashEntry = std::stol(value.substr(6));
        }
    }
    return true;
}

void Report(const char* text) {
    std::fprintf(stderr, "Orvelle: %s\n", text);
}

template <typename Function>
void Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
}

// Loads the module to hand the calls on to.
bool OpenForward(const FakeCompany& company, Forward& forward) {
    if (forward.handle == nullptr) {
        forward.handle = dlopen(company.module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (forward.handle == nullptr) return false;
        Resolve(forward.handle, "AAP_FindFirstCompany", forward.findFirstCompany);
        Resolve(forward.handle, "AAP_LoadCompany", forward.loadCompany);
        Resolve(forward.handle, "AAP_LoadAcctPartCode", forward.loadAcctPartCode);
        Resolve(forward.handle, "AAP_LoadEntry", forward.loadEntry);
        Resolve(forward.handle, "AAP_LoadDetail", forward.loadDetail);
        Resolve(forward.handle, "AAP_UnloadCompany", forward.unloadCompany);
    }
    return true;
}

// What signal= and replace= do at the Nth call of AAP_LoadEntry.
void AtEntryCall(const FakeCompany& company, long call) {
    if (company.replaceEntry == call) {
        const std::string target = company.company.empty() ? "company.txt" : company.company;
        std::rename(company.replaceWith.c_str(), target.c_str());
    }
    if (company.signalEntry == call) std::raise(company.signal);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int AAP_LoadPackage(aap::PackageInfo* package) {
    Put(package->packageName, "Fake Package");
    Put(package->fileFilter, "*.fake");
    package->packageLevel = 2;
    return 1;
}

__attribute__((visibility("default"))) int AAP_FindFirstCompany(const char* path,
                                                                aap::CompanyInfo* company) {
    FakeCompany found;
    if (!ReadCompany(path, found)) return 0;
    if (!found.module.empty()) {
        state.company = found;
        if (!OpenForward(found, state.forward)) return 0;
        return state.forward.findFirstCompany(found.company.c_str(), company);
    }
    Put(company->companyPath, path);
    Put(company->companyName, found.name);
    return 1;
}

__attribute__((visibility("default"))) int AAP_FindNextCompany() {
    return 0;
}
__attribute__((visibility("default"))) int AAP_FindClose() {
    return 1;
}

__attribute__((visibility("default"))) int AAP_LoadCompany(aap::CompanyInfo* company,
                                                           aap::AccountStructure* structure,
                                                           int32_t* entryTotal) {
    if (state.forward.handle != nullptr) {
        state.entryCalls = 0;
        return state.forward.loadCompany(company, structure, entryTotal);
    }
    state = StreamState{};
    structure->partCount = 0;
    structure->linkedCount = 0;
    if (!ReadCompany(company->companyPath, state.company)) {
        Report("Unable to open the database.");
        return 0;
    }
    Put(company->companyName, state.company.name);
    company->fiscalYear = 1997;
    company->fiscalStartMonth = 7;
    if (state.company.failLoad) {
        Report("13-period accounting is not currently supported.");
        return 0;
    }
    company->currentPeriod = 5;
    const char* types[3] = {"Prime", "Other", "Joined"};
    const std::vector<std::string>& names = state.company.parts;
    for (int slot = 0; slot < 3; ++slot) {
        Put(structure->partName[slot], names[slot]);
        Put(structure->partType[slot], types[slot]);
        Put(structure->basePartName[slot], slot == 2 ? names[0] : "");
        Put(structure->briefHeading[slot], names[slot]);
        structure->fieldSize[slot] = 4;
    }
    structure->partCount = 2;
    structure->linkedCount = 1;
    structure->currentPart = 0;
    *entryTotal = static_cast<int32_t>(state.company.journalEntries + 1);
    return 1;
}

__attribute__((visibility("default"))) int AAP_LoadAcctPartCode(void*,
                                                                aap::AccountStructure* structure,
                                                                aap::AccountRecord* account) {
    if (state.forward.handle != nullptr) {
        return state.forward.loadAcctPartCode(nullptr, structure, account);
    }
    const int slot = structure->currentPart;
    if (slot < 0 || slot >= 3 || state.codeRow[slot] >= 2) return 0;
    const int row = state.codeRow[slot]++;
    Put(account->segment[0], kCodes[slot][row]);
    Put(account->description, std::string("Code ") + kCodes[slot][row]);
    Put(account->briefDescription, kCodes[slot][row]);
    Put(account->status, "A");
    if (slot == 0) {
        Put(account->balanceSide, row == 0 ? "D" : "C");
        account->category = row == 0 ? 1110 : 4000;
        Put(account->segment[2], kCodes[2][row]);
    }
    return 1;
}

__attribute__((visibility("default"))) int AAP_LoadEntry(aap::CompanyInfo* company,
                                                         aap::AccountStructure* structure, void*,
                                                         aap::EntryRecord* entry,
                                                         char* description) {
    const FakeCompany& fake = state.company;
    AtEntryCall(fake, ++state.entryCalls);
    if (state.forward.handle != nullptr) {
        return state.forward.loadEntry(company, structure, nullptr, entry, description);
    }
    const long number = state.entriesDelivered + 1;
    if (fake.crashEntry != 0 && number == fake.crashEntry) {
        std::fprintf(stderr, "fake module: giving up at entry %ld\n", number);
        std::abort();
    }
    if (fake.failEntry != 0 && number == fake.failEntry) {
        Report("Unable to build the budget totals.");
        return 0;
    }
    const long journal = fake.journalEntries;
    if (number > journal + 1 + fake.budgetEntries) return 0;
    state.entriesDelivered = number;
    state.currentEntry = number;
    state.lineIndex = 0;
    if (number <= journal) {
        entry->entryDate = {1996, 11, static_cast<int16_t>(1 + number % 28)};
        entry->transactionDate = entry->entryDate;
        Put(entry->sourceCode, "GJ");
        Put(entry->entryKind, "A");
        entry->applyToYear = 1997;
        entry->applyToPeriod = 5;
        Put(entry->reference,
            fake.reference.empty() ? "JE " + std::to_string(number) : fake.reference);
        Put(entry->explanation, "Journal entry " + std::to_string(number));
        state.linesLeft = fake.linesPerEntry;
    } else if (number == journal + 1) {
        entry->entryDate = {company->fiscalYear, company->fiscalStartMonth, 1};
        entry->transactionDate = entry->entryDate;
        Put(entry->sourceCode, "BB");
        Put(entry->entryKind, "A");
        entry->applyToYear = company->fiscalYear;
        Put(entry->explanation, "Beginning Balances");
        std::strcpy(description, "Beginning Balance");
        state.linesLeft = fake.openingLines;
    } else {
        const auto period = static_cast<int16_t>(number - journal - 1);
        entry->entryDate = {1997, period, 1};
        entry->transactionDate = entry->entryDate;
        Put(entry->sourceCode, "NBG");
        Put(entry->entryKind, "B");
        entry->applyToYear = 1997;
        entry->applyToPeriod = period;
        Put(entry->explanation, "Budgets");
        std::strcpy(description, "Budget");
        state.linesLeft = fake.budgetLines;
    }
    return 1;
}

#ifndef AAP_FAKE_WITHOUT_LOAD_DETAIL
__attribute__((visibility("default"))) int AAP_LoadDetail(void*, aap::AccountStructure* structure,
                                                          aap::DetailAccount* account, void*,
                                                          aap::DetailRecord* detail) {
    if (state.forward.handle != nullptr) {
        return state.forward.loadDetail(nullptr, structure, account, nullptr, detail);
    }
    if (state.linesLeft <= 0) return 0;
    --state.linesLeft;
    const long index = state.lineIndex++;
    const FakeCompany& fake = state.company;
    Put(account->segment[0], kCodes[0][index % 2]);
    Put(account->segment[1], kCodes[1][index % 2]);
    structure->currentPart = structure->partCount;
    const bool journal = state.currentEntry <= fake.journalEntries;
    const bool budget = state.currentEntry > fake.journalEntries + 1;
    if (budget) {
        detail->debit = 0.1 + 0.2;  // a sum of doubles, with its binary noise
        detail->credit = 0;
        detail->quantity = 2.5;
        return 1;
    }
    const long lines = journal ? fake.linesPerEntry : fake.openingLines;
    const double amount = fake.amount;
    if (journal) Put(detail->lineDescription, "Line " + std::to_string(index + 1));
    if (index + 1 < lines) {
        detail->debit = amount;
    } else {
        detail->credit = amount * static_cast<double>(lines - 1);
        if (journal && state.currentEntry <= fake.unbalanced) detail->credit -= 0.01;
    }
    return 1;
}
#endif

__attribute__((visibility("default"))) int AAP_LoadInvoiceDetail() {
    return 0;
}

__attribute__((visibility("default"))) int AAP_UnloadCompany(void*,
                                                             aap::AccountStructure* structure) {
    if (state.forward.handle != nullptr) return state.forward.unloadCompany(nullptr, structure);
    if (!state.company.note.empty()) std::fprintf(stderr, "%s\n", state.company.note.c_str());
    structure->currentPart = static_cast<int16_t>(structure->partCount + structure->linkedCount);
    return 1;
}

}  // extern "C"

// The stand-in's exports have the types the host calls them through.
static_assert(std::is_same_v<decltype(&AAP_LoadPackage), AAP_LoadPackage_fn>);
static_assert(std::is_same_v<decltype(&AAP_FindFirstCompany), AAP_FindFirstCompany_fn>);
static_assert(std::is_same_v<decltype(&AAP_FindNextCompany), AAP_FindNextCompany_fn>);
static_assert(std::is_same_v<decltype(&AAP_FindClose), AAP_FindClose_fn>);
static_assert(std::is_same_v<decltype(&AAP_LoadCompany), AAP_LoadCompany_fn>);
static_assert(std::is_same_v<decltype(&AAP_LoadAcctPartCode), AAP_LoadAcctPartCode_fn>);
static_assert(std::is_same_v<decltype(&AAP_LoadEntry), AAP_LoadEntry_fn>);
#ifndef AAP_FAKE_WITHOUT_LOAD_DETAIL
static_assert(std::is_same_v<decltype(&AAP_LoadDetail), AAP_LoadDetail_fn>);
#endif
static_assert(std::is_same_v<decltype(&AAP_LoadInvoiceDetail), AAP_LoadInvoiceDetail_fn>);
static_assert(std::is_same_v<decltype(&AAP_UnloadCompany), AAP_UnloadCompany_fn>);
