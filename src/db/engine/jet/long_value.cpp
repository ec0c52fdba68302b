// long_value.cpp - gathering a long value from its row and its pages.
#include "db/engine/jet/long_value.h"

#include "db/engine/jet/data_page.h"

namespace cdb::jet {

namespace {

// The header is a u32 of length and kind, a 4-byte RowPointer at offset 4, then 4 unused bytes; an
// inline value's bytes start right after it.
constexpr std::size_t kHeaderSize = 12;
// The low 30 bits are the length and the top two are the kind. For example, the word 0x80000010 is
// an inline value of 16 bytes.
constexpr std::uint32_t kLengthMask = 0x3FFFFFFF;
constexpr std::uint32_t kKindMask = 0xC0000000;
constexpr std::uint32_t kInline = 0x80000000;
constexpr std::uint32_t kOnePage = 0x40000000;
constexpr std::uint32_t kChained = 0x00000000;
// Each row of a chained value starts with the RowPointer of the next row. The piece of the value
// follows those 4 bytes.
constexpr std::size_t kPointerSize = 4;

}  // namespace

void LongValueReader::Read(const std::uint8_t* field, std::size_t size, const Place& place,
                           std::string& out) {
    out.clear();
    // Damaged throws, so the reads below never run past a field shorter than the header.
    if (size < kHeaderSize) file_.Damaged(place, "a long value's header is cut short");
    const std::uint32_t word = Get32(field);
    const std::size_t length = word & kLengthMask;
    const RowPointer first = GetRowPointer(field + 4);
    const auto shortBy = [&](std::size_t found) {
        file_.Damaged(place, "a long value holds " + std::to_string(found) + " of its " +
                                 std::to_string(length) + " bytes");
    };

    switch (word & kKindMask) {
        case kInline:
            // This subtraction cannot wrap, because the check above guarantees size is at least
            // kHeaderSize.
            if (length > size - kHeaderSize) shortBy(size - kHeaderSize);
            out.assign(reinterpret_cast<const char*>(field + kHeaderSize), length);
            return;
        case kOnePage: {
            const auto [bytes, found] = Row(first, place);
            if (found < length) shortBy(found);
            out.assign(reinterpret_cast<const char*>(bytes), length);
            return;
        }
        case kChained: {
            // A value can be no longer than the file that holds it.
            if (length / file_.PageSize() >= file_.PageCount()) shortBy(0);
            // seen_ is kept between calls to reuse its storage. It must be emptied so that rows
            // from a previous value are not taken for a loop.
            seen_.clear();
            RowPointer next = first;
            while (out.size() < length) {
                // insert reports false when this page and slot were already visited, so a chain
                // that comes back to a row is stopped instead of looping forever.
                if (!seen_.insert(next.page << 8 | next.slot).second) {
                    file_.Damaged(place, "the pages of a long value form a loop");
                }
                const auto [bytes, found] = Row(next, place);
                // A row holding only the pointer adds nothing, so the loop could never end.
                // Refusing it here also keeps found - kPointerSize below from wrapping.
                if (found <= kPointerSize) shortBy(out.size());
                // The next pointer and the piece are both taken from page_ before the next Row
                // call overwrites that buffer.
                next = GetRowPointer(bytes);
                // The last piece is cut to what is still missing, so any bytes after the value's
                // end are ignored.
                const std::size_t piece = std::min(found - kPointerSize, length - out.size());
                out.append(reinterpret_cast<const char*>(bytes + kPointerSize), piece);
            }
            return;
        }
        default:
            file_.Damaged(place, "a long value is of an unknown kind");
    }
}

std::pair<const std::uint8_t*, std::size_t> LongValueReader::Row(RowPointer pointer,
                                                                 const Place& place) {
    // Every row is read into the one buffer page_. The pointer returned below is good only until
    // the next Row call.
    file_.Read(pointer.page, PageType::kData, page_, place);
    // The page is added to the place so that a damaged row is reported with the page it sits on.
    Place at = place;
    at.page = pointer.page;
    const PageRow row = FindRow(file_, page_, pointer.slot, at, true);
    return {page_.data() + row.start, std::size_t{row.end} - row.start};
}

}  // namespace cdb::jet
