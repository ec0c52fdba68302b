// jet_format.h - where things are in the pages of a Jet 3 and a Jet 4 file.
//
// A Jet file is a sequence of pages of one size: 2 KiB in Jet 3 (Access 97),
// 4 KiB in Jet 4 (Access 2000 to 2003).  The first byte of a page says what
// it holds; integers are little-endian.  The two versions lay out the same
// structures with different widths and offsets; JetFormat collects those
// that the reader uses, so that no other file has to ask which version it
// reads.

#ifndef AAP_DB_ENGINE_JET_JET_FORMAT_H_
#define AAP_DB_ENGINE_JET_JET_FORMAT_H_

#include <cstddef>
#include <cstdint>

namespace cdb::jet {

// The first byte of a page.
enum class PageType : std::uint8_t {
    kHeader = 0x00,
    kData = 0x01,
    kTableDefinition = 0x02,
    kUsageMap = 0x05,
};

struct JetFormat {
    bool jet3;
    std::size_t pageSize;

    // Data pages (and long-value pages, which share their layout).
    std::size_t dataRowCountOffset;  // u16 rows on the page
    std::size_t dataRowTableOffset;  // u16 per row: where it starts, with flags

    // Table definition pages.
    std::size_t tdefRowCountOffset;     // u32 rows in the table
    std::size_t tdefTableTypeOffset;    // u8
    std::size_t tdefMaxColumnsOffset;   // u16 columns a row can have
    std::size_t tdefVarColumnsOffset;   // u16 variable-length columns
    std::size_t tdefColumnCountOffset;  // u16 columns
    std::size_t tdefIndexCountOffset;   // u32 logical indexes
    std::size_t tdefRealIndexOffset;    // u32 physical indexes
    std::size_t tdefOwnedPagesOffset;   // u32 row pointer to the owned-pages map
    std::size_t tdefIndexBlockOffset;   // where the per-index blocks start
    std::size_t tdefRealIndexSize;      // bytes of one physical index block
    std::size_t columnBlockSize;        // bytes of one column definition

    // Within a column definition.
    std::size_t columnNumberOffset;       // u16, the bit in the null mask
    std::size_t columnVarIndexOffset;     // u16, place in the variable offsets
    std::size_t columnPrecisionOffset;    // u8 (Decimal)
    std::size_t columnScaleOffset;        // u8 (Decimal)
    std::size_t columnFlagsOffset;        // u8
    std::size_t columnFixedOffsetOffset;  // u16, place among the fixed values
    std::size_t columnLengthOffset;       // u16, bytes

    std::size_t nameLengthSize;  // bytes of a name's length (names: Jet 3 bytes, Jet 4 UCS-2)

    // Rows.
    std::size_t rowCountSize;  // bytes of the column count at a row's start
                               // (and of its variable-column count at its end)
};

inline constexpr JetFormat kJet3Format{
    .jet3 = true,
    .pageSize = 2048,
    .dataRowCountOffset = 8,
    .dataRowTableOffset = 10,
    .tdefRowCountOffset = 12,
    .tdefTableTypeOffset = 20,
    .tdefMaxColumnsOffset = 21,
    .tdefVarColumnsOffset = 23,
    .tdefColumnCountOffset = 25,
    .tdefIndexCountOffset = 27,
    .tdefRealIndexOffset = 31,
    .tdefOwnedPagesOffset = 35,
    .tdefIndexBlockOffset = 43,
    .tdefRealIndexSize = 8,
    .columnBlockSize = 18,
    .columnNumberOffset = 1,
    .columnVarIndexOffset = 3,
    .columnPrecisionOffset = 11,
    .columnScaleOffset = 12,
    .columnFlagsOffset = 13,
    .columnFixedOffsetOffset = 14,
    .columnLengthOffset = 16,
    .nameLengthSize = 1,
    .rowCountSize = 1,
};

inline constexpr JetFormat kJet4Format{
    .jet3 = false,
    .pageSize = 4096,
    .dataRowCountOffset = 12,
    .dataRowTableOffset = 14,
    .tdefRowCountOffset = 16,
    .tdefTableTypeOffset = 40,
    .tdefMaxColumnsOffset = 41,
    .tdefVarColumnsOffset = 43,
    .tdefColumnCountOffset = 45,
    .tdefIndexCountOffset = 47,
    .tdefRealIndexOffset = 51,
    .tdefOwnedPagesOffset = 55,
    .tdefIndexBlockOffset = 63,
    .tdefRealIndexSize = 12,
    .columnBlockSize = 25,
    .columnNumberOffset = 5,
    .columnVarIndexOffset = 7,
    .columnPrecisionOffset = 11,
    .columnScaleOffset = 12,
    .columnFlagsOffset = 15,
    .columnFixedOffsetOffset = 21,
    .columnLengthOffset = 23,
    .nameLengthSize = 2,
    .rowCountSize = 2,
};

// Row offsets on a data page carry two flags above the offset itself.
inline constexpr std::uint16_t kRowOffsetMask = 0x1fff;
inline constexpr std::uint16_t kRowDeletedFlag = 0x8000;
inline constexpr std::uint16_t kRowPointerFlag = 0x4000;  // the slot points to the row

// Little-endian reads from bytes whose bounds the caller has checked.
inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get24(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}
inline std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
inline std::uint64_t Get64(const std::uint8_t* p) {
    return std::uint64_t{Get32(p)} | (std::uint64_t{Get32(p + 4)} << 32);
}

// A row's address: its page and its slot on the page, stored as one byte of
// slot and three of page.
struct RowPointer {
    std::uint32_t page = 0;
    std::uint8_t slot = 0;
    bool operator==(const RowPointer&) const = default;
};
inline RowPointer GetRowPointer(const std::uint8_t* p) {
    return RowPointer{Get24(p + 1), p[0]};
}

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_JET_FORMAT_H_
