// Encoding one row of source values into a Jet 4 row: the column count, the fixed-length
// area, the variable-length values, their offset table and the null mask.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "table_layout.h"

namespace jet {

// One value of a source row, valid until the source moves to the next row.
struct SourceValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;  // Text (UTF-8) or Blob
};

// A value its column cannot hold; the message names the column and the value.
class ValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where long values (memo text, OLE data) too big for the row go.
class LongValueStore {
  public:
    virtual ~LongValueStore() = default;
    // Stores the value of the k-th long-value column out of the row; returns the 12-byte
    // field that stands for it in the row.
    virtual std::vector<std::uint8_t> StoreLongValue(std::size_t k,
                                                     const std::vector<std::uint8_t>& data) = 0;
};

// The 12-byte field of a long value: its length and where it is stored.
enum class LongValuePlace : std::uint32_t {
    MultiplePages = 0x00000000,  // a chain of rows, each with a pointer to the next
    OneRow = 0x40000000,
    InRow = 0x80000000,  // the data follows the field in the row
};
std::vector<std::uint8_t> LongValueField(std::size_t length, LongValuePlace place,
                                         std::uint32_t firstRow);

class RowEncoder {
  public:
    explicit RowEncoder(const TableLayout& layout);

    // The row for these values (one per column, in column order); valid until the next
    // call. Throws ValueError for a value its column cannot hold or a row too long.
    std::span<const std::uint8_t> Encode(std::span<const SourceValue> values,
                                         LongValueStore& longValues);

  private:
    void EncodeFixed(const ColumnLayout& column, const SourceValue& value, std::uint8_t* at);
    void AppendVariable(const ColumnLayout& column, const SourceValue& value,
                        LongValueStore& longValues);

    const TableLayout& layout_;
    std::vector<std::size_t> longValueIndex_;  // per column: its k among long-value columns
    std::vector<std::uint8_t> row_;
    std::vector<std::uint16_t> offsets_;
    std::vector<std::uint8_t> nullMask_;
};

}  // namespace jet
