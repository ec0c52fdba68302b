// usage_map.h - the pages a table owns, from its usage map.
//
// A table definition points (RowPointer) to a row holding the map of the
// pages the table owns.  Its first byte says which of two kinds it is:
//   0  inline: u32 first page, then a bitmap; bit i (low bit first) set means
//      page first + i is the table's;
//   1  by reference: u32 numbers of usage-map pages (type 0x05; 0 = none),
//      each holding a bitmap from byte 4 on, covering the next
//      (page size - 4) * 8 pages.

#ifndef AAP_DB_ENGINE_JET_USAGE_MAP_H_
#define AAP_DB_ENGINE_JET_USAGE_MAP_H_

#include <cstdint>
#include <vector>

#include "db/engine/jet/jet_format.h"
#include "db/engine/jet/page_file.h"

namespace cdb::jet {

// The owned pages in ascending order.  Every page number is checked to lie
// in the file.
std::vector<std::uint32_t> ReadUsageMap(PageFile& file, RowPointer map, const Place& place);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_USAGE_MAP_H_
