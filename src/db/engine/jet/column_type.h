// column_type.h - the types a Jet 3 or Jet 4 column can have, as the table
// definition stores them, and how wide their values are.

#ifndef AAP_DB_ENGINE_JET_COLUMN_TYPE_H_
#define AAP_DB_ENGINE_JET_COLUMN_TYPE_H_

#include <cstddef>
#include <cstdint>

namespace cdb::jet {

enum class ColumnType : std::uint8_t {
    kBoolean = 0x01,        // Yes/No: the bit in the null mask, never Null
    kByte = 0x02,           // u8
    kInteger = 0x03,        // i16
    kLong = 0x04,           // i32
    kCurrency = 0x05,       // i64 ten-thousandths
    kSingle = 0x06,         // IEEE float
    kDouble = 0x07,         // IEEE double
    kDateTime = 0x08,       // IEEE double, the OLE date
    kBinary = 0x09,         // bytes (up to 255)
    kText = 0x0A,           // text (up to 255 characters)
    kOle = 0x0B,            // long binary: a long value
    kMemo = 0x0C,           // long text: a long value
    kReplicationId = 0x0F,  // GUID, 16 bytes
    kDecimal = 0x10,        // sign byte and a 128-bit magnitude, scaled
};

// Bytes of a value stored among the fixed-length values; 0 when the type
// takes its width from the column definition (or is not fixed).
constexpr std::size_t FixedWidth(std::uint8_t type) {
    switch (static_cast<ColumnType>(type)) {
        case ColumnType::kBoolean:
            return 0;
        case ColumnType::kByte:
            return 1;
        case ColumnType::kInteger:
            return 2;
        case ColumnType::kLong:
        case ColumnType::kSingle:
            return 4;
        case ColumnType::kCurrency:
        case ColumnType::kDouble:
        case ColumnType::kDateTime:
            return 8;
        case ColumnType::kReplicationId:
            return 16;
        case ColumnType::kDecimal:
            return 17;
        default:
            return 0;
    }
}

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_COLUMN_TYPE_H_
