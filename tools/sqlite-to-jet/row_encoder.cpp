// Jet 4 row encoding and the conversion of each source value to its column's type.
#include "row_encoder.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "value_encoding.h"

namespace jet {

namespace {

// Long values up to this many bytes stay in the row.
constexpr std::size_t kMaxInRowLongValue = 64;
// Memo text longer than this is never stored compressed.
constexpr std::size_t kMaxCompressedMemoChars = 1024;
// Keeps a long value's length within the low 30 bits of the length word, into which LongValueField
// ORs the place.
constexpr std::size_t kMaxLongValueLength = 0x3FFFFFFF;

// Builds the text of a value for error messages. Text is cut to its first 80 bytes, and reals are
// printed with 17 significant digits so that the exact value shows.
std::string Describe(const SourceValue& value) {
    switch (value.kind) {
        case SourceValue::Kind::Null:
            return "Null";
        case SourceValue::Kind::Integer:
            return std::to_string(value.integer);
        case SourceValue::Kind::Real: {
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", value.real);
            return text;
        }
        case SourceValue::Kind::Text:
            return "'" + std::string(value.bytes.substr(0, 80)) + "'";
        case SourceValue::Kind::Blob:
            return "a blob of " + std::to_string(value.bytes.size()) + " bytes";
    }
    // Reached only when the kind is outside the enumerators handled above.
    return "?";
}

// Produces messages of the form "column Amount: 'abc' is not a number"; the table and row are
// added by the caller.
[[noreturn]] void Refuse(const ColumnLayout& column, const SourceValue& value,
                         const std::string& why) {
    throw ValueError("column " + column.declared.name + ": " + Describe(value) + " " + why);
}

bool IsNumber(const SourceValue& value) {
    return value.kind == SourceValue::Kind::Integer || value.kind == SourceValue::Kind::Real;
}

double AsDouble(const SourceValue& value) {
    return value.kind == SourceValue::Kind::Integer ? static_cast<double>(value.integer)
                                                    : value.real;
}

// A whole number within [low, high]: an integer, or a real without a fraction.
std::int64_t WholeNumber(const ColumnLayout& column, const SourceValue& value, std::int64_t low,
                         std::int64_t high) {
    std::int64_t number = value.integer;
    // The range test runs on the double before the cast, so the cast cannot overflow. The negated
    // comparison also refuses NaN. For example, 3.0 becomes 3, while 3.5 is refused.
    if (value.kind == SourceValue::Kind::Real) {
        if (!(value.real >= static_cast<double>(low) && value.real <= static_cast<double>(high)) ||
            std::trunc(value.real) != value.real) {
            Refuse(column, value, "is not a whole number the column can hold");
        }
        number = static_cast<std::int64_t>(value.real);
    } else if (value.kind != SourceValue::Kind::Integer) {
        Refuse(column, value, "is not a number");
    }
    // This test covers integers; reals have already passed an equivalent test.
    if (number < low || number > high) Refuse(column, value, "is out of the column's range");
    return number;
}

std::u16string TextOf(const ColumnLayout& column, const SourceValue& value) {
    if (value.kind != SourceValue::Kind::Text) Refuse(column, value, "is not text");
    // An empty optional means the bytes are not valid UTF-8.
    std::optional<std::u16string> text = Utf16FromUtf8(value.bytes);
    if (!text) Refuse(column, value, "is not valid UTF-8");
    return std::move(*text);
}

}  // namespace

std::vector<std::uint8_t> LongValueField(std::size_t length, LongValuePlace place,
                                         std::uint32_t firstRow) {
    // The 12 bytes are the length word (with the place ORed in), the first row pointer, and 4
    // bytes left at zero.
    std::vector<std::uint8_t> field(12, 0);
    Put32(&field[0], static_cast<std::uint32_t>(length) | static_cast<std::uint32_t>(place));
    Put32(&field[4], firstRow);
    return field;
}

// longValueIndex_ maps a column number to its position among the long-value columns, which is the
// index StoreLongValue receives. The null mask has one bit per column, rounded up: 10 columns take
// 2 bytes.
RowEncoder::RowEncoder(const TableLayout& layout)
    : layout_(layout),
      longValueIndex_(layout.Columns().size(), 0),
      nullMask_((layout.Columns().size() + 7) / 8) {
    const std::vector<std::size_t>& longValues = layout.LongValueColumns();
    for (std::size_t k = 0; k < longValues.size(); ++k) longValueIndex_[longValues[k]] = k;
}

void RowEncoder::EncodeFixed(const ColumnLayout& column, const SourceValue& value,
                             std::uint8_t* at) {
    switch (column.declared.type) {
        case ColumnType::Byte:
            *at = static_cast<std::uint8_t>(WholeNumber(column, value, 0, 255));
            return;
        case ColumnType::Integer:
            // Negative values are stored in two's complement through the unsigned cast: -1 becomes
            // 0xFFFF.
            Put16(at, static_cast<std::uint16_t>(WholeNumber(column, value, -32768, 32767)));
            return;
        case ColumnType::Long:
            Put32(at, static_cast<std::uint32_t>(
                          WholeNumber(column, value, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max())));
            return;
        case ColumnType::Currency: {
            // Integers and reals are converted separately, so large integers are not rounded
            // through a double. An empty result means the value is outside the currency range.
            std::optional<std::int64_t> tenThousandths;
            if (value.kind == SourceValue::Kind::Integer) {
                tenThousandths = CurrencyFromWholeUnits(value.integer);
            } else if (value.kind == SourceValue::Kind::Real) {
                tenThousandths = CurrencyFromUnits(value.real);
            } else {
                Refuse(column, value, "is not a number");
            }
            if (!tenThousandths) Refuse(column, value, "is out of the currency range");
            Put64(at, static_cast<std::uint64_t>(*tenThousandths));
            return;
        }
        case ColumnType::Single: {
            if (!IsNumber(value)) Refuse(column, value, "is not a number");
            const double number = AsDouble(value);
            const auto single = static_cast<float>(number);
            // Only a finite double that overflows a float is refused; infinities and NaN are
            // stored as they are. For example, 1e39 is refused.
            if (std::isfinite(number) && !std::isfinite(single)) {
                Refuse(column, value, "is out of the Single range");
            }
            PutFloat(at, single);
            return;
        }
        case ColumnType::Double:
            if (!IsNumber(value)) Refuse(column, value, "is not a number");
            PutDouble(at, AsDouble(value));
            return;
        case ColumnType::DateTime:
            // Text is parsed as an ISO-8601 date, while a number is taken to be an OLE date
            // already.
            if (value.kind == SourceValue::Kind::Text) {
                const std::optional<double> date = OleDateFromIso(value.bytes);
                if (!date) Refuse(column, value, "is not an ISO-8601 date");
                PutDouble(at, *date);
            } else if (IsNumber(value)) {
                PutDouble(at, AsDouble(value));  // already an OLE date
            } else {
                Refuse(column, value, "is not a date");
            }
            return;
        default:
            // Boolean columns end here too, but Encode never passes them in.
            throw std::logic_error("a variable-length column was encoded as a fixed one");
    }
}

void RowEncoder::AppendVariable(const ColumnLayout& column, const SourceValue& value,
                                LongValueStore& longValues) {
    std::vector<std::uint8_t> data;
    switch (column.declared.type) {
        case ColumnType::Text: {
            const std::u16string text = TextOf(column, value);
            // The length is counted in UTF-16 code units, not in UTF-8 bytes.
            if (text.size() > column.declared.maxLength) {
                Refuse(column, value,
                       "is longer than the column's " + std::to_string(column.declared.maxLength) +
                           " characters");
            }
            data = EncodeText(text, true);
            break;
        }
        case ColumnType::Binary:
            if (value.kind != SourceValue::Kind::Blob) Refuse(column, value, "is not binary");
            if (value.bytes.size() > column.declared.maxLength)
                Refuse(column, value, "is too long");
            data.assign(value.bytes.begin(), value.bytes.end());
            break;
        case ColumnType::Memo:
        case ColumnType::Ole: {
            if (column.declared.type == ColumnType::Memo) {
                const std::u16string text = TextOf(column, value);
                // Text columns always pass true; memo text passes true only up to 1024 characters.
                data = EncodeText(text, text.size() <= kMaxCompressedMemoChars);
            } else if (value.kind == SourceValue::Kind::Blob) {
                data.assign(value.bytes.begin(), value.bytes.end());
            } else {
                Refuse(column, value, "is not binary");
            }
            // The limit applies to the encoded bytes, not to the count of characters.
            if (data.size() > kMaxLongValueLength) Refuse(column, value, "is too long");
            // Up to 64 bytes stay in the row as the 12-byte field followed by the data, so 40
            // bytes of data take 52 bytes. Anything longer goes to the long-value store, which
            // returns the field to put in the row.
            if (data.size() <= kMaxInRowLongValue) {
                std::vector<std::uint8_t> field =
                    LongValueField(data.size(), LongValuePlace::InRow, 0);
                field.insert(field.end(), data.begin(), data.end());
                data = std::move(field);
            } else {
                data = longValues.StoreLongValue(longValueIndex_[column.number], data);
            }
            break;
        }
        default:
            throw std::logic_error("a fixed-length column was encoded as a variable one");
    }
    row_.insert(row_.end(), data.begin(), data.end());
}

std::span<const std::uint8_t> RowEncoder::Encode(std::span<const SourceValue> values,
                                                 LongValueStore& longValues) {
    const std::vector<ColumnLayout>& columns = layout_.Columns();
    // The row starts with a 2-byte column count, followed by the fixed area; the fixed area is
    // zeroed, so a Null fixed column leaves zeros.
    row_.assign(2 + layout_.FixedAreaSize(), 0);
    Put16(row_.data(), static_cast<std::uint16_t>(columns.size()));
    std::fill(nullMask_.begin(), nullMask_.end(), 0);
    offsets_.clear();
    for (const ColumnLayout& column : columns) {
        // values is indexed by column number, so it must hold one value for each column in that
        // order.
        const SourceValue& value = values[column.number];
        const bool isNull = value.kind == SourceValue::Kind::Null;
        // A set mask bit means the value is present; a clear bit means Null.
        bool maskBit = !isNull;
        if (column.declared.type == ColumnType::Boolean) {
            // Yes/No lives in the null mask; Jet has no Null for it, a Null is No.
            if (!isNull && !IsNumber(value)) Refuse(column, value, "is not a Yes/No value");
            // Any nonzero number is Yes.
            maskBit = !isNull && AsDouble(value) != 0;
        } else if (column.fixed) {
            if (!isNull) EncodeFixed(column, value, row_.data() + 2 + column.fixedOffset);
        } else {
            // An offset is recorded even for a Null variable column, so a Null takes no bytes and
            // its offset equals the next column's.
            offsets_.push_back(static_cast<std::uint16_t>(row_.size()));
            if (!isNull) AppendVariable(column, value, longValues);
        }
        if (maskBit) {
            nullMask_[column.number / 8] |= static_cast<std::uint8_t>(1u << (column.number % 8));
        }
    }
    if (!offsets_.empty()) {
        // The end of the data, the offsets last column first, their count.
        const std::size_t end = row_.size();
        // For example, with two variable columns starting at 20 and 30 and data ending at 45, the
        // words 45, 30, 20 and then the count 2 are appended.
        row_.resize(end + 2 + 2 * offsets_.size() + 2);
        std::uint8_t* at = row_.data() + end;
        Put16(at, static_cast<std::uint16_t>(end));
        for (auto offset = offsets_.rbegin(); offset != offsets_.rend(); ++offset) {
            at += 2;
            Put16(at, *offset);
        }
        Put16(at + 2, static_cast<std::uint16_t>(offsets_.size()));
    }
    // The null mask always comes last, after the offset trailer.
    row_.insert(row_.end(), nullMask_.begin(), nullMask_.end());
    // The limit is checked on the complete row, null mask included.
    if (row_.size() > kMaxRowLength) {
        throw ValueError("the row takes " + std::to_string(row_.size()) +
                         " bytes, more than a Jet row holds (" + std::to_string(kMaxRowLength) +
                         ")");
    }
    // The span views row_ and stays valid only until the next call to Encode.
    return row_;
}

}  // namespace jet
