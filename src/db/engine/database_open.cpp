// database_open.cpp - opening a database (its kind told by its first bytes:
// SQLite or Jet), creating one, closing it, and the checks that its files
// are still the ones opened.
#include <sqlite3.h>

#include <atomic>

#include "db/engine/attachments.h"
#include "db/engine/cdb_exception.h"
#include "db/engine/connection.h"
#include "db/engine/engine_internal.h"
#include "db/engine/file_inspection.h"
#include "db/engine/file_system.h"
#include "db/engine/open_databases.h"
#include "db/engine/text_cp1252.h"

namespace cdb::internal {

namespace {

// The private folders that ended processes left behind go when this
// process opens its first database.
void SweepPrivateFoldersOnce() {
    static std::atomic<bool> swept{false};
    if (!swept.exchange(true)) RemoveAbandonedPrivateFolders();
}

}  // namespace

std::shared_ptr<DatabaseImpl> DatabaseImpl::Open(const char* path, bool readOnly) {
    if (path == nullptr || *path == '\0') {
        throw CdbException("Cannot open a database: no file name was given");
    }
    SweepPrivateFoldersOnce();
    const std::string display = path;
    const std::string what = TheDatabase(display);
    const std::string fs = files::PathToOpen(display);
    const InspectedFile file = InspectFile(fs, what);

    std::shared_ptr<DatabaseImpl> d(new DatabaseImpl);
    d->display_ = display;
    d->fsPath_ = fs;
    d->key_ = file.key;
    // A database opened to be read keeps its file pinned (file_pin.h); one
    // opened to be written changes under our own hands.
    if (readOnly) d->pin_ = file.pin;
    if (file.IsSqlite()) {
        d->OpenSqlite(file, readOnly, what);
    } else if (file.IsJet()) {
        d->OpenJet(file, what);
    } else {
        throw CdbException("Cannot open " + what +
                           ": it is neither a SQLite nor a Jet (.mdb) database file");
    }
    RegisterOpenDatabase(d);
    return d;
}

void DatabaseImpl::OpenSqlite(const InspectedFile& file, bool readOnly, const std::string& what) {
    CheckSqliteHeader(file, what);
    if (readOnly) {
        CheckNoPendingChanges(fsPath_, what);
        kind_ = Kind::SqliteCompany;
        db_ = OpenConnection(FileUri(fsPath_, "immutable=1"), SQLITE_OPEN_READONLY, what);
    } else {
        kind_ = Kind::SqliteWritable;
        db_ = OpenConnection(FileUri(fsPath_, nullptr), SQLITE_OPEN_READWRITE, what);
    }
    main_ = std::make_unique<SchemaCatalog>(db_, "main", display_, nullptr);
    try {
        main_->Validate();
    } catch (...) {
        Close();
        throw;
    }
}

// The working copy is made and opened; the Jet file's tables are declared
// in it as queries name them.
void DatabaseImpl::OpenJet(const InspectedFile& file, const std::string& what) {
    kind_ = Kind::Jet;
    std::unique_ptr<jet::JetTableLoader> loader = OpenJetLoader(fsPath_, display_, file.Head());
    copy_ = NewJetWorkingCopy();
    db_ = OpenConnection(FileUri(copy_->Path(), nullptr),
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "the working copy of " + what);
    try {
        Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;",
             "Cannot prepare the working copy of " + what);
    } catch (...) {
        Close();
        throw;
    }
    mainJet_ = std::make_shared<JetSource>(std::move(loader), db_, "main", display_);
    main_ = std::make_unique<SchemaCatalog>(db_, "main", display_, mainJet_.get());
}

std::shared_ptr<DatabaseImpl> DatabaseImpl::Create(const char* path) {
    if (path == nullptr || *path == '\0') {
        throw CdbException("Cannot create a database: no file name was given");
    }
    const std::string display = path;
    return CreateAt(files::PathToCreate(display), display, nullptr);
}

std::shared_ptr<DatabaseImpl> DatabaseImpl::CreatePrivate(const char* stem) {
    SweepPrivateFoldersOnce();
    // The name is made in file system form and stays in it: turned into a
    // host path and back, a temporary folder whose path holds characters
    // outside ASCII would name another (missing) folder.
    std::shared_ptr<PrivateFile> file = PrivateFile::Reserve(stem);
    const std::string fs = file->Path();
    return CreateAt(fs, text::Utf8ToCp1252(fs), std::move(file));
}

std::shared_ptr<DatabaseImpl> DatabaseImpl::CreateAt(const std::string& fs,
                                                     const std::string& display,
                                                     std::shared_ptr<PrivateFile> privateFile) {
    SweepPrivateFoldersOnce();
    const std::string what = TheDatabase(display);
    const std::string failure = files::CreateNewFile(fs);
    if (!failure.empty()) throw CdbException("Cannot create " + what + ": " + failure);
    std::shared_ptr<DatabaseImpl> d(new DatabaseImpl);
    d->display_ = display;
    d->fsPath_ = fs;
    d->kind_ = Kind::SqliteWritable;
    d->copy_ = std::move(privateFile);
    try {
        d->db_ = OpenConnection(FileUri(fs, nullptr), SQLITE_OPEN_READWRITE, what);
        // A file of the private folder (a scratch database) dies with the
        // process: its writes need no journal on disk and no wait for the
        // disk.  Made by CreatePrivate it holds its private name; the path
        // test catches one created by name in the folder.
        if (d->copy_ != nullptr || IsPrivateFilePath(fs)) {
            // A small page cache: what it holds is small, or read once.
            Exec(d->db_,
                 "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; PRAGMA cache_size=-" +
                     std::to_string(kSmallCacheKiB) + ";",
                 "Cannot create " + what);
        }
        Exec(d->db_, "CREATE TABLE MSysCdbQueries (Name TEXT NOT NULL, SQL TEXT NOT NULL)",
             "Cannot create " + what);
    } catch (...) {
        if (d->db_) sqlite3_close_v2(d->db_);
        d->db_ = nullptr;
        files::RemoveFile(fs);
        throw;
    }
    const files::FileStatus status = files::Status(fs);
    if (status.kind == files::FileKind::Regular) d->key_ = status.key;
    d->main_ = std::make_unique<SchemaCatalog>(d->db_, "main", display, nullptr);
    RegisterOpenDatabase(d);
    return d;
}

DatabaseImpl::~DatabaseImpl() {
    Close();
    ForgetGoneDatabases();  // this database's own entry has expired by now
}

void DatabaseImpl::Close() {
    for (auto& w : recordsets_) {
        if (auto rs = w.lock()) rs->Close();
    }
    recordsets_.clear();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    attachments_.clear();
    main_.reset();
    // Other databases may share the Jet tables: they learn it is closed.
    if (mainJet_) mainJet_->Close();
    mainJet_.reset();
    copy_.reset();
    pin_.reset();
}

void DatabaseImpl::CheckFilesUnchanged(const std::vector<int>& attachmentIds) const {
    if (pin_) pin_->CheckUnchanged(fsPath_, display_);
    for (int id : attachmentIds) {
        for (const auto& a : attachments_) {
            if (a->id == id && a->pin) a->pin->CheckUnchanged(a->fsPath, a->display);
        }
    }
}

void DatabaseImpl::CheckOpen(const char* doing) const {
    if (db_ == nullptr) {
        throw CdbException(std::string("Cannot ") + doing + ": the database '" + display_ +
                           "' is closed");
    }
}

}  // namespace cdb::internal
