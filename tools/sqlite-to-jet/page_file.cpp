// Page-addressed writing of the output file.
#include "page_file.h"

#include <stdexcept>

namespace jet {

PageFile::PageFile(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot create " + path);
}

std::uint32_t PageFile::Allocate() {
    if (pageCount_ >= kMaxPages) {
        throw std::runtime_error(path_ + " would grow past the 2 GB a Jet 4 file can hold");
    }
    return pageCount_++;
}

void PageFile::Write(std::uint32_t pageNumber, const Page& page) {
    if (pageNumber >= pageCount_ || page.size() != kPageSize) {
        throw std::logic_error("a page was written that was never allocated");
    }
    // Most pages come in order; seeking only when they do not keeps the writes buffered.
    if (pageNumber != nextPage_) {
        out_.seekp(static_cast<std::streamoff>(pageNumber) *
                   static_cast<std::streamoff>(kPageSize));
    }
    out_.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(kPageSize));
    if (!out_) throw std::runtime_error("cannot write " + path_);
    nextPage_ = pageNumber + 1;
}

void PageFile::Close() {
    out_.close();
    if (!out_) throw std::runtime_error("cannot write " + path_);
}

}  // namespace jet
