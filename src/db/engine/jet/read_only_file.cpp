// read_only_file.cpp - the part of the file seam that every platform shares:
// files held in memory.
#include "db/engine/jet/read_only_file.h"

#include <cstring>

namespace cdb::jet {

namespace {

class BytesFile final : public ReadOnlyFile {
  public:
    explicit BytesFile(std::string bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    void ReadAt(std::uint64_t offset, void* into, std::size_t size) override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) {
            throw FileAccessError("read past the end of the file");
        }
        std::memcpy(into, bytes_.data() + offset, size);
    }

  private:
    std::string bytes_;
};

}  // namespace

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::FromBytes(std::string bytes) {
    return std::make_unique<BytesFile>(std::move(bytes));
}

}  // namespace cdb::jet
