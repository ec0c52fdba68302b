// The fixed facts of the Jet 4 file format that the writer needs: page size and page
// kinds, column type codes, the limits of a row and a page, and little-endian stores
// into page buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace jet {

constexpr std::size_t kPageSize = 4096;
using Page = std::vector<std::uint8_t>;  // always kPageSize bytes

// The first byte of every page but the header page.
enum class PageKind : std::uint8_t {
    Data = 0x01,
    TableDefinition = 0x02,
    UsageBitmap = 0x05,
};

// Column type codes of a table definition.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,  // Yes/No, kept in the row's null mask
    Byte = 0x02,
    Integer = 0x03,  // 16-bit
    Long = 0x04,     // 32-bit
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
};

// Page numbers a file of this format can address: 2 GB of 4 KB pages.
constexpr std::uint32_t kMaxPages = 2u * 1024 * 1024 * 1024 / kPageSize;

// A data page: 14 header bytes, then a 2-byte slot per row, rows packed from the end.
constexpr std::size_t kDataPageHeader = 14;
constexpr std::size_t kRowSlot = 2;
constexpr std::size_t kMaxRowsPerPage = 255;  // a row pointer keeps the row number in a byte
constexpr std::size_t kMaxRowLength = 4060;

// A usage bitmap page maps this many pages after its 4-byte header.
constexpr std::uint32_t kPagesPerBitmapPage = (kPageSize - 4) * 8;

// The owner field of a data page holding long values (memo text) instead of rows.
constexpr std::uint32_t kLongValueOwner = 0x4C41564C;  // "LVAL"

// Every table definition and column descriptor carries this number.
constexpr std::uint32_t kTableDefinitionMagic = 1625;

// A pointer to one row: its page and its row number on that page.
inline std::uint32_t RowPointer(std::uint32_t page, unsigned row) {
    return page << 8 | row;
}

inline void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, static_cast<std::uint16_t>(value));
    Put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}
inline void Put64(std::uint8_t* at, std::uint64_t value) {
    Put32(at, static_cast<std::uint32_t>(value));
    Put32(at + 4, static_cast<std::uint32_t>(value >> 32));
}
inline void PutDouble(std::uint8_t* at, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put64(at, bits);
}
inline void PutFloat(std::uint8_t* at, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(at, bits);
}

// Appends little-endian values to a growing byte buffer.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t value) { out_.push_back(value); }
    void U16(std::uint16_t value) { Put16(Grow(2), value); }
    void U32(std::uint32_t value) { Put32(Grow(4), value); }
    void Zeros(std::size_t count) { out_.resize(out_.size() + count, 0); }
    void Bytes(const std::vector<std::uint8_t>& data) {
        out_.insert(out_.end(), data.begin(), data.end());
    }

  private:
    std::uint8_t* Grow(std::size_t count) {
        out_.resize(out_.size() + count);
        return out_.data() + out_.size() - count;
    }
    std::vector<std::uint8_t>& out_;
};

}  // namespace jet
