// value_codec.cpp - currency and date conversions, SQLite functions, reading
// column values as variants.
#include "db/engine/value_codec.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "db/engine/jet/column_value.h"
#include "db/engine/text_cp1252.h"

namespace cdb::codec {

// ---------------------------------------------------------------- currency

bool WholeUnitsToTenThousandths(int64_t units, int64_t* out) {
    // kMax is INT64_MAX / 10000 = 922337203685477. With this symmetric bound units * 10000 cannot
    // overflow; 3 gives 30000.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 10000;
    if (units > kMax || units < -kMax) return false;
    *out = units * 10000;
    return true;
}

bool UnitsToTenThousandths(double v, int64_t* out) {
    // NaN and infinities fail. Magnitudes at or above 2^63 / 10000 = 922337203685477.5808 fail
    // too.
    if (!std::isfinite(v)) return false;
    if (std::fabs(v) >= 922337203685477.5808) return false;
    // Fast path: far from a rounding boundary the nearest integer of
    // v * 10000 is what the decimal rule gives (see the header).
    if (std::fabs(v) < 1e9) {
        // Below 1e9 the product stays under 1e13, where a double resolves far finer than 1e-3.
        // When the product lies that close to an integer, that integer is the answer (1.23 gives
        // 12300.000000000002, so 12300). A value at a half, such as 0.00005 (product 0.5), goes to
        // the exact path.
        double s = v * 10000.0;
        double r = std::nearbyint(s);
        if (std::fabs(s - r) < 1e-3) {
            *out = static_cast<int64_t>(r);
            return true;
        }
    }
    // Exact path: the shortest decimal form of v, rounded half away from
    // zero at the fourth decimal.
    char buf[512];
    // Fixed notation prints the shortest digits that round-trip v, e.g. "0.00005". Any to_chars
    // error fails the whole conversion.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return false;
    const char* p = buf;
    const char* end = res.ptr;
    bool neg = false;
    if (p < end && *p == '-') {
        neg = true;
        ++p;
    }
    // The magnitude in ten-thousandths fits 64 unsigned bits for every whole
    // part that can still give an int64_t count (no 128-bit integers on 32-bit
    // targets).
    constexpr uint64_t kMaxMagnitude = uint64_t{1} << 63;  // -INT64_MIN
    constexpr uint64_t kMaxWhole = kMaxMagnitude / 10000 + 1;
    uint64_t whole = 0;
    // Stopping once `whole` passes kMaxWhole keeps whole * 10 and the later whole * 10000 inside
    // 64 unsigned bits.
    while (p < end && *p >= '0' && *p <= '9') {
        whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        if (whole > kMaxWhole) return false;
        ++p;
    }
    int frac = 0;
    int digits = 0;
    int roundDigit = 0;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9') {
            // Four decimals are kept and only the fifth decides rounding; later digits are
            // ignored. So "0.00005" gives 1 and "0.000049" gives 0, since its fifth digit is 4.
            if (digits < 4) {
                frac = frac * 10 + (*p - '0');
            } else if (digits == 4) {
                roundDigit = *p - '0';
            }
            ++digits;
            ++p;
        }
    }
    // Pads short fractions to four digits: "1.5" has frac 5, padded to 5000, for a total of 15000.
    while (digits < 4) {
        frac *= 10;
        ++digits;
    }
    const uint64_t magnitude =
        whole * 10000 + static_cast<uint64_t>(frac) + (roundDigit >= 5 ? 1 : 0);
    // A negative count may reach 2^63 (INT64_MIN), a positive one only 2^63 - 1. The unsigned 0 -
    // magnitude wraps to the two's-complement value, so rounding is half away from zero for both
    // signs: -0.00005 gives -1.
    if (magnitude > (neg ? kMaxMagnitude : kMaxMagnitude - 1)) return false;
    *out = neg ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

// ---------------------------------------------------------------- dates

int64_t OleDayNumber(int64_t y, unsigned m, unsigned d) {
    // days_from_civil (H. Hinnant), relative to 1970-01-01.
    y -= m <= 2;
    // The shifted year begins in March, so a leap day ends it. Eras are 400-year blocks of 146097
    // days, and y - 399 makes the division floor for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // doy counts days from March 1; for January m + 9 = 10, and (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080. Then 4 * 146097
    // + 135080 - 719468 = 0, so the result is 25569.
    const int64_t days1970 = era * 146097 + doe - 719468;
    return days1970 + 25569;  // 1899-12-30 is day -25569 of 1970
}

namespace {

// Reads exactly n digits and moves p past them. Fewer than n digits fails, and ParseIsoDate then
// returns false at once.
bool Digits(const char*& p, const char* end, int n, int* value) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p >= end || *p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        ++p;
    }
    *value = v;
    return true;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

// Accepts YYYY-MM-DD, then optionally a space or T with HH:MM, optionally :SS, and optionally a
// fraction of at least one digit. Any other form or trailing text fails, and the year must have
// exactly four digits.
bool ParseIsoDate(const char* text, size_t len, double* oleDate) {
    const char* p = text;
    const char* end = text + len;
    int year, month, day;
    if (!Digits(p, end, 4, &year) || p >= end || *p != '-') return false;
    ++p;
    if (!Digits(p, end, 2, &month) || p >= end || *p != '-') return false;
    ++p;
    if (!Digits(p, end, 2, &day)) return false;
    // Day validity uses the month length, with February gaining a day in leap years: 1900-02-29
    // fails, 2000-02-29 passes.
    if (month < 1 || month > 12 || day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int dim = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (day > dim) return false;
    int hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // in units of 10^-fracDigits seconds
    int fracDigits = 0;
    if (p < end) {
        if (*p != ' ' && *p != 'T') return false;
        ++p;
        if (!Digits(p, end, 2, &hour) || p >= end || *p != ':') return false;
        ++p;
        if (!Digits(p, end, 2, &minute)) return false;
        if (p < end && *p == ':') {
            ++p;
            if (!Digits(p, end, 2, &second)) return false;
            if (p < end && *p == '.') {
                ++p;
                if (p >= end || *p < '0' || *p > '9') return false;
                while (p < end && *p >= '0' && *p <= '9') {
                    // Digits past the ninth are read but dropped, which truncates the fraction to
                    // nanoseconds.
                    if (fracDigits < 9) {
                        fraction = fraction * 10 + (*p - '0');
                        ++fracDigits;
                    }
                    ++p;
                }
            }
        }
        if (p != end) return false;
        // Field ranges are checked only after the whole text is read. With no time part every
        // field stays 0, which is midnight.
        if (hour > 23 || minute > 59 || second > 59) return false;
    }
    int64_t days = OleDayNumber(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t scale = 1;
    for (int i = 0; i < fracDigits; ++i) scale *= 10;
    // Time is counted in units of 10^-fracDigits seconds so the fraction stays exact: "06:00:00.5"
    // gives scale 10, t = 216005 and perDay 864000.
    const int64_t perDay = 86400 * scale;
    const int64_t t = (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * scale + fraction;
    // OLE dates before day 0 are negative whole days with the time added to the magnitude. For
    // 1899-12-29 06:00, days is -1 and t is 21600, so value is (86400 + 21600) / 86400 = 1.25,
    // stored as -1.25.
    const int64_t whole = days < 0 ? -days : days;
    double value;
    if (fracDigits <= 3) {
        // Both operands are exact doubles (< 2^53): one correctly rounded
        // division.
        value = static_cast<double>(whole * perDay + t) / static_cast<double>(perDay);
    } else {
        // Longer fractions are divided in long double before the result is rounded to double.
        value = static_cast<double>(static_cast<long double>(whole * perDay + t) /
                                    static_cast<long double>(perDay));
    }
    *oleDate = days < 0 ? -value : value;
    return true;
}

// ---------------------------------------------------------------- SQLite

namespace {

// cdb_cy(x) turns units into a count of ten-thousandths: 3 gives 30000 and 1.5 gives 15000. A
// value beyond the int64_t range comes back as a double of the unscaled units, and text and blobs
// pass through unchanged.
void FnCurrency(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            int64_t n = sqlite3_value_int64(v);
            int64_t e4;
            if (WholeUnitsToTenThousandths(n, &e4)) {
                sqlite3_result_int64(ctx, e4);
            } else {
                sqlite3_result_double(ctx, static_cast<double>(n));
            }
            return;
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            int64_t e4;
            if (UnitsToTenThousandths(d, &e4)) {
                sqlite3_result_int64(ctx, e4);
            } else {
                sqlite3_result_double(ctx, d);
            }
            return;
        }
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        default:
            sqlite3_result_value(ctx, v);
            return;
    }
}

// cdb_date(x) takes numbers as OLE dates and returns them as doubles. ISO text is parsed
// ("1970-01-01" gives 25569.0), and text that does not parse is returned unchanged.
void FnDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sqlite3_result_double(ctx, sqlite3_value_double(v));
            return;
        case SQLITE_TEXT: {
            const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // sqlite3_value_bytes is called after sqlite3_value_text so that it reports the length
            // of that UTF-8 text.
            int n = sqlite3_value_bytes(v);
            double ole;
            if (s != nullptr && ParseIsoDate(s, static_cast<size_t>(n), &ole)) {
                sqlite3_result_double(ctx, ole);
            } else {
                sqlite3_result_value(ctx, v);
            }
            return;
        }
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        default:
            sqlite3_result_value(ctx, v);
            return;
    }
}

// cdb_dec_text(x, s): the exact decimal text of x units of 10^-s ("-12.30"
// for -1230 at scale 2); a value that is not an integer is cast to text.
void FnDecimalText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite converts any non-integer to text. Length -1 takes it up to the terminating NUL, and
    // SQLITE_TRANSIENT makes SQLite copy it.
    if (sqlite3_value_type(v) != SQLITE_INTEGER) {
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_value_text(v)), -1,
                            SQLITE_TRANSIENT);
        return;
    }
    const std::string text =
        jet::DecimalText(sqlite3_value_int64(v), static_cast<unsigned>(sqlite3_value_int(argv[1])));
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Adapts SQLite's collation callback, which passes (length, pointer) pairs, to the (pointer,
// length) order of CompareJetText.
int Collate(void*, int alen, const void* a, int blen, const void* b) {
    return text::CompareJetText(a, alen, b, blen);
}

}  // namespace

// Registers the collation named by text::kCollation and the functions cdb_cy, cdb_dec_text and
// cdb_date on one connection. It stops at the first failure and returns that SQLite code, and
// earlier registrations stay in place. SQLITE_DETERMINISTIC lets SQLite use the functions in
// indexes.
int RegisterFunctions(sqlite3* db) {
    int rc =
        sqlite3_create_collation_v2(db, text::kCollation, SQLITE_UTF8, nullptr, Collate, nullptr);
    if (rc != SQLITE_OK) return rc;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    rc = sqlite3_create_function_v2(db, "cdb_cy", 1, flags, nullptr, FnCurrency, nullptr, nullptr,
                                    nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_create_function_v2(db, "cdb_dec_text", 2, flags, nullptr, FnDecimalText, nullptr,
                                    nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_function_v2(db, "cdb_date", 1, flags, nullptr, FnDate, nullptr, nullptr,
                                      nullptr);
}

// ---------------------------------------------------------------- reading

namespace {

// ColumnAccess and ValueAccess offer the same calls over a statement column and an sqlite3_value,
// so one Read template serves both ReadColumn and ReadValue.
struct ColumnAccess {
    sqlite3_stmt* s;
    int c;
    int Type() const { return sqlite3_column_type(s, c); }
    int64_t Int() const { return sqlite3_column_int64(s, c); }
    double Real() const { return sqlite3_column_double(s, c); }
    const unsigned char* Text() const { return sqlite3_column_text(s, c); }
    const void* Blob() const { return sqlite3_column_blob(s, c); }
    int Bytes() const { return sqlite3_column_bytes(s, c); }
};

struct ValueAccess {
    sqlite3_value* v;
    int Type() const { return sqlite3_value_type(v); }
    int64_t Int() const { return sqlite3_value_int64(v); }
    double Real() const { return sqlite3_value_double(v); }
    const unsigned char* Text() const { return sqlite3_value_text(v); }
    const void* Blob() const { return sqlite3_value_blob(v); }
    int Bytes() const { return sqlite3_value_bytes(v); }
};

inline void SetNull(COleVariant& out) {
    out.vt = VT_NULL;
}

// An integer that does not fit its column's type: 32-bit when it fits, else
// a double.  `narrowest16` allows a 16-bit result (for a byte column).
inline void IntegerAsItIs(int64_t n, COleVariant& out, bool narrowest16) {
    // For example, 300 in a Byte column gives VT_I2 300, and 5000000000 in a Long column gives
    // VT_R8.
    if (narrowest16 && n >= INT16_MIN && n <= INT16_MAX) {
        out.vt = VT_I2;
        out.iVal = static_cast<int16_t>(n);
    } else if (n >= INT32_MIN && n <= INT32_MAX) {
        out.vt = VT_I4;
        out.lVal = static_cast<int32_t>(n);
    } else {
        out.vt = VT_R8;
        out.dblVal = static_cast<double>(n);
    }
}

// Chooses the variant first by SQLite storage class, then by the column's Jet type. Text and Blob
// are fetched before Bytes so the length matches the fetched form.
template <class A>
void Read(const A& a, JetType type, COleVariant& out) {
    switch (a.Type()) {
        case SQLITE_NULL:
            SetNull(out);
            return;
        case SQLITE_INTEGER: {
            const int64_t n = a.Int();
            // Decimal columns keep the unscaled integer: 1230 in a column of scale 2 yields decVal
            // 1230 with decScale 2.
            if (IsDecimalType(type)) {
                out.vt = VT_DECIMAL;
                out.decVal = n;
                out.decScale = static_cast<uint8_t>(DecimalScale(type));
                return;
            }
            switch (type) {
                case JetType::Bit:
                    // Only 0, 1 and -1 become booleans, with 1 and -1 both true. Any other integer
                    // is returned as a number.
                    if (n == 0 || n == 1 || n == -1) {
                        out.vt = VT_BOOL;
                        out.boolVal = n != 0;
                    } else {
                        IntegerAsItIs(n, out, true);
                    }
                    return;
                case JetType::Byte:
                    if (n >= 0 && n <= 255) {
                        out.vt = VT_UI1;
                        out.bVal = static_cast<uint8_t>(n);
                    } else {
                        IntegerAsItIs(n, out, true);
                    }
                    return;
                case JetType::Short:
                    IntegerAsItIs(n, out, true);
                    return;
                case JetType::Long:
                    IntegerAsItIs(n, out, false);
                    return;
                case JetType::Currency:
                    // The integer is already a count of ten-thousandths, as cdb_cy produces, and
                    // is stored unchanged.
                    out.vt = VT_CY;
                    out.cyVal = n;
                    return;
                case JetType::Single:
                    out.vt = VT_R4;
                    out.fltVal = static_cast<float>(n);
                    return;
                case JetType::Double:
                    out.vt = VT_R8;
                    out.dblVal = static_cast<double>(n);
                    return;
                case JetType::DateTime:
                    out.vt = VT_DATE;
                    // An integer here is a whole OLE day number; 25569 is 1970-01-01.
                    out.date = static_cast<double>(n);
                    return;
                default:
                    IntegerAsItIs(n, out, false);
                    return;
            }
        }
        case SQLITE_FLOAT: {
            const double d = a.Real();
            // A float too large for float stays VT_R8 rather than becoming infinity. Because the
            // test is negated, NaN still becomes a float.
            if (type == JetType::Single && !(std::fabs(d) > FLT_MAX)) {
                out.vt = VT_R4;
                out.fltVal = static_cast<float>(d);
            } else if (type == JetType::DateTime) {
                out.vt = VT_DATE;
                out.date = d;
            } else {
                out.vt = VT_R8;
                out.dblVal = d;
            }
            return;
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(a.Text());
            const int n = a.Bytes();
            // Text goes from UTF-8 to Windows-1252, with each character that has no byte becoming
            // '?'. Utf8ToCp1252 replaces the old contents of strVal.
            out.vt = VT_BSTR;
            if (p == nullptr) {
                out.strVal.clear();
            } else {
                text::Utf8ToCp1252(p, static_cast<size_t>(n), out.strVal);
            }
            return;
        }
        default: {  // SQLITE_BLOB
            const auto* p = static_cast<const char*>(a.Blob());
            const int n = a.Bytes();
            // Blob bytes are copied into strVal. A null pointer, which SQLite returns for an empty
            // blob, gives an empty value.
            out.vt = VT_ARRAY_UI1;
            out.strVal.assign(p == nullptr ? "" : p, p == nullptr ? 0 : static_cast<size_t>(n));
            return;
        }
    }
}

}  // namespace

// ReadColumn and ReadValue differ only in where the value comes from; both set `out`'s type tag by
// the same rules.
void ReadColumn(sqlite3_stmt* stmt, int col, JetType type, COleVariant& out) {
    Read(ColumnAccess{stmt, col}, type, out);
}

void ReadValue(sqlite3_value* value, JetType type, COleVariant& out) {
    Read(ValueAccess{value}, type, out);
}

}  // namespace cdb::codec
