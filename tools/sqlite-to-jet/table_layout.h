// Where each column of a Jet table lives in a row (its slot in the fixed area or in the
// table of variable-length offsets), and the table-definition page that describes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jet_format.h"

namespace jet {

struct ColumnSpec {
    std::string name;
    ColumnType type = ColumnType::Long;
    // Text: the most characters it holds; Binary: the most bytes. Unused otherwise.
    std::uint16_t maxLength = 0;
};

struct ColumnLayout {
    ColumnSpec declared;
    std::uint16_t number = 0;  // position in the table; also the column's null-mask bit
    bool fixed = false;
    std::uint16_t fixedOffset = 0;    // fixed columns: offset within the fixed area
    std::uint16_t variableIndex = 0;  // variable columns: slot in the row's offset table
    std::uint16_t length = 0;         // stored bytes of a fixed column, the most of a text
};

// The columns of one table, laid out in table order.
class TableLayout {
  public:
    explicit TableLayout(const std::vector<ColumnSpec>& columns);

    const std::vector<ColumnLayout>& Columns() const { return columns_; }
    std::size_t FixedAreaSize() const { return fixedAreaSize_; }
    std::size_t VariableCount() const { return variableCount_; }
    // Positions of the memo and OLE columns, whose long values live on pages of their own.
    const std::vector<std::size_t>& LongValueColumns() const { return longValueColumns_; }

  private:
    std::vector<ColumnLayout> columns_;
    std::size_t fixedAreaSize_ = 0;
    std::size_t variableCount_ = 0;
    std::vector<std::size_t> longValueColumns_;
};

// The usage maps of a table, all rows of one data page: row 0 maps the pages the table
// owns, row 1 its pages with free space, then two rows (owned, free) per long-value
// column in column order.
constexpr unsigned kOwnedPagesRow = 0;
constexpr unsigned kFreeSpaceRow = 1;
inline unsigned LongValueOwnedRow(std::size_t k) {
    return static_cast<unsigned>(2 + 2 * k);
}

// The table-definition page. Throws std::runtime_error when the definition does not fit
// one page.
Page TableDefinitionPage(const TableLayout& layout, bool systemTable, std::uint32_t rowCount,
                         std::uint32_t usageMapPage);

}  // namespace jet
