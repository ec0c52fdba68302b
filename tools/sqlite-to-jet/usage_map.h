// Usage maps: which pages a table (or a memo column) owns. A map is a 69-byte row on a
// usage-map data page, either inline (a start page and a bitmap of the 512 pages after
// it) or a reference (pointers to bitmap pages, each mapping 32,736 pages).
#pragma once

#include <cstdint>
#include <vector>

#include "jet_format.h"
#include "page_file.h"

namespace jet {

// A set of page numbers, kept as one bit a page.
class PageSet {
  public:
    void Add(std::uint32_t page);
    bool Contains(std::uint32_t page) const;
    // One past the highest page in the set (0 when empty).
    std::uint32_t End() const { return static_cast<std::uint32_t>(bits_.size() * 8); }

  private:
    std::vector<std::uint8_t> bits_;
};

// The length of every usage-map row this writer stores.
constexpr std::size_t kUsageMapRowLength = 69;

// A reference map of the pages: allocates and writes its bitmap pages into the file.
std::vector<std::uint8_t> ReferenceMapRow(const PageSet& pages, PageFile& file);

// An inline map of no pages.
std::vector<std::uint8_t> EmptyMapRow();

// The file's map of free pages (page 1, row 0): none in the file, every page past its
// end.
std::vector<std::uint8_t> FreePagesMapRow(std::uint32_t pageCount);

}  // namespace jet
