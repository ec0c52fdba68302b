// code_pages.h - the Windows code pages of Jet 3 text.
//
// Jet 3 stores text as bytes of the code page that its header names: 1252
// in Western Europe and the Americas, another single-byte code page
// elsewhere (874, 1250, 1251, 1253 to 1258), or a double-byte one for
// Japanese, Chinese and Korean (932, 936, 949, 950), in which a lead byte
// and the byte after it make one character.

#ifndef AAP_DB_ENGINE_JET_CODE_PAGES_H_
#define AAP_DB_ENGINE_JET_CODE_PAGES_H_

#include <array>
#include <cstdint>

namespace cdb::jet {

// The Unicode characters of the bytes 0x80..0xFF of a single-byte code page,
// or null when `codePage` is not one.
const std::array<std::uint16_t, 128>* SingleByteTable(std::uint16_t codePage);

// True for the double-byte code pages, and for a byte that starts a
// two-byte character in one of them.
bool IsDoubleByteCodePage(std::uint16_t codePage);
bool IsLeadByte(std::uint16_t codePage, std::uint8_t byte);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_CODE_PAGES_H_
