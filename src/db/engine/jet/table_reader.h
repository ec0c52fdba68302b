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
#include "db/engine/jet/page_file.h"
#include "db/engine/jet/row_layout.h"
#include "db/engine/jet/table_definition.h"
#include "db/engine/jet/text_decoding.h"

namespace cdb::jet {

class TableReader {
  public:
    // Reads the definition on page `definitionPage` of `file` and the map of
    // the table's pages.  `name` names the table in messages.  Throws
    // CdbException when they are damaged.
    TableReader(std::shared_ptr<PageFile> file, std::string name, std::uint32_t definitionPage);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<ColumnDefinition>& Columns() const { return definition_.columns; }
    // True when the table's file is a Jet 3 file.
    bool Jet3() const { return file_->Format().jet3; }
    // The rows the definition says the table holds.
    std::uint32_t DeclaredRows() const { return definition_.rowCount; }

    // Moves to the next row; false after the last one.  Throws CdbException
    // when the table is damaged.
    bool Next();

    // The current row's values, one per column; valid until Next.
    const std::vector<Value>& Values() const { return values_; }

  private:
    // The bytes of the row a pointer row leads to, in overflow_.
    std::pair<const std::uint8_t*, std::size_t> FollowPointer(const std::uint8_t* row,
                                                              std::size_t size);
    bool LoadNextPage();

    std::shared_ptr<PageFile> file_;
    std::string name_;
    TextDecoder text_;
    TableDefinition definition_;
    std::vector<std::uint32_t> pages_;
    RowLayout layout_;
    ColumnDecoder decoder_;

    std::size_t nextPage_ = 0;  // index into pages_
    PageBuffer page_;
    PageBuffer overflow_;
    Place place_;
    unsigned slot_ = 0;
    unsigned slots_ = 0;
    std::uint64_t rowsRead_ = 0;
    bool finished_ = false;
    std::vector<Field> fields_;
    std::vector<Value> values_;
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_TABLE_READER_H_
