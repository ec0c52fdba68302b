// The Jet file being written, page by page: page numbers are handed out in order and
// each page is written once, at any time after it was handed out.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "jet_format.h"

namespace jet {

class PageFile {
  public:
    // Creates (or truncates) the file.
    explicit PageFile(const std::string& path);

    // The next page number; throws std::runtime_error past the format's 2 GB.
    std::uint32_t Allocate();
    std::uint32_t PageCount() const { return pageCount_; }
    void Write(std::uint32_t pageNumber, const Page& page);
    // Flushes and closes; throws when the file could not be written completely.
    void Close();

  private:
    std::string path_;
    std::ofstream out_;
    std::uint32_t pageCount_ = 0;
    std::uint32_t nextPage_ = 0;  // the page the file position is at
};

}  // namespace jet
