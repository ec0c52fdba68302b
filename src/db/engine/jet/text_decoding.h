// text_decoding.h - Jet text as UTF-8.
//
// Jet 4 stores text as UTF-16 little-endian, or in a compressed form: the
// bytes FF FE, then runs that alternate, starting with a compressed one, at
// each 0x00 byte; a compressed run holds one byte per character (the high
// byte being 0), an uncompressed run two.  Names in table definitions and
// the catalog are never compressed.  Jet 3 stores text as bytes of the
// file's code page (code_pages.h).
//
// What cannot be decoded (half a UTF-16 unit, a lone surrogate, a byte a
// code page leaves undefined above 0x9F, any character of a double-byte code
// page outside ASCII) becomes U+FFFD, which the engine turns into '?'.

#ifndef AAP_DB_ENGINE_JET_TEXT_DECODING_H_
#define AAP_DB_ENGINE_JET_TEXT_DECODING_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cdb::jet {

class TextDecoder {
  public:
    // For a Jet 3 file (`jet3`) whose header names `codePage`, or a Jet 4
    // file.  An unknown code page is read as Windows-1252.
    TextDecoder(bool jet3, std::uint16_t codePage);

    // Appends the UTF-8 of a Text or Memo value.
    void AppendValue(const std::uint8_t* bytes, std::size_t size, std::string& out) const;

    // Appends the UTF-8 of a name.
    void AppendName(const std::uint8_t* bytes, std::size_t size, std::string& out) const;

  private:
    void AppendCodePage(const std::uint8_t* bytes, std::size_t size, std::string& out) const;

    bool jet3_;
    std::uint16_t codePage_;
    const std::array<std::uint16_t, 128>* table_;  // null for a double-byte code page
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_TEXT_DECODING_H_
