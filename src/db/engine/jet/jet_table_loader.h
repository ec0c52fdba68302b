// jet_table_loader.h - copies tables of a Jet (.mdb) file into SQLite.
//
// The engine runs every query over SQLite.  For a Jet company it keeps a
// private SQLite database in which the tables a query names are declared on
// first use, as virtual tables that read the Jet file (jet_virtual_table.h
// lists their declared types and values).  This is the one door between the
// engine and the Jet reader (jet_database.h), which runs in the calling
// process.

#ifndef AAP_DB_ENGINE_JET_JET_TABLE_LOADER_H_
#define AAP_DB_ENGINE_JET_JET_TABLE_LOADER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace cdb::jet {

// How many of a file's first bytes JetTableLoader::Open takes as its first
// page (a Jet 3 page; the header of either version fits in it).
inline constexpr std::size_t kJetFirstPageBytes = 2048;

// True when `head`, the first bytes of a file, says it is a Jet database.
bool LooksLikeJetFile(std::span<const std::uint8_t> head);

class JetTableLoader {
  public:
    // Opens `mdbPath` and reads its catalog.  Throws CdbException (naming
    // the file) when it is not a readable Jet 3 or Jet 4 file.  `firstPage`:
    // the file's first kJetFirstPageBytes bytes when the caller has read
    // them already, so that the header is not read again.
    static std::unique_ptr<JetTableLoader> Open(const std::string& mdbPath,
                                                std::span<const std::uint8_t> firstPage = {});
    virtual ~JetTableLoader() = default;

    // The user tables of the file (its own and linked ones), as stored (UTF-8).
    virtual const std::vector<std::string>& TableNames() const = 0;

    // Declares table `name` (as listed by TableNames) in schema `schema` of
    // `db`, whose connection has the module of jet_virtual_table.h, reading
    // it whole once.  Throws CdbException when the table cannot be read
    // whole; nothing of it is left in `db` then.
    virtual void LoadTable(const std::string& name, sqlite3* db,
                           const std::string& schema = "main") = 0;
};

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_JET_TABLE_LOADER_H_
