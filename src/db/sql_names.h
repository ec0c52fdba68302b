// sql_names.h - names of the company (its part names, which name tables and
// columns) as they go between brackets in the SQL the module builds from them.
// The company code builds the code tables' queries from them and the journal
// the budget's column lists, so the check lives here, below both.

#ifndef AAP_DB_SQL_NAMES_H_
#define AAP_DB_SQL_NAMES_H_

#include <string>
#include <string_view>

namespace aap {

// A part name as it goes between brackets in the SQL built from it (a table
// or a column name).  Throws std::runtime_error for a name holding `]`,
// which would break out of its brackets.
std::string BracketName(std::string_view name);

}  // namespace aap

#endif  // AAP_DB_SQL_NAMES_H_
