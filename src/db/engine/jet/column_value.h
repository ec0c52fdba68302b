// column_value.h - the values of a row, decoded from their stored bytes.
//
// Every column type arrives in one of five kinds, each as exact as stored:
//
//   Yes/No, Byte, Integer, Long   kInteger (Yes = 1, No = 0; never Null)
//   Currency                      kInteger: the count of ten-thousandths
//   Decimal                       kInteger: the value times 10^scale of its
//                                 column (see below)
//   Single, Double, Date/Time     kReal (a Single widened exactly; a date is
//                                 the stored OLE date)
//   Text, Memo                    kText: UTF-8 (text_decoding.h)
//   Replication ID                kText: "{8E39276A-74C8-4C36-9E95-2A4A3A6F8C91}"
//   Binary, OLE, anything else    kBytes: as stored
//
// A Decimal is stored as a sign byte and a 128-bit magnitude (four u32
// words, most significant first).  Its exact value goes out as a scaled
// 64-bit integer; one whose digits do not fit (more than 18 in all, or a
// few more below 9.2 * 10^18) cannot be held exactly, and reading it fails
// with a message that names the column, the row and the value.

#ifndef AAP_DB_ENGINE_JET_COLUMN_VALUE_H_
#define AAP_DB_ENGINE_JET_COLUMN_VALUE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine/jet/long_value.h"
#include "db/engine/jet/row_layout.h"
#include "db/engine/jet/text_decoding.h"

namespace cdb::jet {

enum class ValueKind : std::uint8_t { kNull, kInteger, kReal, kText, kBytes };

struct Value {
    ValueKind kind = ValueKind::kNull;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;  // kText (UTF-8) and kBytes
};

// The braced text of a stored GUID: the first three groups little-endian.
void AppendGuidText(const std::uint8_t* stored, std::string& out);

// The stored Decimal (17 bytes) as an integer count of 10^-scale, or nothing
// when it does not fit 64 bits.
std::optional<std::int64_t> DecimalUnits(const std::uint8_t* stored);
// The exact text ("-123.45") of a decimal of the magnitude `words` (most
// significant first) and sign at `scale`; of `units` of 10^-scale.
std::string DecimalText(bool negative, std::array<std::uint32_t, 4> words, unsigned scale);
std::string DecimalText(std::int64_t units, unsigned scale);

// Turns the fields of a row into values, column by column.
class ColumnDecoder {
  public:
    ColumnDecoder(PageFile& file, const TextDecoder& text, const TableDefinition& table);

    // Sets values[i] from fields[i] for each column i of `columns` (one
    // entry per column in both).  Texts and long values are kept in buffers
    // of this object, valid until the next call; binary values point at the
    // row's page.  `place` and `row` (1-based, in stored order) say where
    // the row is in messages.
    void Decode(const std::vector<Field>& fields, const std::vector<std::size_t>& columns,
                std::vector<Value>& values, const Place& place, std::uint64_t row);

  private:
    void DecodeOne(std::size_t column, const Field& field, Value& value, const Place& place,
                   std::uint64_t row);

    PageFile& file_;
    const TextDecoder& text_;
    const TableDefinition& table_;
    LongValueReader longValues_;
    std::string stored_;             // a long value's stored bytes
    std::vector<std::string> held_;  // per column: decoded text, or a long value
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_COLUMN_VALUE_H_
