// usage_map.cpp - decoding both kinds of usage map.
#include "db/engine/jet/usage_map.h"

#include "db/engine/jet/data_page.h"

namespace cdb::jet {

namespace {

// Kind byte of the map row: the bitmap follows inline in this row.
constexpr std::uint8_t kInlineMap = 0;
// Kind byte of the map row: 4-byte page numbers of separate usage-map pages follow.
constexpr std::uint8_t kReferenceMap = 1;
constexpr std::size_t kInlineBitmapOffset = 5;  // after the type and the first page
// Bitmap start on a usage-map page; each such page covers (page size - 4) * 8 pages.
constexpr std::size_t kMapPageBitmapOffset = 4;

// Appends the pages whose bits are set in [bits, bits + size), bit 0 of the
// first byte standing for page `first`.
void AddPages(PageFile& file, const std::uint8_t* bits, std::size_t size, std::uint64_t first,
              const Place& place, std::vector<std::uint32_t>& pages) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bits[i] == 0) continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if ((bits[i] & (1u << bit)) == 0) continue;
            // Each byte covers 8 pages, low bit first: byte i = 2, bit 3 gives first + 19.
            const std::uint64_t page = first + i * 8 + bit;
            // Page 0 and any number at or past the file's page count are reported as damage.
            if (page == 0 || page >= file.PageCount()) {
                file.Damaged(place, "its usage map names page " + std::to_string(page) +
                                        ", outside the file");
            }
            pages.push_back(static_cast<std::uint32_t>(page));
        }
    }
}

}  // namespace

std::vector<std::uint32_t> ReadUsageMap(PageFile& file, RowPointer map, const Place& place) {
    PageBuffer page = file.NewBuffer();
    file.Read(map.page, PageType::kData, page, place);
    // The map row's own page goes into messages; bitmaps on separate map pages are reported with
    // their own page instead.
    Place at = place;
    at.page = map.page;
    const PageRow row = FindRow(file, page, map.slot, at);
    if (row.deleted) file.Damaged(at, "its usage map is a deleted row");
    const std::uint8_t* bytes = page.data() + row.start;
    const std::size_t size = row.end - row.start;

    std::vector<std::uint32_t> pages;
    if (bytes[0] == kInlineMap) {
        if (size < kInlineBitmapOffset) file.Damaged(at, "its usage map is cut short");
        AddPages(file, bytes + kInlineBitmapOffset, size - kInlineBitmapOffset, Get32(bytes + 1),
                 at, pages);
    } else if (bytes[0] == kReferenceMap) {
        // Number of whole 4-byte entries after the kind byte; a row of 9 bytes gives 2, and a
        // trailing partial entry is ignored.
        const std::size_t mapPages = (size - 1) / 4;
        const std::size_t bitmapSize = file.PageSize() - kMapPageBitmapOffset;
        PageBuffer mapPage = file.NewBuffer();
        for (std::size_t i = 0; i < mapPages; ++i) {
            const std::uint32_t number = Get32(bytes + 1 + 4 * i);
            // A zero entry names no page, but `i` still advances, so the entries after it keep
            // their place in the page range.
            if (number == 0) continue;
            file.Read(number, PageType::kUsageMap, mapPage, place);
            Place mapAt = place;
            mapAt.page = number;
            // Map page i starts at i * bitmapSize * 8, in 64 bits: with 4096-byte pages each
            // covers 4092 * 8 = 32736 pages, so entry 2 starts at page 65472.
            AddPages(file, mapPage.data() + kMapPageBitmapOffset, bitmapSize,
                     std::uint64_t{i} * bitmapSize * 8, mapAt, pages);
        }
    } else {
        file.Damaged(at, "its usage map is of an unknown kind (" + std::to_string(bytes[0]) + ")");
    }
    return pages;
}

}  // namespace cdb::jet
