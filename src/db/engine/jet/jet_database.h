// jet_database.h - a Jet 3 or Jet 4 file, read-only: its user tables and
// their rows.
//
// This is the reader's front door.  It holds no global state, reads no
// environment and writes nothing anywhere; every failure is a CdbException
// naming the file (and the table and page where known).
//
// A linked table is read from its source file: the path stored with the
// link when that names a file, else the file of the same name in the folder
// of the linking file (the stored path is the one the linking database saw
// on its machine, usually a Windows path).  The source is opened read-only
// with the same checks as any Jet file, and may itself link on, up to
// kMaxLinkDepth files deep.

#ifndef AAP_DB_ENGINE_JET_JET_DATABASE_H_
#define AAP_DB_ENGINE_JET_JET_DATABASE_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "db/engine/jet/page_file.h"
#include "db/engine/jet/system_catalog.h"
#include "db/engine/jet/table_reader.h"

namespace cdb::jet {

inline constexpr int kMaxLinkDepth = 8;

class JetDatabase {
  public:
    // Opens the file at `path` (UTF-8) and reads its catalog.  `firstPage`:
    // the file's first bytes when the caller has read them (PageFile::Open).
    static std::unique_ptr<JetDatabase> Open(const std::string& path,
                                             std::span<const std::uint8_t> firstPage = {});
    // The same for a file already open; `path` names it in messages and is
    // where linked sources are looked for.
    static std::unique_ptr<JetDatabase> Open(std::unique_ptr<ReadOnlyFile> file,
                                             const std::string& path);

    const std::string& Path() const { return file_->Path(); }

    // The user tables (local and linked), in catalog order.
    const std::vector<CatalogEntry>& Tables() const { return tables_; }

    // A reader of the table named exactly `name` (a name from Tables()).
    // Throws CdbException when there is no such table, when it is linked and
    // its source cannot be found or read, or when it is damaged.
    std::unique_ptr<TableReader> OpenTable(const std::string& name) const;

  private:
    explicit JetDatabase(std::shared_ptr<PageFile> file);
    std::unique_ptr<TableReader> OpenTable(const std::string& name, int depth) const;
    std::unique_ptr<TableReader> OpenLinked(const CatalogEntry& link, int depth) const;

    std::shared_ptr<PageFile> file_;
    std::vector<CatalogEntry> tables_;
};

// The file a link's stored path leads to: `stored` when it can be opened,
// else the file of its name (after the last '\' or '/') beside
// `linkingFile`.  Throws CdbException naming the link and the path when
// neither can.
std::unique_ptr<PageFile> OpenLinkedSource(const std::string& stored,
                                           const std::string& linkingFile,
                                           const std::string& linkName);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_JET_DATABASE_H_
