// field_readers.cpp - the six typed column readers, and the counting of the
// values they could not deliver as stored (value_changes.h).

#include "db/field_readers.h"

#include <charconv>

#include "db/ole_date.h"
#include "db/value_changes.h"

namespace aap {

HostDate ReadDateField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    if (value.vt != cdb::VT_DATE) {
        CountChangedValue(rs, column, "date", value, ValueChange::kReadAsNoDate);
        return HostDate{0, 0, 0};
    }
    const HostDate date = OleDateToCalendar(value.date);
    if (date.year == -1) CountChangedValue(rs, column, "date", value, ValueChange::kDateOutOfRange);
    return date;
}

int16_t ReadShortField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    if (value.vt == cdb::VT_I2) return value.iVal;
    CountChangedValue(rs, column, "16-bit integer", value, ValueChange::kReadAsZero);
    return 0;
}

int32_t ReadLongField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    if (value.vt == cdb::VT_I4) return value.lVal;
    CountChangedValue(rs, column, "32-bit integer", value, ValueChange::kReadAsZero);
    return 0;
}

double ReadDoubleField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    if (value.vt == cdb::VT_R8) return value.dblVal;
    CountChangedValue(rs, column, "double", value, ValueChange::kReadAsZero);
    return 0.0;
}

double ReadCurrencyField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    if (value.vt == cdb::VT_CY) return static_cast<double>(value.cyVal) / 10000.0;
    CountChangedValue(rs, column, "currency", value, ValueChange::kReadAsZero);
    return 0.0;
}

std::optional<int64_t> ReadWholeNumberField(const cdb::CdbRecordset& rs, const char* column) {
    const cdb::COleVariant value = rs.GetField(column);
    switch (value.vt) {
        case cdb::VT_I2:
            return value.iVal;
        case cdb::VT_I4:
            return value.lVal;
        case cdb::VT_UI1:
            return value.bVal;
        default:
            CountChangedValue(rs, column, "whole number", value, ValueChange::kNotAWholeNumber);
            return std::nullopt;
    }
}

void ReadTextField(const cdb::CdbRecordset& rs, const char* column, char* dest, std::size_t width) {
    const cdb::COleVariant value = rs.GetField(column);
    switch (value.vt) {
        case cdb::VT_BSTR: {
            const std::string_view text(value.strVal.c_str());  // up to a zero byte
            if (width > 0 && text.size() > width - 1) {
                CountChangedValue(rs, column, "text", value, ValueChange::kTextCut, width - 1);
            }
            WriteRecordText(dest, width, text);
            return;
        }
        case cdb::VT_I2:
        case cdb::VT_I4: {
            char digits[16];
            const int32_t number = value.vt == cdb::VT_I2 ? value.iVal : value.lVal;
            const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
            const std::string_view text(digits, static_cast<std::size_t>(end - digits));
            if (width > 0 && text.size() > width - 1) {
                CountChangedValue(rs, column, "text", value, ValueChange::kTextCut, width - 1);
            }
            WriteRecordText(dest, width, text);
            return;
        }
        default:
            CountChangedValue(rs, column, "text", value, ValueChange::kReadAsEmptyText);
            WriteRecordText(dest, width, std::string_view());
            return;
    }
}

}  // namespace aap
