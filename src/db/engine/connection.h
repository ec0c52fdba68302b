// connection.h - the SQLite connections of the engine: opening one (always
// by a file: URI, with the engine's SQL functions and the Jet module
// registered), running a statement whose failure is a CdbException, and
// the URI of a file.

#ifndef AAP_DB_ENGINE_CONNECTION_H_
#define AAP_DB_ENGINE_CONNECTION_H_

#include <string>

struct sqlite3;

namespace cdb::internal {

// The page cache, in KiB, of a database the engine reads in passing (a
// scratch database, one named in an IN clause): small, which also bounds
// what a sort keeps in memory before it spills.
inline constexpr int kSmallCacheKiB = 512;

// Opens `uri` with `flags` (SQLITE_OPEN_URI and SQLITE_OPEN_NOMUTEX are
// added) and registers the engine's functions (value_codec.h) and the
// module "cdb_jet" (jet/jet_virtual_table.h).  Throws CdbException naming
// `what`.
sqlite3* OpenConnection(const std::string& uri, int flags, const std::string& what);

// Runs `sql`; throws CdbException "`doing`: <SQLite's message>".
void Exec(sqlite3* db, const std::string& sql, const std::string& doing);

// A file: URI for a file system path, percent-escaped, made absolute, with
// `query` ("immutable=1", "mode=ro") when not null or empty.
std::string FileUri(const std::string& fsPath, const char* query);

// "the database 'path'", as messages name a database.
std::string TheDatabase(const std::string& display);

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_CONNECTION_H_
