// jet_type.cpp - declared types, widening, variant codes.
#include "db/engine/jet_type.h"

#include <algorithm>
#include <string>

#include "db/engine/variant.h"

namespace cdb {

DeclaredType ParseDeclaredType(std::string_view decl) {
    // The type name: leading letters, digits, '_' and blanks, up to a '(';
    // upper-cased, inner blanks collapsed.
    std::string name;
    // Set on a blank only once a name has begun, and turned into one space only before the next
    // non-blank character, so "  long   integer (4)" becomes "LONG INTEGER".
    bool space = false;
    for (char c : decl) {
        if (c == '(') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            space = !name.empty();
            continue;
        }
        if (space) {
            name.push_back(' ');
            space = false;
        }
        // Only ASCII a-z is upper-cased; digits, '_' and any other character are kept as they are.
        name.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c);
    }
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (name == n) return true;
        }
        return false;
    };
    DeclaredType d;
    // No declared type at all, or one that begins with '(', leaves the type Unknown.
    if (name.empty()) {
        d.type = JetType::Unknown;
    } else if (is({"SHORT", "SMALLINT", "INT2", "INTEGER2"})) {
        d.type = JetType::Short;
    } else if (is({"LONG", "INT", "INTEGER", "INT4", "INTEGER4", "COUNTER", "AUTOINCREMENT",
                   "LONG INTEGER"})) {
        d.type = JetType::Long;
    } else if (is({"CURRENCY", "MONEY"})) {
        d.type = JetType::Currency;
        // CURRENCY holds values in currency units that must be scaled; CURRENCY_E4 below is
        // already in ten-thousandths and keeps AsIs.
        d.form = StoredForm::CurrencyUnits;
    } else if (is({"CURRENCY_E4"})) {
        d.type = JetType::Currency;
    } else if (name.rfind("DECIMAL_E", 0) == 0 && name.size() > 9 && name.size() <= 11 &&
               name.find_first_not_of("0123456789", 9) == std::string::npos &&
               std::stoul(name.substr(9)) <= kMaxDecimalScale) {
        d.type = DecimalType(static_cast<unsigned>(std::stoul(name.substr(9))));
    } else if (is({"DOUBLE", "REAL", "FLOAT", "FLOAT8", "DOUBLE PRECISION", "IEEEDOUBLE", "NUMBER",
                   "NUMERIC", "DECIMAL"})) {
        d.type = JetType::Double;
    } else if (is({"SINGLE", "FLOAT4", "IEEESINGLE"})) {
        d.type = JetType::Single;
    } else if (is({"DATETIME", "DATE", "TIMESTAMP", "TIME"})) {
        d.type = JetType::DateTime;
        d.form = StoredForm::DateAny;
    } else if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "NVARCHAR", "NCHAR", "STRING",
                   "ALPHANUMERIC", "CHARACTER VARYING", "VARYING CHARACTER", "NATIONAL CHAR",
                   "NATIONAL CHARACTER", "NATIONAL VARCHAR", "GUID"})) {
        // GUID columns are typed as Text.
        d.type = JetType::Text;
    } else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "CLOB", "NTEXT"})) {
        d.type = JetType::Memo;
    } else if (is({"BIT", "BOOLEAN", "BOOL", "YESNO", "LOGICAL", "LOGICAL1"})) {
        d.type = JetType::Bit;
    } else if (is({"BYTE", "TINYINT", "INTEGER1"})) {
        d.type = JetType::Byte;
    } else if (is({"LONGBINARY", "BLOB", "BINARY", "VARBINARY", "IMAGE", "OLEOBJECT", "GENERAL"})) {
        d.type = JetType::Binary;
    } else {
        d.type = JetType::Unknown;
    }
    return d;
}

uint16_t VarTypeOf(JetType t) {
    // Scaled decimals are not enum labels, so they are caught before the switch.
    if (IsDecimalType(t)) return VT_DECIMAL;
    switch (t) {
        case JetType::Bit:
            return VT_BOOL;
        case JetType::Byte:
            return VT_UI1;
        case JetType::Short:
            return VT_I2;
        case JetType::Long:
            return VT_I4;
        case JetType::Currency:
            return VT_CY;
        case JetType::Single:
            return VT_R4;
        case JetType::Double:
            return VT_R8;
        case JetType::DateTime:
            return VT_DATE;
        case JetType::Text:
        case JetType::Memo:
            return VT_BSTR;
        case JetType::Binary:
            return VT_ARRAY_UI1;
        case JetType::Null:
        case JetType::Unknown:
        case JetType::Decimal:
            return VT_EMPTY;
    }
    // Reached by values that match no label.
    return VT_EMPTY;
}

namespace {
// Widen calls this only after Null, Unknown, Binary, DateTime and decimals are handled, so both
// types here always have a nonzero rank.
int Rank(JetType t) {
    switch (t) {
        case JetType::Bit:
            return 1;
        case JetType::Byte:
            return 2;
        case JetType::Short:
            return 3;
        case JetType::Long:
            return 4;
        case JetType::Currency:
            return 5;
        case JetType::Single:
            return 6;
        case JetType::Double:
            return 7;
        case JetType::Text:
            return 8;
        case JetType::Memo:
            return 9;
        default:
            return 0;
    }
}
}  // namespace

JetType Widen(JetType a, JetType b) {
    if (a == JetType::Null) return b;
    if (b == JetType::Null) return a;
    if (a == b) return a;
    // Binary or Unknown with any different non-Null type gives Unknown.
    if (a == JetType::Unknown || b == JetType::Unknown || a == JetType::Binary ||
        b == JetType::Binary) {
        return JetType::Unknown;
    }
    // Date/time with Text or Memo gives that text type; with any number it gives Double, e.g.
    // DateTime and Long give Double.
    if (a == JetType::DateTime || b == JetType::DateTime) {
        JetType other = a == JetType::DateTime ? b : a;
        return IsTextType(other) ? other : JetType::Double;
    }
    // Decimal(2) with Currency gives Decimal(4), Decimal(6) with Currency stays Decimal(6),
    // Decimal(2) with Long stays Decimal(2), with Single or Double it gives Double, with Memo it
    // gives Memo.
    if (IsDecimalType(a) || IsDecimalType(b)) {
        const JetType other = IsDecimalType(a) ? b : a;
        const unsigned scale = DecimalScale(IsDecimalType(a) ? a : b);
        if (IsDecimalType(other)) return DecimalType(std::max(scale, DecimalScale(other)));
        if (other == JetType::Currency) return DecimalType(std::max(scale, 4u));
        if (IsIntegerType(other)) return DecimalType(scale);
        return IsTextType(other) ? other : JetType::Double;
    }
    // Ranks differ for all distinct types left here, so the higher one wins: Short and Single give
    // Single, Text and Memo give Memo.
    return Rank(a) >= Rank(b) ? a : b;
}

bool IsTextType(JetType t) {
    return t == JetType::Text || t == JetType::Memo;
}

bool IsIntegerType(JetType t) {
    return t == JetType::Bit || t == JetType::Byte || t == JetType::Short || t == JetType::Long;
}

bool IsNumericType(JetType t) {
    return IsIntegerType(t) || t == JetType::Currency || IsDecimalType(t) || t == JetType::Single ||
           t == JetType::Double;
}

const char* JetTypeName(JetType t) {
    // Tested first because a scaled decimal matches no case label.
    if (IsDecimalType(t)) return "Decimal";
    switch (t) {
        case JetType::Null:
            return "Null";
        case JetType::Bit:
            return "Yes/No";
        case JetType::Byte:
            return "Byte";
        case JetType::Short:
            return "Integer";
        case JetType::Long:
            return "Long";
        case JetType::Currency:
            return "Currency";
        case JetType::Single:
            return "Single";
        case JetType::Double:
            return "Double";
        case JetType::DateTime:
            return "Date/Time";
        case JetType::Text:
            return "Text";
        case JetType::Memo:
            return "Memo";
        case JetType::Binary:
            return "Long Binary";
        case JetType::Unknown:
            return "Variant";
        case JetType::Decimal:
            return "Decimal";
    }
    return "?";
}

}  // namespace cdb
