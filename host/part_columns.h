// part_columns.h - the names under which the account parts appear in the
// output.
//
// Part names come from the company and may be anything: "Category",
// "Description", two parts whose names differ only in case.  One rule keeps
// every name of a CSV header and of a JSON object apart without regard to
// case:
//   - each part slot gets its part name (UTF-8); where it compares equal,
//     without regard to case, to the name of an earlier slot, "_2", "_3",
//     ... is added until it no longer does; an empty name becomes "slot_N";
//   - in CSV files, where part columns stand beside fixed ones, a part's
//     column is "part_" followed by that name (part_Account, part_Dept);
//   - in JSON Lines, where parts are members of objects of their own
//     ("account", "linked"), the name is used as it is.

#ifndef AAP_HOST_PART_COLUMNS_H_
#define AAP_HOST_PART_COLUMNS_H_

#include <string>
#include <vector>

#include "aap/host_records.h"

namespace aap::host {

inline constexpr char kPartColumnPrefix[] = "part_";

// One name per part slot (base parts, then linked parts), made unique as
// above.
std::vector<std::string> PartNames(const aap::AccountStructure& structure);

// The CSV column of a part.
inline std::string PartColumn(const std::string& partName) {
    return kPartColumnPrefix + partName;
}

}  // namespace aap::host

#endif  // AAP_HOST_PART_COLUMNS_H_
