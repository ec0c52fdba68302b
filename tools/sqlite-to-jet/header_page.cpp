// The Jet 4 header page.
#include "header_page.h"

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

namespace jet {

namespace {

constexpr std::size_t kMaskedStart = 0x18;
constexpr std::size_t kMaskedLength = 128;

// XORs the bytes with the RC4 key stream of key.
void Rc4(std::span<const std::uint8_t> key, std::uint8_t* data, std::size_t length) {
    std::array<std::uint8_t, 256> state;
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0, j = 0; i < state.size(); ++i) {
        j = (j + state[i] + key[i % key.size()]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        data[n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

}  // namespace

Page HeaderPage(double creationDate) {
    Page page(kPageSize, 0);
    page[1] = 0x01;
    std::memcpy(&page[4], "Standard Jet DB", 16);
    page[0x14] = 0x01;  // Jet 4

    // The masked block. Its first words hold the same small numbers in every file the
    // format's own engine writes.
    static constexpr std::uint8_t kLeadingWords[] = {0, 1, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0,
                                                     3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
    std::memcpy(&page[kMaskedStart], kLeadingWords, sizeof kLeadingWords);
    Put16(&page[0x3C], 1252);  // code page
    Put32(&page[0x3E], 0);     // database key: pages are not encrypted
    // An empty password, stored XORed with the whole days of the creation date.
    const auto days = static_cast<std::uint32_t>(static_cast<std::int32_t>(creationDate));
    for (std::size_t i = 0; i < 40; i += 4) Put32(&page[0x42 + i], days);
    Put16(&page[0x6E], 0x0409);  // sort order: General
    PutDouble(&page[0x72], creationDate);
    static constexpr std::uint8_t kMaskKey[] = {0xC7, 0xDA, 0x39, 0x6B};
    Rc4(kMaskKey, &page[kMaskedStart], kMaskedLength);

    // After the masked block, unmasked, as in the format engine's own files.
    Put32(&page[0x98], 0x0654);
    std::memcpy(&page[0x9C], "4.0", 4);
    return page;
}

}  // namespace jet
