// Building usage-map rows and their bitmap pages.
#include "usage_map.h"

#include <stdexcept>

namespace jet {

namespace {

constexpr std::uint8_t kInlineMap = 0x00;
constexpr std::uint8_t kReferenceMap = 0x01;
constexpr std::size_t kInlineBitmapStart = 5;  // type byte, 4-byte start page
// The inline bitmap fills the rest of the row after its five header bytes: (69 - 5) * 8 = 512
// pages, counted from the start page.
constexpr std::uint32_t kInlinePages = (kUsageMapRowLength - kInlineBitmapStart) * 8;
// A reference row holds 4-byte page pointers after its type byte: (69 - 1) / 4 = 17 slots.
constexpr std::size_t kReferenceSlots = (kUsageMapRowLength - 1) / 4;

}  // namespace

void PageSet::Add(std::uint32_t page) {
    // Grows the byte vector just enough to reach the page's byte, so End() always rounds up to a
    // multiple of 8; adding page 13 sets bit 5 of byte 1 and End() becomes 16.
    if (page / 8 >= bits_.size()) bits_.resize(page / 8 + 1, 0);
    bits_[page / 8] |= static_cast<std::uint8_t>(1u << (page % 8));
}

bool PageSet::Contains(std::uint32_t page) const {
    // Pages past the vector's end read as absent instead of indexing out of range.
    return page / 8 < bits_.size() && (bits_[page / 8] >> (page % 8) & 1) != 0;
}

std::vector<std::uint8_t> ReferenceMapRow(const PageSet& pages, PageFile& file) {
    std::vector<std::uint8_t> row(kUsageMapRowLength, 0);
    row[0] = kReferenceMap;
    // Rounds up, so a partly filled last bitmap page still gets a slot; an empty set gives zero
    // slots and a row holding only the type byte.
    const std::uint32_t slots = (pages.End() + kPagesPerBitmapPage - 1) / kPagesPerBitmapPage;
    if (slots > kReferenceSlots) throw std::logic_error("a usage map covers too many pages");
    for (std::uint32_t slot = 0; slot < slots; ++slot) {
        const std::uint32_t first = slot * kPagesPerBitmapPage;
        Page bitmap(kPageSize, 0);
        bitmap[0] = static_cast<std::uint8_t>(PageKind::UsageBitmap);
        bitmap[1] = 0x01;
        bool any = false;
        for (std::uint32_t i = 0; i < kPagesPerBitmapPage && first + i < pages.End(); ++i) {
            if (pages.Contains(first + i)) {
                // The page's bits start at byte 4 of the bitmap page, bit i standing for page
                // first + i.
                bitmap[4 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
                any = true;
            }
        }
        // No page is allocated for a slot with no set bit, and its 4-byte pointer in the row stays
        // zero.
        if (!any) continue;  // a slot without a page stays 0
        const std::uint32_t bitmapPage = file.Allocate();
        file.Write(bitmapPage, bitmap);
        // Slot s's pointer sits at bytes 1 + 4s to 4 + 4s, just after the type byte.
        Put32(&row[1 + 4 * slot], bitmapPage);
    }
    return row;
}

std::vector<std::uint8_t> EmptyMapRow() {
    std::vector<std::uint8_t> row(kUsageMapRowLength, 0);
    row[0] = kInlineMap;
    return row;
}

std::vector<std::uint8_t> FreePagesMapRow(std::uint32_t pageCount) {
    std::vector<std::uint8_t> row = EmptyMapRow();
    // The start is rounded down to a multiple of 8. For pageCount 13 the start is 8, bits 0 to 4
    // (pages 8 to 12) stay clear, and bits 5 to 511 mark pages 13 to 519.
    const std::uint32_t start = pageCount / 8 * 8;
    Put32(&row[1], start);
    for (std::uint32_t i = pageCount - start; i < kInlinePages; ++i) {
        row[kInlineBitmapStart + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return row;
}

}  // namespace jet
