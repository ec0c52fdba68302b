// connection.cpp - opening the engine's SQLite connections, running a
// statement, file: URIs.
#include "db/engine/connection.h"

#include <sqlite3.h>

#include "db/engine/cdb_exception.h"
#include "db/engine/file_system.h"
#include "db/engine/jet/jet_virtual_table.h"
#include "db/engine/value_codec.h"

namespace cdb::internal {

// Any handle SQLite hands back is closed on every failure path, so the caller gets either a
// connection with the engine's functions and the Jet module registered, or a CdbException.
sqlite3* OpenConnection(const std::string& uri, int flags, const std::string& what) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A null handle leaves only the generic text for the result code.
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw CdbException("Cannot open " + what + ": " + msg);
    }
    // Extended result codes make the messages passed on more specific.
    sqlite3_extended_result_codes(db, 1);
    rc = codec::RegisterFunctions(db);
    if (rc == SQLITE_OK) rc = jet::RegisterJetModule(db);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw CdbException("Cannot open " + what + ": cannot register the engine's functions (" +
                           std::string(sqlite3_errstr(rc)) + ")");
    }
    return db;
}

// sqlite3_exec runs each statement of `sql` in turn and stops at the first failure; SQLite
// allocates the message, so it is freed with sqlite3_free.
void Exec(sqlite3* db, const std::string& sql, const std::string& doing) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw CdbException(doing + ": " + msg);
    }
}

std::string FileUri(const std::string& fsPath, const char* query) {
    // "file:" then an empty authority ("//"), so that a path that starts
    // with "//" (a Windows share) is read as a path.
    const std::string p = files::AbsoluteUriPath(fsPath);
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    // Bytes outside letters, digits, -._~ and '/' are percent-escaped by high then low nibble: a
    // space (0x20) becomes %20 and 0xE9 becomes %E9, so '?' and '#' in a name cannot start a query
    // or fragment.
    for (unsigned char c : p) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    // The query text is appended unescaped.
    if (query != nullptr && *query) {
        uri.push_back('?');
        uri += query;
    }
    return uri;
}

std::string TheDatabase(const std::string& display) {
    return "the database '" + display + "'";
}

}  // namespace cdb::internal
