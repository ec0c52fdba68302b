// data_page.h - the rows of a data page (and of a long-value page, which is
// laid out the same way).
//
// After its header a data page holds a table of u16 row offsets, one per
// slot; the rows themselves are stored from the end of the page down, so a
// row ends where the row of the slot before it starts (slot 0 ends at the end
// of the page).  The two top bits of an offset are flags: the row is deleted
// (0x8000), or the slot holds a pointer to where the row now lives (0x4000).

#ifndef AAP_DB_ENGINE_JET_DATA_PAGE_H_
#define AAP_DB_ENGINE_JET_DATA_PAGE_H_

#include <cstdint>

#include "db/engine/jet/page_file.h"

namespace cdb::jet {

// A page holds at most this many rows (a row pointer has one byte of slot).
inline constexpr unsigned kMaxRowsOnPage = 255;

struct PageRow {
    std::uint16_t start = 0;  // first byte on the page
    std::uint16_t end = 0;    // one past the last byte
    bool deleted = false;
    bool pointer = false;  // the row holds the RowPointer of the real row
};

// The number of row slots on `page`, checked to fit the page.
unsigned RowSlots(PageFile& file, const PageBuffer& page, const Place& place);

// Slot `slot` of `page` (fewer than RowSlots).  Unless the row is deleted,
// its bounds are checked: it lies after the slot table, before the end of
// the page, and is not empty.  `evenIfDeleted` checks them for a deleted row
// too (the row a pointer leads to is flagged deleted).
PageRow FindRow(PageFile& file, const PageBuffer& page, unsigned slot, const Place& place,
                bool evenIfDeleted = false);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_DATA_PAGE_H_
