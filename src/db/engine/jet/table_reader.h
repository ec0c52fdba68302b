// table_reader.h - a table's rows in stored order, one at a time.
//
// Stored order is the order of the table's data pages (ascending, as its
// usage map lists them; pages that hold something else are passed over) and,
// on each page, of the row slots.  A deleted row is skipped.  A slot whose
// row was rewritten longer holds a pointer to where the row now lives: the
// row comes at its slot, and where it lives it is flagged deleted, so it
// comes only once.  At the end the rows read must be as many as the table's
// definition says; otherwise the table is damaged.

#ifndef AAP_DB_ENGINE_JET_TABLE_READER_H_
#define AAP_DB_ENGINE_JET_TABLE_READER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/engine/jet/column_value.h"
#include "db/engine/jet/data_page.h"
#include "db/engine/jet/page_file.h"
#include "db/engine/jet/row_layout.h"
#include "db/engine/jet/table_definition.h"
#include "db/engine/jet/text_decoding.h"

namespace cdb::jet {

// What every reader of one table shares: its file, name, definition and the
// pages it owns.
struct TableShape {
    // Reads the definition on page `definitionPage` of `file` and the map of
    // the table's pages.  `name` names the table in messages.  Throws
    // CdbException when they are damaged.
    TableShape(std::shared_ptr<PageFile> file, std::string name, std::uint32_t definitionPage);

    std::shared_ptr<PageFile> file;
    std::string name;
    TextDecoder text;
    TableDefinition definition;
    std::vector<std::uint32_t> pages;
};

class TableReader {
  public:
    // A reader of the table `shape` describes, before its first row.
    explicit TableReader(std::shared_ptr<const TableShape> shape);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const std::shared_ptr<const TableShape>& Shape() const { return shape_; }
    const std::string& Name() const { return shape_->name; }
    const std::vector<ColumnDefinition>& Columns() const { return shape_->definition.columns; }
    // True when the table's file is a Jet 3 file.
    bool Jet3() const { return shape_->file->Format().jet3; }
    // The rows the definition says the table holds.
    std::uint32_t DeclaredRows() const { return shape_->definition.rowCount; }

    // Moves to the next row; false after the last one.  Throws CdbException
    // when the table is damaged.
    bool Next();
    // Goes back to before the first row.
    void Rewind();
    // Decodes only the columns set in `wanted` (one flag per column); the
    // others come out as Null.  All are decoded until this is called.
    void Want(const std::vector<bool>& wanted);
    // Reads on to the end, checking the layout of every row and every value
    // that can be damaged (long values, decimals) but decoding no other.
    void CheckToEnd();

    // The current row's values, one per column; valid until Next or Seek.
    const std::vector<Value>& Values() const { return values_; }

    // Where the current row stands (its page and slot), for Seek.
    std::uint32_t Address() const { return pageNumber_ << 8 | (slot_ - 1); }
    // Its place in stored order, from 1.
    std::uint64_t RowNumber() const { return rowsRead_; }

    // Makes the row at `address` (from Address) current again; `rowNumber`
    // is its place in stored order, for messages.  Stops the walk of Next
    // until Rewind.
    void Seek(std::uint32_t address, std::uint64_t rowNumber);

  private:
    // The bytes of the row a pointer row leads to, in overflow_.
    std::pair<const std::uint8_t*, std::size_t> FollowPointer(const std::uint8_t* row,
                                                              std::size_t size);
    bool LoadNextPage();
    // Reads page `number` into page_ unless it is there.
    void LoadPage(std::uint32_t number);
    // Splits and decodes the row of slot `slot` on page_.
    void DecodeRow(const PageRow& row);

    std::shared_ptr<const TableShape> shape_;
    PageFile& file_;
    const TableDefinition& definition_;
    RowLayout layout_;
    ColumnDecoder decoder_;

    std::size_t nextPage_ = 0;      // index into shape_->pages
    std::uint32_t pageNumber_ = 0;  // of what page_ holds
    PageBuffer page_;
    PageBuffer overflow_;
    Place place_;
    unsigned slot_ = 0;
    unsigned slots_ = 0;
    std::uint64_t rowsRead_ = 0;
    bool finished_ = false;
    std::vector<std::size_t> split_;   // the columns whose bytes Next finds
    bool splitVariables_ = true;       // one of them is of variable length
    std::vector<std::size_t> decode_;  // and those it decodes
    std::vector<Field> fields_;
    std::vector<Value> values_;
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_TABLE_READER_H_
