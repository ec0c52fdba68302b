// table_reader.cpp - walking a table's pages and rows in stored order.
#include "db/engine/jet/table_reader.h"

#include <algorithm>

#include "db/engine/jet/data_page.h"
#include "db/engine/jet/usage_map.h"

namespace cdb::jet {

namespace {

constexpr std::size_t kOwnerOffset = 4;  // u32 on a data page: its table's definition page
// Jet moves a row at most once more after it was moved; more pointers in a
// row than this mean a loop.
constexpr int kMaxPointerHops = 4;

}  // namespace

// Members are built in declaration order (file, name, text, definition, pages), and this list
// depends on it: text needs file, definition needs text and name, and pages needs
// definition.ownedPages.
TableShape::TableShape(std::shared_ptr<PageFile> owner, std::string table,
                       std::uint32_t definitionPage)
    : file(std::move(owner)),
      name(std::move(table)),
      text(file->Format().jet3, file->CodePage()),
      definition(ReadTableDefinition(*file, text, definitionPage, Place{name, 0})),
      pages(ReadUsageMap(*file, definition.ownedPages, Place{name, 0})) {}

// file_ and definition_ refer into the shape, which shape_ keeps alive for the reader's life. They
// must be declared after shape_ to be set from it here.
TableReader::TableReader(std::shared_ptr<const TableShape> shape)
    : shape_(std::move(shape)),
      file_(*shape_->file),
      definition_(shape_->definition),
      layout_(file_.Format(), definition_),
      decoder_(file_, shape_->text, definition_),
      page_(file_.NewBuffer()),
      overflow_(file_.NewBuffer()),
      place_{shape_->name, 0},
      fields_(definition_.columns.size()),
      values_(definition_.columns.size()) {
    // By default every column is both split and decoded.
    for (std::size_t i = 0; i < definition_.columns.size(); ++i) split_.push_back(i);
    decode_ = split_;
}

void TableReader::Want(const std::vector<bool>& wanted) {
    split_.clear();
    // Flags beyond the column count are ignored, and columns without a flag count as unwanted. For
    // example, with three columns, {true} decodes only column 0.
    for (std::size_t i = 0; i < wanted.size() && i < values_.size(); ++i) {
        if (wanted[i]) split_.push_back(i);
    }
    decode_ = split_;
    splitVariables_ = layout_.AnyVariable(split_);
    // Clears values left from an earlier row, so unwanted columns read as Null from now on.
    std::fill(values_.begin(), values_.end(), Value{});
}

void TableReader::CheckToEnd() {
    split_.clear();
    decode_.clear();
    for (std::size_t i = 0; i < definition_.columns.size(); ++i) {
        split_.push_back(i);
        const ColumnDefinition& column = definition_.columns[i];
        const auto type = static_cast<ColumnType>(column.type);
        // Every column is split, but only long values, decimals and fixed-width types stored in
        // the variable area are decoded, so their checks run.
        if (type == ColumnType::kMemo || type == ColumnType::kOle || type == ColumnType::kDecimal ||
            (!column.fixed && FixedWidth(column.type) != 0)) {
            decode_.push_back(i);
        }
    }
    splitVariables_ = true;
    // Next does the work and, at the end, compares the rows read against the declared count.
    while (Next()) {
    }
}

// pageNumber_ is kept so that LoadPage can skip a page still in page_. slots_ = 0 makes Next load
// the first listed page.
void TableReader::Rewind() {
    nextPage_ = 0;
    slot_ = 0;
    slots_ = 0;
    rowsRead_ = 0;
    finished_ = false;
}

void TableReader::LoadPage(std::uint32_t number) {
    if (pageNumber_ == number) return;
    // This is cleared before the read, so if ReadAny throws part way, page_ is not taken to hold
    // the old page.
    pageNumber_ = 0;
    place_.page = number;
    file_.ReadAny(number, page_, place_);
    pageNumber_ = number;
}

bool TableReader::LoadNextPage() {
    while (nextPage_ < shape_->pages.size()) {
        LoadPage(shape_->pages[nextPage_++]);
        // Pages in the usage map that are not data pages, or that belong to another definition
        // page, are passed over.
        if (page_[0] != static_cast<std::uint8_t>(PageType::kData) ||
            Get32(page_.data() + kOwnerOffset) != definition_.page) {
            continue;
        }
        slots_ = RowSlots(file_, page_, place_);
        slot_ = 0;
        return true;
    }
    return false;
}

void TableReader::DecodeRow(const PageRow& row) {
    const std::uint8_t* bytes = page_.data() + row.start;
    std::size_t size = row.end - row.start;
    if (row.pointer) std::tie(bytes, size) = FollowPointer(bytes, size);
    layout_.Split(bytes, size, split_, splitVariables_, fields_, file_, place_);
    decoder_.Decode(fields_, decode_, values_, place_, rowsRead_);
}

void TableReader::Seek(std::uint32_t address, std::uint64_t rowNumber) {
    finished_ = true;
    LoadPage(address >> 8);
    // The low byte of an address is the slot and the rest is the page. For example, 0x1203 loads
    // page 0x12, slot 3, and leaves slot_ at 4 as Next would, so Address returns 0x1203 again.
    slot_ = (address & 0xFF) + 1;
    rowsRead_ = rowNumber;
    const PageRow row = FindRow(file_, page_, slot_ - 1, place_);
    if (row.deleted) file_.Damaged(place_, "a row read before is gone");
    DecodeRow(row);
}

bool TableReader::Next() {
    if (finished_) return false;
    for (;;) {
        // When the page is used up, the next data page is loaded, and the loop stops when none is
        // left. A page with no slots loops back through the continue.
        if (slot_ >= slots_ && !LoadNextPage()) break;
        if (slot_ >= slots_) continue;
        const PageRow row = FindRow(file_, page_, slot_++, place_);
        // A deleted slot does not count toward rowsRead_, and this includes the slot where a moved
        // row now lives.
        if (row.deleted) continue;
        ++rowsRead_;
        DecodeRow(row);
        return true;
    }
    finished_ = true;
    // This runs only when the walk ends and not after Seek. For example, 10 rows found against 12
    // declared reports damage.
    if (rowsRead_ != definition_.rowCount) {
        file_.Damaged(Place{shape_->name, 0}, std::to_string(rowsRead_) +
                                                  " rows were found, but its definition says " +
                                                  std::to_string(definition_.rowCount));
    }
    return false;
}

std::pair<const std::uint8_t*, std::size_t> TableReader::FollowPointer(const std::uint8_t* row,
                                                                       std::size_t size) {
    // Each hop reads the target into overflow_, overwriting the previous hop's bytes, and the
    // target must be a data page of this table.
    for (int hop = 0; hop < kMaxPointerHops; ++hop) {
        if (size < 4) file_.Damaged(place_, "a row that points elsewhere is cut short");
        const RowPointer target = GetRowPointer(row);
        file_.Read(target.page, PageType::kData, overflow_, place_);
        Place at = place_;
        at.page = target.page;
        if (Get32(overflow_.data() + kOwnerOffset) != definition_.page) {
            file_.Damaged(at, "a row points to a page of another table");
        }
        const PageRow moved = FindRow(file_, overflow_, target.slot, at, true);
        row = overflow_.data() + moved.start;
        size = moved.end - moved.start;
        // The walk stops at the first row that is not a pointer. Its bytes stay valid only until
        // overflow_ is read again.
        if (!moved.pointer) return {row, size};
    }
    file_.Damaged(place_, "the pointers of a moved row form a loop");
}

}  // namespace cdb::jet
