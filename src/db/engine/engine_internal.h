// engine_internal.h - the objects behind the Cdb* handles.
//
// DatabaseImpl owns one SQLite connection:
//   - a SQLite company file, opened with file:...?immutable=1 (never written);
//   - a writable SQLite file (CreateDatabase, OpenDatabase not read-only, or
//     CreatePrivateDatabase: in the process's private folder, removed on Close);
//   - a Jet file: a SQLite working copy (WAL mode, in the process's private
//     folder, private_files.h; removed on Close and at process end) in which
//     the tables a query names are declared on first use (jet_source.h), as
//     virtual tables that read the Jet file.
// Databases named by IN "path" are ATTACHed to the connection (x1, x2, ...)
// and stay attached while recordsets use them.  Every file opened to be
// read stays pinned (file_pin.h) and is checked before and after each
// query.  A path naming a database open in this process (same device and
// inode; open_databases.h) reuses it: its file (or, for a Jet file, its
// working copy) is attached instead of opening it again.
//
// DatabaseImpl's parts live by concern: opening, creating and closing in
// database_open.cpp (the file inspected first, file_inspection.h), IN "path"
// in attachments.cpp, recordsets and stored queries in database_queries.cpp.
//
// RecordsetImpl streams one prepared statement (recordset.cpp).  Closing a
// database closes its recordsets; a closed recordset throws on every use.

#ifndef AAP_DB_ENGINE_ENGINE_INTERNAL_H_
#define AAP_DB_ENGINE_ENGINE_INTERNAL_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine/file_inspection.h"
#include "db/engine/file_pin.h"
#include "db/engine/file_system.h"
#include "db/engine/jet_source.h"
#include "db/engine/private_files.h"
#include "db/engine/sql/translate.h"
#include "db/engine/variant.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace cdb::internal {

using files::FileKey;

// The catalog of one schema of a connection.
class SchemaCatalog : public Catalog {
  public:
    SchemaCatalog(sqlite3* db, std::string schema, std::string displayPath, JetSource* jet);
    const TableInfo* FindTable(std::string_view name) override;
    const StoredQuery* FindQuery(std::string_view name) override;
    const std::string& DisplayPath() const override { return display_; }
    // Reads the list of tables now (throws CdbException when the schema is
    // not a readable database).
    void Validate();
    void Invalidate();
    bool HasObject(std::string_view name);

  private:
    struct Entry {
        std::string utf8;
        bool rowid = true;
        std::unique_ptr<TableInfo> info;
    };
    void List();
    const TableInfo* Columns(Entry& e);

    sqlite3* db_;
    std::string schema_;
    std::string display_;
    JetSource* jet_;
    bool listed_ = false;
    bool hasQueryTable_ = false;
    std::map<std::string, Entry> tables_;  // by folded Windows-1252 name
    bool queriesRead_ = false;
    std::map<std::string, StoredQuery> queries_;
};

class RecordsetImpl;

class DatabaseImpl : public std::enable_shared_from_this<DatabaseImpl>, public Resolver {
  public:
    enum class Kind { SqliteCompany, SqliteWritable, Jet };

    static std::shared_ptr<DatabaseImpl> Open(const char* path, bool readOnly);
    static std::shared_ptr<DatabaseImpl> Create(const char* path);
    static std::shared_ptr<DatabaseImpl> CreatePrivate(const char* stem);
    ~DatabaseImpl() override;
    DatabaseImpl(const DatabaseImpl&) = delete;
    DatabaseImpl& operator=(const DatabaseImpl&) = delete;

    std::shared_ptr<RecordsetImpl> OpenRecordset(const char* source, int type, int options);
    void CreateQueryDef(const char* name, const char* sql);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Resolver
    Catalog* DefaultCatalog() override { return main_.get(); }
    Catalog* CatalogForPath(const std::string& path, const std::string& where) override;

    const std::string& DisplayPath() const { return display_; }
    sqlite3* Handle() const { return db_; }
    void ReleaseAttachments(const std::vector<int>& ids);

    // For other databases of the process (the reuse rule).
    Kind GetKind() const { return kind_; }
    const FileKey& Key() const { return key_; }
    const std::string& FsPath() const { return fsPath_; }
    std::shared_ptr<PrivateFile> JetCopy() const { return copy_; }
    // A Jet company's tables, declared in its working copy (null for SQLite).
    std::shared_ptr<JetSource> JetTables() const { return mainJet_; }

    // Throws CdbException when the file of this database, or of one of the
    // given attachments, was replaced or changed since it was opened
    // (file_pin.h).  Databases opened to be written are not checked.
    void CheckFilesUnchanged(const std::vector<int>& attachmentIds) const;

  private:
    struct Attachment;
    DatabaseImpl() = default;
    static std::shared_ptr<DatabaseImpl> CreateAt(const std::string& fs, const std::string& display,
                                                  std::shared_ptr<PrivateFile> privateFile);
    void OpenSqlite(const InspectedFile& file, bool readOnly, const std::string& what);
    void OpenJet(const InspectedFile& file, const std::string& what);
    void CheckOpen(const char* doing) const;

    // Recordsets (database_queries.cpp)
    sql::Query TableQuery(const std::string& name, std::string& countSql);
    sqlite3_stmt* Prepare(const std::string& sqliteSql, const std::string& jetSql);
    // The attachments the statement just translated reaches, each once.
    std::vector<int> TakeUsedAttachments();

    // IN "path" (attachments.cpp)
    Attachment* ReusableAttachment(const FileKey& key);
    void MakeRoomForAttachment();
    void AttachFile(Attachment& a, const InspectedFile& file, const std::string& what);
    void AttachPrivateJet(Attachment& a, const InspectedFile& file, const std::string& what);
    void Attach(const std::string& uri, const std::string& alias, const std::string& display);
    bool Detach(const std::string& alias);  // true when detached
    void CheckPinnedCopiesOf(const std::string& fs, const FileKey* key) const;

    sqlite3* db_ = nullptr;
    Kind kind_ = Kind::SqliteCompany;
    FileKey key_;
    std::string display_;  // the path as given (Windows-1252)
    std::string fsPath_;   // the path in the file system
    std::unique_ptr<SchemaCatalog> main_;
    std::shared_ptr<JetSource> mainJet_;  // a Jet company's tables
    std::shared_ptr<PrivateFile> copy_;   // a Jet file's working copy, or a private database
    std::shared_ptr<PinnedFile> pin_;     // the file, when opened to be read
    std::vector<std::unique_ptr<Attachment>> attachments_;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets_;
    std::vector<int> used_;  // attachments reached by the statement being translated
    int nextAttachment_ = 1;
};

class RecordsetImpl {
  public:
    RecordsetImpl(std::shared_ptr<DatabaseImpl> db, sqlite3_stmt* stmt,
                  std::vector<OutputColumn> columns, std::string sql, std::vector<int> attachments,
                  std::string countSql);
    ~RecordsetImpl();
    RecordsetImpl(const RecordsetImpl&) = delete;
    RecordsetImpl& operator=(const RecordsetImpl&) = delete;

    void Start();
    bool Eof() const;
    void MoveNext();
    void MoveFirst();
    void MoveLast();
    int32_t RecordCount();
    int FieldCount() const;
    int FieldIndex(const char* name);
    const OutputColumn& Column(int index) const;
    // The first table of the query's FROM (the table of a table-type
    // recordset).
    const std::string& FirstSource() const { return firstSource_; }
    void SetFirstSource(std::string name) { firstSource_ = std::move(name); }
    // The current row's number from 0, or -1 at the end.
    int64_t Position() const;
    void Value(int index, COleVariant& out) const;
    void Close();
    bool IsOpen() const { return !closed_; }

  private:
    void CheckOpen(const char* doing) const;
    void CheckIndex(int index) const;
    bool Step();
    void DropCopy();
    [[noreturn]] void StepFailed(int rc);

    std::shared_ptr<DatabaseImpl> db_;
    sqlite3_stmt* stmt_;
    std::vector<OutputColumn> columns_;
    std::string sql_;
    std::string display_;
    std::vector<int> attachments_;
    std::string countSql_;  // table-type: counts the table
    std::string firstSource_;
    bool closed_ = false;
    bool eof_ = true;
    int64_t pos_ = -1;     // index of the current row
    int64_t reached_ = 0;  // rows reached so far
    bool atEnd_ = false;   // the statement has run to its end
    bool onCopy_ = false;  // the current row is the copy below (after MoveLast)
    std::vector<sqlite3_value*> copy_;
    // The field names resolved so far, by the address and the text the
    // caller passed: a name read on every row is resolved once, and a
    // reused buffer holding another name is told apart by its text.
    struct ResolvedName {
        const char* address;
        std::string text;
        int index;
    };
    static constexpr size_t kResolvedNamesKept = 64;
    std::vector<ResolvedName> resolved_;
};

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_ENGINE_INTERNAL_H_
