// row_layout.cpp - splitting a stored row into its columns' bytes.
#include "db/engine/jet/row_layout.h"

namespace cdb::jet {

namespace {

// Jet 3 offsets are single bytes, so each jump-table entry passed adds 256.
constexpr std::size_t kJumpSpan = 256;

}  // namespace

RowLayout::RowLayout(const JetFormat& format, const TableDefinition& table)
    : format_(format), table_(table) {
    for (const ColumnDefinition& column : table.columns) {
        // A variable column gets width 0. A fixed column takes its type's width, or its defined
        // length when FixedWidth gives 0.
        const std::size_t width = FixedWidth(column.type);
        places_.push_back(
            ValuePlace{column.number, column.fixedOffset,
                       static_cast<std::uint16_t>(!column.fixed ? 0
                                                  : width != 0  ? width
                                                                : column.length),
                       column.varIndex, column.fixed,
                       column.type == static_cast<std::uint8_t>(ColumnType::kBoolean)});
    }
}

bool RowLayout::AnyVariable(const std::vector<std::size_t>& columns) const {
    for (const std::size_t i : columns) {
        // A Yes/No column's value is its mask bit, so it needs no offsets even when it is not
        // fixed.
        if (!places_[i].fixed && !places_[i].inMask) return true;
    }
    return false;
}

void RowLayout::Split(const std::uint8_t* row, std::size_t size,
                      const std::vector<std::size_t>& columns, bool variables,
                      std::vector<Field>& fields, PageFile& file, const Place& place) {
    const std::size_t countSize = format_.rowCountSize;
    if (size < countSize) file.Damaged(place, "a row is cut short");
    const std::size_t rowColumns = countSize == 1 ? row[0] : Get16(row);
    // There is one mask bit per column number; 10 columns need 2 bytes.
    const std::size_t maskSize = (rowColumns + 7) / 8;
    if (size < countSize + maskSize) file.Damaged(place, "a row is shorter than its null mask");
    const std::uint8_t* mask = row + size - maskSize;

    // Without variable offsets, values may reach up to the mask.
    std::size_t valuesEnd = size - maskSize;
    varCount_ = 0;
    // Offsets are read only when a requested column needs them and the table has variable columns.
    // Otherwise varCount_ stays 0.
    if (variables && table_.varColumnCount > 0) {
        valuesEnd = FindVarOffsets(row, size, maskSize, file, place);
    }

    for (const std::size_t i : columns) {
        const ValuePlace& at = places_[i];
        Field& field = fields[i];
        // A column numbered past the row's own count was added later; it has no bit and is Null.
        const bool present =
            at.number < rowColumns && (mask[at.number / 8] & (1u << (at.number % 8)));
        // For Yes/No, isNull carries the value (No when the bit is clear), and there is no data.
        if (!present || at.inMask) {
            field = Field{!present, nullptr, 0};
            continue;
        }
        std::size_t start = 0;
        std::size_t end = 0;
        if (at.fixed) {
            start = countSize + at.fixedOffset;
            end = start + at.width;
        } else if (at.varIndex < varCount_) {
            start = VarOffset(at.varIndex);
            end = VarOffset(at.varIndex + 1u);
        } else {
            file.Damaged(place, "column '" + table_.columns[i].name +
                                    "' has a value but no place in its row");
        }
        // start < countSize would overlap the column count. end > valuesEnd would run into the
        // offsets or the mask.
        if (start < countSize || start > end || end > valuesEnd) {
            file.Damaged(
                place, "the value of column '" + table_.columns[i].name + "' lies outside its row");
        }
        field = Field{false, row + start, end - start};
    }
}

std::size_t RowLayout::FindVarOffsets(const std::uint8_t* row, std::size_t size,
                                      std::size_t maskSize, PageFile& file, const Place& place) {
    const std::size_t countSize = format_.rowCountSize;
    const auto cutShort = [&] {
        file.Damaged(place, "a row's table of value offsets is cut short");
    };
    // The row must have room at least for the column count and the variable count.
    if (size < maskSize + 2 * countSize) cutShort();
    const std::size_t countAt = size - maskSize - countSize;
    // The variable count sits just before the null mask and has the same width as the column
    // count.
    varCount_ = countSize == 1 ? row[countAt] : Get16(row + countAt);

    if (!format_.jet3) {
        // Jet 4 stores varCount_ + 1 u16 offsets before the count; with 3 values that is 8 bytes.
        // Those bytes must not reach back into the column count.
        if (countAt < countSize + 2 * (varCount_ + 1)) cutShort();
        varTable_ = row + countAt;
        return countAt - 2 * (varCount_ + 1);
    }
    // Jet 3: one byte per offset; the jump table says how many times 256
    // to add.  It has an entry per 256 bytes of row, the last of which
    // is only padding when the offsets end before that boundary.
    const std::size_t jumps = (size - 1) / kJumpSpan;
    // The row needs room for the column count, the jump table, and varCount_ + 1 one-byte offsets.
    if (countAt < countSize + jumps + varCount_ + 1) cutShort();
    // Offset 0 is the byte just below the jump table, and offset i is i bytes below it.
    const std::size_t firstEntry = countAt - jumps - 1;
    const std::size_t tableStart = firstEntry - varCount_;
    // When the offsets table starts before the last 256-byte boundary, the last jump entry is
    // padding. For size 600, jumps = 2; with tableStart 500, 500 / 256 = 1 < 2, so only 1 entry
    // counts.
    const std::size_t realJumps = tableStart / kJumpSpan < jumps ? jumps - 1 : jumps;
    varOffsets_.resize(varCount_ + 1);
    std::size_t passed = 0;
    // The jump entries, read downward from countAt - 1, name entry indexes in rising order. Each
    // entry equal to i moves offset i and the ones after it up by 256.
    for (std::size_t i = 0; i <= varCount_; ++i) {
        while (passed < realJumps && row[countAt - 1 - passed] == i) ++passed;
        // For example, byte 0x10 with one jump passed gives 16 + 256 = 272.
        varOffsets_[i] = row[firstEntry - i] + kJumpSpan * passed;
    }
    return tableStart;
}

}  // namespace cdb::jet
