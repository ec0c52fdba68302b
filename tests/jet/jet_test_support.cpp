// jet_test_support.cpp - fixture paths, SQLite helpers and date arithmetic for
// the Jet tests.
#include "jet_test_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <stdexcept>

#include "db/engine/jet/jet_virtual_table.h"

namespace jet_test {

// JET_TEST_DATA_DIR is a string macro supplied when the tests are built.
std::string DataFile(const std::string& name) {
    return std::string(JET_TEST_DATA_DIR) + "/" + name;
}

std::string SharedFixture(const std::string& path) {
    return std::string(JET_SHARED_FIXTURES_DIR) + "/" + path;
}

std::string SamplesFolder() {
    return SharedFixture("jet-samples");
}

std::string SampleFile(const std::string& name) {
    return SamplesFolder() + "/" + name;
}

// Any path that stat can reach counts, a folder as well as a file. Any stat failure, including a
// denied permission, reads as absent.
bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// Each name joins two draws of std::random_device. A name that is already taken is retried, up to
// 100 times, and the constructor throws if all attempts fail.
TempFolder::TempFolder() {
    // A new folder of a random name (create_directory is false for one that
    // exists).
    std::random_device random;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder =
            temporary / ("jet-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            path_ = folder.string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
// left behind without notice.
TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The file is opened in binary mode so no line endings are translated, and rdbuf copies the whole
// file, zero bytes included.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A single stream check after the write covers both a failed open and a failed write. trunc
// replaces any earlier contents.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The handle is owned by the Database before the module is registered, so a registration failure
// that throws still closes it.
Database MemoryDatabase() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open failed");
    Database database(db);
    if (cdb::jet::RegisterJetModule(db) != SQLITE_OK) {
        throw std::runtime_error("cannot register the Jet module");
    }
    return database;
}

// sqlite3_open_v2 can hand back a handle even when it fails, so it is closed before throwing.
Database OpenReadOnly(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open " + path);
    }
    return Database(db);
}

// Each value is mapped by its runtime storage class, not by its declared type. Texts and blobs are
// copied using their byte count, so embedded zero bytes survive.
std::vector<Row> Query(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    }
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        // The column count is read again for every row.
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    row.emplace_back(std::int64_t{sqlite3_column_int64(statement, i)});
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(statement, i));
                    break;
                case SQLITE_TEXT: {
                    const auto* text = sqlite3_column_text(statement, i);
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                 sqlite3_column_bytes(statement, i)));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
                    const int size = sqlite3_column_bytes(statement, i);
                    // An empty blob may come back as a null pointer, so it is built as an empty
                    // string instead of being copied.
                    row.emplace_back(Blob{size > 0 ? std::string(bytes, size) : std::string()});
                    break;
                }
                default:
                    // SQLITE_NULL and any other code become std::monostate.
                    row.emplace_back(std::monostate{});
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

std::vector<ColumnInfo> Columns(sqlite3* db, const std::string& table) {
    std::string quoted = "'";
    for (char c : table) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    quoted += "'";
    std::vector<ColumnInfo> columns;
    for (const Row& row : Query(db, "SELECT name, type FROM pragma_table_info(" + quoted + ")")) {
        columns.push_back({std::get<std::string>(row[0]), std::get<std::string>(row[1])});
    }
    return columns;
}

// Only the first 60 bytes of a text are shown, next to its full size. Reals are shown with 17
// significant digits, so doubles that differ only in the last bit print differently.
std::string Describe(const Value& value) {
    std::ostringstream out;
    if (std::holds_alternative<std::monostate>(value)) {
        out << "NULL";
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        out << "integer " << *integer;
    } else if (const auto* real = std::get_if<double>(&value)) {
        out << "real " << std::setprecision(17) << *real;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        out << "text[" << text->size() << "] '" << text->substr(0, 60) << "'";
    } else {
        out << "blob[" << std::get<Blob>(value).bytes.size() << "]";
    }
    return out.str();
}

// Reads a little-endian integer of `size` bytes, from the highest byte down. For example, the
// bytes 0x34 0x12 with size 2 give 0x1234. at() throws std::out_of_range past the end of the
// image.
std::uint32_t JetImage::Get(std::size_t at, int size) const {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value =
            value << 8 | static_cast<unsigned char>(bytes_.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// Writes the lowest byte first, shifting `value` right by 8 after each byte, so that Get reads
// back the same number.
void JetImage::Put(std::size_t at, int size, std::uint32_t value) {
    for (int i = 0; i < size; ++i, value >>= 8) {
        bytes_.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value & 0xFF);
    }
}

std::size_t JetImage::RowStart(std::uint32_t page, unsigned slot) const {
    // Only the low 13 bits of the 2-byte entry are the row's offset inside the page. For example,
    // an entry of 0x4F80 gives offset 0x0F80 (3968) from the page start.
    return page * kPage + (Get(SlotEntry(page, slot), 2) & 0x1FFF);
}

// Pages are scanned upward from page 1, and a trailing partial page is never reached because of
// the integer division. The first page whose first byte is 1 and whose 4-byte value at offset 4
// equals `definitionPage` is returned, so the lowest such page wins.
std::uint32_t JetImage::FirstDataPage(std::uint32_t definitionPage) const {
    for (std::uint32_t page = 1; page < bytes_.size() / kPage; ++page) {
        if (bytes_[page * kPage] == 1 && Get(page * kPage + 4, 4) == definitionPage) return page;
    }
    throw std::runtime_error("no data page of the table on page " + std::to_string(definitionPage));
}

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last. Subtracting 399 before dividing makes the era a floor division for negative
    // years. The final constant makes 1970-01-01 day 0: that date gives era 4 and dayOfEra 135080,
    // and 584388 + 135080 − 719468 = 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

double OleDateFromIso(const std::string& iso) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    // sscanf reports how many fields matched. Missing time fields stay 0, so a date alone gives
    // midnight.
    const int fields = std::sscanf(iso.c_str(), "%d-%u-%u %u:%u:%lf", &year, &month, &day, &hour,
                                   &minute, &second);
    if (fields < 3) throw std::runtime_error("not an ISO date: " + iso);
    // For example, "1900-01-01" gives 2 days.
    const std::int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the fraction is subtracted, so that its magnitude still counts forward from
    // the whole day. For example, "1899-12-29 06:00" gives days −1 and fraction 0.25, so the
    // result is −1.25. "1900-01-01 12:00" gives 2.5.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

}  // namespace jet_test
