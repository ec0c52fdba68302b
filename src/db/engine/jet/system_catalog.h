// system_catalog.h - the tables a Jet file lists in its catalog.
//
// The catalog is the system table MSysObjects, whose definition is always
// on page 2.  Each of its rows is an object of the database; the reader
// keeps the tables that are not the system's own:
//   Type 1  a table of this file (Id: the page of its definition);
//   Type 6  a table linked from another Jet file (Database: that file's
//           path, ForeignName: the table's name there);
//   Type 4  a table linked through ODBC, which cannot be read here.
// System objects carry 0x80000000 or 0x2 in Flags.

#ifndef AAP_DB_ENGINE_JET_SYSTEM_CATALOG_H_
#define AAP_DB_ENGINE_JET_SYSTEM_CATALOG_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/engine/jet/page_file.h"

namespace cdb::jet {

struct CatalogEntry {
    enum class Kind { kLocal, kLinked, kOdbc };
    Kind kind = Kind::kLocal;
    std::string name;                  // UTF-8
    std::uint32_t definitionPage = 0;  // kLocal
    std::string linkedDatabase;        // kLinked: the path as stored
    std::string foreignName;           // kLinked: the table there
};

// The user tables of the file, in catalog order.  Throws CdbException when
// the catalog is damaged.
std::vector<CatalogEntry> ReadSystemCatalog(const std::shared_ptr<PageFile>& file);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_SYSTEM_CATALOG_H_
