// sha256.cpp - what the two SHA-256 seams share: the digest written out in
// hexadecimal (see sha256.h).

#include "sha256.h"

namespace aap::host {

std::string HexOfDigest(const unsigned char (&digest)[32]) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    for (const unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

}  // namespace aap::host
