// variant.cpp - the factory functions of COleVariant.
#include "db/engine/variant.h"

#include <utility>

namespace cdb {

// Each factory starts from a default variant, so every field except vt and the one it sets stays
// zero or empty; a caller that reads a field of another type gets that zero.
COleVariant COleVariant::Null() {
    COleVariant v;
    v.vt = VT_NULL;
    return v;
}

COleVariant COleVariant::Short(int16_t x) {
    COleVariant v;
    v.vt = VT_I2;
    v.iVal = x;
    return v;
}

COleVariant COleVariant::Long(int32_t x) {
    COleVariant v;
    v.vt = VT_I4;
    v.lVal = x;
    return v;
}

COleVariant COleVariant::Single(float x) {
    COleVariant v;
    v.vt = VT_R4;
    v.fltVal = x;
    return v;
}

COleVariant COleVariant::Double(double x) {
    COleVariant v;
    v.vt = VT_R8;
    v.dblVal = x;
    return v;
}

// The argument is already the count of ten-thousandths, not currency units: 12.3456 units is
// passed as 123456.
COleVariant COleVariant::Currency(int64_t tenThousandths) {
    COleVariant v;
    v.vt = VT_CY;
    v.cyVal = tenThousandths;
    return v;
}

COleVariant COleVariant::Date(double oleDate) {
    COleVariant v;
    v.vt = VT_DATE;
    v.date = oleDate;
    return v;
}

COleVariant COleVariant::Text(std::string cp1252) {
    COleVariant v;
    v.vt = VT_BSTR;
    v.strVal = std::move(cp1252);
    return v;
}

COleVariant COleVariant::Bool(bool x) {
    COleVariant v;
    v.vt = VT_BOOL;
    v.boolVal = x;
    return v;
}

COleVariant COleVariant::Byte(uint8_t x) {
    COleVariant v;
    v.vt = VT_UI1;
    v.bVal = x;
    return v;
}

// Binary and Text both keep their bytes in strVal, so only vt tells them apart.
COleVariant COleVariant::Binary(std::string bytes) {
    COleVariant v;
    v.vt = VT_ARRAY_UI1;
    v.strVal = std::move(bytes);
    return v;
}

// The value is units times 10^-scale: 12.34 is units 1234 with scale 2.
COleVariant COleVariant::Decimal(int64_t units, uint8_t scale) {
    COleVariant v;
    v.vt = VT_DECIMAL;
    v.decVal = units;
    v.decScale = scale;
    return v;
}

}  // namespace cdb
