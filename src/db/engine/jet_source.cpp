// jet_source.cpp - declaring a Jet file's tables on first use, opening its
// loader (or the one a test puts in its place), and its working copy.
#include "db/engine/jet_source.h"

#include <exception>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"
#include "db/engine/jet/jet_table_loader.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal {

namespace {

// Set only by tests; null means the real loader.
JetLoaderFactory* g_loaderFactory = nullptr;

}  // namespace

// names_ is filled from loader_, which works only because loader_ is declared before names_ and so
// is moved in first.
JetSource::JetSource(std::unique_ptr<jet::JetTableLoader> loader, sqlite3* db, std::string schema,
                     std::string display)
    : loader_(std::move(loader)),
      db_(db),
      schema_(std::move(schema)),
      display_(std::move(display)),
      names_(loader_->TableNames()) {}

JetSource::~JetSource() = default;

void JetSource::Load(const std::string& utf8Name) {
    // After Close, any table not yet declared fails with this message instead of reaching a
    // released loader.
    if (db_ == nullptr) {
        throw CdbException("The Jet database '" + display_ +
                           "' was closed while a query still needed its table '" +
                           text::Utf8ToCp1252(utf8Name) + "'");
    }
    // A table is declared at most once per source; repeated names return at once.
    if (declared_.count(utf8Name) != 0) return;
    try {
        loader_->LoadTable(utf8Name, db_, schema_);
    } catch (const CdbException&) {
        // Messages already in the engine's form pass through unchanged; other exceptions are
        // wrapped to name both table and file.
        throw;
    } catch (const std::exception& e) {
        throw CdbException("Cannot read the table '" + text::Utf8ToCp1252(utf8Name) +
                           "' of the Jet database '" + display_ + "': " + e.what());
    }
    // Marked only after LoadTable succeeded, so a table whose load threw is tried again on the
    // next call.
    declared_.insert(utf8Name);
}

void JetSource::Close() {
    // Clearing db_ makes IsOpen false and Load refuse; names_ is kept, so Names() still answers
    // after closing.
    db_ = nullptr;
    loader_.reset();
}

std::unique_ptr<jet::JetTableLoader> OpenJetLoader(const std::string& fsPath,
                                                   const std::string& display,
                                                   std::span<const uint8_t> head) {
    try {
        // A test factory gets only the path; `head` is used by the real loader alone.
        if (g_loaderFactory != nullptr) return (*g_loaderFactory)(fsPath);
        return jet::JetTableLoader::Open(fsPath, head);
    } catch (const CdbException&) {
        throw;
    } catch (const std::exception& e) {
        throw CdbException("Cannot read the Jet database '" + display + "': " + e.what());
    }
}

std::shared_ptr<PrivateFile> NewJetWorkingCopy() {
    std::shared_ptr<PrivateFile> copy = PrivateFile::Reserve("jet-copy");
    // An empty string means the file was created; on failure the throw drops the only reference,
    // and the PrivateFile destructor removes the name again.
    const std::string failure = files::CreateNewFile(copy->Path());
    if (!failure.empty()) {
        throw CdbException("Cannot create the working copy '" + copy->Path() +
                           "' of a Jet database: " + failure);
    }
    return copy;
}

void SetJetLoaderFactoryForTesting(JetLoaderFactory factory) {
    delete g_loaderFactory;
    // An empty function restores the real loader by leaving the pointer null.
    g_loaderFactory = factory ? new JetLoaderFactory(std::move(factory)) : nullptr;
}

}  // namespace cdb::internal
