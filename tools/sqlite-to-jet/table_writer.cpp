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
      definitionPage_(file.Allocate()),
      usageMapPage_(file.Allocate()),
      encoder_(layout),
      rows_(definitionPage_),
      longValues_(layout.LongValueColumns().size(), PageStream(kLongValueOwner)) {
    // Every usage map of the table is a row of one page.
    if (2 + 2 * longValues_.size() > kMaxRowsPerPage ||
        (2 + 2 * longValues_.size()) * (kUsageMapRowLength + kRowSlot) >
            kPageSize - kDataPageHeader) {
        throw std::runtime_error("a table with " + std::to_string(longValues_.size()) +
                                 " memo columns has more usage maps than one page holds");
    }
}

std::uint32_t TableWriter::Place(PageStream& stream, std::span<const std::uint8_t> row) {
    if (!stream.page.Fits(row.size())) Flush(stream);
    if (stream.page.Empty()) {
        stream.pageNumber = file_.Allocate();
        stream.owned.Add(stream.pageNumber);
    }
    return RowPointer(stream.pageNumber, stream.page.Add(row));
}

void TableWriter::Flush(PageStream& stream) {
    if (stream.page.Empty()) return;
    file_.Write(stream.pageNumber, stream.page.Bytes());
    stream.page.Clear();
}

void TableWriter::AddRow(std::span<const SourceValue> values) {
    if (rowCount_ == std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error("more rows than a Jet table holds");
    }
    Place(rows_, encoder_.Encode(values, *this));
    ++rowCount_;
}

std::vector<std::uint8_t> TableWriter::StoreLongValue(std::size_t k,
                                                      const std::vector<std::uint8_t>& data) {
    PageStream& stream = longValues_[k];
    if (data.size() <= kMaxOneRowLongValue) {
        return LongValueField(data.size(), LongValuePlace::OneRow, Place(stream, data));
    }
    // A chain: one row per page, each starting with the pointer to the next.
    Flush(stream);
    const std::size_t chunks = (data.size() + kChainChunk - 1) / kChainChunk;
    std::vector<std::uint32_t> pages(chunks);
    for (std::uint32_t& page : pages) {
        page = file_.Allocate();
        stream.owned.Add(page);
    }
    for (std::size_t i = 0; i < chunks; ++i) {
        const std::size_t from = i * kChainChunk;
        const std::size_t to = std::min(data.size(), from + kChainChunk);
        std::vector<std::uint8_t> row(4 + to - from);
        Put32(row.data(), i + 1 < chunks ? RowPointer(pages[i + 1], 0) : 0);
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(from),
                  data.begin() + static_cast<std::ptrdiff_t>(to), row.begin() + 4);
        DataPage page(kLongValueOwner);
        page.Add(row);
        file_.Write(pages[i], page.Bytes());
    }
    return LongValueField(data.size(), LongValuePlace::MultiplePages, RowPointer(pages[0], 0));
}

std::uint32_t TableWriter::Finish() {
    Flush(rows_);
    for (PageStream& stream : longValues_) Flush(stream);

    DataPage maps(0);
    maps.Add(ReferenceMapRow(rows_.owned, file_));
    maps.Add(EmptyMapRow());
    for (PageStream& stream : longValues_) {
        maps.Add(ReferenceMapRow(stream.owned, file_));
        maps.Add(EmptyMapRow());
    }
    file_.Write(usageMapPage_, maps.Bytes());
    file_.Write(definitionPage_,
                TableDefinitionPage(layout_, systemTable_, rowCount_, usageMapPage_));
    return rowCount_;
}

}  // namespace jet
