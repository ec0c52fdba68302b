// Declared SQLite types to Jet column types.
#include "declared_type.h"

#include <cctype>
#include <stdexcept>

namespace jet {

// Spaces are dropped and letters upper-cased before matching, so "text (50)" is read as
// "TEXT(50)". Plain type names get a maxLength of 0, and a bare TEXT means 255 characters.
ColumnSpec ColumnForDeclaredType(const std::string& column, const std::string& declaredType) {
    std::string type;
    for (char c : declaredType) {
        if (c != ' ') type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const struct {
        const char* name;
        ColumnType type;
    } kPlainTypes[] = {
        {"BIT", ColumnType::Boolean},       {"BYTE", ColumnType::Byte},
        {"SHORT", ColumnType::Integer},     {"LONG", ColumnType::Long},
        {"CURRENCY", ColumnType::Currency}, {"SINGLE", ColumnType::Single},
        {"DOUBLE", ColumnType::Double},     {"DATETIME", ColumnType::DateTime},
        {"MEMO", ColumnType::Memo},
    };
    for (const auto& plain : kPlainTypes) {
        if (type == plain.name) return {column, plain.type, 0};
    }
    if (type == "TEXT") return {column, ColumnType::Text, 255};
    // Requiring more than 6 characters leaves at least one character between "TEXT(" and ")". For
    // "TEXT(50)", the size is 8 and substr(5, 2) yields "50".
    if (type.size() > 6 && type.starts_with("TEXT(") && type.back() == ')') {
        const std::string digits = type.substr(5, type.size() - 6);
        // Allowing only up to three digits, with no sign, keeps stoi from overflowing. TEXT(0) and
        // lengths from 256 to 999 fall through to the error.
        if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos) {
            const int length = std::stoi(digits);
            if (length >= 1 && length <= 255) {
                return {column, ColumnType::Text, static_cast<std::uint16_t>(length)};
            }
        }
    }
    // The message quotes the type as it was declared, before spaces were dropped and letters
    // upper-cased.
    throw std::runtime_error(
        "column " + column + " is declared " +
        (declaredType.empty() ? std::string("without a type") : "'" + declaredType + "'") +
        ", which is no Jet column type");
}

}  // namespace jet
