// open_databases.cpp - the registry of the databases open in this process:
// a plain pointer, made on first use and freed once empty.
#include "db/engine/open_databases.h"

#include <algorithm>
#include <vector>

#include "db/engine/engine_internal.h"

namespace cdb::internal {

namespace {

// Null while no database is registered; allocated on the first registration.
std::vector<std::weak_ptr<DatabaseImpl>>* g_openDatabases = nullptr;

}  // namespace

void ForgetGoneDatabases() {
    if (g_openDatabases == nullptr) return;
    auto& v = *g_openDatabases;
    // Drops entries whose database has been destroyed.
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& w) { return w.expired(); }), v.end());
    // Freed as soon as it is empty, so the registry never outlives the last database.
    if (v.empty()) {
        delete g_openDatabases;
        g_openDatabases = nullptr;
    }
}

void RegisterOpenDatabase(const std::shared_ptr<DatabaseImpl>& database) {
    // Pruning first keeps dead entries from piling up as databases come and go.
    ForgetGoneDatabases();
    if (g_openDatabases == nullptr) g_openDatabases = new std::vector<std::weak_ptr<DatabaseImpl>>;
    g_openDatabases->push_back(database);
}

std::shared_ptr<DatabaseImpl> FindOpenDatabase(const files::FileKey& key) {
    ForgetGoneDatabases();
    if (g_openDatabases == nullptr) return nullptr;
    for (const auto& w : *g_openDatabases) {
        auto d = w.lock();
        // A database that is still alive but closed is never handed out for reuse.
        if (d && d->IsOpen() && d->Key() == key) return d;
    }
    return nullptr;
}

void ForEachLiveDatabase(const std::function<void(DatabaseImpl&)>& visit) {
    // Does not prune or test IsOpen: closed but live databases are visited too.
    if (g_openDatabases == nullptr) return;
    for (const auto& w : *g_openDatabases) {
        if (auto d = w.lock()) visit(*d);
    }
}

}  // namespace cdb::internal
