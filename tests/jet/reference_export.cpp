// reference_export.cpp - parsing the samples' CSV and escaped TSV exports.
#include "reference_export.h"

#include <cstdio>

namespace jet_test {

// Reads one record character by character. Inside quotes every character is literal, and "" gives
// one quote. After a closing quote, the character that follows is handled as if outside quotes.
// Outside quotes a comma ends a field, a newline ends the record, and CR is dropped. For example,
// a,"b""c" then a newline gives "a" and the quoted field b"c.
bool CsvReader::Read(ExportRow& row) {
    row.clear();
    ExportField field;
    bool inQuotes = false;
    // This tells a real last record without a newline from the end of input. A lone newline still
    // returns one empty field, because the newline branch does not check it.
    bool anything = false;
    for (int c = next_(); c != EOF; c = next_()) {
        if (inQuotes) {
            if (c != '"') {
                field.text += static_cast<char>(c);
                continue;
            }
            const int after = next_();
            if (after == '"') {
                field.text += '"';
                continue;
            }
            inQuotes = false;
            c = after;
            // A closing quote at the very end leaves the loop so its field is pushed below.
            if (c == EOF) break;
        }
        if (c == '"') {
            inQuotes = true;
            field.quoted = true;
            anything = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field = {};
            anything = true;
        } else if (c == '\n') {
            row.push_back(std::move(field));
            return true;
        } else if (c != '\r') {
            field.text += static_cast<char>(c);
            anything = true;
        }
    }
    if (!anything) return false;
    row.push_back(std::move(field));
    return true;
}

std::vector<ExportRow> ParseCsv(const std::string& content) {
    std::size_t at = 0;
    CsvReader reader(
        [&] { return at < content.size() ? static_cast<unsigned char>(content[at++]) : EOF; });
    std::vector<ExportRow> rows;
    // The same row is reused; Read clears it first.
    for (ExportRow row; reader.Read(row);) rows.push_back(row);
    return rows;
}

std::vector<ExportRow> ParseEscapedTsv(const std::string& content) {
    std::vector<ExportRow> rows;
    ExportRow row;
    ExportField field;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\\' && i + 1 < content.size()) {
            const char escaped = content[++i];
            field.text += escaped == 'r'   ? '\r'
                          : escaped == 'n' ? '\n'
                          : escaped == 't' ? '\t'
                                           : escaped;
        } else if (c == '\t') {
            row.push_back(std::move(field));
            field = {};
        } else if (c == '\n') {
            row.push_back(std::move(field));
            field = {};
            rows.push_back(std::move(row));
            row.clear();
        } else {
            field.text += c;
        }
    }
    // This keeps a last record that has no final newline. A file ending in a newline adds no empty
    // record.
    if (!field.text.empty() || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// For example, "-12.5" gives units 12, then fraction 5 with places 1, which is padded to 5000, so
// the result is −125000. "12." gives 120000. ".5" and "-" have no whole digits and give nullopt,
// as does a fifth decimal.
std::optional<std::int64_t> TenThousandths(const std::string& decimal) {
    std::size_t i = 0;
    const bool negative = !decimal.empty() && decimal[0] == '-';
    if (negative) ++i;
    std::int64_t units = 0;
    bool digits = false;
    for (; i < decimal.size() && decimal[i] != '.'; ++i) {
        if (decimal[i] < '0' || decimal[i] > '9') return std::nullopt;
        units = units * 10 + (decimal[i] - '0');
        digits = true;
    }
    std::int64_t fraction = 0;
    int places = 0;
    if (i < decimal.size()) {
        for (++i; i < decimal.size(); ++i, ++places) {
            if (decimal[i] < '0' || decimal[i] > '9' || places == 4) return std::nullopt;
            fraction = fraction * 10 + (decimal[i] - '0');
        }
    }
    if (!digits) return std::nullopt;
    for (; places < 4; ++places) fraction *= 10;
    const std::int64_t value = units * 10000 + fraction;
    return negative ? -value : value;
}

}  // namespace jet_test
