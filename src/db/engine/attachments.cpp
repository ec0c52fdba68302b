// attachments.cpp - databases named by IN "path": found again when already
// attached, reused when open elsewhere in the process, else attached to the
// connection by their kind (SQLite read in place, Jet through a working
// copy of their own), detached when room is needed.
#include "db/engine/attachments.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "db/engine/cdb_exception.h"
#include "db/engine/connection.h"
#include "db/engine/engine_internal.h"
#include "db/engine/file_inspection.h"
#include "db/engine/file_system.h"
#include "db/engine/open_databases.h"

namespace cdb::internal {

namespace {

// A path in a form that two spellings of it share (absolute, "." and ".."
// resolved; links are not followed).
std::string SamePathKey(const std::string& fs) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fs, error);
    return (error ? std::filesystem::path(fs) : absolute).lexically_normal().string();
}

}  // namespace

Catalog* DatabaseImpl::CatalogForPath(const std::string& path, const std::string& where) {
    const std::string what = TheDatabase(path) + " named in " + where;
    const std::string fs = files::PathToOpen(path);
    // By the path first (the file may be gone), then by what it names now.
    CheckPinnedCopiesOf(fs, nullptr);
    const InspectedFile file = InspectFile(fs, what);
    CheckPinnedCopiesOf(fs, &file.key);
    if (file.key == key_) return main_.get();
    if (Attachment* attached = ReusableAttachment(file.key)) {
        used_.push_back(attached->id);
        return attached->catalog.get();
    }

    MakeRoomForAttachment();
    auto a = std::make_unique<Attachment>();
    a->id = nextAttachment_++;
    a->alias = "x" + std::to_string(a->id);
    a->key = file.key;
    a->fsPath = fs;
    a->display = path;
    AttachFile(*a, file, what);
    a->catalog = std::make_unique<SchemaCatalog>(db_, a->alias, path, a->jet.get());
    try {
        a->catalog->Validate();
        // SQLite opened the file by its path: still the file pinned above?
        if (a->pin) a->pin->CheckUnchanged(fs, path);
    } catch (...) {
        Detach(a->alias);
        throw;
    }
    used_.push_back(a->id);
    attachments_.push_back(std::move(a));
    return attachments_.back()->catalog.get();
}

DatabaseImpl::Attachment* DatabaseImpl::ReusableAttachment(const FileKey& key) {
    for (auto& a : attachments_) {
        if (a->stale || !(a->key == key)) continue;
        if (a->jet && !a->jet->IsOpen()) {
            a->stale = true;  // the database whose Jet tables it shared was closed
            continue;
        }
        return a.get();
    }
    return nullptr;
}

// Attaches `file` as `a`.  A database of this process that has the file
// open is reused: a Jet company's working copy with its declared tables, a
// writable SQLite file as it stands.  Else a SQLite file is attached in
// place and a Jet file gets a working copy of its own.
void DatabaseImpl::AttachFile(Attachment& a, const InspectedFile& file, const std::string& what) {
    std::shared_ptr<DatabaseImpl> owner = FindOpenDatabase(file.key);
    if (owner.get() == this) owner.reset();
    // The file stays pinned while attached: the pin of the database that
    // has it open, or our own from InspectFile.  A writable database of this
    // process changes under its own hands and is not pinned.
    a.pin = owner ? owner->pin_ : file.pin;
    if (owner && owner->GetKind() == Kind::Jet) {
        a.temp = owner->JetCopy();
        Attach(FileUri(a.temp->Path(), "mode=ro"), a.alias, a.display);
        a.jet = owner->JetTables();
    } else if (owner && owner->GetKind() == Kind::SqliteWritable) {
        Attach(FileUri(owner->FsPath(), "mode=ro"), a.alias, a.display);
    } else if (file.IsSqlite()) {
        CheckSqliteHeader(file, what);
        CheckNoPendingChanges(a.fsPath, what);
        Attach(FileUri(a.fsPath, "immutable=1"), a.alias, a.display);
    } else if (file.IsJet()) {
        AttachPrivateJet(a, file, what);
    } else {
        throw CdbException("Cannot open " + what +
                           ": it is neither a SQLite nor a Jet (.mdb) database file");
    }
}

void DatabaseImpl::AttachPrivateJet(Attachment& a, const InspectedFile& file,
                                    const std::string& what) {
    std::unique_ptr<jet::JetTableLoader> loader = OpenJetLoader(a.fsPath, a.display, file.Head());
    a.temp = NewJetWorkingCopy();
    Attach(FileUri(a.temp->Path(), nullptr), a.alias, a.display);
    try {
        // An in-memory journal, not none: a table declaration that fails
        // rolls back and leaves nothing in the copy.
        Exec(db_, "PRAGMA " + QuoteIdent(a.alias) + ".journal_mode=MEMORY",
             "Cannot prepare the working copy of " + what);
    } catch (...) {
        Detach(a.alias);
        throw;
    }
    a.jet = std::make_shared<JetSource>(std::move(loader), db_, a.alias, a.display);
}

void DatabaseImpl::Attach(const std::string& uri, const std::string& alias,
                          const std::string& display) {
    sqlite3_stmt* st = nullptr;
    std::string sql = "ATTACH DATABASE ?1 AS " + QuoteIdent(alias);
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    std::string msg = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        throw CdbException("Cannot open " + TheDatabase(display) +
                           " named in an IN clause: " + msg);
    }
    // A database named in an IN clause is read in passing by the queries
    // that name it, mostly by whole scans: a small page cache serves them,
    // and a large one would only add to the process's memory.
    const std::string cache =
        "PRAGMA " + QuoteIdent(alias) + ".cache_size=-" + std::to_string(kSmallCacheKiB);
    sqlite3_exec(db_, cache.c_str(), nullptr, nullptr, nullptr);
}

bool DatabaseImpl::Detach(const std::string& alias) {
    const std::string sql = "DETACH DATABASE " + QuoteIdent(alias);
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void DatabaseImpl::MakeRoomForAttachment() {
    const int limit = sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1);
    if (static_cast<int>(attachments_.size()) < limit) return;
    for (size_t i = 0; i < attachments_.size();) {
        Attachment& a = *attachments_[i];
        bool inUse = a.users > 0 || std::find(used_.begin(), used_.end(), a.id) != used_.end();
        if (!inUse && Detach(a.alias)) {
            attachments_.erase(attachments_.begin() + static_cast<long>(i));
            if (static_cast<int>(attachments_.size()) < limit) return;
            continue;
        }
        ++i;
    }
    throw CdbException("Too many other databases are in use by open recordsets of '" + display_ +
                       "' (at most " + std::to_string(limit) + "); close some recordsets first");
}

void DatabaseImpl::CheckPinnedCopiesOf(const std::string& fs, const FileKey* key) const {
    // A database of this process reads this file (`key`, when known), or
    // read what this path named when it was opened: it must still be the
    // same, unchanged file, or one query would read two files.
    const std::string wanted = SamePathKey(fs);
    auto check = [&](const DatabaseImpl& d) {
        if (d.pin_ && ((key != nullptr && d.key_ == *key) || SamePathKey(d.fsPath_) == wanted)) {
            d.CheckFilesUnchanged({});
        }
    };
    check(*this);
    ForEachLiveDatabase([&](const DatabaseImpl& d) {
        if (&d != this && d.IsOpen()) check(d);
    });
    for (const auto& a : attachments_) {
        if (!a->stale && a->pin &&
            ((key != nullptr && a->key == *key) || SamePathKey(a->fsPath) == wanted)) {
            a->pin->CheckUnchanged(a->fsPath, a->display);
        }
    }
}

void DatabaseImpl::ReleaseAttachments(const std::vector<int>& ids) {
    for (int id : ids) {
        for (auto& a : attachments_) {
            if (a->id == id && a->users > 0) --a->users;
        }
    }
}

}  // namespace cdb::internal
