// jet_differential_test.cpp - every table of every Jet file of the shared
// fixtures, read by our reader, against mdb-export's reading of it.
//
// mdb-export (mdbtools 1.0) writes each value as text; ours is turned into
// the text mdb-export would write for it, and the two must be equal.  Where
// mdb-export is known to read less than the file holds, the comparison
// allows exactly that and nothing more:
//
//  1. Moved rows.  A row rewritten longer leaves a pointer in its slot and
//     lives elsewhere; mdb-export skips the pointer and gives the row where
//     it lives, we give it at its slot (its place in stored order).  For the
//     tables listed in kMovedRows the rows are compared as sets.
//  2. Replication IDs.  mdb-export leaves out the dash between the fourth
//     and fifth groups ({8E39276A-BCA8-4AC4-891E49911D8438DD}), and writes
//     the text in hexadecimal digits, as it does binary values (-b hex).
//  3. Linked tables.  mdb-export does not find them; they are left out here
//     (jet_sample_faults_test.cpp reads them).
//  4. Jet 3 text.  mdb-export's character conversion turns the bytes 0x81,
//     0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves undefined, into '?'.
//  5. Dates.  mdb-export writes "1900-01-00 00:00:00" for every date before
//     1899-12-30 and from about the year 2700, and a time within half a second
//     of midnight as 24:00:00 of the same day.
//  6. Single and Double.  mdb-export writes 8 and 16 significant digits, so
//     they are compared in that form.
//  7. Null, empty text, zero characters.  mdb-export writes a Null and an
//     empty text alike (as nothing) and cuts a text at a zero character.
//
// Skipped, with the reason, when mdb-export or the shared fixtures are
// missing.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "db/engine/jet/column_type.h"
#include "db/engine/jet/column_value.h"
#include "db/engine/jet/jet_database.h"
#include "jet_test_support.h"
#include "reference_export.h"

namespace {

namespace fs = std::filesystem;
using cdb::jet::CatalogEntry;
using cdb::jet::ColumnDefinition;
using cdb::jet::ColumnType;
using cdb::jet::JetDatabase;
using cdb::jet::Value;
using cdb::jet::ValueKind;
using jet_test::ExportField;
using jet_test::ExportRow;

// Tables with moved rows (difference 1), by file name and table.
const std::set<std::pair<std::string, std::string>> kMovedRows = {
    {"jackcess-overflowTestV1997.mdb", "Table1"},
    {"jackcess-overflowTestV2000.mdb", "Table1"},
};

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool HaveMdbExport() {
    return std::system("mdb-export --version >/dev/null 2>&1") == 0;
}

std::string Hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return hex;
}

std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Days from 1970-01-01 to a proleptic Gregorian date, and back.
void CivilFromDays(std::int64_t days, int& year, unsigned& month, unsigned& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

// The text mdb-export writes for an OLE date, or nothing when it writes its
// "1900-01-00 00:00:00" (difference 5).
std::optional<std::string> ExportedDate(double ole) {
    constexpr double kYear2500 = 219148;  // 2500-01-01
    if (ole < 0 || ole >= kYear2500) return std::nullopt;
    const double whole = std::floor(ole);
    const auto seconds = static_cast<long>(std::lround((ole - whole) * 86400));
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(static_cast<std::int64_t>(whole) - 25569, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", year, month, day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text);
}

// Our value as mdb-export would write it; nothing where it writes something
// we cannot tell from it (difference 5).
std::optional<ExportField> AsExported(const ColumnDefinition& column, const Value& value) {
    ExportField field;
    if (value.kind == ValueKind::kNull) return field;
    switch (static_cast<ColumnType>(column.type)) {
        case ColumnType::kCurrency: {
            const std::uint64_t magnitude = value.integer < 0
                                                ? 0 - static_cast<std::uint64_t>(value.integer)
                                                : static_cast<std::uint64_t>(value.integer);
            char text[64];
            std::snprintf(text, sizeof text, "%s%" PRIu64 ".%04" PRIu64,
                          value.integer < 0 ? "-" : "", magnitude / 10000, magnitude % 10000);
            field.text = text;
            return field;
        }
        case ColumnType::kDecimal:
            field.text = cdb::jet::DecimalText(value.integer, column.scale);
            return field;
        case ColumnType::kSingle:
            field.text = Printed("%.8g", value.real);
            return field;
        case ColumnType::kDouble:
            field.text = Printed("%.16g", value.real);
            return field;
        case ColumnType::kDateTime: {
            const auto date = ExportedDate(value.real);
            if (!date) return std::nullopt;
            field.text = *date;
            field.quoted = true;
            return field;
        }
        case ColumnType::kText:
        case ColumnType::kMemo: {
            std::string text(value.bytes.substr(0, value.bytes.find('\0')));
            // Difference 4: U+0081, U+008D, U+008F, U+0090, U+009D as '?'.
            for (const char* undefined :
                 {"\xC2\x81", "\xC2\x8D", "\xC2\x8F", "\xC2\x90", "\xC2\x9D"}) {
                for (std::size_t at; (at = text.find(undefined)) != std::string::npos;) {
                    text.replace(at, 2, "?");
                }
            }
            field.quoted = !text.empty();
            field.text = std::move(text);
            return field;
        }
        case ColumnType::kReplicationId: {
            std::string text(value.bytes);
            text.erase(24, 1);  // difference 2
            field.text = Hex(text);
            field.quoted = true;
            return field;
        }
        default:
            if (value.kind == ValueKind::kInteger) {
                field.text = std::to_string(value.integer);
            } else {
                field.text = Hex(value.bytes);
                field.quoted = true;
            }
            return field;
    }
}

struct Differences {
    std::vector<std::string> found;
    void Add(const std::string& what) {
        if (found.size() < 20) found.push_back(what);
    }
};

// Compares one table; adds what differs.
void CompareTable(const fs::path& file, JetDatabase& database, const CatalogEntry& table,
                  Differences& differences) {
    const std::string where = file.filename().string() + " " + table.name;
    const auto reader = database.OpenTable(table.name);
    std::FILE* pipe =
        ::popen(("mdb-export -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' -b hex " +
                 ShellQuoted(file.string()) + " " + ShellQuoted(table.name) + " 2>/dev/null")
                    .c_str(),
                "r");
    ASSERT_NE(pipe, nullptr);
    jet_test::CsvReader exported([pipe] { return std::fgetc(pipe); });

    ExportRow header;
    if (!exported.Read(header)) differences.Add(where + ": mdb-export wrote nothing");
    const auto& columns = reader->Columns();
    for (std::size_t i = 0; i < columns.size() && i < header.size(); ++i) {
        if (header[i].text != columns[i].name) {
            differences.Add(where + ": column " + std::to_string(i) + " is " + columns[i].name +
                            ", mdb-export says " + header[i].text);
        }
    }
    const bool asSets = kMovedRows.count({file.filename().string(), table.name}) > 0;
    std::multiset<std::string> ours;
    std::multiset<std::string> theirs;
    std::uint64_t row = 0;
    ExportRow their;
    while (reader->Next()) {
        ++row;
        if (!exported.Read(their)) {
            differences.Add(where + ": mdb-export has fewer rows than " + std::to_string(row));
            break;
        }
        std::string ourText, theirText;
        for (std::size_t c = 0; c < columns.size() && c < their.size(); ++c) {
            const auto field = AsExported(columns[c], reader->Values()[c]);
            if (!field) continue;
            if (asSets) {
                ourText += field->text + '\x1F';
                theirText += their[c].text + '\x1F';
            } else if (field->text != their[c].text || field->quoted != their[c].quoted) {
                differences.Add(where + " row " + std::to_string(row) + " " + columns[c].name +
                                ": ours [" + field->text + "], mdb-export [" + their[c].text + "]");
            }
        }
        if (asSets) {
            ours.insert(ourText);
            theirs.insert(theirText);
        }
    }
    if (exported.Read(their)) differences.Add(where + ": mdb-export has more rows");
    if (ours != theirs) differences.Add(where + ": the rows differ");
    ::pclose(pipe);
}

TEST(JetDifferential, EveryTableOfEveryFixtureReadsAsMdbExportReadsIt) {
    const fs::path fixtures = jet_test::SharedFixture("");
    if (!fs::is_directory(fixtures)) GTEST_SKIP() << "no shared fixtures at " << fixtures;
    if (!HaveMdbExport()) GTEST_SKIP() << "mdb-export is not installed (package mdbtools)";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fixtures)) {
        if (entry.path().extension() == ".mdb") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 13u);
    std::size_t tables = 0;
    for (const fs::path& file : files) {
        const auto database = JetDatabase::Open(file.string());
        for (const CatalogEntry& table : database->Tables()) {
            if (table.kind != CatalogEntry::Kind::kLocal) continue;  // difference 3
            Differences differences;
            CompareTable(file, *database, table, differences);
            EXPECT_TRUE(differences.found.empty()) << ::testing::PrintToString(differences.found);
            ++tables;
        }
    }
    EXPECT_GE(tables, 60u);
}

}  // namespace
