// windows1252_code_points.h - the Unicode code point of every Windows-1252
// byte: the one table of the code page, shared by the engine (text between
// the database classes and SQLite) and the host (record texts to UTF-8).
//
// Bytes below 0x80 and from 0xA0 up are their own code points; the table
// holds 0x80..0x9F.  The five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value, as
// Windows converts them, so every byte survives a round trip.
//
// A leaf beside the records header (interface library aap_windows1252): it
// includes nothing of the project and knows nothing of records or engine.

#ifndef AAP_WINDOWS1252_CODE_POINTS_H_
#define AAP_WINDOWS1252_CODE_POINTS_H_

#include <array>

namespace aap::windows1252 {

// Code points of the bytes 0x80 to 0x9F.
inline constexpr std::array<char16_t, 32> kHighCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The Unicode code point of one Windows-1252 byte.
constexpr char32_t CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighCodePoints[byte - 0x80];
    return byte;
}

}  // namespace aap::windows1252

#endif  // AAP_WINDOWS1252_CODE_POINTS_H_
