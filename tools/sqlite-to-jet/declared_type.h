// The Jet column type for a column's declared type in a SQLite company file: the Jet
// type names of the company schema (SHORT, LONG, CURRENCY, DOUBLE, SINGLE, BYTE, BIT,
// DATETIME, TEXT(n), MEMO), in any letter case.
#pragma once

#include <string>

#include "table_layout.h"

namespace jet {

// Throws std::runtime_error naming the column when the type has no Jet counterpart.
ColumnSpec ColumnForDeclaredType(const std::string& column, const std::string& declaredType);

}  // namespace jet
