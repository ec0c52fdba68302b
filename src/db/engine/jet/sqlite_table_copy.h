// sqlite_table_copy.h - copies one Jet table, row by row as the reader
// decodes it, into a table of a SQLite database.
//
// The copy keeps the Jet table and column names exactly (UTF-8) and declares
// each column with its Jet type, so that the engine types values as it
// does for a SQLite company; values are bound in their native types:
//
//   Jet column          declared type   stored as
//   Yes/No              BIT             integer 0/1 (never NULL)
//   Byte                BYTE            integer
//   Integer             SHORT           integer
//   Long Integer        LONG            integer
//   Currency            CURRENCY_E4     integer: exact count of ten-thousandths
//   Decimal (p, s)      DECIMAL_E<s>    integer: exact count of 10^-s
//   Single              SINGLE          real (the float widened exactly)
//   Double              DOUBLE          real, bit-exact
//   Date/Time           DATETIME        real: the stored OLE date
//   Text (n)            TEXT(n)         text, UTF-8, whole
//   Memo                LONGTEXT        text, UTF-8, whole (TEXT affinity, so a
//                                       memo that looks like a number stays text)
//   Replication ID      GUID            text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
//   OLE, Binary, other  LONGBINARY      blob
//
// NULL stays NULL and is told apart from an empty text.

#ifndef AAP_DB_ENGINE_JET_SQLITE_TABLE_COPY_H_
#define AAP_DB_ENGINE_JET_SQLITE_TABLE_COPY_H_

#include <string>

#include "db/engine/jet/table_reader.h"

struct sqlite3;

namespace cdb::jet {

// The declared type of the copy of `column` (`jet3`: its file is Jet 3).
std::string DeclaredType(const ColumnDefinition& column, bool jet3);

// Creates table `name` in schema `schema` of `db` and fills it with
// every row `table` delivers, inside one savepoint: when anything fails, the
// copy is rolled back and no table is left behind.  Failures throw
// CdbException; those of SQLite start with `context`.
void CopyTable(TableReader& table, sqlite3* db, const std::string& schema, const std::string& name,
               const std::string& context);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_SQLITE_TABLE_COPY_H_
