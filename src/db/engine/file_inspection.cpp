// file_inspection.cpp - inspecting a database file: its kind, its pin and
// first bytes, the SQLite header against the file's length, and the -wal and
// -journal files beside a SQLite file.
#include "db/engine/file_inspection.h"

#include <cstring>

#include "db/engine/cdb_exception.h"

namespace cdb::internal {

namespace {

constexpr size_t kSqliteHeaderSize = 100;

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void CheckRegularNonEmpty(const std::string& fsPath, const std::string& what) {
    const files::FileStatus status = files::Status(fsPath);
    switch (status.kind) {
        case files::FileKind::Missing:
            throw CdbException("Cannot open " + what + ": the file does not exist");
        case files::FileKind::Unreadable:
            throw CdbException("Cannot open " + what + ": " + status.error);
        case files::FileKind::Folder:
            throw CdbException("Cannot open " + what + ": it is a folder, not a database file");
        case files::FileKind::Other:
            throw CdbException("Cannot open " + what + ": it is not a regular file");
        case files::FileKind::Regular:
            break;
    }
    if (status.size == 0) {
        throw CdbException("Cannot open " + what + ": the file is empty (0 bytes), not a database");
    }
}

// immutable=1 would silently ignore rows that sit in a -wal file.
void CheckNoWal(const std::string& fsPath, const std::string& what) {
    std::string wal = fsPath + "-wal";
    const files::FileStatus status = files::Status(wal);
    if (status.kind == files::FileKind::Regular && status.size > 0) {
        throw CdbException("Cannot open " + what + " read-only: a write-ahead log ('" + wal +
                           "', " + std::to_string(status.size) +
                           " bytes) holds changes not yet in the database file. Checkpoint it "
                           "first (for example: sqlite3 <file> \"PRAGMA wal_checkpoint(TRUNCATE);\""
                           "), then open it again");
    }
}

// immutable=1 would equally ignore a hot rollback journal: the changes of a
// writer that stopped half way, which SQLite rolls back on the next write
// open.  Refused too.
void CheckNoHotJournal(const std::string& fsPath, const std::string& what) {
    static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::string journal = fsPath + "-journal";
    unsigned char head[8] = {};
    size_t n = 0;
    try {
        n = files::ReadHead(journal, head, sizeof head, "the rollback journal");
    } catch (const CdbException&) {
        return;  // none, or one that cannot be read: left to SQLite
    }
    if (n == 8 && std::memcmp(head, kMagic, 8) == 0) {
        throw CdbException("Cannot open " + what + " read-only: the rollback journal '" + journal +
                           "' holds an unfinished change. Open the database once with a program "
                           "that can write it (for example: sqlite3 <file> \"PRAGMA "
                           "integrity_check;\") so that SQLite rolls the change back, then open "
                           "it again");
    }
}

}  // namespace

bool InspectedFile::IsSqlite() const {
    return headLength >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0;
}

InspectedFile InspectFile(const std::string& fsPath, const std::string& what) {
    CheckRegularNonEmpty(fsPath, what);
    InspectedFile f;
    f.pin = PinnedFile::Open(fsPath, what);
    const FileIdentity& id = f.pin->Identity();
    f.key = files::FileKey{id.device, id.file};
    f.size = static_cast<uint64_t>(id.size);
    f.headLength = f.pin->Read(f.head, sizeof f.head, 0, what);
    return f;
}

// The header of a SQLite file against its length: a truncated copy is
// refused here rather than failing somewhere in the middle of a query.
void CheckSqliteHeader(const InspectedFile& f, const std::string& what) {
    if (f.headLength < kSqliteHeaderSize) {
        throw CdbException("Cannot open " + what + ": the SQLite file is truncated (" +
                           std::to_string(f.size) + " bytes, shorter than its header)");
    }
    uint32_t pageSize = (uint32_t{f.head[16]} << 8) | f.head[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        throw CdbException("Cannot open " + what + ": the SQLite header is damaged (page size " +
                           std::to_string(pageSize) + ")");
    }
    const uint32_t pages = Be32(f.head + 28);
    const uint32_t changes = Be32(f.head + 24);
    const uint32_t validFor = Be32(f.head + 92);
    if (pages != 0 && changes == validFor) {
        const uint64_t expected = uint64_t{pages} * pageSize;
        if (f.size < expected) {
            throw CdbException("Cannot open " + what + ": the SQLite file is truncated (" +
                               std::to_string(f.size) + " bytes, its header says " +
                               std::to_string(expected) + ")");
        }
    }
}

void CheckNoPendingChanges(const std::string& fsPath, const std::string& what) {
    CheckNoWal(fsPath, what);
    CheckNoHotJournal(fsPath, what);
}

}  // namespace cdb::internal
