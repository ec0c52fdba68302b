// sha256.h - the SHA-256 digest, for the company file's fingerprint in the
// summary.
//
// The digest is the system's own: OpenSSL's libcrypto on Linux
// (sha256_posix.cpp), CNG on Windows (sha256_windows.cpp), both of which use
// the processor's SHA instructions where it has them.

#ifndef AAP_HOST_SHA256_H_
#define AAP_HOST_SHA256_H_

#include <cstddef>
#include <memory>
#include <string>

namespace aap::host {

// A SHA-256 digest fed in pieces of any size.  Every member throws
// ImportError when the library fails (it should not: only out of memory or a
// broken system library).
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest as 64 lowercase hexadecimal digits; the object is spent.
    std::string HexDigest();

  private:
    struct Digest;  // the library's hash object, one per platform
    std::unique_ptr<Digest> digest_;
};

// The 32 bytes of a digest as 64 lowercase hexadecimal digits.
std::string HexOfDigest(const unsigned char (&digest)[32]);

}  // namespace aap::host

#endif  // AAP_HOST_SHA256_H_
