// jet_virtual_table.h - the tables of a Jet file as SQLite virtual tables.
//
// The engine runs every query over SQLite.  Rather than copying a Jet table
// into SQLite, it declares a virtual table of the module "cdb_jet" that
// reads the table through the reader (jet_database.h) whenever a statement
// scans it.  The declaration names the Jet file and table, so any connection
// that has the module registered (every connection of the engine) reads the
// same table: one attached from another database too.
//
// Columns keep the Jet names (UTF-8) and are declared with their Jet types,
// so that the engine types values as it does for a SQLite company; values
// arrive in their native forms:
//
//   Jet column          declared type   value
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
//   Memo                LONGTEXT        text, UTF-8, whole
//   Replication ID      GUID            text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
//   OLE, Binary, other  LONGBINARY      blob
//
// NULL stays NULL and is told apart from an empty text.  A scan delivers the
// rows in stored order; the rowid is the place in that order (from 1).
//
// The table is read whole once when it is declared, so that a damaged table
// fails there, before any of its rows reaches a query.  A statement that
// joins on numeric columns finds the rows of the inner table through an
// index of those columns, built in memory on first use (the positions of
// the rows, grouped by their values); equality with a constant, text
// comparisons and everything else are left to SQLite over a scan.

#ifndef AAP_DB_ENGINE_JET_JET_VIRTUAL_TABLE_H_
#define AAP_DB_ENGINE_JET_JET_VIRTUAL_TABLE_H_

#include <memory>
#include <string>

#include "db/engine/jet/table_definition.h"

struct sqlite3;

namespace cdb::jet {

class JetDatabase;

// Registers the module "cdb_jet" on `db`.  Returns a SQLite result code.
int RegisterJetModule(sqlite3* db);

// Hands `database`, open already, to the module of `db` as the file of its
// path, so that declaring its tables there neither opens the file nor reads
// its header and catalog again.  Where it cannot (a connection without the
// module), the module opens the file itself: nothing fails here.
void ShareJetDatabase(sqlite3* db, const std::shared_ptr<JetDatabase>& database);

// The statement that declares table `table` of the Jet file `path` as the
// virtual table `name` of schema `schema` (reading it whole, see above).
std::string DeclareJetTableSql(const std::string& schema, const std::string& name,
                               const std::string& path, const std::string& table);

// The declared type of `column` (`jet3`: its file is Jet 3).
std::string DeclaredType(const ColumnDefinition& column, bool jet3);

}  // namespace cdb::jet

#endif  // AAP_DB_ENGINE_JET_JET_VIRTUAL_TABLE_H_
