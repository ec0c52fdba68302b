// A data page being filled: rows packed from the end of the page, their offsets in
// slots after the 14-byte header. Table rows, usage maps and long values (memo text)
// all live on pages of this kind; the owner field tells them apart.
#pragma once

#include <cstdint>
#include <span>

#include "jet_format.h"

namespace jet {

class DataPage {
  public:
    // owner: the table-definition page of the table whose rows it holds, 0 for usage
    // maps, kLongValueOwner for long values.
    explicit DataPage(std::uint32_t owner);

    bool Empty() const { return rows_ == 0; }
    // Whether a row of this many bytes still fits.
    bool Fits(std::size_t rowLength) const;
    // Adds a row that fits; returns its row number on the page.
    unsigned Add(std::span<const std::uint8_t> row);
    const Page& Bytes() const { return page_; }
    // Empties the page for the next rows of the same owner.
    void Clear();

  private:
    Page page_;
    std::uint32_t owner_;
    unsigned rows_ = 0;
    std::size_t rowsStart_ = kPageSize;  // where the last added row begins
};

}  // namespace jet
