// jet_table_loader.cpp - the loader the engine calls: the reader's tables,
// declared in SQLite as virtual tables on request.
#include "db/engine/jet/jet_table_loader.h"

#include <sqlite3.h>

#include <algorithm>

#include "db/engine/cdb_exception.h"
#include "db/engine/jet/database_header.h"
#include "db/engine/jet/jet_database.h"
#include "db/engine/jet/jet_virtual_table.h"

namespace cdb::jet {

// Adapts an open JetDatabase to the JetTableLoader interface, and checks that the first page it
// may be handed is exactly one Jet 3 page. Open opens the file and wraps it in a ReaderLoader,
// which copies the catalog's table names once. LoadTable rejects names not in that list, hands the
// open database to the connection's module, then runs the CREATE VIRTUAL TABLE statement, whose
// creation reads the table whole.
static_assert(kJetFirstPageBytes == kJet3Format.pageSize);

namespace {

class ReaderLoader final : public JetTableLoader {
  public:
    explicit ReaderLoader(std::shared_ptr<JetDatabase> database) : database_(std::move(database)) {
        for (const CatalogEntry& table : database_->Tables()) names_.push_back(table.name);
    }

    const std::vector<std::string>& TableNames() const override { return names_; }

    void LoadTable(const std::string& name, sqlite3* db, const std::string& schema) override {
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
            throw CdbException("The Jet database '" + database_->Path() + "' has no table '" +
                               name + "'");
        }
        // Connect looks the file up by path, so it finds this already open database; if sharing
        // fails, the module opens the file itself.
        ShareJetDatabase(db, database_);  // the module reads through this one
        const std::string sql = DeclareJetTableSql(schema, name, database_->Path(), name);
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Falls back to the connection's message when sqlite3_exec set none; sqlite3_free
            // accepts null.
            const std::string message = error != nullptr ? error : sqlite3_errmsg(db);
            sqlite3_free(error);
            throw CdbException(message);
        }
    }

  private:
    std::shared_ptr<JetDatabase> database_;
    std::vector<std::string> names_;
};

}  // namespace

bool LooksLikeJetFile(std::span<const std::uint8_t> head) {
    return IsJetHeader(head.data(), head.size());
}

std::unique_ptr<JetTableLoader> JetTableLoader::Open(const std::string& mdbPath,
                                                     std::span<const std::uint8_t> firstPage) {
    return std::make_unique<ReaderLoader>(JetDatabase::Open(mdbPath, firstPage));
}

}  // namespace cdb::jet
