// read_only_query.h - opening the module's queries: every recordset the
// company and journal code opens over SQL is a read-only dynaset with the
// default lock setting, every table it opens whole a read-only table-type
// recordset, and the one query it stores goes through here too.
//
// Each text passes the query observer on its way, when one is set: the tests
// record through it every SQL text the module really issues, and the
// benchmark prints them.  The module itself never sets one.

#ifndef AAP_DB_READ_ONLY_QUERY_H_
#define AAP_DB_READ_ONLY_QUERY_H_

#include <string>

#include "db/engine/cdb.h"

namespace aap {

// Sees the text of every query or table the module opens, and of the query
// it stores, before the engine runs it.  Not thread-safe: set it only while
// no import runs.
using QueryObserver = void (*)(const std::string& text);
inline QueryObserver queryObserver = nullptr;

inline void ObserveQuery(const std::string& text) {
    if (queryObserver != nullptr) queryObserver(text);
}

inline cdb::CdbRecordset OpenReadOnlyQuery(cdb::CdbDatabase& db, const std::string& sql) {
    ObserveQuery(sql);
    return db.OpenRecordset(sql.c_str(), cdb::dbOpenDynaset, cdb::dbReadOnly, cdb::dbDefaultLock);
}

// A whole table by its name, as a table-type recordset.
inline cdb::CdbRecordset OpenReadOnlyTable(cdb::CdbDatabase& db, const std::string& table) {
    ObserveQuery(table);
    return db.OpenRecordset(table.c_str(), cdb::dbOpenTable, cdb::dbReadOnly, cdb::dbDefaultLock);
}

// Stores `sql` in `db` as the query `name`.
inline void StoreQuery(cdb::CdbDatabase& db, const std::string& name, const std::string& sql) {
    ObserveQuery(sql);
    db.CreateQueryDef(name.c_str(), sql.c_str());
}

}  // namespace aap

#endif  // AAP_DB_READ_ONLY_QUERY_H_
