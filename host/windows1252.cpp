// windows1252.cpp - Windows-1252 to UTF-8 (see windows1252.h).

#include "windows1252.h"

#include <array>
#include <cstdint>

#include "aap/windows1252_code_points.h"

namespace aap::host {
namespace {

// The UTF-8 bytes of every Windows-1252 byte, built once.
struct Utf8Table {
    // Each byte value gets up to three UTF-8 bytes; slots past `length` stay zero and are never
    // read.
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<uint8_t, 256> length{};

    Utf8Table() {
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t cp = Windows1252CodePoint(static_cast<unsigned char>(byte));
            auto& out = bytes[byte];
            if (cp < 0x80) {
                out[0] = static_cast<char>(cp);
                length[byte] = 1;
            } else if (cp < 0x800) {
                // Code points below 0x800 take two bytes: 0xE9, for example, gives 0xC0|0x03 =
                // 0xC3 and then 0x80|0x29 = 0xA9.
                out[0] = static_cast<char>(0xC0 | (cp >> 6));
                out[1] = static_cast<char>(0x80 | (cp & 0x3F));
                length[byte] = 2;
            } else {
                // Code points from 0x800 up take three bytes: 0x20AC gives 0xE2, 0x82, 0xAC.
                out[0] = static_cast<char>(0xE0 | (cp >> 12));
                out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (cp & 0x3F));
                length[byte] = 3;
            }
        }
    }
};

const Utf8Table& SharedUtf8Table() {
    // A function-local static, so the table is built once, on first use, and C++ makes that first
    // build thread-safe.
    static const Utf8Table table;
    return table;
}

}  // namespace

char32_t Windows1252CodePoint(unsigned char byte) {
    return aap::windows1252::CodePoint(byte);
}

void AppendUtf8(std::string& out, std::string_view text) {
    // Plain ASCII, by far the common case, is copied in runs.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) continue;
        // Flushes the pending ASCII run before the converted byte, so the output keeps the input's
        // order.
        out.append(text.data() + runStart, i - runStart);
        // The table is fetched only here, so text with no byte at or above 0x80 never builds it.
        const Utf8Table& table = SharedUtf8Table();
        out.append(table.bytes[byte].data(), table.length[byte]);
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    // Each input byte yields at least one output byte, so this is a lower bound on the result's
    // size.
    out.reserve(text.size());
    AppendUtf8(out, text);
    return out;
}

}  // namespace aap::host
