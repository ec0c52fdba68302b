// value_changes.cpp - counting the values the field readers changed (see
// value_changes.h).

#include "db/value_changes.h"

#include <charconv>
#include <map>
#include <tuple>

namespace aap {
namespace {

// A text example is cut to this many bytes.
constexpr std::size_t kExampleBytes = 60;

// lastRecordset and lastRow hold only the most recent row counted for this key, so an immediate
// re-read of that row does not count again.
struct Counted {
    ChangedValues values;
    const void* lastRecordset = nullptr;
    int64_t lastRow = -1;
};

// reader is ordered as a pointer, not as text, so two keys match only when callers pass the same
// string, as FieldReaderName's literals are.
struct Key {
    std::string table;
    std::string column;
    const char* reader;
    std::string stored;
    ValueChange change;
    bool operator<(const Key& o) const {
        return std::tie(table, column, reader, stored, change) <
               std::tie(o.table, o.column, o.reader, o.stored, o.change);
    }
};

// The module's calls never overlap, so one registry without a lock serves.
struct Registry {
    // index maps each key to its position in counted, which keeps the order in which keys were
    // first met for TakeChangedValues.
    std::map<Key, std::size_t> index;
    std::vector<Counted> counted;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <typename Number>
std::string NumberText(Number number) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

std::string ExampleOf(const cdb::COleVariant& value) {
    switch (value.vt) {
        case cdb::VT_I2:
            return NumberText(value.iVal);
        case cdb::VT_I4:
            return NumberText(value.lVal);
        case cdb::VT_R4:
            return NumberText(value.fltVal);
        case cdb::VT_R8:
            return NumberText(value.dblVal);
        case cdb::VT_DATE:
            return NumberText(value.date);
        // The sign is kept in both parts: -12345 gives whole -1 and fraction -2345, so "-1.2345".
        // -50 gives whole 0, so the "-" is added: "-0.0050". Trailing zeros stay, so 123400 gives
        // "12.3400".
        case cdb::VT_CY: {
            const int64_t whole = value.cyVal / 10000;
            const int64_t fraction = value.cyVal % 10000;
            std::string text = NumberText(whole);
            if (value.cyVal < 0 && whole == 0) text = "-" + text;
            if (fraction != 0) {
                std::string digits = NumberText(fraction < 0 ? -fraction : fraction);
                text += "." + std::string(4 - digits.size(), '0') + digits;
            }
            return text;
        }
        case cdb::VT_BOOL:
            return value.boolVal ? "yes" : "no";
        case cdb::VT_UI1:
            return NumberText(value.bVal);
        case cdb::VT_BSTR:
            return value.strVal.substr(0, kExampleBytes);
        default:
            // Types without their own case, such as decimal and binary, give "(decimal value)" or
            // "(binary value)".
            return "(" + std::string(StoredTypeName(value.vt)) + " value)";
    }
}

}  // namespace

const char* StoredTypeName(uint16_t vt) {
    switch (vt) {
        case cdb::VT_I2:
            return "16-bit integer";
        case cdb::VT_I4:
            return "32-bit integer";
        case cdb::VT_R4:
            return "single";
        case cdb::VT_R8:
            return "double";
        case cdb::VT_CY:
            return "currency";
        case cdb::VT_DATE:
            return "date";
        case cdb::VT_BSTR:
            return "text";
        case cdb::VT_BOOL:
            return "yes/no";
        case cdb::VT_UI1:
            return "byte";
        case cdb::VT_DECIMAL:
            return "decimal";
        case cdb::VT_ARRAY_UI1:
            return "binary";
        default:
            return "other";
    }
}

const char* ValueChangeName(ValueChange change) {
    switch (change) {
        case ValueChange::kReadAsZero:
            return "read as 0";
        case ValueChange::kReadAsNoDate:
            return "read as no date";
        case ValueChange::kDateOutOfRange:
            return "date out of range";
        case ValueChange::kReadAsEmptyText:
            return "read as empty text";
        case ValueChange::kTextCut:
            return "cut to the field";
        case ValueChange::kNotAWholeNumber:
            return "not a whole number";
    }
    return "changed";
}

void CountChangedValue(const cdb::CdbRecordset& rs, const char* column, const char* reader,
                       const cdb::COleVariant& value, ValueChange change,
                       std::size_t width) noexcept {
    if (value.vt == cdb::VT_NULL || value.vt == cdb::VT_EMPTY) return;
    try {
        Registry& registry = TheRegistry();
        Key key{rs.Fields()[column].GetSourceTable(), column, reader, StoredTypeName(value.vt),
                change};
        // The new entry's position is the size before the push below. Width and the example come
        // from the first value only, and count starts at 0 for the increment below.
        auto [at, added] = registry.index.emplace(key, registry.counted.size());
        if (added) {
            Counted fresh;
            fresh.values = ChangedValues{key.table, key.column, reader, key.stored,
                                         change,    width,      0,      ExampleOf(value)};
            registry.counted.push_back(std::move(fresh));
        }
        Counted& counted = registry.counted[at->second];
        // The same recordset at the same absolute position counts once; another row or another
        // recordset replaces the remembered pair.
        const int64_t row = rs.GetAbsolutePosition();
        if (counted.lastRecordset == &rs && counted.lastRow == row) return;  // read again
        counted.lastRecordset = &rs;
        counted.lastRow = row;
        ++counted.values.count;
    } catch (...) {
        // Out of memory, or a recordset that cannot say its table: the value
        // itself was delivered all the same.
    }
}

std::vector<ChangedValues> TakeChangedValues() {
    Registry& registry = TheRegistry();
    std::vector<ChangedValues> taken;
    taken.reserve(registry.counted.size());
    // The values are moved out, and the clear that follows also drops the remembered rows, so
    // counting after a take starts afresh.
    for (Counted& counted : registry.counted) taken.push_back(std::move(counted.values));
    ForgetChangedValues();
    return taken;
}

void ForgetChangedValues() noexcept {
    Registry& registry = TheRegistry();
    registry.index.clear();
    registry.counted.clear();
}

}  // namespace aap
