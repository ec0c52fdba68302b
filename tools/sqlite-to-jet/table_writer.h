// Writing one table into the Jet file as its rows stream in: the table-definition page
// and the usage-map page are reserved first, data pages are written as they fill, and
// the maps and the definition (with the row count) when the table is finished. Memory
// does not grow with the number of rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data_page.h"
#include "page_file.h"
#include "row_encoder.h"
#include "table_layout.h"
#include "usage_map.h"

namespace jet {

class TableWriter : private LongValueStore {
  public:
    TableWriter(PageFile& file, const TableLayout& layout, bool systemTable);

    // The page that the catalog names as the table's.
    std::uint32_t DefinitionPage() const { return definitionPage_; }
    // Appends a row (one value per column). Throws ValueError for a value its column
    // cannot hold.
    void AddRow(std::span<const SourceValue> values);
    // Writes what is left; returns the number of rows.
    std::uint32_t Finish();

  private:
    // Pages of one kind being filled, and every page of that kind so far.
    struct PageStream {
        explicit PageStream(std::uint32_t owner) : page(owner) {}
        DataPage page;
        std::uint32_t pageNumber = 0;
        PageSet owned;
    };
    // Adds a row to the stream, starting a new page when the current one is full;
    // returns the row's pointer.
    std::uint32_t Place(PageStream& stream, std::span<const std::uint8_t> row);
    void Flush(PageStream& stream);
    std::vector<std::uint8_t> StoreLongValue(std::size_t k,
                                             const std::vector<std::uint8_t>& data) override;

    PageFile& file_;
    const TableLayout& layout_;
    bool systemTable_;
    std::uint32_t definitionPage_;
    std::uint32_t usageMapPage_;
    RowEncoder encoder_;
    PageStream rows_;
    std::vector<PageStream> longValues_;  // one per long-value column
    std::uint32_t rowCount_ = 0;
};

}  // namespace jet
