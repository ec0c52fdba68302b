// Filling Jet 4 data pages.
#include "data_page.h"

#include <algorithm>
#include <stdexcept>

namespace jet {

// The first two bytes are the page kind and a fixed 0x01, then the free-space count and the owner;
// every other byte starts at zero.
DataPage::DataPage(std::uint32_t owner) : page_(kPageSize), owner_(owner) {
    Clear();
}

void DataPage::Clear() {
    std::fill(page_.begin(), page_.end(), 0);
    page_[0] = static_cast<std::uint8_t>(PageKind::Data);
    page_[1] = 0x01;
    // With no rows and no slots yet, all of the page after the header is free: 4096 - 14 = 4082
    // bytes.
    Put16(&page_[2], static_cast<std::uint16_t>(kPageSize - kDataPageHeader));
    Put32(&page_[4], owner_);
    rows_ = 0;
    // Setting this to kPageSize makes the first added row end exactly at the end of the page.
    rowsStart_ = kPageSize;
}

bool DataPage::Fits(std::size_t rowLength) const {
    // Counts the 2-byte slot the new row would also need. For example, on an empty page a 100-byte
    // row needs 14 + 2 + 100 = 116 bytes, so it fits.
    const std::size_t slotsEnd = kDataPageHeader + (rows_ + 1) * kRowSlot;
    return rows_ < kMaxRowsPerPage && slotsEnd + rowLength <= rowsStart_;
}

unsigned DataPage::Add(std::span<const std::uint8_t> row) {
    if (!Fits(row.size())) throw std::logic_error("a row was added to a full data page");
    rowsStart_ -= row.size();
    std::copy(row.begin(), row.end(), page_.begin() + static_cast<std::ptrdiff_t>(rowsStart_));
    Put16(&page_[kDataPageHeader + rows_ * kRowSlot], static_cast<std::uint16_t>(rowsStart_));
    ++rows_;
    Put16(&page_[12], static_cast<std::uint16_t>(rows_));
    // Free space is the gap between the end of the slot array and the start of the lowest row.
    Put16(&page_[2], static_cast<std::uint16_t>(rowsStart_ - kDataPageHeader - rows_ * kRowSlot));
    // Row numbers start at 0 and follow the order of addition; RowPointer pairs them with the page
    // number.
    return rows_ - 1;
}

}  // namespace jet
