// jet_source.h - the tables of a Jet file, declared on first use in one
// schema of a SQLite connection.
//
// A Jet file is never queried directly: its tables are declared, when a
// query first names them, as virtual tables (jet/jet_virtual_table.h) in a
// SQLite working copy, a private file of the process (private_files.h).  One
// JetSource stands for one Jet file and the schema its tables go to:
//   - a Jet company: the "main" schema of the database's own working copy;
//   - a Jet file named by IN "path" and open nowhere else: the schema of a
//     working copy attached for that connection ("x1", ...);
//   - a Jet file named by IN "path" that another database of the process has
//     open: that database's source, shared.  Its working copy is attached
//     read-only, and tables missing from it are declared by that database's
//     connection (WAL lets it write while our statement reads).
// The source owns its loader (the door to the Jet reader) and declares each
// table once.  When the connection it declares through is closed, it is
// closed too: the loader (and the Jet file it holds open) is let go, and
// asking for a table fails with a message.

#ifndef AAP_DB_ENGINE_JET_SOURCE_H_
#define AAP_DB_ENGINE_JET_SOURCE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "db/engine/private_files.h"

struct sqlite3;

namespace cdb::jet {
class JetTableLoader;
}

namespace cdb::internal {

class JetSource {
  public:
    // Declares the tables `loader` reads in schema `schema` of `db`;
    // `display` names the Jet file in messages.
    JetSource(std::unique_ptr<jet::JetTableLoader> loader, sqlite3* db, std::string schema,
              std::string display);
    ~JetSource();
    JetSource(const JetSource&) = delete;
    JetSource& operator=(const JetSource&) = delete;

    // The tables of the file, as stored (UTF-8).
    const std::vector<std::string>& Names() const { return names_; }
    // Declares table `utf8Name` (one of Names()) unless it is declared
    // already.  Throws CdbException naming the table and file.
    void Load(const std::string& utf8Name);

    // The connection is closing: no more tables are declared.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

  private:
    std::unique_ptr<jet::JetTableLoader> loader_;
    sqlite3* db_;
    std::string schema_;
    std::string display_;
    std::vector<std::string> names_;
    std::set<std::string> declared_;
};

// Opens the loader of the Jet file `fsPath`, whose first bytes `head` were
// read already; `display` names it in messages.  Throws CdbException.
std::unique_ptr<jet::JetTableLoader> OpenJetLoader(const std::string& fsPath,
                                                   const std::string& display,
                                                   std::span<const uint8_t> head);

// A Jet file's working copy: an empty file under a fresh name in the
// process's private folder, filled with the tables that queries name.
std::shared_ptr<PrivateFile> NewJetWorkingCopy();

// Opens the Jet loader for a file (tests may replace it).
using JetLoaderFactory =
    std::function<std::unique_ptr<jet::JetTableLoader>(const std::string& mdbPath)>;
void SetJetLoaderFactoryForTesting(JetLoaderFactory factory);

}  // namespace cdb::internal

#endif  // AAP_DB_ENGINE_JET_SOURCE_H_
