// database_header.h - the first page of a Jet file: which version wrote it,
// the code page of its Jet 3 text, and whether its pages are encrypted.
//
// The page starts with a type byte 0, a version-independent signature
// ("Standard Jet DB" at offset 4) and the version at offset 0x14.  From 0x18
// on, 126 (Jet 3) or 128 (Jet 4) bytes are masked: XORed with the RC4
// stream of a fixed key.  Among them are the sort order, the code page at
// 0x3C and the page encryption key at 0x3E.

#ifndef AAP_DB_ENGINE_JET_DATABASE_HEADER_H_
#define AAP_DB_ENGINE_JET_DATABASE_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "db/engine/jet/jet_format.h"

namespace cdb::jet {

// Bytes read from the start of a file to tell what it is.
inline constexpr std::size_t kHeaderProbeSize = 0x18;

// True when `head` (at least kHeaderProbeSize bytes) starts a Jet 3 or Jet 4
// database.
bool IsJetHeader(const std::uint8_t* head, std::size_t size);

struct DatabaseHeader {
    const JetFormat* format = nullptr;
    std::uint16_t codePage = 0;       // of Jet 3 text (1252 for Western Europe)
    std::uint32_t encryptionKey = 0;  // 0 when the pages are stored plain
};

// Reads the header from the first page (`page`, `size` bytes).  Returns
// nothing, with `problem` set, when the page is not the header of a Jet 3 or
// Jet 4 file.
std::optional<DatabaseHeader> ReadDatabaseHeader(const std::uint8_t* page, std::size_t size,
                                                 std::string& problem);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_DATABASE_HEADER_H_
