// jet_reader_fuzz.cpp - libFuzzer target of the Jet reader.
//
// Every input is opened as a Jet file held in memory, and every table of its
// catalog is read to the end, each value touched.  Linked tables are passed
// over: following them would open files named by the input.  Any outcome
// but rows or a CdbException is a finding: a crash, a sanitizer report,
// another exception type, a hang or memory beyond libFuzzer's limit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/engine/cdb_exception.h"
#include "db/engine/jet/jet_database.h"

namespace {

using cdb::jet::CatalogEntry;
using cdb::jet::JetDatabase;
using cdb::jet::ReadOnlyFile;
using cdb::jet::Value;

// Reads every byte of the row's values, so that a value pointing where it
// must not is seen by AddressSanitizer.
std::size_t Touch(const std::vector<Value>& values) {
    std::size_t sum = 0;
    for (const Value& value : values) {
        // The real's bits, not its value: converting a large double to an
        // integer is itself undefined.
        sum += static_cast<std::size_t>(value.integer) +
               static_cast<std::size_t>(std::bit_cast<std::uint64_t>(value.real));
        for (const char c : value.bytes) sum += static_cast<unsigned char>(c);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    volatile std::size_t sink = 0;
    try {
        const auto database = JetDatabase::Open(
            ReadOnlyFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size)),
            "fuzz.mdb");
        for (const CatalogEntry& table : database->Tables()) {
            if (table.kind != CatalogEntry::Kind::kLocal) continue;
            try {
                const auto reader = database->OpenTable(table.name);
                while (reader->Next()) sink = sink + Touch(reader->Values());
            } catch (const cdb::CdbException&) {
            }
        }
    } catch (const cdb::CdbException&) {
    }
    return 0;
}
