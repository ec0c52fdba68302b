// row_layout.h - where each column's value lies in a stored row.
//
// A row starts with its column count (u8 in Jet 3, u16 in Jet 4) and the
// fixed-length values at the offsets the table definition gives; the
// variable-length values follow.  The row ends with the null mask (one bit
// per column number, low bit first, set = not Null; a Yes/No value is its
// bit), before it the count of variable-length values (same width as the
// column count) and, before that, their offsets in reverse order with one
// more entry for the end of the last value:
//   Jet 4: u16 offsets from the row's start;
//   Jet 3: u8 offsets, plus a jump table (between offsets and count) that
//          lists, for each 256 bytes of row, the first entry whose offset
//          passed that boundary.
// A table without variable-length columns stores neither offsets nor count.
// A column added after a row was written has no bit in its mask: Null.

#ifndef AAP_DB_ENGINE_JET_ROW_LAYOUT_H_
#define AAP_DB_ENGINE_JET_ROW_LAYOUT_H_

#include <cstdint>
#include <vector>

#include "db/engine/jet/page_file.h"
#include "db/engine/jet/table_definition.h"

namespace cdb::jet {

// The stored bytes of one column of a row.
struct Field {
    bool isNull = true;  // for Yes/No: the value is No
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

class RowLayout {
  public:
    RowLayout(const JetFormat& format, const TableDefinition& table);

    // Splits the row [row, row + size): sets fields[i] for each column i of
    // `columns` (indexes into the table's columns; `fields` has one entry
    // per column).  Every offset used is checked to lie in the row; damage
    // is reported through `file` at `place`.  `variables` says whether one
    // of `columns` is of variable length (AnyVariable): only then are the
    // row's variable offsets read.
    void Split(const std::uint8_t* row, std::size_t size, const std::vector<std::size_t>& columns,
               bool variables, std::vector<Field>& fields, PageFile& file, const Place& place);

    // True when one of `columns` is of variable length.
    bool AnyVariable(const std::vector<std::size_t>& columns) const;

  private:
    // Finds the table of variable-length value offsets: sets varCount_ and
    // varTable_ (Jet 4) or varOffsets_ (Jet 3); returns where the table
    // starts (the end of the row's values).
    std::size_t FindVarOffsets(const std::uint8_t* row, std::size_t size, std::size_t maskSize,
                               PageFile& file, const Place& place);
    // Offset `i` (0 to varCount_) of the variable-length values.
    std::size_t VarOffset(std::size_t i) const {
        return format_.jet3 ? varOffsets_[i] : Get16(varTable_ - 2 * (i + 1));
    }

    // Where a column's value is, from its definition, kept compact.
    struct ValuePlace {
        std::uint16_t number;       // its bit in the null mask
        std::uint16_t fixedOffset;  // a fixed value's place after the column count
        std::uint16_t width;        // a fixed value's bytes
        std::uint16_t varIndex;     // a variable value's place in the offsets
        bool fixed;
        bool inMask;  // Yes/No: the value is the bit
    };

    const JetFormat& format_;
    const TableDefinition& table_;
    std::vector<ValuePlace> places_;  // per column
    std::size_t varCount_ = 0;
    const std::uint8_t* varTable_ = nullptr;  // Jet 4: just past offset 0
    std::vector<std::size_t> varOffsets_;     // Jet 3: decoded with the jump table
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_ROW_LAYOUT_H_
