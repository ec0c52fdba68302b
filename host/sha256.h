// sha256.h - the SHA-256 digest (FIPS 180-4), for the company file's
// fingerprint in the summary.

#ifndef AAP_HOST_SHA256_H_
#define AAP_HOST_SHA256_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace aap::host {

class Sha256 {
  public:
    Sha256();
    void Update(const void* data, std::size_t size);
    // The digest as 64 lowercase hexadecimal digits; the object is spent.
    std::string HexDigest();

  private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace aap::host

#endif  // AAP_HOST_SHA256_H_
