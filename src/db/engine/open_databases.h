// open_databases.h - the databases open in this process.
//
// A path named by IN "path" that names a database already open in this
// process (the same file: FileKey) reuses that database rather than opening
// the file again: a Jet company's working copy keeps its declared tables, a
// writable database is read as it stands.  This registry is how one
// database finds another.  It holds weak references only, so it never keeps
// a database alive, and it is freed again once empty: static destructors of
// other objects (the converter state of a module) may still close databases
// after a static registry would have gone, and a module that is unloaded
// must not leave it behind.

#ifndef AAP_DB_ENGINE_OPEN_DATABASES_H_
#define AAP_DB_ENGINE_OPEN_DATABASES_H_

#include <functional>
#include <memory>

#include "db/engine/file_system.h"

namespace cdb::internal {

class DatabaseImpl;

// Adds `database`, open now, to the registry.
void RegisterOpenDatabase(const std::shared_ptr<DatabaseImpl>& database);

// Drops the entries of databases that are gone (a database's destructor
// calls this for its own).
void ForgetGoneDatabases();

// The open database whose file is `key`, or null.
std::shared_ptr<DatabaseImpl> FindOpenDatabase(const files::FileKey& key);

// Calls `visit` for every database still alive, open or not.
void ForEachLiveDatabase(const std::function<void(DatabaseImpl&)>& visit);

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_OPEN_DATABASES_H_
