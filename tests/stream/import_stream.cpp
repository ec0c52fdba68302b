// import_stream.cpp - a whole import in the host's order, written down.

#include "import_stream.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "aap/host_records.h"

namespace aap::test {

namespace {

// Every host record starts as this byte, so any byte the module leaves unwritten shows as ee in
// the stream.
constexpr unsigned char kHostFill = 0xEE;

// The bytes of a record: hex, runs of four or more equal bytes as "(xx*n)".
template <typename Record>
std::string Bytes(const Record& record) {
    // The record is read as raw bytes, padding included. For the bytes 00 00 00 00 00 41 the text
    // is "(00*5)41", while a run of three, such as ee ee ee, is written out plainly as "eeeeee".
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    const size_t size = sizeof record;
    std::string text;
    char piece[32];
    for (size_t i = 0; i < size;) {
        size_t run = 1;
        while (i + run < size && bytes[i + run] == bytes[i]) ++run;
        // A run shorter than four is written one byte at a time, each step starting a new run
        // count at the next byte.
        if (run >= 4) {
            std::snprintf(piece, sizeof piece, "(%02x*%zu)", bytes[i], run);
            i += run;
        } else {
            std::snprintf(piece, sizeof piece, "%02x", bytes[i]);
            ++i;
        }
        text += piece;
    }
    return text;
}

// Throws std::runtime_error on a missing export, so a module lacking any of the ten functions
// fails before any call is made.
template <typename Function>
Function Find(const ModuleLibrary& module, const char* name) {
    void* function = module.Function(name);
    if (function == nullptr) throw std::runtime_error(std::string("the module lacks ") + name);
    return reinterpret_cast<Function>(function);
}

}  // namespace

std::string RunImport(const ModuleLibrary& module, const ImportOptions& options) {
    const auto loadPackage = Find<AAP_LoadPackage_fn>(module, "AAP_LoadPackage");
    const auto findFirst = Find<AAP_FindFirstCompany_fn>(module, "AAP_FindFirstCompany");
    const auto findNext = Find<AAP_FindNextCompany_fn>(module, "AAP_FindNextCompany");
    const auto findClose = Find<AAP_FindClose_fn>(module, "AAP_FindClose");
    const auto loadCompany = Find<AAP_LoadCompany_fn>(module, "AAP_LoadCompany");
    const auto loadCode = Find<AAP_LoadAcctPartCode_fn>(module, "AAP_LoadAcctPartCode");
    const auto loadEntry = Find<AAP_LoadEntry_fn>(module, "AAP_LoadEntry");
    const auto loadDetail = Find<AAP_LoadDetail_fn>(module, "AAP_LoadDetail");
    const auto loadInvoiceDetail = Find<AAP_LoadInvoiceDetail_fn>(module, "AAP_LoadInvoiceDetail");
    const auto unloadCompany = Find<AAP_UnloadCompany_fn>(module, "AAP_UnloadCompany");

    // The records live in one struct, filled once and kept across all calls, so a value one call
    // leaves behind is seen by the next.
    struct Records {
        PackageInfo package;
        CompanyInfo company;
        AccountStructure structure;
        int32_t entryTotal;
        AccountRecord account;
        EntryRecord entry;
        char entryDescription[kEntryDescriptionSize];
        DetailAccount detailAccount;
        DetailRecord detail;
    } host;
    // The fill covers the whole struct, padding between members included, so the bytes of each
    // record are fixed before the first call.
    std::memset(&host, kHostFill, sizeof host);

    std::string stream;
    auto line = [&stream](const std::string& text) { stream += text + "\n"; };
    auto result = [](const char* function, int value) {
        return std::string(function) + " " + std::to_string(value);
    };

    // Each call is made before its line is put together: the records are
    // read after the call.
    const int package = loadPackage(&host.package);
    line(result("AAP_LoadPackage", package) + " package=" + Bytes(host.package));
    // The path is put into the company record as well as passed as the argument, as a host hands
    // it.
    WriteRecordText(host.company.companyPath, options.companyPath);
    const int found = findFirst(options.companyPath.c_str(), &host.company);
    line(result("AAP_FindFirstCompany", found) + " company=" + Bytes(host.company));
    const int next = findNext();
    line(result("AAP_FindNextCompany", next));
    const int closed = findClose();
    line(result("AAP_FindClose", closed));

    // The period is set only now, after the search calls may have rewritten the company record.
    host.company.currentPeriod = static_cast<int16_t>(options.startPeriod);
    const int loaded = loadCompany(&host.company, &host.structure, &host.entryTotal);
    line(result("AAP_LoadCompany", loaded) + " company=" + Bytes(host.company) +
         " structure=" + Bytes(host.structure) + " entryTotal=" + Bytes(host.entryTotal));
    // Parts, entries and details are asked for only after a load that answers 1; otherwise the
    // stream goes straight to the last two calls.
    if (loaded == 1) {
        const int slots = host.structure.partCount + host.structure.linkedCount;
        // The slot count is partCount plus linkedCount, capped at kPartSlots. A slot's codes are
        // asked for until a call answers other than 1, and that last line carries no account
        // bytes.
        for (int slot = 0; slot < slots && slot < kPartSlots; ++slot) {
            for (;;) {
                // currentPart is set before each call, since the module chooses the slot by it.
                host.structure.currentPart = static_cast<int16_t>(slot);
                const int code = loadCode(nullptr, &host.structure, &host.account);
                line(result("AAP_LoadAcctPartCode", code) + " part=" + std::to_string(slot) +
                     (code == 1 ? " account=" + Bytes(host.account) : ""));
                if (code != 1) break;
            }
        }
        int budgetEntries = 0;
        for (;;) {
            const int entry = loadEntry(&host.company, &host.structure, nullptr, &host.entry,
                                        host.entryDescription);
            line(result("AAP_LoadEntry", entry) + " entry=" + Bytes(host.entry) +
                 " description=" + Bytes(host.entryDescription));
            if (entry != 1) break;
            // An entry's details are asked for until a call answers other than 1; currentPart is
            // printed on each line because the module may move it.
            for (;;) {
                const int detail = loadDetail(nullptr, &host.structure, &host.detailAccount,
                                              nullptr, &host.detail);
                line(result("AAP_LoadDetail", detail) +
                     " currentPart=" + std::to_string(host.structure.currentPart) +
                     (detail == 1 ? " account=" + Bytes(host.detailAccount) +
                                        " detail=" + Bytes(host.detail)
                                  : ""));
                if (detail != 1) break;
            }
            // The callback sees the budget entries numbered from 0, and only after all their
            // details have been written down.
            if (std::strcmp(host.entry.sourceCode, "NBG") == 0 && options.afterBudgetEntry) {
                options.afterBudgetEntry(budgetEntries++);
            }
        }
    }
    // The invoice detail and unload calls are made whether or not the company loaded, as the
    // host's order requires.
    const int invoiceDetail = loadInvoiceDetail();
    line(result("AAP_LoadInvoiceDetail", invoiceDetail));
    const int unloaded = unloadCompany(nullptr, &host.structure);
    line(result("AAP_UnloadCompany", unloaded) +
         " currentPart=" + std::to_string(host.structure.currentPart));
    return stream;
}

}  // namespace aap::test
