// value_changes.h - the values that the field readers could not deliver as
// they are stored.
//
// A reader gives 0, no date or empty text for a value of another type, -1,
// -1, -1 for a date out of range, and cuts a text to the width of its host
// field; the stream of records stays exactly as it is.  So that no value
// changes silently, every such value is counted here, per table, column,
// reader and kind of change, with the first one kept as an example.  An
// empty (Null) column is no change.  A value read again on the same row of
// the same recordset counts once.  The exports report the counts when the
// company is unloaded (plugin/diagnostic_lines.h).

#ifndef AAP_DB_VALUE_CHANGES_H_
#define AAP_DB_VALUE_CHANGES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/engine/cdb.h"

namespace aap {

enum class ValueChange {
    kReadAsZero,       // a number reader met another type
    kReadAsNoDate,     // the date reader met another type: 0, 0, 0
    kDateOutOfRange,   // a date before the year 100 or after 9999: -1, -1, -1
    kReadAsEmptyText,  // the text reader met another type
    kTextCut,          // a text longer than its host field
    kNotAWholeNumber,  // a key or budget number that is no whole number
};

// "read as 0", "read as no date", ...
const char* ValueChangeName(ValueChange change);

// The name of a value's type ("16-bit integer", "currency", "text", ...),
// as the reports of changed values and aap-check give it; "other" for a type
// without a name of its own.
const char* StoredTypeName(uint16_t vt);

struct ChangedValues {
    std::string table;   // Windows-1252, as the SQL names it
    std::string column;  // Windows-1252
    const char* reader = "";
    std::string stored;  // the type the value had: "double", "text", ...
    ValueChange change = ValueChange::kReadAsZero;
    std::size_t width = 0;  // kTextCut: the bytes the field holds
    int64_t count = 0;
    std::string first;  // the first such value as text (Windows-1252)
};

// Counts `value` of `column` on the current row of `rs`, which `reader`
// changed as `change` says.  Does nothing for an empty (Null) value.  Never
// throws: counting must not stop the stream.
void CountChangedValue(const cdb::CdbRecordset& rs, const char* column, const char* reader,
                       const cdb::COleVariant& value, ValueChange change,
                       std::size_t width = 0) noexcept;

// Everything counted since the last call, in the order first met, and
// forgets it.
std::vector<ChangedValues> TakeChangedValues();

// Forgets everything counted (a new company is loaded).
void ForgetChangedValues() noexcept;

}  // namespace aap

#endif  // AAP_DB_VALUE_CHANGES_H_
