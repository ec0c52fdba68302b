// csv_writer.cpp - RFC 4180 CSV rows (see csv_writer.h).

#include "csv_writer.h"

#include "date_format.h"
#include "windows1252.h"

namespace aap::host {

// The field is examined after it has been appended and, when it needs it, rewritten in place:
// a"b,c becomes "a""b,c".
void CsvWriter::QuoteFrom(std::size_t start) {
    const std::string_view field(out_.data() + start, out_.size() - start);
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return;
    std::string quoted;
    quoted.reserve(field.size() + 8);
    quoted += '"';
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    out_.resize(start);
    out_ += quoted;
}

void CsvWriter::Text(std::string_view utf8) {
    Separate();
    const std::size_t start = out_.size();
    out_ += utf8;
    QuoteFrom(start);
}

// The text is converted to UTF-8 before the quoting check, so the check looks at the bytes
// actually written.
void CsvWriter::RecordText(std::string_view windows1252) {
    Separate();
    const std::size_t start = out_.size();
    AppendUtf8(out_, windows1252);
    QuoteFrom(start);
}

void CsvWriter::Integer(int64_t value) {
    Separate();
    AppendInteger(out_, value);
}

void CsvWriter::Amount(double value, AmountKind kind) {
    Separate();
    AppendAmount(out_, value, kind);
}

void CsvWriter::TenThousandths(const ExactTotal& value) {
    Separate();
    AppendTenThousandths(out_, value);
}

// A date that cannot be written leaves an empty field, but its comma is still written, so the
// columns stay in place.
void CsvWriter::Date(aap::HostDate date) {
    Separate();
    // ISO dates hold nothing that needs quoting.
    if (IsWritableDate(date)) AppendIsoDate(out_, date);
}

// Resetting rowStarted_ keeps a comma from opening the next row. FlushIfFull is only called here,
// between rows.
void CsvWriter::EndRow() {
    out_ += "\r\n";
    rowStarted_ = false;
    file_.FlushIfFull();
}

}  // namespace aap::host
