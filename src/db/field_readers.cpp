// field_readers.cpp - the six typed column readers, and the counting of the
// values they could not deliver as stored (value_changes.h).

#include "db/field_readers.h"

#include <charconv>

#include "db/ole_date.h"
#include "db/value_changes.h"

namespace aap {

// The name also forms part of the counting key in value_changes.cpp, so each reader must keep a
// single name. The return after the switch is reached only for a value outside the enum's cases.
const char* FieldReaderName(FieldReader reader) {
    switch (reader) {
        case FieldReader::kText:
            return "text";
        case FieldReader::kShort:
            return "16-bit integer";
        case FieldReader::kLong:
            return "32-bit integer";
        case FieldReader::kDouble:
            return "double";
        case FieldReader::kCurrency:
            return "currency";
        case FieldReader::kDate:
            return "date";
        case FieldReader::kWholeNumber:
            return "whole number";
    }
    return "text";
}

// Null and empty pass here because they change nothing; Accepted still gives the default for them
// and CountChangedValue ignores them. The text reader also takes both integer types and writes
// them as digits.
bool FieldReaderAccepts(FieldReader reader, uint16_t vt) {
    if (vt == cdb::VT_EMPTY || vt == cdb::VT_NULL) return true;
    switch (reader) {
        case FieldReader::kText:
            return vt == cdb::VT_BSTR || vt == cdb::VT_I2 || vt == cdb::VT_I4;
        case FieldReader::kShort:
            return vt == cdb::VT_I2;
        case FieldReader::kLong:
            return vt == cdb::VT_I4;
        case FieldReader::kDouble:
            return vt == cdb::VT_R8;
        case FieldReader::kCurrency:
            return vt == cdb::VT_CY;
        case FieldReader::kDate:
            return vt == cdb::VT_DATE;
        case FieldReader::kWholeNumber:
            return vt == cdb::VT_I2 || vt == cdb::VT_I4 || vt == cdb::VT_UI1;
    }
    return false;
}

namespace {

// The value of `column`, when `reader` takes its type; otherwise counted as
// changed (`change`) and nothing.
std::optional<cdb::COleVariant> Accepted(const cdb::CdbRecordset& rs, const char* column,
                                         FieldReader reader, ValueChange change) {
    // A failure of GetField, such as an unknown column or no current row, is not caught and leaves
    // the reader.
    cdb::COleVariant value = rs.GetField(column);
    // Null and empty are excluded here even though FieldReaderAccepts allows them. The reader then
    // gives its default, and CountChangedValue returns at once for them, so they are never
    // counted.
    if (value.vt != cdb::VT_EMPTY && value.vt != cdb::VT_NULL &&
        FieldReaderAccepts(reader, value.vt)) {
        return value;
    }
    CountChangedValue(rs, column, FieldReaderName(reader), value, change);
    return std::nullopt;
}

}  // namespace

HostDate ReadDateField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value = Accepted(rs, column, FieldReader::kDate, ValueChange::kReadAsNoDate);
    if (!value) return HostDate{0, 0, 0};
    // A wrong type gives 0, 0, 0 above. A date out of range gives -1, -1, -1 from
    // OleDateToCalendar; it is counted and still returned as it is.
    const HostDate date = OleDateToCalendar(value->date);
    if (date.year == -1) {
        CountChangedValue(rs, column, FieldReaderName(FieldReader::kDate), *value,
                          ValueChange::kDateOutOfRange);
    }
    return date;
}

int16_t ReadShortField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value = Accepted(rs, column, FieldReader::kShort, ValueChange::kReadAsZero);
    return value ? value->iVal : int16_t{0};
}

int32_t ReadLongField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value = Accepted(rs, column, FieldReader::kLong, ValueChange::kReadAsZero);
    return value ? value->lVal : 0;
}

double ReadDoubleField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value = Accepted(rs, column, FieldReader::kDouble, ValueChange::kReadAsZero);
    return value ? value->dblVal : 0.0;
}

double ReadCurrencyField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value = Accepted(rs, column, FieldReader::kCurrency, ValueChange::kReadAsZero);
    // The exact count becomes the nearest double of count / 10000: 123456 gives 12.3456, -50 gives
    // -0.005.
    return value ? static_cast<double>(value->cyVal) / 10000.0 : 0.0;
}

std::optional<int64_t> ReadWholeNumberField(const cdb::CdbRecordset& rs, const char* column) {
    const auto value =
        Accepted(rs, column, FieldReader::kWholeNumber, ValueChange::kNotAWholeNumber);
    if (!value) return std::nullopt;
    // The default branch serves only VT_UI1, since Accepted admits no other type for this reader;
    // each type widens to int64 unchanged.
    switch (value->vt) {
        case cdb::VT_I2:
            return value->iVal;
        case cdb::VT_I4:
            return value->lVal;
        default:
            return value->bVal;
    }
}

void ReadTextField(const cdb::CdbRecordset& rs, const char* column, char* dest, std::size_t width) {
    const auto accepted = Accepted(rs, column, FieldReader::kText, ValueChange::kReadAsEmptyText);
    if (!accepted) {
        WriteRecordText(dest, width, std::string_view());
        return;
    }
    const cdb::COleVariant& value = *accepted;
    switch (value.vt) {
        case cdb::VT_BSTR: {
            // The view ends at the first zero byte, so stored "AB\0C" is written and measured as
            // "AB", two bytes, and is not counted as cut.
            const std::string_view text(value.strVal.c_str());  // up to a zero byte
            // width - 1 leaves a byte for the terminator: a 10-byte text in a width of 8 is
            // counted with width 7 and written as 7 bytes. A width of 0 is never counted.
            if (width > 0 && text.size() > width - 1) {
                CountChangedValue(rs, column, FieldReaderName(FieldReader::kText), value,
                                  ValueChange::kTextCut, width - 1);
            }
            WriteRecordText(dest, width, text);
            return;
        }
        case cdb::VT_I2:
        case cdb::VT_I4: {
            // 16 bytes hold any 32-bit value in decimal; the longest, "-2147483648", is 11
            // characters.
            char digits[16];
            const int32_t number = value.vt == cdb::VT_I2 ? value.iVal : value.lVal;
            const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
            const std::string_view text(digits, static_cast<std::size_t>(end - digits));
            if (width > 0 && text.size() > width - 1) {
                CountChangedValue(rs, column, FieldReaderName(FieldReader::kText), value,
                                  ValueChange::kTextCut, width - 1);
            }
            WriteRecordText(dest, width, text);
            return;
        }
        default:
            return;  // not reached: the text reader accepts these three
    }
}

}  // namespace aap
