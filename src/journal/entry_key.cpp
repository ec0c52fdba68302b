// entry_key.cpp - reading the Batch and Entry of a row.

#include "journal/entry_key.h"

#include <string_view>

#include "company/company_reads.h"
#include "db/field_readers.h"

namespace aap {

// The key columns bear the same names in the entries and in their lines.
static_assert(std::string_view(columns::kEntryBatch.column) == columns::kDetailBatch.column);
static_assert(std::string_view(columns::kEntryNumber.column) == columns::kDetailEntry.column);

std::optional<EntryKey> ReadEntryKey(const cdb::CdbRecordset& rs) {
    const std::optional<int64_t> batch = ReadWholeNumberField(rs, columns::kEntryBatch);
    const std::optional<int64_t> entry = ReadWholeNumberField(rs, columns::kEntryNumber);
    if (!batch || !entry) return std::nullopt;
    return EntryKey{*batch, *entry};
}

}  // namespace aap
