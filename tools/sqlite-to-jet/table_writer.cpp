// Streaming one table into data pages, long-value pages and usage maps.
#include "table_writer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace jet {

namespace {

// A long value on one page: the page's room for a single row with a 4-byte margin, the
// room each row of a chain leaves for its data after the pointer to the next.
constexpr std::size_t kMaxOneRowLongValue = kPageSize - kDataPageHeader - kRowSlot - 4;
constexpr std::size_t kChainChunk = kMaxOneRowLongValue - 4;

}  // namespace

TableWriter::TableWriter(PageFile& file, const TableLayout& layout, bool systemTable)
    : file_(file),
      layout_(layout),
      systemTable_(systemTable),
      definitionPage_(file.allocate()),
      usageMapPage_(file.allocate()),
      encoder_(layout),
      rows_(definitionPage_),
      longValues_(layout.longValueColumns().size(), PageStream(kLongValueOwner)) {
    // Every usage map of the table is a row of one page.
    if (2 + 2 * longValues_.size() > kMaxRowsPerPage ||
        (2 + 2 * longValues_.size()) * (kUsageMapRowLength + kRowSlot) >
            kPageSize - kDataPageHeader) {
        throw std::runtime_error("a table with " + std::to_string(longValues_.size()) +
                                 " memo columns has more usage maps than one page holds");
    }
}

std::uint32_t TableWriter::place(PageStream& stream, std::span<const std::uint8_t> row) {
    if (!stream.page.fits(row.size())) flush(stream);
    if (stream.page.empty()) {
        stream.pageNumber = file_.allocate();
        stream.owned.add(stream.pageNumber);
    }
    return rowPointer(stream.pageNumber, stream.page.add(row));
}

void TableWriter::flush(PageStream& stream) {
    if (stream.page.empty()) return;
    file_.write(stream.pageNumber, stream.page.bytes());
    stream.page.clear();
}

void TableWriter::addRow(std::span<const SourceValue> values) {
    if (rowCount_ == std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("more rows than a Jet table holds");
    }
    place(rows_, encoder_.encode(values, *this));
    ++rowCount_;
}

std::vector<std::uint8_t> TableWriter::storeLongValue(std::size_t k,
                                                      const std::vector<std::uint8_t>& data) {
    PageStream& stream = longValues_[k];
    if (data.size() <= kMaxOneRowLongValue) {
        return longValueField(data.size(), LongValuePlace::OneRow, place(stream, data));
    }
    // A chain: one row per page, each starting with the pointer to the next.
    flush(stream);
    const std::size_t chunks = (data.size() + kChainChunk - 1) / kChainChunk;
    std::vector<std::uint32_t> pages(chunks);
    for (std::uint32_t& page : pages) {
        page = file_.allocate();
        stream.owned.add(page);
    }
    for (std::size_t i = 0; i < chunks; ++i) {
        const std::size_t from = i * kChainChunk;
        const std::size_t to = std::min(data.size(), from + kChainChunk);
        std::vector<std::uint8_t> row(4 + to - from);
        put32(row.data(), i + 1 < chunks ? rowPointer(pages[i + 1], 0) : 0);
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(from),
                  data.begin() + static_cast<std::ptrdiff_t>(to), row.begin() + 4);
        DataPage page(kLongValueOwner);
        page.add(row);
        file_.write(pages[i], page.bytes());
    }
    return longValueField(data.size(), LongValuePlace::MultiplePages, rowPointer(pages[0], 0));
}

std::uint32_t TableWriter::finish() {
    flush(rows_);
    for (PageStream& stream : longValues_) flush(stream);

    DataPage maps(0);
    maps.add(referenceMapRow(rows_.owned, file_));
    maps.add(emptyMapRow());
    for (PageStream& stream : longValues_) {
        maps.add(referenceMapRow(stream.owned, file_));
        maps.add(emptyMapRow());
    }
    file_.write(usageMapPage_, maps.bytes());
    file_.write(definitionPage_,
                tableDefinitionPage(layout_, systemTable_, rowCount_, usageMapPage_));
    return rowCount_;
}

}  // namespace jet
