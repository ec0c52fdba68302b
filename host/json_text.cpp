// json_text.cpp - JSON strings and numbers for the hot path (see json_text.h).

#include "json_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "windows1252.h"

namespace aap::host {
namespace {

// Only bytes below 0x20, the double quote and the backslash force escaping. Bytes of 0x80 and
// above pass, so UTF-8 text without those bytes takes the plain-copy path.
bool NeedsEscaping(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"' || c == '\\') return true;
    }
    return false;
}

// The error_handler_t::replace setting makes invalid UTF-8 come out as replacement characters
// instead of throwing. The dumped result already includes its surrounding quotes.
std::string Escaped(std::string_view utf8) {
    return nlohmann::json(std::string(utf8))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
    if (NeedsEscaping(utf8)) {
        out += Escaped(utf8);
        return;
    }
    out += '"';
    out += utf8;
    out += '"';
}

// The text is converted straight into `out` after an opening quote, then checked in place. If it
// needs escaping, `out` is cut back to `start`, dropping the quote and the raw text, and the
// escaped copy is appended. `text` is copied by Escaped before the resize, so it is never read
// afterwards.
void AppendJsonRecordString(std::string& out, std::string_view windows1252) {
    const std::size_t start = out.size();
    out += '"';
    AppendUtf8(out, windows1252);
    const std::string_view text(out.data() + start + 1, out.size() - start - 1);
    if (NeedsEscaping(text)) {
        const std::string json = Escaped(text);
        out.resize(start);
        out += json;
        return;
    }
    out += '"';
}

void AppendJsonAmount(std::string& out, double value, AmountKind kind) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    AppendAmount(out, value, kind);
}

}  // namespace aap::host
