// sha256_posix.cpp - SHA-256 through OpenSSL's libcrypto, its EVP digest
// interface (see sha256.h).

#include <openssl/err.h>
#include <openssl/evp.h>

#include "import_error.h"
#include "sha256.h"

namespace aap::host {
namespace {

// Throws ImportError naming the call that failed and OpenSSL's reason.
[[noreturn]] void ThrowLibraryFailure(const char* call) {
    // The fallback reason, used when OpenSSL left nothing in its error queue for the failing call.
    std::string reason = "no reason given";
    // ERR_get_error takes the earliest error from this thread's queue; 0 means the queue was
    // empty.
    if (const unsigned long error = ERR_get_error(); error != 0) {
        char text[256];
        // ERR_error_string_n writes at most sizeof text bytes, ending in a NUL, so a longer reason
        // is cut short, never overrun.
        ERR_error_string_n(error, text, sizeof text);
        reason = text;
    }
    // Empties the rest of the queue, so that a later failure reports its own reason and not a
    // leftover one.
    ERR_clear_error();
    throw ImportError(std::string("cannot compute a SHA-256 digest: ") + call + " failed (" +
                      reason + ")");
}

}  // namespace

// If the Sha256 constructor throws after EVP_MD_CTX_new, digest_ is already built and is
// destroyed, so this destructor still frees the context; freeing a null context does nothing.
struct Sha256::Digest {
    EVP_MD_CTX* context = nullptr;
    ~Digest() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : digest_(std::make_unique<Digest>()) {
    digest_->context = EVP_MD_CTX_new();
    if (digest_->context == nullptr) ThrowLibraryFailure("EVP_MD_CTX_new");
    if (EVP_DigestInit_ex(digest_->context, EVP_sha256(), nullptr) != 1) {
        ThrowLibraryFailure("EVP_DigestInit_ex");
    }
}

Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) {
    if (EVP_DigestUpdate(digest_->context, data, size) != 1)
        ThrowLibraryFailure("EVP_DigestUpdate");
}

std::string Sha256::HexDigest() {
    unsigned char digest[32];
    unsigned int length = 0;
    // Anything but exactly 32 bytes from the final step counts as a failure, so HexOfDigest only
    // ever sees a full digest.
    if (EVP_DigestFinal_ex(digest_->context, digest, &length) != 1 || length != sizeof digest) {
        ThrowLibraryFailure("EVP_DigestFinal_ex");
    }
    return HexOfDigest(digest);
}

}  // namespace aap::host
