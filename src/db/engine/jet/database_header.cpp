// database_header.cpp - recognising a Jet file and unmasking its header.
#include "db/engine/jet/database_header.h"

#include <array>
#include <cstring>

namespace cdb::jet {

namespace {

constexpr std::size_t kSignatureOffset = 4;
constexpr char kSignature[] = "Standard Jet DB";
// sizeof counts the terminating NUL, so 15 bytes are compared, at offsets 4 to 18.
constexpr std::size_t kSignatureSize = sizeof kSignature - 1;
constexpr std::size_t kVersionOffset = 0x14;
constexpr std::uint8_t kVersionJet3 = 0;
constexpr std::uint8_t kVersionJet4 = 1;

constexpr std::size_t kMaskOffset = 0x18;
constexpr std::size_t kMaskSizeJet3 = 126;
constexpr std::size_t kMaskSizeJet4 = 128;
constexpr std::size_t kCodePageOffset = 0x3C;
constexpr std::size_t kEncryptionKeyOffset = 0x3E;

// The mask is the RC4 key stream of the key 0x6B39DAC7 (stored
// little-endian).
std::array<std::uint8_t, kMaskSizeJet4> HeaderMask() {
    // The key schedule permutes 0..255 by the four key bytes, least significant first; the stream
    // step below then draws one byte per mask byte.
    const std::uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<std::uint8_t, 256> state{};
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + key[i % sizeof key]);
        std::swap(state[i], state[j]);
    }
    // A fresh 128-byte stream on each call; Jet 4 unmasks all of it, Jet 3 only the first 126.
    std::array<std::uint8_t, kMaskSizeJet4> mask{};
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    for (std::uint8_t& byte : mask) {
        x = static_cast<std::uint8_t>(x + 1);
        y = static_cast<std::uint8_t>(y + state[x]);
        std::swap(state[x], state[y]);
        byte = state[static_cast<std::uint8_t>(state[x] + state[y])];
    }
    return mask;
}

}  // namespace

bool IsJetHeader(const std::uint8_t* head, std::size_t size) {
    // Requiring kHeaderProbeSize (0x18) bytes covers the type byte, the signature at 4 to 18 and
    // the version byte at 0x14 that ReadDatabaseHeader reads next.
    return size >= kHeaderProbeSize && head[0] == static_cast<std::uint8_t>(PageType::kHeader) &&
           std::memcmp(head + kSignatureOffset, kSignature, kSignatureSize) == 0;
}

std::optional<DatabaseHeader> ReadDatabaseHeader(const std::uint8_t* page, std::size_t size,
                                                 std::string& problem) {
    if (!IsJetHeader(page, size)) {
        problem = "it is not a Jet database";
        return std::nullopt;
    }
    DatabaseHeader header;
    const std::uint8_t version = page[kVersionOffset];
    if (version == kVersionJet3) {
        header.format = &kJet3Format;
    } else if (version == kVersionJet4) {
        header.format = &kJet4Format;
    } else {
        problem = "it was written by a later version of the database engine (version " +
                  std::to_string(version) + "), not Jet 3 or Jet 4";
        return std::nullopt;
    }
    const std::size_t masked = header.format->jet3 ? kMaskSizeJet3 : kMaskSizeJet4;
    // Unmasking needs 0x18 + 126 = 150 bytes of a Jet 3 page and 0x18 + 128 = 152 of a Jet 4 one.
    if (size < kMaskOffset + masked) {
        problem = "its header is incomplete";
        return std::nullopt;
    }
    const auto mask = HeaderMask();
    std::uint8_t fields[kMaskSizeJet4];
    for (std::size_t i = 0; i < masked; ++i) fields[i] = page[kMaskOffset + i] ^ mask[i];
    // Offsets in fields are relative to 0x18: the code page at 0x3C is fields[36] and the
    // encryption key at 0x3E is fields[38], both within the 126 bytes of Jet 3.
    header.codePage = Get16(fields + (kCodePageOffset - kMaskOffset));
    header.encryptionKey = Get32(fields + (kEncryptionKeyOffset - kMaskOffset));
    return header;
}

}  // namespace cdb::jet
