// data_page.cpp - row slots of a data page, checked against the page.
#include "db/engine/jet/data_page.h"

namespace cdb::jet {

unsigned RowSlots(PageFile& file, const PageBuffer& page, const Place& place) {
    const JetFormat& format = file.Format();
    // The count may not exceed 255, and its slot table must fit: in Jet 4 the table starts at 14,
    // so 255 slots end at byte 524 of 4096.
    const unsigned slots = Get16(page.data() + format.dataRowCountOffset);
    if (slots > kMaxRowsOnPage ||
        format.dataRowTableOffset + 2 * std::size_t{slots} > page.size()) {
        file.Damaged(place,
                     "the page claims " + std::to_string(slots) + " rows, more than fit on it");
    }
    return slots;
}

PageRow FindRow(PageFile& file, const PageBuffer& page, unsigned slot, const Place& place,
                bool evenIfDeleted) {
    const JetFormat& format = file.Format();
    const unsigned slots = RowSlots(file, page, place);
    if (slot >= slots) {
        file.Damaged(place, "row " + std::to_string(slot) + " is named, but the page has " +
                                std::to_string(slots) + " rows");
    }
    const std::uint8_t* table = page.data() + format.dataRowTableOffset;
    const std::uint16_t raw = Get16(table + 2 * std::size_t{slot});
    PageRow row;
    row.deleted = (raw & kRowDeletedFlag) != 0;
    row.pointer = (raw & kRowPointerFlag) != 0;
    row.start = raw & kRowOffsetMask;
    // Rows fill the page from its end, so a row ends where the previous slot's row starts, with
    // that offset's flags masked off: slot 0 of a 4096-byte page ends at 4096, and if it starts at
    // 4000, slot 1 ends there.
    row.end =
        slot == 0
            ? static_cast<std::uint16_t>(page.size())
            : static_cast<std::uint16_t>(Get16(table + 2 * std::size_t{slot - 1}) & kRowOffsetMask);
    // A deleted row is returned with its bounds unchecked unless evenIfDeleted is set.
    if (row.deleted && !evenIfDeleted) return row;
    const std::size_t tableEnd = format.dataRowTableOffset + 2 * std::size_t{slots};
    if (row.start < tableEnd || row.start >= row.end || row.end > page.size()) {
        file.Damaged(place, "row " + std::to_string(slot) + " lies outside its place (bytes " +
                                std::to_string(row.start) + " to " + std::to_string(row.end) + ")");
    }
    return row;
}

}  // namespace cdb::jet
