// sha256_windows.cpp - SHA-256 through the system's CNG, its BCrypt hash
// functions (see sha256.h).

// windows.h before bcrypt.h, which builds on it.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <algorithm>
#include <cstdio>

#include "import_error.h"
#include "sha256.h"

namespace aap::host {
namespace {

// Throws ImportError unless `status` is a success, naming the call.
void CheckStatus(NTSTATUS status, const char* call) {
    if (BCRYPT_SUCCESS(status)) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
    throw ImportError(std::string("cannot compute a SHA-256 digest: ") + call + " failed (status " +
                      code + ")");
}

}  // namespace

struct Sha256::Digest {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~Digest() {
        if (hash != nullptr) BCryptDestroyHash(hash);
        if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

Sha256::Sha256() : digest_(std::make_unique<Digest>()) {
    CheckStatus(
        BCryptOpenAlgorithmProvider(&digest_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
        "BCryptOpenAlgorithmProvider");
    // No buffer: CNG keeps the hash object itself.
    CheckStatus(BCryptCreateHash(digest_->algorithm, &digest_->hash, nullptr, 0, nullptr, 0, 0),
                "BCryptCreateHash");
}

Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) {
    // CNG takes at most a ULONG's worth of bytes at a time.
    auto* bytes = static_cast<UCHAR*>(const_cast<void*>(data));
    while (size > 0) {
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 30));
        CheckStatus(BCryptHashData(digest_->hash, bytes, piece, 0), "BCryptHashData");
        bytes += piece;
        size -= piece;
    }
}

std::string Sha256::HexDigest() {
    unsigned char digest[32];
    CheckStatus(BCryptFinishHash(digest_->hash, digest, sizeof digest, 0), "BCryptFinishHash");
    return HexOfDigest(digest);
}

}  // namespace aap::host
