// long_value.h - Memo and OLE values, which may live outside their row.
//
// In the row such a value is a 12-byte header: u32 length in the low 30
// bits with the kind in the top two, a RowPointer, 4 unused bytes.  Kinds:
//   0x80  inline: the bytes follow the header in the row;
//   0x40  on one page: the whole row the pointer names;
//   0x00  chained: each row named starts with the RowPointer of the next
//         row, then holds a piece of the value.
// Long-value pages are laid out like data pages.

#ifndef AAP_DB_ENGINE_JET_LONG_VALUE_H_
#define AAP_DB_ENGINE_JET_LONG_VALUE_H_

#include <cstdint>
#include <string>
#include <unordered_set>

#include "db/engine/jet/page_file.h"

namespace cdb::jet {

class LongValueReader {
  public:
    explicit LongValueReader(PageFile& file) : file_(file), page_(file.NewBuffer()) {}

    // Replaces `out` with the value whose row field is [field, field + size).
    // The stored length must be found whole; a chain that comes back to a
    // row it passed, or that runs out early, is damage reported at `place`.
    void Read(const std::uint8_t* field, std::size_t size, const Place& place, std::string& out);

  private:
    // The bytes of the row at `pointer`, read into page_.
    std::pair<const std::uint8_t*, std::size_t> Row(RowPointer pointer, const Place& place);

    PageFile& file_;
    PageBuffer page_;
    std::unordered_set<std::uint32_t> seen_;  // page << 8 | slot of the rows a chain passed
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_LONG_VALUE_H_
