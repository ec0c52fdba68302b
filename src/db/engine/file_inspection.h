// file_inspection.h - what a database file is, told from its first bytes,
// and the checks a SQLite file passes before it is read.
//
// A file to be opened (a company, a file named by IN "path") is inspected
// once: it must be a non-empty regular file; it is pinned (file_pin.h) and
// its first page is read, once.  Those bytes tell a SQLite file ("SQLite
// format 3") from a Jet file, and they are what the Jet reader takes as the
// file's header (jet::JetTableLoader::Open), so that the header is read once
// per open.
//
// A SQLite file is read with immutable=1, which trusts the file as it is:
// so a truncated file, a damaged header, a write-ahead log or a hot rollback
// journal beside it are refused first, with a message that says what to do.

#ifndef AAP_DB_ENGINE_FILE_INSPECTION_H_
#define AAP_DB_ENGINE_FILE_INSPECTION_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "db/engine/file_pin.h"
#include "db/engine/file_system.h"
#include "db/engine/jet/jet_table_loader.h"

namespace cdb::internal {

// A database file as inspected, before it is opened as a database.
struct InspectedFile {
    files::FileKey key;
    uint64_t size = 0;
    // The first bytes: a SQLite header (100 bytes) and a Jet page fit.
    uint8_t head[jet::kJetFirstPageBytes] = {};
    size_t headLength = 0;
    std::shared_ptr<PinnedFile> pin;  // the file held open from here on

    std::span<const uint8_t> Head() const { return {head, headLength}; }
    bool IsSqlite() const;
    bool IsJet() const { return jet::LooksLikeJetFile(Head()); }
};

// Checks that `fsPath` names a non-empty regular file, pins it and reads
// its first bytes.  Throws CdbException naming `what` ("the database 'x'").
InspectedFile InspectFile(const std::string& fsPath, const std::string& what);

// Refuses a SQLite file whose header is damaged or that is shorter than its
// header says.
void CheckSqliteHeader(const InspectedFile& file, const std::string& what);

// Refuses a SQLite file to be read with immutable=1 while changes beside it
// are not in it: a non-empty write-ahead log ("-wal") or a hot rollback
// journal ("-journal").
void CheckNoPendingChanges(const std::string& fsPath, const std::string& what);

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_FILE_INSPECTION_H_
