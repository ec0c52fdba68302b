// table_definition.h - a table's definition: its columns, its row count and
// where the map of its pages is.
//
// A table definition starts on a page of type 0x02 and may continue on
// further pages (u32 next page at offset 4; a continuation adds its bytes
// from offset 8).  After the fixed header come one block per physical index,
// one block per column, the column names, and index details the reader does
// not need.

#ifndef AAP_DB_ENGINE_JET_TABLE_DEFINITION_H_
#define AAP_DB_ENGINE_JET_TABLE_DEFINITION_H_

#include <cstdint>
#include <string>
#include <vector>

#include "db/engine/jet/column_type.h"
#include "db/engine/jet/jet_format.h"
#include "db/engine/jet/page_file.h"
#include "db/engine/jet/text_decoding.h"

namespace cdb::jet {

struct ColumnDefinition {
    std::string name;               // UTF-8
    std::uint8_t type = 0;          // a ColumnType, or another code kept as bytes
    std::uint16_t number = 0;       // its bit in a row's null mask
    bool fixed = false;             // stored among the fixed-length values
    std::uint16_t fixedOffset = 0;  // where, after the row's column count
    std::uint16_t varIndex = 0;     // else its place in the variable offsets
    std::uint16_t length = 0;       // bytes (Text: 2 per character in Jet 4)
    std::uint8_t precision = 0;     // Decimal
    std::uint8_t scale = 0;         // Decimal
};

struct TableDefinition {
    std::uint32_t page = 0;            // its first page
    std::uint32_t rowCount = 0;        // rows the table holds
    std::uint16_t varColumnCount = 0;  // variable-length columns a row has room for
    RowPointer ownedPages;             // its usage map
    // In the order of their numbers, which is the order Access shows them.
    std::vector<ColumnDefinition> columns;
};

// Reads the definition starting on page `page`.  `place.table` names the
// table in messages (the catalog's own definition is read before any name is
// known).  Throws CdbException when it is damaged.
TableDefinition ReadTableDefinition(PageFile& file, const TextDecoder& text, std::uint32_t page,
                                    const Place& place);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_TABLE_DEFINITION_H_
