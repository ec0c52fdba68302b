// diagnostic_lines.cpp - notes on standard error (see diagnostic_lines.h).

#include "plugin/diagnostic_lines.h"

#include <cstdio>
#include <string_view>

#include "db/engine/text_cp1252.h"
#include "db/value_changes.h"
#include "plugin/message_box.h"

namespace aap {
namespace {

// Appends Windows-1252 text as a JSON string (UTF-8, escaped).
void AppendJsonString(std::string& out, std::string_view windows1252) {
    // Escaping works on the UTF-8 bytes; bytes of multibyte characters are 0x80 or above, so they
    // pass through unchanged.
    const std::string utf8 = cdb::text::Cp1252ToUtf8(windows1252);
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Every member starts with a comma because the object always opens with its "note" member.
void AppendMember(std::string& out, const char* name, std::string_view windows1252) {
    out += ",\"";
    out += name;
    out += "\":";
    AppendJsonString(out, windows1252);
}

// Numbers are written bare, without quotes.
void AppendMember(std::string& out, const char* name, long long number) {
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(number);
}

}  // namespace

void ReportChangedValues() noexcept {
    try {
        for (const ChangedValues& values : TakeChangedValues()) {
            // Each change record becomes its own complete line, so a reader can parse line by
            // line.
            std::string line = kDiagnosticPrefix;
            line += "{\"note\":\"changed-values\"";
            AppendMember(line, "table", values.table);
            AppendMember(line, "column", values.column);
            AppendMember(line, "reader", values.reader);
            AppendMember(line, "stored", values.stored);
            AppendMember(line, "change", ValueChangeName(values.change));
            // The width is only meaningful for text that was cut to fit the field.
            if (values.change == ValueChange::kTextCut) {
                AppendMember(line, "width", static_cast<long long>(values.width));
            }
            AppendMember(line, "count", static_cast<long long>(values.count));
            AppendMember(line, "first", values.first);
            line += "}\n";
            WriteToStandardError(line);
        }
    } catch (...) {
        // Out of memory: the notes are lost, the import itself is not.
    }
}

// A null path is written as an empty "file". The line is written only once it is fully built, so
// an exception while building it writes nothing and is swallowed to keep the noexcept promise.
void ReportProbeFailure(const char* path, const char* step, const std::string& reason) noexcept {
    try {
        std::string line = kDiagnosticPrefix;
        line += "{\"note\":\"probe\"";
        AppendMember(line, "file", path != nullptr ? path : "");
        AppendMember(line, "step", step);
        AppendMember(line, "reason", reason);
        line += "}\n";
        WriteToStandardError(line);
    } catch (...) {
    }
}

}  // namespace aap
