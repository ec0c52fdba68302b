// text_decoding.cpp - UTF-16, compressed Jet 4 text and code pages to UTF-8.
#include "db/engine/jet/text_decoding.h"

#include "db/engine/jet/code_pages.h"

namespace cdb::jet {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint16_t kWindows1252 = 1252;

// Code points reach this at most at 0x10FFFF, which the four-byte form covers. For example, U+00E9
// gives C3 A9.
void AppendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// One byte per character: the characters U+0000..U+00FF.
void AppendLatin1(const std::uint8_t* bytes, std::size_t size, std::string& out) {
    for (std::size_t i = 0; i < size; ++i) AppendUtf8(bytes[i], out);
}

// UTF-16 little-endian; surrogate pairs joined.
void AppendUtf16(const std::uint8_t* bytes, std::size_t size, std::string& out) {
    std::size_t i = 0;
    while (i + 1 < size) {
        // Units are little-endian. For example, 3D D8 followed by 00 DE gives 0xD83D and 0xDE00,
        // which join into U+1F600.
        const std::uint32_t unit = bytes[i] | (bytes[i + 1] << 8);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < size) {
            const std::uint32_t low = bytes[i] | (bytes[i + 1] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                continue;
            }
        }
        // A high surrogate without a valid low one, or a lone low surrogate, becomes U+FFFD. The
        // unit after it is then read on its own.
        AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit, out);
    }
    // An odd trailing byte is half a unit and becomes a single U+FFFD.
    if (i < size) AppendUtf8(kReplacement, out);
}

bool IsAscii(const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] >= 0x80) return false;
    }
    return true;
}

}  // namespace

// Jet 4 needs no table, and a double-byte code page gets none. An unknown single-byte code page
// falls back to Windows-1252, and codePage_ is changed to match.
TextDecoder::TextDecoder(bool jet3, std::uint16_t codePage) : jet3_(jet3), codePage_(codePage) {
    if (!jet3_) {
        table_ = nullptr;
    } else if (IsDoubleByteCodePage(codePage)) {
        table_ = nullptr;
    } else {
        table_ = SingleByteTable(codePage);
        if (table_ == nullptr) {
            codePage_ = kWindows1252;
            table_ = SingleByteTable(kWindows1252);
        }
    }
}

void TextDecoder::AppendValue(const std::uint8_t* bytes, std::size_t size, std::string& out) const {
    if (jet3_) {
        AppendCodePage(bytes, size, out);
        return;
    }
    // Without the FF FE mark, the value is plain UTF-16.
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        AppendUtf16(bytes, size, out);
        return;
    }
    bool compressed = true;
    std::size_t run = 2;
    // i runs one past the end, so the last run is flushed at i == size. Each 0x00 ends a run, is
    // dropped, and flips the mode. For example, FF FE 41 42 00 3B 04 00 gives "AB", then U+043B,
    // then an empty compressed run.
    for (std::size_t i = 2; i <= size; ++i) {
        if (i < size && bytes[i] != 0) continue;
        // A compressed run of pure ASCII is copied as it stands. Otherwise each of its bytes is
        // one code point up to U+00FF.
        if (compressed && IsAscii(bytes + run, i - run)) {
            out.append(reinterpret_cast<const char*>(bytes + run), i - run);
        } else if (compressed) {
            AppendLatin1(bytes + run, i - run, out);
        } else {
            AppendUtf16(bytes + run, i - run, out);
        }
        compressed = !compressed;
        run = i + 1;
    }
}

void TextDecoder::AppendName(const std::uint8_t* bytes, std::size_t size, std::string& out) const {
    if (jet3_) {
        AppendCodePage(bytes, size, out);
    } else {
        AppendUtf16(bytes, size, out);
    }
}

void TextDecoder::AppendCodePage(const std::uint8_t* bytes, std::size_t size,
                                 std::string& out) const {
    // Text that is all ASCII reads the same in every code page, so it is copied without a lookup.
    if (IsAscii(bytes, size)) {
        out.append(reinterpret_cast<const char*>(bytes), size);
        return;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
        } else if (table_ != nullptr) {
            // The table covers bytes 0x80 to 0xFF, so byte 0x80 reads entry 0.
            AppendUtf8((*table_)[byte - 0x80], out);
        } else {
            // Without a table, a lead byte takes its trail byte with it and the pair gives one
            // U+FFFD. A lead byte that is the last byte gives one U+FFFD by itself.
            if (IsLeadByte(codePage_, byte) && i + 1 < size) ++i;
            AppendUtf8(kReplacement, out);
        }
    }
}

}  // namespace cdb::jet
