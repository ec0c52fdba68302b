// Column layout and table-definition pages (Jet 4: a 63-byte header, a 25-byte
// descriptor per column, the column names, the long-value columns' usage maps).
#include "table_layout.h"

#include <optional>
#include <stdexcept>

#include "value_encoding.h"

namespace jet {

namespace {

// Bytes a fixed-length column takes in a row; a Yes/No column takes none (it lives in
// the null mask). Variable-length types answer -1.
int FixedSize(ColumnType type) {
    switch (type) {
        case ColumnType::Boolean:
            return 0;
        case ColumnType::Byte:
            return 1;
        case ColumnType::Integer:
            return 2;
        case ColumnType::Long:
        case ColumnType::Single:
            return 4;
        case ColumnType::Currency:
        case ColumnType::Double:
        case ColumnType::DateTime:
            return 8;
        case ColumnType::Binary:
        case ColumnType::Text:
        case ColumnType::Ole:
        case ColumnType::Memo:
            break;
    }
    return -1;
}

bool IsTextual(ColumnType type) {
    return type == ColumnType::Text || type == ColumnType::Memo;
}

constexpr std::uint8_t kFixedLengthFlag = 0x01;
constexpr std::uint8_t kUpdatableFlag = 0x02;
constexpr std::uint8_t kCompressedUnicodeFlag = 0x01;  // extra flags byte
constexpr std::uint16_t kGeneralSortOrder = 0x0409;
constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;

// A column name: UCS-2 behind its length in bytes.
void PutName(ByteWriter& out, const std::string& name) {
    // An empty result means the name is not valid UTF-8. The length prefix counts UTF-16 units
    // times two, so Id is written as 4 followed by two units, and a surrogate pair counts as four
    // bytes.
    const std::optional<std::u16string> text = Utf16FromUtf8(name);
    if (!text) throw std::runtime_error("column name " + name + " is not valid UTF-8");
    out.U16(static_cast<std::uint16_t>(text->size() * 2));
    for (char16_t c : *text) out.U16(c);
}

}  // namespace

TableLayout::TableLayout(const std::vector<ColumnSpec>& columns) {
    for (const ColumnSpec& declared : columns) {
        ColumnLayout column;
        column.declared = declared;
        column.number = static_cast<std::uint16_t>(columns_.size());
        const int size = FixedSize(declared.type);
        column.fixed = size >= 0;
        // A fixed column's slot says how many variable columns come before it.
        column.variableIndex = static_cast<std::uint16_t>(variableCount_);
        if (column.fixed) {
            column.fixedOffset = static_cast<std::uint16_t>(fixedAreaSize_);
            // A Boolean adds 0 to the fixed area but records length 1, so the next fixed column
            // shares its fixedOffset.
            column.length = static_cast<std::uint16_t>(size == 0 ? 1 : size);
            fixedAreaSize_ += static_cast<std::size_t>(size);
        } else {
            ++variableCount_;
            // Text is stored at two bytes per character, so Text 255 gets length 510. Binary keeps
            // its byte count, and Memo and OLE get 0.
            column.length = declared.type == ColumnType::Text     ? declared.maxLength * 2
                            : declared.type == ColumnType::Binary ? declared.maxLength
                                                                  : 0;
            if (declared.type == ColumnType::Memo || declared.type == ColumnType::Ole) {
                // Long-value columns are recorded in column order. Their index in this list is the
                // k used for usage-map rows and by LongValueStore.
                longValueColumns_.push_back(columns_.size());
            }
        }
        columns_.push_back(column);
    }
}

Page TableDefinitionPage(const TableLayout& layout, bool systemTable, std::uint32_t rowCount,
                         std::uint32_t usageMapPage) {
    std::vector<std::uint8_t> definition;
    ByteWriter out(definition);
    const auto columnCount = static_cast<std::uint16_t>(layout.Columns().size());
    out.U8(static_cast<std::uint8_t>(PageKind::TableDefinition));
    out.U8(0x01);
    // The free-space field and the definition length are placeholders, patched once the whole
    // definition's size is known.
    out.U16(0);  // free space, filled in below
    out.U32(0);  // next definition page: none
    out.U32(0);  // definition length, filled in below
    out.U32(kTableDefinitionMagic);
    out.U32(rowCount);
    out.U32(0);  // next autonumber
    out.U8(0x01);
    out.Zeros(15);
    out.U8(systemTable ? kSystemTable : kUserTable);
    out.U16(columnCount);  // most columns a row holds
    out.U16(static_cast<std::uint16_t>(layout.VariableCount()));
    out.U16(columnCount);
    out.U32(0);  // logical indexes
    out.U32(0);  // index entries
    // These point to rows 0 and 1 of the usage-map page.
    out.U32(RowPointer(usageMapPage, kOwnedPagesRow));
    out.U32(RowPointer(usageMapPage, kFreeSpaceRow));

    // Each descriptor takes 25 bytes (1+4+2+2+2+2+2+1+1+4+2+2), written in column order. The
    // column number appears twice.
    for (const ColumnLayout& column : layout.Columns()) {
        const ColumnType type = column.declared.type;
        out.U8(static_cast<std::uint8_t>(type));
        out.U32(kTableDefinitionMagic);
        out.U16(column.number);
        out.U16(column.variableIndex);
        out.U16(column.number);
        out.U16(IsTextual(type) ? kGeneralSortOrder : 0);
        out.U16(0);
        out.U8(static_cast<std::uint8_t>(kUpdatableFlag | (column.fixed ? kFixedLengthFlag : 0)));
        out.U8(IsTextual(type) ? kCompressedUnicodeFlag : 0);
        out.U32(0);
        out.U16(column.fixedOffset);
        out.U16(column.length);
    }
    // All names follow all descriptors, in the same column order.
    for (const ColumnLayout& column : layout.Columns()) PutName(out, column.declared.name);
    const std::vector<std::size_t>& longValues = layout.LongValueColumns();
    // Each long-value column writes its table position and pointers to its owned and free rows on
    // the usage-map page; k=0 points to rows 2 and 3.
    for (std::size_t k = 0; k < longValues.size(); ++k) {
        out.U16(static_cast<std::uint16_t>(longValues[k]));
        out.U32(RowPointer(usageMapPage, LongValueOwnedRow(k)));
        out.U32(RowPointer(usageMapPage, LongValueOwnedRow(k) + 1));
    }
    // A 0xFFFF word ends the list of long-value entries.
    out.U16(0xFFFF);

    // The size is checked before the buffer is padded, since padding would hide an overflow.
    if (definition.size() > kPageSize) {
        throw std::runtime_error("the definition of a table with " + std::to_string(columnCount) +
                                 " columns does not fit one page");
    }
    // The recorded free space is the page size minus the definition and 8 more bytes. The page is
    // then zero-filled to full size.
    Put16(&definition[2], static_cast<std::uint16_t>(kPageSize - definition.size() - 8));
    Put32(&definition[8], static_cast<std::uint32_t>(definition.size()));
    definition.resize(kPageSize, 0);
    return definition;
}

}  // namespace jet
