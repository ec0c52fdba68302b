// table_definition.cpp - reading a table definition, across its pages.
#include "db/engine/jet/table_definition.h"

#include <algorithm>
#include <unordered_set>

namespace cdb::jet {

namespace {

constexpr std::size_t kNextPageOffset = 4;
constexpr std::size_t kContinuationHeader = 8;
// Bit 0 of a column's flags byte is set when its value is stored among the fixed-length values.
constexpr std::uint8_t kFixedLengthFlag = 0x01;

// The definition's bytes: the first page whole, then each continuation page
// from byte 8.  A chain that comes back to a page it passed is damage.
std::vector<std::uint8_t> GatherDefinition(PageFile& file, std::uint32_t first,
                                           const Place& place) {
    PageBuffer page = file.NewBuffer();
    file.Read(first, PageType::kTableDefinition, page, place);
    std::vector<std::uint8_t> bytes(page.begin(), page.end());
    // The first page is marked as seen, so a chain that points back to it is also caught as a
    // loop.
    std::unordered_set<std::uint32_t> seen{first};
    // One buffer serves every page, and the next-page field is read again after each Read, so the
    // loop follows the chain one page at a time.
    for (std::uint32_t next = Get32(page.data() + kNextPageOffset); next != 0;
         next = Get32(page.data() + kNextPageOffset)) {
        if (!seen.insert(next).second) {
            Place at = place;
            at.page = next;
            file.Damaged(at, "the pages of the table definition form a loop");
        }
        file.Read(next, PageType::kTableDefinition, page, place);
        // Offsets into the result count as if the definition were one block. For example, with
        // 4096-byte pages, byte 10 of the second page lands at 4096 + 2.
        bytes.insert(bytes.end(), page.begin() + kContinuationHeader, page.end());
    }
    return bytes;
}

// Checked reads from the definition's bytes.
class DefinitionBytes {
  public:
    DefinitionBytes(PageFile& file, const Place& place, std::vector<std::uint8_t> bytes)
        : file_(file), place_(place), bytes_(std::move(bytes)) {}

    // Testing offset against the size first, then size against what remains, means offset + size
    // is never computed and cannot overflow. With 100 bytes, At(96, 4) passes and At(98, 4)
    // reports damage.
    const std::uint8_t* At(std::size_t offset, std::size_t size) const {
        if (offset > bytes_.size() || size > bytes_.size() - offset) {
            file_.Damaged(place_, "the table definition is cut short");
        }
        return bytes_.data() + offset;
    }
    std::uint8_t U8(std::size_t offset) const { return *At(offset, 1); }
    std::uint16_t U16(std::size_t offset) const { return Get16(At(offset, 2)); }
    std::uint32_t U32(std::size_t offset) const { return Get32(At(offset, 4)); }

  private:
    PageFile& file_;
    // This is held by reference, so the Place passed in must outlive the object;
    // ReadTableDefinition's local `at` does.
    const Place& place_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

TableDefinition ReadTableDefinition(PageFile& file, const TextDecoder& text, std::uint32_t page,
                                    const Place& place) {
    Place at = place;
    at.page = page;
    const JetFormat& format = file.Format();
    // Damage found while gathering pages is reported with the caller's place, while reads from the
    // bytes report `at`, which also names the first page.
    const DefinitionBytes bytes(file, at, GatherDefinition(file, page, place));

    TableDefinition table;
    table.page = page;
    table.rowCount = bytes.U32(format.tdefRowCountOffset);
    table.varColumnCount = bytes.U16(format.tdefVarColumnsOffset);
    table.ownedPages = GetRowPointer(bytes.At(format.tdefOwnedPagesOffset, 4));
    const std::size_t columnCount = bytes.U16(format.tdefColumnCountOffset);
    const std::uint64_t realIndexes = bytes.U32(format.tdefRealIndexOffset);

    // The column blocks follow one block per real index. For example, 2 real indexes of 12 bytes
    // after an index block offset of 63 put the columns at 87.
    const std::uint64_t columnsAt =
        format.tdefIndexBlockOffset + realIndexes * format.tdefRealIndexSize;
    const std::uint64_t namesAt = columnsAt + std::uint64_t{columnCount} * format.columnBlockSize;
    // Checks once, in 64-bit arithmetic clamped to SIZE_MAX, that every column block lies inside
    // the bytes. A huge index or column count is therefore reported before the size_t casts below
    // could wrap.
    bytes.At(0, static_cast<std::size_t>(std::min<std::uint64_t>(namesAt, SIZE_MAX)));

    std::size_t nameAt = static_cast<std::size_t>(namesAt);
    table.columns.reserve(columnCount);
    for (std::size_t i = 0; i < columnCount; ++i) {
        const std::size_t block = static_cast<std::size_t>(columnsAt) + i * format.columnBlockSize;
        ColumnDefinition column;
        column.type = bytes.U8(block);
        column.number = bytes.U16(block + format.columnNumberOffset);
        column.varIndex = bytes.U16(block + format.columnVarIndexOffset);
        column.precision = bytes.U8(block + format.columnPrecisionOffset);
        column.scale = bytes.U8(block + format.columnScaleOffset);
        column.fixed = (bytes.U8(block + format.columnFlagsOffset) & kFixedLengthFlag) != 0;
        column.fixedOffset = bytes.U16(block + format.columnFixedOffsetOffset);
        column.length = bytes.U16(block + format.columnLengthOffset);

        // Names are stored back to back, each after a length of 1 or 2 bytes as the format says. A
        // wrong length misaligns every name after it.
        const std::size_t nameSize =
            format.nameLengthSize == 1 ? bytes.U8(nameAt) : bytes.U16(nameAt);
        nameAt += format.nameLengthSize;
        text.AppendName(bytes.At(nameAt, nameSize), nameSize, column.name);
        nameAt += nameSize;
        // A name length of 0, or bytes that decode to nothing, both end here.
        if (column.name.empty()) file.Damaged(at, "a column has no name");
        table.columns.push_back(std::move(column));
    }
    // The stable sort keeps columns with equal numbers in their stored order.
    std::stable_sort(
        table.columns.begin(), table.columns.end(),
        [](const ColumnDefinition& a, const ColumnDefinition& b) { return a.number < b.number; });
    return table;
}

}  // namespace cdb::jet
