// sha256_test.cpp - the SHA-256 of the summary against known digests, the
// input fed whole and in uneven pieces (on Linux and, under wine, Windows).

#include "sha256.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace aap::host {
namespace {

// The digest of `text` fed in pieces of the sizes given, in turn, again and
// again, an empty piece before each.
std::string DigestInPieces(const std::string& text, const std::vector<std::size_t>& pieces) {
    Sha256 sha;
    std::size_t at = 0;
    for (std::size_t turn = 0; at < text.size(); ++turn) {
        const std::size_t piece = std::min(pieces[turn % pieces.size()], text.size() - at);
        sha.Update(text.data() + at, 0);
        sha.Update(text.data() + at, piece);
        at += piece;
    }
    return sha.HexDigest();
}

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // The examples of FIPS 180-4 and its million 'a'.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    const std::vector<std::size_t> feeds[] = {
        {std::size_t{1} << 20},          // whole (up to the host's read size)
        {7},                             // small pieces
        {1, 63, 64, 65, 4093, 1 << 17},  // across the 64-byte blocks
    };
    for (const Case& c : cases) {
        for (const std::vector<std::size_t>& pieces : feeds) {
            EXPECT_EQ(DigestInPieces(c.text, pieces), c.digest)
                << c.text.size() << " bytes in pieces of " << pieces.front() << ", ...";
        }
    }
}

}  // namespace
}  // namespace aap::host
