// column_value.cpp - decoding stored values by column type.
#include "db/engine/jet/column_value.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cdb::jet {

namespace {

constexpr std::size_t kGuidSize = 16;

// The four u32 words of a Decimal's magnitude, most significant first.
std::array<std::uint32_t, 4> DecimalWords(const std::uint8_t* stored) {
    // Words are little-endian at offsets 1, 5, 9 and 13, after the sign byte at 0; words[0] is the
    // most significant.
    return {Get32(stored + 1), Get32(stored + 5), Get32(stored + 9), Get32(stored + 13)};
}

// Both readers assemble the stored bits as a little-endian integer whatever the host order, then
// memcpy that bit pattern into the floating type.
double GetDouble(const std::uint8_t* p) {
    const std::uint64_t bits = Get64(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float GetFloat(const std::uint8_t* p) {
    const std::uint32_t bits = Get32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void AppendGuidText(const std::uint8_t* stored, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    // Byte order of the text: the first three groups are little-endian
    // integers, the last two plain bytes.
    static const int kOrder[kGuidSize] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    out.push_back('{');
    // Stored bytes 00 01 ... 0F come out as {03020100-0504-0706-0809-0A0B0C0D0E0F}: a dash
    // precedes output bytes 4, 6, 8 and 10, and each byte becomes two upper-case hex digits.
    for (std::size_t i = 0; i < kGuidSize; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        const std::uint8_t byte = stored[kOrder[i]];
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    out.push_back('}');
}

std::optional<std::int64_t> DecimalUnits(const std::uint8_t* stored) {
    const auto words = DecimalWords(stored);
    // Any bit in the top two words puts the magnitude at 2^64 or more, beyond any int64.
    if (words[0] != 0 || words[1] != 0) return std::nullopt;
    const std::uint64_t magnitude = (std::uint64_t{words[2]} << 32) | words[3];
    const bool negative = stored[0] != 0;
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    // Below 2^63 either sign fits (any non-zero sign byte means negative); 2^63 fits only negated,
    // as INT64_MIN. Words {0,0,0,12345} with sign byte 1 give -12345, which reads as -123.45 at
    // scale 2.
    if (magnitude < kLimit) {
        const auto value = static_cast<std::int64_t>(magnitude);
        return negative ? -value : value;
    }
    if (negative && magnitude == kLimit) return INT64_MIN;
    return std::nullopt;
}

std::string DecimalText(bool negative, std::array<std::uint32_t, 4> words, unsigned scale) {
    std::string digits;
    // Long division of the 128-bit magnitude by 10, most significant word first, carrying each
    // remainder into the next word; the last remainder is the next digit, lowest first.
    while (words[0] != 0 || words[1] != 0 || words[2] != 0 || words[3] != 0) {
        std::uint64_t remainder = 0;
        for (std::uint32_t& word : words) {
            const std::uint64_t current = (remainder << 32) | word;
            word = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    }
    while (digits.size() <= scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) digits.insert(digits.end() - scale, '.');
    return (negative ? "-" : "") + digits;
}

std::string DecimalText(std::int64_t units, unsigned scale) {
    // The magnitude as unsigned, so that INT64_MIN has one too.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    return DecimalText(
        units < 0,
        {0, 0, static_cast<std::uint32_t>(magnitude >> 32), static_cast<std::uint32_t>(magnitude)},
        scale);
}

// held_ has one buffer per table column, so one column's text stays valid while later columns of
// the row are decoded.
ColumnDecoder::ColumnDecoder(PageFile& file, const TextDecoder& text, const TableDefinition& table)
    : file_(file), text_(text), table_(table), longValues_(file), held_(table.columns.size()) {}

void ColumnDecoder::Decode(const std::vector<Field>& fields,
                           const std::vector<std::size_t>& columns, std::vector<Value>& values,
                           const Place& place, std::uint64_t row) {
    // fields and values are indexed by column number, not by position in columns; columns not
    // listed keep their old values.
    for (const std::size_t i : columns) DecodeOne(i, fields[i], values[i], place, row);
}

void ColumnDecoder::DecodeOne(std::size_t column, const Field& field, Value& value,
                              const Place& place, std::uint64_t row) {
    const ColumnDefinition& definition = table_.columns[column];
    const auto type = static_cast<ColumnType>(definition.type);
    // Yes/No is decided before the null check because the null flag carries its value: a field
    // flagged null reads as No (0), any other as Yes (1).
    if (type == ColumnType::kBoolean) {
        value.kind = ValueKind::kInteger;
        value.integer = field.isNull ? 0 : 1;
        return;
    }
    if (field.isNull) {
        value.kind = ValueKind::kNull;
        return;
    }

    const std::uint8_t* data = field.data;
    // FixedWidth is 0 for Text, Binary, Memo, OLE and unknown types, so only fixed-width types are
    // checked; a Long of 3 bytes, for example, is reported damaged.
    const std::size_t width = FixedWidth(definition.type);
    if (width != 0 && field.size < width) {
        file_.Damaged(place, "row " + std::to_string(row) + ", column '" + definition.name +
                                 "': the value is " + std::to_string(field.size) +
                                 " bytes, too short for its type");
    }
    std::string& held = held_[column];
    switch (type) {
        case ColumnType::kByte:
            value.kind = ValueKind::kInteger;
            value.integer = data[0];
            return;
        case ColumnType::kInteger:
            value.kind = ValueKind::kInteger;
            // The signed casts sign-extend: stored FF FF reads as Integer -1. Currency 1.5 is
            // stored and returned as 15000.
            value.integer = static_cast<std::int16_t>(Get16(data));
            return;
        case ColumnType::kLong:
            value.kind = ValueKind::kInteger;
            value.integer = static_cast<std::int32_t>(Get32(data));
            return;
        case ColumnType::kCurrency:
            value.kind = ValueKind::kInteger;
            value.integer = static_cast<std::int64_t>(Get64(data));
            return;
        case ColumnType::kSingle:
            value.kind = ValueKind::kReal;
            value.real = GetFloat(data);
            return;
        case ColumnType::kDouble:
        case ColumnType::kDateTime:
            value.kind = ValueKind::kReal;
            value.real = GetDouble(data);
            return;
        case ColumnType::kDecimal: {
            const auto units = DecimalUnits(data);
            if (!units) {
                file_.Unreadable(
                    place, "row " + std::to_string(row) + ", column '" + definition.name +
                               "' holds the Decimal " +
                               DecimalText(data[0] != 0, DecimalWords(data), definition.scale) +
                               ", more digits than the engine holds exactly");
            }
            value.kind = ValueKind::kInteger;
            value.integer = *units;
            return;
        }
        case ColumnType::kReplicationId:
            held.clear();
            AppendGuidText(data, held);
            value.kind = ValueKind::kText;
            value.bytes = held;
            return;
        case ColumnType::kText:
            held.clear();
            text_.AppendValue(data, field.size, held);
            value.kind = ValueKind::kText;
            value.bytes = held;
            return;
        case ColumnType::kMemo:
            // The Memo's stored bytes go to stored_, shared by all columns since they are needed
            // only until decoded into this column's held buffer.
            longValues_.Read(data, field.size, place, stored_);
            held.clear();
            text_.AppendValue(reinterpret_cast<const std::uint8_t*>(stored_.data()), stored_.size(),
                              held);
            value.kind = ValueKind::kText;
            value.bytes = held;
            return;
        case ColumnType::kOle:
            longValues_.Read(data, field.size, place, held);
            value.kind = ValueKind::kBytes;
            value.bytes = held;
            return;
        default:
            value.kind = ValueKind::kBytes;
            // Binary and unknown types are not copied: the view points at the field's own bytes.
            value.bytes = std::string_view(reinterpret_cast<const char*>(data), field.size);
            return;
    }
}

}  // namespace cdb::jet
